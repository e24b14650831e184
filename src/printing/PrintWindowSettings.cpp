// The settings groups of "Printing Details": title and grid size, solution and letters, numbers and
// clues. Each handler stores its value and redraws page one of the preview.

#include "printing/PrintWindow.h"

#include "framework/FormFonts.h"
#include "framework/KeyState.h"
#include "model/Globals.h"
#include "printing/PreviewState.h"
#include "printing/PrintPreferences.h"
#include "printing/PrintProperties.h"
#include "printing/PrintSettingRules.h"
#include "window_services/PrefPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace pp = print_properties;

namespace {

const QString defaultSerifFont = QStringLiteral("Times New Roman");
const QString defaultNumbersFont = QStringLiteral("Helvetica");
constexpr int resetCluesSize = 12;
constexpr int smallestNumbersSize = 5;

// Passes whatever print_preferences::read returns for one setting to PrefPrompts::show. Each font
// and size Open handler calls it before filling its popup, and each Change handler calls
// writePreference after storing the new value.
void readPreference(print_preferences::Setting setting)
{
    PrefPrompts::show(print_preferences::read(setting));
}

void writePreference(print_preferences::Setting setting)
{
    PrefPrompts::show(print_preferences::write(setting));
}

// Returns each row's text in row order, so row i of the list is row i of the popup. This lets the
// row numbers that PrintSettingRules returns be passed straight to setCurrentIndex.
QStringList rowsOf(const QComboBox *popup)
{
    QStringList rows;
    rows.reserve(popup->count());
    for (int i = 0; i < popup->count(); ++i)
        rows.append(popup->itemText(i));
    return rows;
}

} // namespace

// ---- Shared by the groups ---------------------------------------------------------------------------

void PrintWindow::fillFontPopup(QComboBox *popup, const QString &font)
{
    {
        // The blocker stops clearing, refilling and deselecting from sending change signals for
        // the popup. selectFont runs after the block ends, so its choice of row signals as usual.
        const QSignalBlocker quiet(popup);
        popup->clear();
        popup->addItems(PrintSettingRules::installedFonts());
        // Starts with no row chosen, so selectFont decides the row alone.
        popup->setCurrentIndex(-1);
    }
    selectFont(popup, font);
}

void PrintWindow::selectFont(QComboBox *popup, const QString &font)
{
    // A font that is not installed selects no row, also after another was chosen (the Change handlers
    // act on a row only, so the preference keeps that choice); the box names the font in force.
    const QList<int> rows = PrintSettingRules::rowsEqualTo(rowsOf(popup), font);
    if (rows.isEmpty())
        popup->setCurrentIndex(-1);
    FormFonts::showFontInForce(popup, font);
    // When several rows equal the font, the last of them is the one left chosen.
    for (const int row : rows)
        popup->setCurrentIndex(row);
}

// Moves the field one step and redraws page one, then returns whether Control is held. The
// MouseDown handlers return that value unchanged.
bool PrintWindow::stepOnPress(int &field, int step)
{
    stepOnDrag(field, step);
    return KeyState::controlDown();
}

// Adds the step with no bounds, so repeated drag events can move the field without limit. Every
// step redraws page one.
void PrintWindow::stepOnDrag(int &field, int step)
{
    field += step;
    draw_print_grid();
}

// ---- Title and grid size ----------------------------------------------------------------------------

void PrintWindow::TextField1_Open()
{
    TextField1->setText(Globals::print_title);
}

void PrintWindow::TextField1_TextChange()
{
    // Every text change stores the title and redraws the preview.
    Globals::print_title = TextField1->text();
    draw_print_grid();
}

void PrintWindow::title_fontPopup_Open()
{
    readPreference(print_preferences::Setting::TitleFont);
    fillFontPopup(title_fontPopup, pp::title_font);
}

void PrintWindow::title_fontPopup_Change()
{
    // A negative index means no row is chosen, for example when the stored font is not installed;
    // nothing is stored or written then.
    if (title_fontPopup->currentIndex() < 0)
        return;
    pp::title_font = title_fontPopup->currentText();
    writePreference(print_preferences::Setting::TitleFont);
    draw_print_grid();
}

