#include "framework/ShownText.h"

#include <algorithm>
#include <cmath>

namespace ShownText {

bool maySelect(qsizetype start, qsizetype end, qsizetype drawn, const QList<Span> &runs, Span visible)
{
    if (start < 0 || end < start || end > drawn)
        return false;
    return std::all_of(runs.begin(), runs.end(), [visible](Span run) {
        return run.left >= visible.left && run.right <= visible.right;
    });
}

QList<Span> windows(int used, int width, const QList<Span> &drawnRuns)
{
    const int last = std::max(0, used - width);
    QList<int> scrolls = {0, last};
    for (const Span run : drawnRuns)
        scrolls << int(std::floor(run.left)) << int(std::ceil(run.right)) - width;
    QList<Span> spans;
    for (int scroll : scrolls) {
        scroll = std::clamp(scroll, 0, last);
        const Span span{qreal(scroll), qreal(scroll + width)};
        if (std::none_of(spans.begin(), spans.end(), [span](Span s) { return s.left == span.left; }))
            spans.append(span);
    }
    return spans;
}

Span widestShown(const QList<Span> &drawnRuns, const QList<Span> &windows)
{
    Span best;
    qreal bestWidth = -1;
    for (const Span window : windows) {
        qreal width = 0;
        for (const Span run : drawnRuns)
            width += std::max<qreal>(0, std::min(run.right, window.right) - std::max(run.left, window.left));
        if (width > bestWidth) {
            best = window;
            bestWidth = width;
        }
    }
    return best;
}

} // namespace ShownText
