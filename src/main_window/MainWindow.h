#pragma once

#include <QMainWindow>

class ARListBox;
class Canvas;
class QGroupBox;
class QLabel;
class QTabWidget;

// The program's document window: the grid canvas on the left, the design and fill pages and the
// crossword statistics on the right. Other windows and the grid engine address its controls by name.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

    // Window size without menu bar and toolbar; control positions are taken within this area.
    static constexpr int contentWidth = 1207;
    static constexpr int contentHeight = 750;
    // Width of the area in which the grid canvas is centred.
    static constexpr int gridArea = 750;

    Canvas *edit_grid_canvas = nullptr;
    QTabWidget *TabPanel1 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    ARListBox *Listbox_across = nullptr;
    QLabel *down_words_text = nullptr;
    QLabel *across_words_text = nullptr;
    ARListBox *Listbox_down = nullptr;
    QLabel *total_words_text = nullptr;

    // Statistics labels back to their placeholders, both word-length lists emptied.
    void clear_stats();
    // Letter grid.
    void clear_words_array();
    void set_word_array();
    void draw_words_on_window();
    bool there_are_words() const;

    void edit_grid_canvas_Paint(Canvas &canvas);
    bool edit_grid_canvas_MouseDown(int x, int y);
    void edit_grid_canvas_MouseDrag(int x, int y);

private:
    void CreateControls();
    // Open steps: the controls' first, then the window's.
    void edit_grid_canvas_Open();
    void Listbox_down_Open();
    void Listbox_across_Open();
    void Event_Open();

    void openLengthList(ARListBox *list);
    void registerGridControls();
};

// The main window: the open one, or a new one, created and shown.
MainWindow *main_window();
