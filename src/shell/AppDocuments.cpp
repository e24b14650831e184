#include "shell/App.h"

#include "clues/CluesWindow.h"
#include "framework/Canvas.h"
#include "framework/Prompts.h"
#include "framework/SafeFile.h"
#include "main_window/MainWindow.h"
#include "model/GridMethods.h"
#include "platform/FSRef.h"
#include "platform/FSRefException.h"
#include "shell/RecentDocuments.h"
#include "storage/CrosswordDocument.h"
#include "storage/FileReplacement.h"
#include "storage/FileTypes1.h"
#include "storage/XMLPreferences.h"
#include "window_services/PrefPrompts.h"

#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QString failedToSave = QStringLiteral("Failed to save");
const QString didNotLoad = QStringLiteral("Did not load the file");
const QString didNotOpen = QStringLiteral("Did not open file");
const QString untitled = QStringLiteral("Untitled");
// Both captions are meant: New leaves the button reading one, opening a crossword the other.
const QString convertCaptionAfterNew = QStringLiteral("Convert to Freeform");
const QString convertCaptionAfterOpen = QStringLiteral("Convert to freeform");
// Where the platform puts the modified mark in a window title.
const QString modifiedMarkPlace = QStringLiteral("[*]");

void showMessage(const QString &text)
{
    Prompts::current().message(main_window(), text);
}

QString documentFilter()
{
    const auto type = FileTypes1::TavelinDocument();
    return type ? type->nameFilter() : QString();
}

void setDocumentTitle(const QString &name)
{
    main_window()->setWindowTitle(name + modifiedMarkPlace);
}

void redrawBlocks(MainWindow *window)
{
    gridMethods::fill_cells(window->gridPicture(), Globals::CW_Size, Globals::CW_Grid_Size, Globals::filled);
}

void showSizeLabel(MainWindow *window)
{
    window->size_by_size_txt->setText(QStringLiteral("%1 x %1").arg(Globals::CW_Size));
}

// Where an opened crossword is shown: Open, Open Recent and Revert choose the page by its words; a
// document opened from the desktop always shows the fill page, which is chosen first and numbered
// before the letter grid is made.
enum class OpenedPage { ByWords, Fill };

// The crossword just read, shown: canvas, letter grid, page, freeform state and size label; the
// document counts as saved and clean. The refresh after Open from its third step, or after opening
// from the desktop from its fifth.
void showOpenedCrossword(App &application, OpenedPage page)
{
    MainWindow *window = main_window();
    const bool fromDesktop = page == OpenedPage::Fill;
    if (fromDesktop)
        window->TabPanel1->setCurrentIndex(1);
    window->edit_grid_canvas->refresh(true);
    redrawBlocks(window);
    if (fromDesktop)
        gridMethods::number_the_grid();
    window->clear_words_array();
    window->set_word_array();
    if (fromDesktop) {
        gridMethods::fill_word_grid();
        window->draw_words_on_window();
    } else if (Globals::the_words.size() - 1 < 2) {
        window->TabPanel1->setCurrentIndex(0);
        // Unnumbered, the grid keeps no start directions: those the file held would become words at
        // the next save.
        gridMethods::clear_numbers();
    } else {
        window->TabPanel1->setCurrentIndex(1);
        gridMethods::number_the_grid();
        gridMethods::fill_word_grid();
        window->draw_words_on_window();
    }
    if (Globals::freeform)
        window->convert_to_freeform();
    else
        window->freeform_button->setText(convertCaptionAfterOpen);
    Globals::doc_has_been_saved = true;
    application.set_gumdrop(0);
    showSizeLabel(window);
}

} // namespace

void App::Event_OpenDocument(const Globals::FileReference &item)
{
    if (!save_prompt_guard())
        return;
    close_windows();
    if (!open_general_cw(item)) {
        showMessage(didNotOpen + QLatin1Char('\r') + item);
        return;
    }
    setDocumentTitle(QFileInfo(Globals::opened_file).fileName());
    showOpenedCrossword(*this, OpenedPage::Fill);
}