void PrintWindow::title_size_popup_Open()
{
    readPreference(print_preferences::Setting::TitleFontSize);
    // rowOfSize gives a negative row when no row shows the stored size.
    const int row = PrintSettingRules::rowOfSize(rowsOf(title_size_popup), pp::title_font_size);
    if (row >= 0) {
        title_size_popup->setCurrentIndex(row);
    } else {
        // A size no row shows: no row is shown rather than one that is not in force.
        const QSignalBlocker quiet(title_size_popup);
        title_size_popup->setCurrentIndex(-1);
    }
}

void PrintWindow::title_size_popup_Change()
{
    if (title_size_popup->currentIndex() < 0)
        return;
    // The size is taken from the chosen row's text, not from its index.
    pp::title_font_size = PrintSettingRules::rowPointSize(title_size_popup->currentText());
    writePreference(print_preferences::Setting::TitleFontSize);
    draw_print_grid();
}

void PrintWindow::UpDownArrows1_Up()
{
    const print_layout::PageArea page = print_layout::current_page_area();
    // The room depends on the page's orientation and size, and the extent on whether the grid is
    // freeform and on its size.
    const int room = PrintSettingRules::arrowRoom(PreviewState::landscape(), page.width, page.height);
    const int extent = PrintSettingRules::gridExtent(Globals::freeform, Globals::CW_Size, freeform_width);
    // The cell grows only while cellMayGrow allows it for this extent and room; otherwise the
    // click does nothing.
    if (!PrintSettingRules::cellMayGrow(extent, pp::print_cell_width, room))
        return;
    // reset_letters zeroes the letter offsets and size difference and redraws once. The grid is
    // drawn again after the width changes.
    reset_letters();
    pp::print_cell_width += 1;
    draw_print_grid();
}

void PrintWindow::UpDownArrows1_Down()
{
    // smallestCell is the floor; a Down click at the floor changes nothing.
    if (pp::print_cell_width <= PrintSettingRules::smallestCell)
        return;
    reset_letters();
    pp::print_cell_width -= 1;
    draw_print_grid();
}

void PrintWindow::BevelButton4_Action()
{
    // Unlike the arrows, this jump to the smallest cell keeps the letter offsets.
    pp::print_cell_width = PrintSettingRules::smallestCell;
    draw_print_grid();
}

void PrintWindow::BevelButton5_Action()
{
    const print_layout::PageArea page = print_layout::current_page_area();
    // The room takes account of the space above the grid: the stored start height plus the current
    // vertical scroll offset.
    const int room = PrintSettingRules::maximumRoom(PreviewState::landscape(), page.width, page.height,
                                                    pp::start_y_sofar + pp::scroll_vert_offset);
    const int extent = PrintSettingRules::gridExtent(Globals::freeform, Globals::CW_Size, freeform_width);
    // The cell width is set to the largest that the room allows for this extent.
    pp::print_cell_width = PrintSettingRules::maximumCell(extent, room);
    draw_print_grid();
}

// ---- Solution and letters ---------------------------------------------------------------------------

void PrintWindow::initial_letter_popup_Open()
{
    readPreference(print_preferences::Setting::InitialLetterFont);
    fillFontPopup(initial_letter_popup, pp::initial_letter_font);
}

void PrintWindow::initial_letter_popup_Change()
{
    if (initial_letter_popup->currentIndex() < 0)
        return;
    pp::initial_letter_font = initial_letter_popup->currentText();
    writePreference(print_preferences::Setting::InitialLetterFont);
    draw_print_grid();
}

void PrintWindow::letter_size_arrows_Up()
{
    // The letter size difference has no bounds in either direction.
    pp::letter_size_diff += 1;
    draw_print_grid();
}

void PrintWindow::letter_size_arrows_Down()
{
    pp::letter_size_diff -= 1;
    draw_print_grid();
}

void PrintWindow::BevelButton1_Action()
{
    // reset_letters redraws page one before the font is set. This handler draws nothing after the
    // font changes.
    reset_letters();
    pp::initial_letter_font = defaultSerifFont;
    selectFont(initial_letter_popup, pp::initial_letter_font);
}

bool PrintWindow::up_letter_canvas1_MouseDown(int, int)
{
    // Up and left steps are -1 and down and right steps are +1 on the letter offsets, which
    // reset_letters sets back to 0.
    return stepOnPress(pp::letter_y_offset, -1);
}

void PrintWindow::up_letter_canvas1_MouseDrag(int, int)
{
    stepOnDrag(pp::letter_y_offset, -1);
}

