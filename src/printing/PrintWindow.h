#pragma once

#include "printing/FontMetricsMeasure.h"
#include "printing/PrintLayout.h"

#include <QDialog>

class Canvas;
class HelpButton;
class NudgeArea;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QToolButton;
class UpDownArrows;

// "Printing Details": the print preview of one page beside the print settings, shown modally by the
// print command. Every setting takes effect at once and redraws the preview; "Print" closes the window
// and runs the printer job on the same layout.
class PrintWindow : public QDialog
{
    Q_OBJECT

public:
    explicit PrintWindow(QWidget *parent = nullptr);

    static constexpr int formWidth = 1220;
    static constexpr int formHeight = 750;
    // The form that holds the controls, formWidth x formHeight until the open step fits it to the page; the
    // window shows it, scrolled where the screen is too small for it.
    QWidget *form() const { return m_form; }
    // The preview keeps the start of this many continuation pages.
    static constexpr int lastPreviewPage = 10;

    // ---- The form, in creation order ----------------------------------------------------------------
    Canvas *print_canvas = nullptr;
    QPushButton *PushButton1 = nullptr; // "Print"
    QGroupBox *grid_size_group_box = nullptr;
    QLabel *StaticText1 = nullptr;
    UpDownArrows *UpDownArrows1 = nullptr;
    QLabel *grid_size_text = nullptr;
    QPushButton *BevelButton5 = nullptr; // "Maximum"
    QPushButton *BevelButton4 = nullptr; // "Minimum"
    QPushButton *PushButton2 = nullptr;  // "Close"
    QGroupBox *show_letter_group_box = nullptr;
    QComboBox *initial_letter_popup = nullptr;
    UpDownArrows *letter_size_arrows = nullptr;
    QPushButton *BevelButton1 = nullptr; // letters' "Reset to Default"
    QLabel *points_text = nullptr;
    QLabel *letter_size_text = nullptr;
    QLabel *StaticText14 = nullptr;
    QToolButton *down_letter_bb1 = nullptr;
    NudgeArea *down_letter_canvas1 = nullptr;
    QToolButton *left_letter_bb1 = nullptr;
    QToolButton *right_letter_bb1 = nullptr;
    QToolButton *up_letter_bb1 = nullptr;
    NudgeArea *up_letter_canvas1 = nullptr;
    NudgeArea *right_letter_canvas1 = nullptr;
    NudgeArea *Canvas4 = nullptr; // the letters' left arrow
    QCheckBox *print_solution_checkbox = nullptr;
    QCheckBox *show_letter_checkbox = nullptr;
    QScrollBar *vert_scrollbar = nullptr;
    QPushButton *next_page_button = nullptr;
    QPushButton *prev_page_button = nullptr;
    QGroupBox *clues_group_box = nullptr;
    QComboBox *clues_font_popup = nullptr;
    QComboBox *clues_font_size_popup1 = nullptr;
    QPushButton *BevelButton6 = nullptr; // "Increase Margins"
    QPushButton *BevelButton7 = nullptr; // "Decrease Margins"
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *BevelButton9 = nullptr; // clues' "Reset to Default"
    NudgeArea *Canvas2 = nullptr;
    NudgeArea *Canvas3 = nullptr;
    QLabel *StaticText17 = nullptr;
    QGroupBox *numbers_group_box = nullptr;
    QComboBox *numbers_font_popup = nullptr;
    QToolButton *up_letter_bb11 = nullptr;
    NudgeArea *up_number_canvas = nullptr;
    QToolButton *right_letter_bb11 = nullptr;
    NudgeArea *right_number_canvas = nullptr;
    QToolButton *left_letter_bb11 = nullptr;
    NudgeArea *left_number_canvas = nullptr;
    QToolButton *down_letter_bb11 = nullptr;
    NudgeArea *down_number_canvas = nullptr;
    UpDownArrows *numbers_up_down_arrows = nullptr;
    QPushButton *numbers_default_button = nullptr;
    QLabel *points_text1 = nullptr;
    QLabel *numbers_size_text = nullptr;
    QLabel *StaticText16 = nullptr;
    QCheckBox *CheckBox2 = nullptr; // "Print Solution"
    QGroupBox *title_group_box = nullptr;
    QComboBox *title_fontPopup = nullptr;
    QComboBox *title_size_popup = nullptr;
    QLineEdit *TextField1 = nullptr;
    QScrollBar *Horiz_scrollbar = nullptr;
    HelpButton *helpButton1 = nullptr;

    // Used while the preview lays out a page.
    int Grid_start_x = 0;
    int Y_SoFar = 0;
    int freeform_width = 0;

    // ---- Life ---------------------------------------------------------------------------------------
    // The controls' open handlers in creation order, then the window's own open step.
    void runOpenHandlers();
    void Event_Open();
    // Shows the window modal for the application and returns once it has closed.
    void ShowModal();
    void print_canvas_Paint(Canvas &canvas);
    void hide_show_controls(bool b);
    void PushButton1_Action();
    void PushButton2_Action();
    // The help button's press and release, as the form names them; the button does the work.
    bool helpButton1_MouseDown();
    void helpButton1_MouseUp(int x, int y);
    void reset_clues_variables();

