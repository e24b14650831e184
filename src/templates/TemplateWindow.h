#pragma once

#include "framework/FloatingWindow.h"
#include "model/GridView.h"

class ARListBox;
class Canvas;
class HelpButton;
class QComboBox;
class QLabel;
class QPushButton;

// "View the Templates": one template of the catalogue at a time, with a scaled preview of its blocks,
// its size and word counts and its word-length lists; "Prev." and "Next " step through the catalogue,
// the pop-up filters it by size and "Use this Template" makes the shown one the crossword's grid.
// The preview is drawn by the grid engine through the window as its view.
class TemplateWindow : public FloatingWindow, public GridView
{
    Q_OBJECT
public:
    static constexpr int formWidth = 270;
    static constexpr int formHeight = 576;

    explicit TemplateWindow(QWidget *parent = nullptr);

    Canvas *preview_canvas = nullptr;
    QLabel *tally_text = nullptr;
    QPushButton *prev_push_button = nullptr;
    QPushButton *next_push_button = nullptr;
    QLabel *StaticText4 = nullptr;
    QComboBox *template_size_popup = nullptr;
    QLabel *grid_size_text = nullptr;
    QLabel *total_words_text = nullptr;
    QLabel *down_words_text = nullptr;
    QLabel *across_words_text = nullptr;
    ARListBox *Listbox_down = nullptr;
    ARListBox *Listbox_across = nullptr;
    QPushButton *cancel_pushbutton = nullptr;
    QPushButton *PushButton1 = nullptr;
    HelpButton *helpButton1 = nullptr;

    void preview_canvas_Paint(Canvas &canvas);
    // "Use this Template".
    void PushButton1_Action();
    void cancel_pushbutton_Action();
    void prev_push_button_Action();
    void next_push_button_Action();
    void Listbox_down_Open();
    void Listbox_across_Open();
    void template_size_popup_Change();
    bool helpButton1_MouseDown();
    void helpButton1_MouseUp(int x, int y);
    // Stores the window's bounds each time it moves.
    void Event_Moved();

    // Shows element Globals::current_template of the catalogue.
    void load_template();
    // Rebuilds the catalogue for Globals::templates_to_display and shows its first template; an empty
    // one leaves nothing to step to or use.
    void get_template();
    // The preview cell size for a grid size.
    void set_cell_size(int size);

    // The preview as the grid engine's view.
    Picture *gridPicture() override;
    void placeGrid(const QRect &geometry) override;
    void showStatistics(const GridStatistics &) override {}

protected:
    void moveEvent(QMoveEvent *event) override;

private:
    friend TemplateWindow *template_window();

    void CreateControls();
    void Event_Open();
    void paintPreviewCells();
};

// The template browser: the open one, or a new one, opened and shown.
TemplateWindow *template_window();
// The open one, or null; never creates it.
TemplateWindow *open_template_window();