bool App::Event_CancelClose()
{
    return !save_prompt_guard();
}

bool App::_FileSave_Action()
{
    do_save();
    return false;
}

bool App::_FileOpen_Action()
{
    return doOpen();
}

bool App::_FileSaveAs_Action()
{
    return save_as_general_cw();
}

bool App::_FileREVERT_Action()
{
    if (!revert_to_last_saved_version())
        return false;
    close_windows();
    if (!open_general_cw(Globals::opened_file))
        return true;
    showOpenedCrossword(*this, OpenedPage::ByWords);
    return true;
}

bool App::_FileNew_Action()
{
    return doNewMenuItem();
}

bool App::save_general_cw(const Globals::FileReference &file)
{
    // The document always holds the designed grid, also while it is shown freeform.
    const bool freeform = Globals::freeform;
    if (freeform)
        main_window()->save_revert_from_freeform();
    const PlistDictRef document = CrosswordDocument::buildDocument();
    if (freeform)
        main_window()->save_convert_to_freeform();
    if (file.isEmpty())
        return false;
    QString reason;
    if (!CrosswordDocument::write(document, file, &reason)) {
        showMessage(failedToSave + QLatin1Char('\r') + file + QStringLiteral(": ") + reason);
        return false;
    }
    Globals::doc_has_been_saved = true;
    set_gumdrop(0);
    return true;
}

bool App::open_general_cw(const Globals::FileReference &file)
{
    QString reason;
    if (!CrosswordDocument::open(file, &reason)) {
        showMessage(didNotLoad + QLatin1Char('\r') + file + QStringLiteral(": ") + reason);
        return false;
    }
    Globals::opened_file = file;
    Globals::app_needs_saved = false;
    Globals::doc_has_been_saved = true;
    return true;
}

void App::set_gumdrop(int flag)
{
    MainWindow *window = main_window();
    if (!window->windowTitle().contains(modifiedMarkPlace))
        window->setWindowTitle(window->windowTitle() + modifiedMarkPlace);
    window->setWindowModified(flag != 0);
    Globals::app_needs_saved = flag == 1;
}

bool App::save_as_general_cw()
{
    const QString file = Prompts::current().saveFile(main_window(), QString(), QStringLiteral("untitled.tvd"),
                                                     documentFilter());
    if (file.isEmpty())
        return false;
    // The clue window's texts reach the document here too, as they do on Save.
    collect_open_clue_window();
    gridMethods::get_words();
    if (!save_general_cw(file))
        return false;
    Globals::opened_file = file;
    setDocumentTitle(QFileInfo(file).fileName());
    return true;
}

QByteArray App::FolderItemToFSRef(const Globals::FileReference &file)
{
    try {
        return *FSRef(file).GetFSRefStruct();
    } catch (const FSRefException &) {
        return QByteArray();
    }
}

void App::swapFiles(const Globals::FileReference &file1, const Globals::FileReference &file2)
{
    // Without two existing files nothing is exchanged, and nothing failed.
    Globals::OSErr = 0;
    const std::optional<FileReplacement::FileRef> first = FileReplacement::FolderItemToFSRef(file1);
    if (!first)
        return;
    const std::optional<FileReplacement::FileRef> second = FileReplacement::FolderItemToFSRef(file2);
    if (!second)
        return;
    Globals::OSErr = SafeFile::exchange(first->path, second->path);
}

Globals::FileReference App::getTempFile(const Globals::FileReference &folder)
{
    return folder.isEmpty() ? Globals::FileReference() : FileReplacement::getTempFile(folder);
}

bool App::do_save()
{
    collect_open_clue_window();
    gridMethods::get_words();
    if (!Globals::doc_has_been_saved || Globals::opened_file.isEmpty())
        return save_as_general_cw();
    // The same safe write as Save As: a kill at any moment leaves the old document or the new one.
    const bool wasChanged = Globals::app_needs_saved;
    if (!save_general_cw(Globals::opened_file)) {
        set_gumdrop(wasChanged ? 1 : 0);
        return false;
    }
    return true;
}

