// A setting change in "Printing Details" on a 33 x 33 crossword: the handler lays page one out again and
// paints it on the preview canvas. Beside it, taken in turn, the floor: painting the same drawing
// operations into a QImage of the canvas's size. The goal is one frame (16 ms), so a Control-drag on a
// nudge arrow follows the mouse.
#include "BenchGrid.h"
#include "BenchSupport.h"

#include "framework/Canvas.h"
#include "framework/ScriptedPrompts.h"
#include "model/Globals.h"
#include "printing/FontMetricsMeasure.h"
#include "printing/OperationPainter.h"
#include "printing/PrintLayout.h"
#include "printing/PrintProperties.h"
#include "printing/PrintWindow.h"

#include <QApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <cstdio>
#include <functional>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No preferences file here: the store's messages are recorded, not shown.
    ScriptedPrompts::install();
    setUpBenchGrid();
    gridMethods::number_the_grid();
    gridMethods::get_words();
    Globals::the_clues = QStringList{QString()};
    for (int i = 1; i < Globals::the_words.size(); ++i)
        Globals::the_clues.append(
            QStringLiteral("Clue %1: a text long enough to wrap onto a second line").arg(i));
    Globals::print_title = QStringLiteral("Benchmark Crossword");
    Globals::print_solution = true;
    Globals::pageSetup =
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(18, 29, 18, 29));

    PrintWindow *window = print_window();
    window->show();
    const int runs = 50;
    std::printf("preview of page one: 33 x 33, %d clues, letters on, canvas %d x %d\n",
                Globals::total_words_in_cw, window->print_canvas->width(), window->print_canvas->height());

    bench::printLoad("at the start");

    // The floor: the same drawing operations painted into a QImage of the canvas's size.
    FontMetricsMeasure measure;
    const DrawingList operations =
        print_layout::lay_out_page_one(print_layout::current_page_area(), measure,
                                       {print_layout::Target::Preview, print_properties::scroll_horiz_offset,
                                        print_properties::scroll_vert_offset})
            .operations;
    QImage image(window->print_canvas->size(), QImage::Format_RGB32);
    const std::function<void()> floor = [&] {
        image.fill(Qt::white);
        QPainter painter(&image);
        paint_operations(painter, operations, measure);
    };
    // Each run is one nudge of the numbers: a step and a redraw, down and up in turn; an even number of
    // runs leaves the preview as the floor paints it.
    int step = 0;
    const bench::InTurn samples = bench::inTurn(
        floor,
        [&] {
            if (step++ % 2 == 0)
                window->down_number_canvas_MouseDrag(0, 0);
            else
                window->up_number_canvas_MouseDrag(0, 0);
        },
        runs);
    window->draw_print_grid();
    const bool same = window->print_canvas->image() == image;
    bench::printBeside("setting change: layout and paint on the canvas",
                       "floor: the same operations painted into a QImage", samples, same,
                       bench::Goal{0, 16.0});
    return bench::finishReporting();
}
