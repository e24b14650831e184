// Numbering, word extraction and a full redraw of a 33 x 33 grid with letters, as a click on the fill
// page or a length-list row runs them, each beside the floor of a redraw taken in turn with it, with a
// verdict against one frame; then the parts of the click on their own.
#include "BenchGrid.h"
#include "BenchSupport.h"
#include "framework/ARListBox.h"
#include "framework/Canvas.h"
#include "model/GridMethods.h"
#include "model/GridView.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <cstdio>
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

// One warm-up run, then min, median and max over the runs: a part of what a click runs, with no goal of
// its own.
void part(const char *name, int runs, const std::function<void()> &work)
{
    work();
    bench::printRow(name, bench::samplesMs(work, runs));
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
    const int runs = 200;
    std::printf("33 x 33 grid: %d words; %d runs of each\n", Globals::total_words_in_cw, runs);
    bench::printLoad("at the start");

    const auto fullRedraw = [&view] {
        gridMethods::draw_the_grid(view, 750, 33, 22);
        gridMethods::fill_cells(view.gridPicture(), 33, 22, Globals::filled);
        gridMethods::draw_words_on_window();
        gridMethods::number_the_grid();
    };
    const auto click = [&] {
        gridMethods::number_the_grid();
        Globals::the_clues = {QString()};
        gridMethods::get_words();
        fullRedraw();
    };
    const auto highlight = [] { gridMethods::fill_with_blue(5); };

    // The floor of a redraw: the finished picture painted once onto an image of its size, the least
    // any redraw of the same grid costs. A click is to answer within one frame (16 ms).
    QImage frame;
    const std::function<void()> floor = [&] {
        frame = QImage(view.gridPicture()->size(), QImage::Format_RGB32);
        QPainter painter(&frame);
        painter.drawImage(0, 0, view.gridPicture()->image());
    };
    const bench::Goal oneFrame{0, 16.0};
    const auto beside = [&](const char *what, const std::function<void()> &work) {
        work();
        const QImage expected = view.gridPicture()->image();
        const bench::InTurn samples = bench::inTurn(floor, work, runs);
        const bool same = view.gridPicture()->image() == expected && frame == expected;
        bench::printBeside(what, "floor: the finished picture painted once", samples, same, oneFrame);
    };
    beside("click on the fill page: numbering + extraction + full redraw", click);
    beside("full redraw (grid, cells, letters, numbers)", fullRedraw);
    fullRedraw();
    beside("length-list row: fill_with_blue", highlight);

    std::printf("parts of the click\n");
    part("number_the_grid (with numbers drawn)", runs, [] { gridMethods::number_the_grid(); });
    part("get_words", runs, [] {
        Globals::the_clues = {QString()};
        gridMethods::get_words();
    });
    part("draw_the_grid", runs, [&view] { gridMethods::draw_the_grid(view, 750, 33, 22); });
    part("fill_cells", runs,
         [&view] { gridMethods::fill_cells(view.gridPicture(), 33, 22, Globals::filled); });
    part("draw_words_on_window", runs, [] { gridMethods::draw_words_on_window(); });
    return bench::finishReporting();
}
