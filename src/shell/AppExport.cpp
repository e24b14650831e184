/*
 * Runs the Export commands: the graphic export shows its window modally, and the clue export asks
 * for a text file and writes the clue list to it, with ExportFile reporting any failure.
 */
#include "shell/App.h"

#include "export/ClueListText.h"
#include "export/ExportFile.h"
#include "export/ExportWindow.h"
#include "main_window/MainWindow.h"
#include "storage/FileTypes1.h"

bool App::_FileExportasGraphic_Action()
{
    export_window()->ShowModal();
    return true;
}

bool App::_FileExportClues_Action()
{
    return doExportClues();
}

bool App::doExportClues()
{
    const auto type = FileTypes1::Text();
    const QString path = Prompts::current().saveFile(main_window(), QString(), ClueListText::defaultFileName,
                                                     type ? type->nameFilter() : QString());
    // A cancelled save dialog writes nothing, and the command still counts as run.
    if (path.isEmpty())
        return true;
    // A failed write has been told under its heading; nothing follows it.
    (void)ExportFile::write(main_window(), ExportFile::cluesFailedHeading, path, ClueListText::text());
    return true;
}
