// Numbering, word extraction and a full redraw of a 33 x 33 grid with letters, as a click on the fill
// page or a length-list row runs them.
#include "BenchGrid.h"
#include "BenchSupport.h"
#include "framework/ARListBox.h"
#include "framework/Canvas.h"
#include "model/GridMethods.h"
#include "model/GridView.h"

#include <QApplication>
#include <QLabel>
#include <functional>

namespace {

// The main window's grid canvas, statistics labels and length lists, without the window.
class BenchView : public GridView
{
public:
    BenchView() { gridMethods::set_view(this); }
    ~BenchView() override { gridMethods::set_view(nullptr); }
    BenchView(const BenchView &) = delete;
    BenchView &operator=(const BenchView &) = delete;

    Picture *gridPicture() override { return &canvas.picture(); }
    void placeGrid(const QRect &geometry) override
    {
        canvas.resize(geometry.size());
        canvas.move(geometry.topLeft());
    }
    void showStatistics(const GridStatistics &statistics) override
    {
        total.setText(statistics.total_words_text);
        down.setText(statistics.down_words_text);
        across.setText(statistics.across_words_text);
        downList.setRows(statistics.down_rows);
        acrossList.setRows(statistics.across_rows);
    }

private:
    Canvas canvas;
    QLabel total, down, across;
    ARListBox downList, acrossList;
};

// One warm-up run, then min and median over the runs.
void measure(const char *name, int runs, const std::function<void()> &work)
{
    work();
    bench::printFigures(name, bench::timedMs(work, runs));
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    BenchView view;

    setUpBenchGrid();
    gridMethods::draw_the_grid(view, 750, 33, 22);
    gridMethods::number_the_grid();
    std::printf("33 x 33 grid: %d words\n", Globals::total_words_in_cw);

    measure("number_the_grid (with numbers drawn)", 200, [] { gridMethods::number_the_grid(); });
    measure("get_words", 200, [] {
        Globals::the_clues = {QString()};
        gridMethods::get_words();
    });
    measure("draw_the_grid", 200, [&view] { gridMethods::draw_the_grid(view, 750, 33, 22); });
    measure("fill_cells", 200,
            [&view] { gridMethods::fill_cells(view.gridPicture(), 33, 22, Globals::filled); });
    measure("draw_words_on_window", 200, [] { gridMethods::draw_words_on_window(); });
    measure("full redraw (grid, cells, letters, numbers)", 200, [&view] {
        gridMethods::draw_the_grid(view, 750, 33, 22);
        gridMethods::fill_cells(view.gridPicture(), 33, 22, Globals::filled);
        gridMethods::draw_words_on_window();
        gridMethods::number_the_grid();
    });
    measure("numbering + extraction + full redraw", 200, [&view] {
        gridMethods::number_the_grid();
        Globals::the_clues = {QString()};
        gridMethods::get_words();
        gridMethods::draw_the_grid(view, 750, 33, 22);
        gridMethods::fill_cells(view.gridPicture(), 33, 22, Globals::filled);
        gridMethods::draw_words_on_window();
        gridMethods::number_the_grid();
    });
    measure("fill_with_blue", 200, [] { gridMethods::fill_with_blue(5); });
    return 0;
}
