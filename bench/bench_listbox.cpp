// Filling and scrolling a list of the 450,331 words of the large system word list. The first fill in a
// process is measured in fresh processes, beside the same fill of a QListView over a QStringListModel;
// scrolling and emptying are measured within one process. Each fill is timed to the list's first paint
// of its rows, on a window that is on screen (offscreen, or under Xvfb with QT_QPA_PLATFORM=xcb).
#include "BenchSupport.h"
#include "framework/ARListBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QProcess>
#include <QStringListModel>
#include <QWindow>
#include <cstdio>

namespace {

constexpr int processes = 9;

QStringList benchWords()
{
    QStringList words = bench::insaneWords();
    if (words.isEmpty()) {
        bench::sayInsaneMissing();
        // The same number of rows, made up, so that the other figures still print.
        for (int i = 0; i < 450331; ++i)
            words.append(QStringLiteral("word%1").arg(i));
    }
    return words;
}

// Counts the paint events of a widget.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// Shows the widget and waits until its window is on screen, so that a repaint really paints.
bool showExposed(QWidget &widget)
{
    widget.show();
    QElapsedTimer waited;
    waited.start();
    while (!widget.windowHandle() || !widget.windowHandle()->isExposed()) {
        if (waited.elapsed() > 10000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QApplication::processEvents();
    return true;
}

// The time from `timer`'s start to the view's first paint that shows the rows just given to it: the
// event loop runs (the views lay out their rows from it) until the first row stands at the top and a
// paint has followed; -1 when that does not happen within 10 s.
double paintedMs(QAbstractItemView &view, PaintCount &paints, const QElapsedTimer &timer)
{
    int paintsWhenLaidOut = -1;
    while (timer.elapsed() < 10000) {
        if (paintsWhenLaidOut < 0 && view.indexAt(QPoint(1, 1)).row() == 0) {
            paintsWhenLaidOut = paints.count;
            view.viewport()->update();
        }
        if (paintsWhenLaidOut >= 0 && paints.count > paintsWhenLaidOut)
            return double(timer.nsecsElapsed()) / 1e6;
        QApplication::processEvents(QEventLoop::AllEvents);
    }
    return -1;
}

// One first fill in this process, with the first paint of the list; prints its milliseconds.
int child(const QString &kind)
{
    const QStringList words = benchWords();
    QElapsedTimer timer;
    if (kind == QLatin1String("arlistbox")) {
        ARListBox list;
        list.resize(219, 362);
        list.setBAlternateRows(true);
        if (!showExposed(list))
            return 1;
        PaintCount paints(list.viewport());
        timer.start();
        list.setRows(words);
        const double ms = paintedMs(list, paints, timer);
        if (ms < 0 || list.ListCount() != words.size() || list.Cell(int(words.size()) - 1, 0) != words.last())
            return 1;
        std::printf("%.3f\n", ms);
        return 0;
    }
    QListView view;
    QStringListModel model;
    view.setModel(&model);
    view.setUniformItemSizes(true);
    view.resize(219, 362);
    if (!showExposed(view))
        return 1;
    PaintCount paints(view.viewport());
    timer.start();
    model.setStringList(words);
    const double ms = paintedMs(view, paints, timer);
    if (ms < 0 || model.rowCount() != words.size() ||
        model.index(model.rowCount() - 1).data().toString() != words.last())
        return 1;
    std::printf("%.3f\n", ms);
    return 0;
}

double runChild(const QString &kind)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), kind});
    process.waitForFinished(120000);
    bool ok = false;
    const double ms = QString::fromLatin1(process.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok && process.exitCode() == 0 ? ms : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], "--child") == 0)
        return child(QString::fromLatin1(argv[2]));

    const QStringList words = benchWords();
    std::printf("%lld rows; first fill and first paint, each in a fresh process, %d processes each, "
                "taken in turn\n",
                static_cast<long long>(words.size()), processes);
    bench::printLoad("at the start");
    QList<double> list;
    QList<double> floor;
    for (int i = 0; i < processes; ++i) {
        if (i % 2 == 0)
            floor.append(runChild(QStringLiteral("floor")));
        list.append(runChild(QStringLiteral("arlistbox")));
        if (i % 2 == 1)
            floor.append(runChild(QStringLiteral("floor")));
    }
    if (list.contains(-1) || floor.contains(-1)) {
        std::printf("a child process failed\n");
        return 1;
    }
    bench::printBeside("first fill, to the first paint of the rows",
                       "floor: QListView + QStringListModel::setStringList", bench::InTurn{floor, list}, true,
                       bench::Goal{1.5, 0});

    // Within one process: the list beside the floor's view, both on screen, taken in turn. A scroll or a
    // refill is to take no more than 1.5 x the floor, or one frame (16 ms) where that is longer: the
    // floor's model takes a list without copying it.
    ARListBox box;
    box.resize(219, 362);
    box.setBAlternateRows(true);
    QListView view;
    QStringListModel model;
    view.setModel(&model);
    view.setUniformItemSizes(true);
    view.resize(219, 362);
    if (!showExposed(box) || !showExposed(view)) {
        std::printf("the lists' windows were never exposed\n");
        return 1;
    }
    box.setRows(words);
    model.setStringList(words);
    const int rows = box.ListCount();
    int step = 0;
    int floorStep = 0;
    const bench::InTurn scrolling = bench::inTurn(
        [&] {
            view.scrollTo(model.index((floorStep++ % 100) * (rows / 100)), QAbstractItemView::PositionAtTop);
            view.viewport()->repaint();
        },
        [&] {
            box.setScrollPosition((step++ % 100) * (rows / 100));
            box.repaint();
        },
        100);
    bench::printBeside("scroll by 1/100 of the rows and paint", "floor: the same on the QListView", scrolling,
                       box.Cell(box.ScrollPosition(), 0) == view.indexAt(QPoint(1, 1)).data().toString(),
                       bench::Goal{1.5, 16.0});
    const bench::InTurn refilling = bench::inTurn(
        [&] {
            model.setStringList(words);
            model.setStringList({});
        },
        [&] {
            box.setRows(words);
            box.DeleteAllRows();
        },
        processes);
    bench::printBeside("setRows again and DeleteAllRows",
                       "floor: setStringList with the rows, then with none", refilling,
                       box.ListCount() == 0 && model.rowCount() == 0, bench::Goal{1.5, 16.0});
    return bench::finishReporting();
}
