/*
 * Holds one extractor callback for the process and, on collect, runs it on each visible top-level
 * window titled "Clues" in any letter case; with no extractor set, collect does nothing.
 */
#include "shell/ClueTextCollection.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace ClueTextCollection {

namespace {
Extractor g_extractor;
} // namespace

void setExtractor(Extractor extractor)
{
    g_extractor = std::move(extractor);
}

void collect()
{
    if (!g_extractor)
        return;
    // Windows are gathered first and held by QPointer, so a window that is deleted while the
    // extractor runs is skipped.
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() &&
            window->windowTitle().compare(QLatin1String("Clues"), Qt::CaseInsensitive) == 0)
            windows.append(window);
    for (const QPointer<QWidget> &window : std::as_const(windows))
        if (window)
            g_extractor(window);
}

} // namespace ClueTextCollection
