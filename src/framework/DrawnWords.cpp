/*
 * Extends a selected word range toward a pointer's x position, using each character's drawn span.
 * extended measures the selected word's horizontal extent. When x lies outside it, extended finds
 * the word reached farthest on that side. It widens the range to cover that word if
 * ShownText::extendsToward accepts the characters that would be added.
 */
#include "framework/DrawnWords.h"

#include <algorithm>
#include <optional>

namespace DrawnWords {

namespace {

// The left of the leftmost and the right of the rightmost of the spans.
ShownText::Span extent(const QList<ShownText::Span> &spans)
{
    // Requires a non-empty list: callers pass only ranges that drawnWhole accepted, which hold at
    // least one character.
    ShownText::Span whole = spans.first();
    for (const ShownText::Span span : spans) {
        whole.left = std::min(whole.left, span.left);
        whole.right = std::max(whole.right, span.right);
    }
    return whole;
}

} // namespace

Range extended(const QList<ShownText::Span> &characters, const QList<Range> &words, Range selected, qreal x)
{
    // A range counts only when it is non-empty and lies within the drawn characters; any other
    // selection is returned unchanged.
    const auto drawnWhole = [&](Range range) {
        return range.start >= 0 && range.start < range.end && range.end <= characters.size();
    };
    if (!drawnWhole(selected))
        return selected;
    const QList<ShownText::Span> word = characters.mid(selected.start, selected.end - selected.start);
    const ShownText::Span at = extent(word);
    const bool rightward = x > at.right;
    // An x inside the word, edges included, keeps the selection as it is.
    if (!rightward && x >= at.left)
        return selected;
    Range reached = selected;
    // How far across the word reached lies, once there is one.
    std::optional<qreal> farthest;
    for (const Range other : words) {
        if (!drawnWhole(other) || other == selected)
            continue;
        const QList<ShownText::Span> pointed = characters.mid(other.start, other.end - other.start);
        const ShownText::Span there = extent(pointed);
        // Beyond the word, and reached by the pointer.
        const bool toward = rightward ? there.left >= at.right - 1 && there.left < x
                                      : there.right <= at.left + 1 && there.right > x;
        // Of the words reached, the farthest wins: the largest left going right, the smallest
        // right going left; on a tie the first one found stays.
        if (!toward || (farthest && (rightward ? there.left <= *farthest : there.right >= *farthest)))
            continue;
        // For example, selected {5,9} and another word {12,15} give {5,15}. The first mid takes
        // zero characters, and the second takes characters 9 to 14, the gap plus the other word.
        const Range range{std::min(selected.start, other.start), std::max(selected.end, other.end)};
        QList<ShownText::Span> added = characters.mid(range.start, selected.start - range.start);
        added += characters.mid(selected.end, range.end - selected.end);
        if (!ShownText::extendsToward(added, word, pointed))
            continue;
        reached = range;
        farthest = rightward ? there.left : there.right;
    }
    return reached;
}

} // namespace DrawnWords