bool PrintWindow::down_letter_canvas1_MouseDown(int, int)
{
    return stepOnPress(pp::letter_y_offset, 1);
}

void PrintWindow::down_letter_canvas1_MouseDrag(int, int)
{
    stepOnDrag(pp::letter_y_offset, 1);
}

bool PrintWindow::Canvas4_MouseDown(int, int)
{
    return stepOnPress(pp::letter_x_offset, -1);
}

void PrintWindow::Canvas4_MouseDrag(int, int)
{
    stepOnDrag(pp::letter_x_offset, -1);
}

bool PrintWindow::right_letter_canvas1_MouseDown(int, int)
{
    return stepOnPress(pp::letter_x_offset, 1);
}

void PrintWindow::right_letter_canvas1_MouseDrag(int, int)
{
    stepOnDrag(pp::letter_x_offset, 1);
}

void PrintWindow::print_solution_checkbox_Open()
{
    print_solution_checkbox->setChecked(Globals::print_solution);
}

void PrintWindow::print_solution_checkbox_Action()
{
    Globals::print_solution = print_solution_checkbox->isChecked();
    // The two boxes exclude each other: checking the solution box unchecks the first-letters box.
    if (Globals::print_solution)
        show_letter_checkbox->setChecked(false);
    draw_print_grid();
}

void PrintWindow::show_letter_checkbox_Open()
{
    show_letter_checkbox->setChecked(pp::first_letters);
}

void PrintWindow::show_letter_checkbox_Action()
{
    pp::first_letters = show_letter_checkbox->isChecked();
    // Checking the first-letters box unchecks the solution box.
    if (pp::first_letters)
        print_solution_checkbox->setChecked(false);
    draw_print_grid();
}

void PrintWindow::CheckBox2_Open()
{
    // The box starts checked when either box of its group is checked, and the group is enabled
    // only while it is checked.
    CheckBox2->setChecked(show_letter_checkbox->isChecked() || print_solution_checkbox->isChecked());
    show_letter_group_box->setEnabled(CheckBox2->isChecked());
}

void PrintWindow::CheckBox2_Action()
{
    const bool on = CheckBox2->isChecked();
    show_letter_group_box->setEnabled(on);
    // Turning the box off unchecks both boxes of the group. This handler itself neither stores
    // values nor redraws.
    if (!on) {
        show_letter_checkbox->setChecked(false);
        print_solution_checkbox->setChecked(false);
    }
}

// ---- Numbers ----------------------------------------------------------------------------------------

void PrintWindow::numbers_font_popup_Open()
{
    readPreference(print_preferences::Setting::NumbersFont);
    fillFontPopup(numbers_font_popup, pp::numbers_font);
}

void PrintWindow::numbers_font_popup_Change()
{
    if (numbers_font_popup->currentIndex() < 0)
        return;
    pp::numbers_font = numbers_font_popup->currentText();
    writePreference(print_preferences::Setting::NumbersFont);
    draw_print_grid();
}

void PrintWindow::numbers_up_down_arrows_Up()
{
    pp::numbers_font_size += 1;
    numbers_size_text->setText(QString::number(pp::numbers_font_size));
    draw_print_grid();
}

void PrintWindow::numbers_up_down_arrows_Down()
{
    // The size never goes below 5 through this arrow. At 5 the text is still set and the page is
    // still redrawn.
    if (pp::numbers_font_size > smallestNumbersSize)
        pp::numbers_font_size -= 1;
    numbers_size_text->setText(QString::number(pp::numbers_font_size));
    draw_print_grid();
}

void PrintWindow::numbers_size_text_Open()
{
    numbers_size_text->setText(QString::number(pp::numbers_font_size));
}

bool PrintWindow::up_number_canvas_MouseDown(int, int)
{
    return stepOnPress(pp::numbers_y_offset, -1);
}

void PrintWindow::up_number_canvas_MouseDrag(int, int)
{
    stepOnDrag(pp::numbers_y_offset, -1);
}

bool PrintWindow::down_number_canvas_MouseDown(int, int)
{
    return stepOnPress(pp::numbers_y_offset, 1);
}

void PrintWindow::down_number_canvas_MouseDrag(int, int)
{
    stepOnDrag(pp::numbers_y_offset, 1);
}

bool PrintWindow::left_number_canvas_MouseDown(int, int)
{
    return stepOnPress(pp::numbers_x_offset, -1);
}

