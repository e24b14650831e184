// Loading and scrolling a list of half a million words.
#include "framework/ARListBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QStringList words;
    words.reserve(500000);
    for (int i = 0; i < 500000; ++i)
        words.append(QStringLiteral("word%1").arg(i));

    ARListBox list;
    list.resize(210, 500);
    list.setBAlternateRows(true);
    list.show();
    QApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    list.setRows(words);
    list.repaint();
    std::printf("setRows of %lld rows and first paint: %.1f ms\n", static_cast<long long>(words.size()),
                double(timer.nsecsElapsed()) / 1e6);

    timer.restart();
    for (int i = 0; i < 100; ++i) {
        list.setScrollPosition(i * 4999);
        list.repaint();
    }
    std::printf("scroll and paint: %.3f ms per step\n", double(timer.nsecsElapsed()) / 100 / 1e6);

    timer.restart();
    list.DeleteAllRows();
    std::printf("DeleteAllRows: %.1f ms\n", double(timer.nsecsElapsed()) / 1e6);
    return 0;
}
