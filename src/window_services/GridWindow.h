#pragma once

#include "model/GridView.h"

#include <QString>
#include <array>

class QWidget;

// What the windows beneath the main window reach in it: the selected word slot, the word lists, the
// freeform cells, the grid canvas and the loading of a crossword file. The main window is the one
// implementation and installs its accessors, so the lower windows never name it.
class GridWindow : public GridView
{
public:
    // The selected word slot: arrow_in[1], arrow_in[2] the row and column of its first cell;
    // arrow_x, arrow_y the canvas point of the click that selected it.
    std::array<int, 3> arrow_in{};
    int arrow_x = 0;
    int arrow_y = 0;

    // The window itself and its grid canvas.
    virtual QWidget *asWidget() = 0;
    virtual QWidget *gridCanvas() = 0;

    virtual bool add_word_to_array() = 0;
    virtual void clear_words_array() = 0;
    virtual void set_word_array() = 0;
    virtual void draw_words_on_window() = 0;
    virtual void fill_freeform_cells() = 0;
    [[nodiscard]] virtual bool loadTheCW(const QString &file) = 0;

protected:
    GridWindow() = default;
};

namespace GridWindows {

using Accessor = GridWindow *(*)();
// The main window's accessors: the open window or a new one, and the open window only.
void install(Accessor get, Accessor open);

// The main window, created when none is open; null before the accessors are installed.
GridWindow *get();
// The open main window; null when none is open.
GridWindow *open();
// Whether the widget is the main window.
bool isGridWindow(const QWidget *widget);

} // namespace GridWindows
