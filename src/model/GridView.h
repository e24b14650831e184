#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class Picture;

// The crossword's statistics as texts: the three totals and the rows of the two word-length lists.
struct GridStatistics
{
    QString total_words_text;
    QString down_words_text;
    QString across_words_text;
    QStringList down_rows;
    QStringList across_rows;

    bool operator==(const GridStatistics &) const = default;
};

// Where the grid engine draws the grid and shows the statistics; the main window is one.
class GridView
{
public:
    virtual ~GridView() = default;

    // The picture the grid is drawn on; nullptr draws nothing.
    virtual Picture *gridPicture() = 0;
    // Gives the grid's picture its size and its place in the window's grid area.
    virtual void placeGrid(const QRect &geometry) = 0;
    virtual void showStatistics(const GridStatistics &statistics) = 0;

protected:
    GridView() = default;
    GridView(const GridView &) = default;
    GridView &operator=(const GridView &) = default;
};

namespace gridMethods {

// The view the engine draws on and shows statistics in; without one nothing is drawn or shown.
GridView *view();
// The main window sets itself when it opens and clears itself when it goes.
void set_view(GridView *view);
// The view's picture; nullptr without a view.
Picture *grid_picture();

} // namespace gridMethods