void PrintWindow::left_number_canvas_MouseDrag(int, int)
{
    stepOnDrag(pp::numbers_x_offset, -1);
}

bool PrintWindow::right_number_canvas_MouseDown(int, int)
{
    return stepOnPress(pp::numbers_x_offset, 1);
}

void PrintWindow::right_number_canvas_MouseDrag(int, int)
{
    stepOnDrag(pp::numbers_x_offset, 1);
}

void PrintWindow::numbers_default_button_Action()
{
    // The defaults are size 6, y offset 5 and x offset 1. The text is set to the same 6 directly.
    pp::numbers_font_size = 6;
    pp::numbers_y_offset = 5;
    pp::numbers_x_offset = 1;
    numbers_size_text->setText(QStringLiteral("6"));
    pp::numbers_font = defaultNumbersFont;
    selectFont(numbers_font_popup, pp::numbers_font);
    draw_print_grid();
}

// ---- Clues ------------------------------------------------------------------------------------------

void PrintWindow::clues_font_popup_Open()
{
    readPreference(print_preferences::Setting::CluesFont);
    fillFontPopup(clues_font_popup, pp::clues_font);
}

void PrintWindow::clues_font_popup_Change()
{
    if (clues_font_popup->currentIndex() < 0)
        return;
    pp::clues_font = clues_font_popup->currentText();
    writePreference(print_preferences::Setting::CluesFont);
    draw_print_grid();
}

void PrintWindow::clues_font_size_popup1_Open()
{
    readPreference(print_preferences::Setting::CluesFontSize);
    const int row = PrintSettingRules::rowOfSize(rowsOf(clues_font_size_popup1), pp::clues_font_size);
    // Unlike the title size popup, a size that no row shows leaves the current row chosen.
    if (row >= 0)
        clues_font_size_popup1->setCurrentIndex(row);
}

void PrintWindow::clues_font_size_popup1_Change()
{
    if (clues_font_size_popup1->currentIndex() < 0)
        return;
    pp::clues_font_size = PrintSettingRules::rowPointSize(clues_font_size_popup1->currentText());
    writePreference(print_preferences::Setting::CluesFontSize);
    draw_print_grid();
}

void PrintWindow::RadioButton1_Open()
{
    if (pp::single_column)
        RadioButton1->setChecked(true);
}

void PrintWindow::RadioButton1_Action()
{
    pp::single_column = true;
    // left_blank is the margin that compute_clue_columns leaves on both sides of the clues: 100
    // for one column and 40 for two.
    pp::left_blank = 100;
    draw_print_grid();
}

void PrintWindow::RadioButton2_Action()
{
    pp::single_column = false;
    pp::left_blank = 40;
    draw_print_grid();
}

void PrintWindow::CheckBox1_Open()
{
    if (pp::include_word_lengths)
        CheckBox1->setChecked(true);
}

void PrintWindow::CheckBox1_Action()
{
    pp::include_word_lengths = CheckBox1->isChecked();
    draw_print_grid();
}

bool PrintWindow::Canvas2_MouseDown(int, int)
{
    // Canvas2 widens the margin by one and Canvas3 narrows it by one, with no bounds, through the
    // same press-and-drag steps as the offset arrows.
    return stepOnPress(pp::left_blank, 1);
}

void PrintWindow::Canvas2_MouseDrag(int, int)
{
    stepOnDrag(pp::left_blank, 1);
}

bool PrintWindow::Canvas3_MouseDown(int, int)
{
    return stepOnPress(pp::left_blank, -1);
}

void PrintWindow::Canvas3_MouseDrag(int, int)
{
    stepOnDrag(pp::left_blank, -1);
}

void PrintWindow::BevelButton7_Action()
{
    // Narrows the margin by one per click, with no lower bound.
    pp::left_blank -= 1;
    draw_print_grid();
}

void PrintWindow::BevelButton9_Action()
{
    // The margin goes back to the value for the current column mode, as the radio buttons set it.
    pp::left_blank = pp::single_column ? 100 : 40;
    pp::clues_font_size = resetCluesSize;
    // The size row is chosen by its fixed index 1, not through rowOfSize.
    clues_font_size_popup1->setCurrentIndex(1);
    pp::clues_font = defaultSerifFont;
    selectFont(clues_font_popup, pp::clues_font);
    draw_print_grid();
}
