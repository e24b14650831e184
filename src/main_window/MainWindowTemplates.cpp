/*
 * Handles grid templates from the main window: saving the current block grid under a time-based
 * name, opening the template browser, and loading a template file into the grid. A load copies the
 * template's blocks into Globals::filled and resizes the grid to the template's side. It then
 * picks the cell pixel size, redraws and renumbers, and rebuilds the word slots when the fill page
 * is showing.
 */
#include "main_window/MainWindow.h"

#include "framework/Canvas.h"
#include "framework/Prompts.h"
#include "model/GridMethods.h"
#include "templates/TemplateCatalogue.h"
#include "templates/TemplateFile.h"
#include "templates/TemplateWindow.h"
#include "word_fill/WordsWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

void MainWindow::save_as_template_pushbutton_Action()
{
    clear_stats();
    gridMethods::fill_cells(gridPicture(), gridMethods::cells_per_side(), Globals::CW_Grid_Size,
                            Globals::filled);
    gridMethods::number_the_grid();
    save_as_template();
}

void MainWindow::save_as_template()
{
    const TemplateFile::SaveResult saved =
        TemplateFile::save(TemplateFile::templatesFolder(), TemplateFile::now());
    Prompts::current().message(this, saved.ok ? QStringLiteral("template saved as '") + saved.name +
                                                    QStringLiteral("'")
                                              : QStringLiteral("Failed to save"));
}

void MainWindow::display_templates_pushbutton_Action()
{
    show_template_window();
}

void MainWindow::show_template_window()
{
    if (TemplateCatalogue::nothingToBrowse(TemplateFile::templatesFolder())) {
        show_no_template_msgBox();
        return;
    }
    // The browser starts from the first template. Its size popup is reset with signals blocked, so
    // the popup's change handler does not run.
    Globals::templates_to_display = 0;
    TemplateWindow *browser = template_window();
    browser->get_template();
    const QSignalBlocker blocker(browser->template_size_popup);
    browser->template_size_popup->setCurrentIndex(0);
}

void MainWindow::show_no_template_msgBox()
{
    Prompts::Caution dialog;
    dialog.message = QStringLiteral("There are no templates");
    dialog.explanation =
        QStringLiteral("Either there are no templates or there is no template folder in the Application "
                       "Support area.\r\rSaving the current grid as a template will create the required "
                       "folder and fix this issue");
    dialog.icon = Prompts::CautionIcon;
    dialog.sheet = true;
    Prompts::current().caution(this, dialog);
}

bool MainWindow::loadTheCW(const QString &file)
{
    QString reason;
    const std::optional<TemplateFile::Template> loaded = TemplateFile::read(file, &reason);
    // A file that reads but has an unloadable size gets the size reason in place of the read's
    // own.
    if (loaded && !TemplateFile::isLoadableSize(loaded->rows))
        reason = TemplateFile::unloadableSizeReason(loaded->rows);
    if (!loaded || !TemplateFile::isLoadableSize(loaded->rows)) {
        Prompts::current().message(this, QStringLiteral("Did not load dictionary file") +
                                             TemplateFile::unreadableDetail(file, reason));
        return false;
    }
    const int oldSize = Globals::CW_Size;
    const int n = loaded->rows;
    // The new size is stored before the edges are set and rows 1 to n are copied from the
    // template.
    Globals::CW_Size = n;
    gridMethods::set_edges_filled();
    for (int k = 1; k <= n; ++k)
        for (int c = 1; c <= n; ++c)
            Globals::filled(k, c) = loaded->blocks(k, c);
    size_by_size_txt->setText(QStringLiteral("%1 x %1").arg(n));
    // Cells are 30 pixels when there are fewer than 25 per side and 22 from 25 on: a 15 x 15
    // template gets 30, a 25 x 25 one gets 22.
    Globals::CW_Grid_Size = n < 25 ? 30 : 22;
    if (n != oldSize)
        edit_grid_canvas->refresh(true);

    // "Available Words" goes beside the grid.
    if (WordsWindow *words = open_words_window())
        words->moveBesideGrid();

    gridMethods::fill_cells(gridPicture(), n, Globals::CW_Grid_Size, Globals::filled);
    gridMethods::number_the_grid();
    // The word slots are rebuilt only on the fill page; on the design page they are built when
    // that page is left.
    if (!Globals::editing_grid) {
        clear_words_array();
        set_word_array();
    }
    return true;
}