bool App::revert_to_last_saved_version()
{
    Prompts::Caution dialog;
    dialog.icon = Prompts::CautionIcon;
    dialog.message = QStringLiteral("Revert to the last saved version of this crossword?");
    dialog.explanation =
        QStringLiteral("Reverting to the last saved version of this crossword will cause all of "
                       "the changes made since you last saved to be lost\r\rDo you really want "
                       "to revert to the last saved version");
    dialog.actionButton = QStringLiteral("Revert to Saved");
    dialog.cancelButton = QStringLiteral("Cancel");
    return Prompts::current().caution(nullptr, dialog) == Prompts::Answer::Action;
}

Prompts::SaveChoice App::save_before_quit()
{
    return Prompts::current().saveChanges(
        nullptr, QStringLiteral("Do you want to save changes to the current crossword"),
        QStringLiteral("If you don't save, your changes will be lost."), false);
}

void App::do_new()
{
    close_windows();
    MainWindow *window = main_window();
    if (Globals::freeform)
        window->revert_from_freeform();
    setDocumentTitle(untitled);
    const int size = PrefPrompts::value(XMLPreferences::GetPrefInteger(QStringLiteral("pref_CW_size"), 15));
    // A hand-edited size the grids cannot hold counts as absent.
    Globals::CW_Size = CrosswordDocument::isValidSize(size) ? size : 15;
    Globals::CW_Grid_Size = CrosswordDocument::cellSizeFor(Globals::CW_Size);
    Globals::the_words = {QString()};
    Globals::the_clues = {QString()};
    window->clear_stats();
    gridMethods::clear_cells();
    window->clear_words_array();
    window->set_word_array();
    window->edit_grid_canvas->refresh(true);
    // The word list is empty by now, so leaving the fill page asks nothing; it numbers the new grid.
    window->TabPanel1->setCurrentIndex(0);
    Globals::editing_grid = true;
    redrawBlocks(window);
    showSizeLabel(window);
    Globals::freeform = false;
    window->freeform_button->setText(convertCaptionAfterNew);
    Globals::doc_has_been_saved = false;
}

void App::close_windows()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() != Qt::Popup && window->windowType() != Qt::ToolTip)
            windows.append(window);
    QWidget *main = main_window();
    for (const QPointer<QWidget> &window : std::as_const(windows))
        if (window && window != main)
            window->close();
}

void App::delete_unwanted_words()
{
    CrosswordDocument::delete_unwanted_words();
}

bool App::doNewMenuItem()
{
    if (!save_prompt_guard())
        return true;
    do_new();
    set_gumdrop(0);
    return true;
}

bool App::doOpen()
{
    if (!save_prompt_guard())
        return true;
    const QString file = Prompts::current().openFile(main_window(), QString(), documentFilter());
    if (file.isEmpty())
        return true;
    close_windows();
    if (!open_general_cw(file))
        return true;
    RecentDocuments::add(file);
    return newDoOpen(file);
}

bool App::newDoOpen(const Globals::FileReference &file)
{
    Globals::opened_file = file;
    setDocumentTitle(QFileInfo(file).fileName());
    showOpenedCrossword(*this, OpenedPage::ByWords);
    return true;
}

bool App::mainWindowCancelClose()
{
    return !save_prompt_guard();
}

bool App::save_prompt_guard()
{
    if (!Globals::app_needs_saved)
        return true;
    switch (save_before_quit()) {
    case Prompts::SaveChoice::Save:
        // A cancelled dialog or a failed write ends the command: the changes are not on disk.
        return Globals::doc_has_been_saved ? do_save() : save_as_general_cw();
    case Prompts::SaveChoice::DontSave:
        return true;
    case Prompts::SaveChoice::Cancel:
        break;
    }
    return false;
}