    // ---- The preview --------------------------------------------------------------------------------
    // Page one, only while it is shown: its title and grid, then its clue columns (print_clues).
    void draw_print_grid();
    // Page one's clue columns below the grid that draw_print_grid has just drawn; sets the clue column
    // layout and the clue pagination state, and enables "Next Page" when a list does not fit.
    void print_clues();
    void reset_letters();
    // The continuation page that the clue pagination state describes.
    void print_another_page();

    // ---- Scrolling and paging -----------------------------------------------------------------------
    void vert_scrollbar_ValueChanged();
    void Horiz_scrollbar_ValueChanged();
    void next_page_button_Action();
    void prev_page_button_Action();
    void reset_scroll_bars();

    // ---- Title and grid size ------------------------------------------------------------------------
    void TextField1_Open();
    void TextField1_TextChange();
    void title_fontPopup_Open();
    void title_fontPopup_Change();
    void title_size_popup_Open();
    void title_size_popup_Change();
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();
    void BevelButton4_Action();
    void BevelButton5_Action();

    // ---- Solution and letters -----------------------------------------------------------------------
    void initial_letter_popup_Open();
    void initial_letter_popup_Change();
    void letter_size_arrows_Up();
    void letter_size_arrows_Down();
    void BevelButton1_Action();
    bool up_letter_canvas1_MouseDown(int x, int y);
    void up_letter_canvas1_MouseDrag(int x, int y);
    bool down_letter_canvas1_MouseDown(int x, int y);
    void down_letter_canvas1_MouseDrag(int x, int y);
    bool Canvas4_MouseDown(int x, int y);
    void Canvas4_MouseDrag(int x, int y);
    bool right_letter_canvas1_MouseDown(int x, int y);
    void right_letter_canvas1_MouseDrag(int x, int y);
    void print_solution_checkbox_Open();
    void print_solution_checkbox_Action();
    void show_letter_checkbox_Open();
    void show_letter_checkbox_Action();
    void CheckBox2_Open();
    void CheckBox2_Action();

    // ---- Numbers ------------------------------------------------------------------------------------
    void numbers_font_popup_Open();
    void numbers_font_popup_Change();
    void numbers_up_down_arrows_Up();
    void numbers_up_down_arrows_Down();
    void numbers_size_text_Open();
    bool up_number_canvas_MouseDown(int x, int y);
    void up_number_canvas_MouseDrag(int x, int y);
    bool down_number_canvas_MouseDown(int x, int y);
    void down_number_canvas_MouseDrag(int x, int y);
    bool left_number_canvas_MouseDown(int x, int y);
    void left_number_canvas_MouseDrag(int x, int y);
    bool right_number_canvas_MouseDown(int x, int y);
    void right_number_canvas_MouseDrag(int x, int y);
    void numbers_default_button_Action();

    // ---- Clues --------------------------------------------------------------------------------------
    void clues_font_popup_Open();
    void clues_font_popup_Change();
    void clues_font_size_popup1_Open();
    void clues_font_size_popup1_Change();
    void RadioButton1_Open();
    void RadioButton1_Action();
    void RadioButton2_Action();
    void CheckBox1_Open();
    void CheckBox1_Action();
    bool Canvas2_MouseDown(int x, int y);
    void Canvas2_MouseDrag(int x, int y);
    bool Canvas3_MouseDown(int x, int y);
    void Canvas3_MouseDrag(int x, int y);
    void BevelButton7_Action();
    void BevelButton9_Action();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void CreateControls();
    void connectHandlers();
    // Places the controls that keep their distance to the right or bottom edge for the form's size.
    void followEdges();
    // A nudge or margin step: the field moves by the step and the preview is redrawn; a press answers
    // whether Control is down, which keeps the steps coming with every drag of that press.
    bool stepOnPress(int &field, int step);
    void stepOnDrag(int &field, int step);
    // Fills a font pop-up and selects the rows equal to the font, each selection running its Change.
    void fillFontPopup(QComboBox *popup, const QString &font);
    // Selects the rows equal to the font, or no row when none is; a selection that changes the row runs
    // Change.
    static void selectFont(QComboBox *popup, const QString &font);
    // The steps every way out shares: the freeform lists put back (once), bars and page back to page one.
    void leave(bool putBack);
    // A scroll bar's value: the page shown drawn again at the new offset (page one's or the
    // continuation pages').
    void scrollShownPage(int &pageOneOffset, int &continuationOffset, int value);
    // Draws the continuation page p from its stored start, at the current offsets.
    void redrawContinuationPage();
    // Puts a laid-out page on the canvas, white under it, and enables "Next Page" when a list stopped.
    void showPage(const print_layout::LaidOutPage &page);
    // Draws laid-out operations over what the canvas shows.
    void paintOver(const print_layout::LaidOutPage &page);
    // Enables "Next Page" when a list stopped on the page, below the last page the preview keeps.
    void enableNextPage(const print_layout::LaidOutPage &page);
    // Page one's clue columns start here: 40 below the grid that draw_print_grid drew.
    int m_clueTop = 0;

    bool m_left = false;
    QWidget *m_form = nullptr;
};

// The open "Printing Details" window, or a new one with its open steps run (not yet shown).
PrintWindow *print_window();
// Closes the window when it is open (the printer job's first step).
void close_print_window();
// The text measure of "Printing Details" and of the print job that its Print starts, so that the job
// lays out no long clue that the preview laid out. The lines it keeps (some megabytes for a clue of a
// million characters) go when the window is left without printing and when the job ends.
FontMetricsMeasure &print_measure();
