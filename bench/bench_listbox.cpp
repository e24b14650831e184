// Filling and scrolling a list of the 450,331 words of the large system word list. The first fill in a
// process is measured in fresh processes, beside the same fill of a QListView over a QStringListModel;
// scrolling and emptying are measured within one process.
#include "BenchSupport.h"
#include "framework/ARListBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QProcess>
#include <QStringListModel>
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

// One first fill in this process, with the first paint; prints its milliseconds.
int child(const QString &kind)
{
    const QStringList words = benchWords();
    QElapsedTimer timer;
    if (kind == QLatin1String("arlistbox")) {
        ARListBox list;
        list.resize(219, 362);
        list.setBAlternateRows(true);
        list.show();
        QApplication::processEvents();
        timer.start();
        list.setRows(words);
        list.repaint();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (list.ListCount() != words.size() || list.Cell(int(words.size()) - 1, 0) != words.last())
            return 1;
        std::printf("%.3f\n", ms);
        return 0;
    }
    QListView view;
    QStringListModel model;
    view.setModel(&model);
    view.setUniformItemSizes(true);
    view.resize(219, 362);
    view.show();
    QApplication::processEvents();
    timer.start();
    model.setStringList(words);
    view.repaint();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (model.rowCount() != words.size())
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
    QList<double> list;
    QList<double> floor;
    for (int i = 0; i < processes; ++i) {
        list.append(runChild(QStringLiteral("arlistbox")));
        floor.append(runChild(QStringLiteral("floor")));
    }
    if (list.contains(-1) || floor.contains(-1)) {
        std::printf("a child process failed\n");
        return 1;
    }
    const bench::Figures listFigures = bench::figures(list);
    const bench::Figures floorFigures = bench::figures(floor);
    bench::printFigures("ARListBox::setRows", listFigures);
    bench::printFigures("floor: QListView + QStringListModel::setStringList", floorFigures);
    const double ratio = listFigures.median / floorFigures.median;
    std::printf("  ratio of medians %.2f (goal: at most 1.5): %s\n", ratio,
                ratio <= 1.5 ? "holds" : "MISSED");

    ARListBox box;
    box.resize(219, 362);
    box.setBAlternateRows(true);
    box.show();
    QApplication::processEvents();
    box.setRows(words);
    const int rows = box.ListCount();
    int step = 0;
    bench::printFigures("scroll by 1/100 of the rows and paint",
                        bench::timedMs(
                            [&] {
                                box.setScrollPosition((step++ % 100) * (rows / 100));
                                box.repaint();
                            },
                            100));
    bench::printFigures("setRows again and DeleteAllRows", bench::timedMs(
                                                               [&] {
                                                                   box.setRows(words);
                                                                   box.DeleteAllRows();
                                                               },
                                                               processes));
    return 0;
}
