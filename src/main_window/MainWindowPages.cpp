/*
 * Does the work behind switching TabPanel1 pages: page 1 is the fill page and page 0 the grid
 * design page. Leaving for the design page while words exist prompts to save, since the words and
 * clues are then discarded. Cancel, or a save that does not reach a file, puts the fill page back
 * as it was. Both directions redraw the blocks, renumber the grid and set Globals::editing_grid to
 * match the page.
 */
#include "main_window/MainWindow.h"

#include "framework/Canvas.h"
#include "framework/Prompts.h"
#include "model/GridMethods.h"
#include "window_services/AppOperations.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

void redrawBlocks(MainWindow &window)
{
    // The number of cells per side comes from Globals::CW_Size, and the pixel size of a cell from
    // Globals::CW_Grid_Size.
    gridMethods::fill_cells(window.gridPicture(), Globals::CW_Size, Globals::CW_Grid_Size, Globals::filled);
}

void moveToFillPage(MainWindow &window)
{
    window.clear_stats();
    redrawBlocks(window);
    gridMethods::number_the_grid();
    // An existing word list is kept, so returning to the fill page does not throw away placed
    // words.
    if (!window.there_are_words()) {
        window.clear_words_array();
        window.set_word_array();
    }
    Globals::editing_grid = false;
}

// A cancelled switch: the fill page as it was, words, clues and letters drawn again.
void goBackToFillPage(MainWindow &window)
{
    window.TabPanel1->setCurrentIndex(1);
    window.clear_stats();
    redrawBlocks(window);
    gridMethods::number_the_grid();
    Globals::editing_grid = false;
    if (Globals::freeform) {
        window.ready_for_convert();
        window.convert_to_freeform();
    } else {
        window.draw_words_on_window();
    }
}

// The words, clues and letters go; the block grid, sizes, phrase entries and the document stay.
void discardWords(MainWindow &window)
{
    if (AppOperations *application = app_operations())
        application->close_windows();
    // Each list is left with one empty entry, the unused slot 0, rather than being emptied.
    Globals::the_words = {QString()};
    Globals::the_clues = {QString()};
    Globals::temp_the_words = {QString()};
    Globals::temp_the_clues = {QString()};
    window.clear_words_array();
    window.set_word_array();
    window.edit_grid_canvas->refresh(true);
    Globals::editing_grid = true;
    redrawBlocks(window);
}

// Save for the discard prompt; false when the crossword did not reach a file.
bool saveBeforeDiscarding()
{
    AppOperations *application = app_operations();
    if (!application)
        return false;
    // A crossword that was saved before is written back to its file; otherwise the save-as path
    // asks for a file.
    return Globals::doc_has_been_saved ? application->do_save() : application->save_as_general_cw();
}

void moveToDesignPage(MainWindow &window)
{
    if (window.there_are_words()) {
        switch (window.throw_away_changes()) {
        case Prompts::SaveChoice::Save:
            // A cancelled dialog or a failed write keeps the words: they are not on disk.
            if (!saveBeforeDiscarding()) {
                goBackToFillPage(window);
                return;
            }
            // The revert comes only after a successful save, and it clears Globals::freeform, so
            // the check after the switch does not revert a second time.
            if (Globals::freeform)
                window.revert_from_freeform();
            break;
        case Prompts::SaveChoice::DontSave:
            if (Globals::freeform) {
                window.ready_for_convert();
                Globals::freeform = false;
                window.freeform_button->setText(QStringLiteral("Convert to Freeform"));
            }
            break;
        case Prompts::SaveChoice::Cancel:
            goBackToFillPage(window);
            return;
        }
        discardWords(window);
    }
    if (Globals::freeform)
        window.revert_from_freeform();
    Globals::editing_grid = true;
    gridMethods::number_the_grid();
}

} // namespace

void MainWindow::TabPanel1_Change()
{
    // Any index beyond the two pages is ignored.
    switch (TabPanel1->currentIndex()) {
    case 0:
        moveToDesignPage(*this);
        break;
    case 1:
        moveToFillPage(*this);
        break;
    default:
        break;
    }
}

Prompts::SaveChoice MainWindow::throw_away_changes()
{
    return Prompts::current().saveChanges(
        this, QStringLiteral("This action will cause all data to be thrown away."),
        QStringLiteral("You are moving to a Tab where any  further action, in that place, will mean that the "
                       "current crossword, and all of it's data, will be removed from memory.\r\rThe grid, "
                       "however, will remain intact\r\rDo you wish to save before continuing"),
        true);
}
