/*
 * Pure pixel geometry for an editor placed over a list cell. windows lists candidate scrolls,
 * widestShown picks the one covering most of the drawn runs, placingScroll finds the scroll that
 * puts characters back where the cell drew them, and placement turns that scroll into margins.
 * maySelect and extendsToward decide what a click or a move may select.
 */
#include "framework/ShownText.h"

#include <QMap>
#include <algorithm>
#include <cmath>
#include <limits>

namespace ShownText {

bool maySelect(qsizetype start, qsizetype end, qsizetype drawn, const QList<Span> &runs, Span visible)
{
    // Requires 0 <= start <= end <= drawn before the runs are checked.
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
        // Candidates that clamp to the same scroll give a single span.
        if (std::none_of(spans.begin(), spans.end(), [span](Span s) { return s.left == span.left; }))
            spans.append(span);
    }
    return spans;
}

Span widestShown(const QList<Span> &drawnRuns, const QList<Span> &windows)
{
    Span best;
    // Starting below zero lets the first window win even when it overlaps no run.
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

int placingScroll(const QList<Placed> &characters, Span window)
{
    // For each whole-pixel scroll: how many characters it places, and the first of them.
    struct Count
    {
        int characters = 0;
        qsizetype first = 0;
    };
    QMap<int, Count> scrolls;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const Placed c = characters.at(i);
        if (c.line < window.left || c.line >= window.right)
            continue;
        Count &count = scrolls[qRound(c.line - c.drawn)];
        if (count.characters++ == 0)
            count.first = i;
    }
    // Stays only when no character lies in the window, because any counted scroll has at least one
    // character and beats the zero bestCount.
    int best = int(std::floor(window.left));
    Count bestCount;
    for (auto it = scrolls.cbegin(); it != scrolls.cend(); ++it) {
        // Those a pixel either side are placed too.
        Count near = it.value();
        for (const int side : {it.key() - 1, it.key() + 1}) {
            const auto other = scrolls.constFind(side);
            if (other == scrolls.cend())
                continue;
            near.characters += other->characters;
            near.first = std::min(near.first, other->first);
        }
        if (near.characters > bestCount.characters ||
            (near.characters == bestCount.characters && near.first < bestCount.first)) {
            best = it.key();
            bestCount = near;
        }
    }
    return best;
}

Placement placement(int scroll, int end, int width)
{
    if (scroll < 0)
        return {0, std::min(-scroll, width - 1), 0};
    // For example, width 100, end 250 and scroll 200 leave 50 blank pixels, which become the right
    // margin.
    return {scroll, 0, std::clamp(width - (end - scroll), 0, width - 1)};
}

bool extendsToward(const QList<Span> &added, const QList<Span> &word, const QList<Span> &pointed)
{
    if (added.isEmpty())
        return true;
    constexpr qreal pixel = 1;
    qreal left = std::numeric_limits<qreal>::max();
    qreal right = std::numeric_limits<qreal>::lowest();
    for (const QList<Span> *spans : {&word, &pointed}) {
        for (const Span span : *spans) {
            left = std::min(left, span.left);
            right = std::max(right, span.right);
        }
    }
    // Each added run must lie within a pixel of the span from the word to the pointer; when word
    // and pointed are both empty, no run does.
    if (!std::all_of(added.begin(), added.end(),
                     [&](Span run) { return run.left >= left - pixel && run.right <= right + pixel; }))
        return false;
    QList<Span> stretch = added + word;
    std::sort(stretch.begin(), stretch.end(), [](Span a, Span b) { return a.left < b.left; });
    qreal reached = stretch.first().right;
    // Sweeping the runs by left edge, any gap wider than a pixel breaks the stretch.
    for (const Span span : std::as_const(stretch)) {
        if (span.left > reached + pixel)
            return false;
        reached = std::max(reached, span.right);
    }
    return true;
}

} // namespace ShownText
