/*
 * Measures and wraps text in the style's font. A text is split at its line breaks only when the
 * style asks for it and the text holds one; each paragraph is then wrapped by QTextLayout. Results
 * for texts of keptFrom characters or more go into a most-recent-first list of up to keptTexts
 * entries. joinedLines keeps its own such list for part plus suffix, and fills it through lines().
 */
#include "printing/FontMetricsMeasure.h"

#include "framework/TextWrap.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

QFont FontMetricsMeasure::font(const TextStyle &style)
{
    QFont font(style.font);
    // The pixel size equals the point size, so one unit is one point; sizes of 0 or less become 1.
    font.setPixelSize(std::max(style.size, 1));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

qreal FontMetricsMeasure::width(const TextStyle &style, const QString &text)
{
    return QFontMetricsF(font(style)).horizontalAdvance(text);
}

namespace {

// The lines of one paragraph wrapped at the width, added to the list.
void addParagraphLines(const QFont &font, const QString &text, int wrapWidth, QStringList &lines)
{
    // With no wrap width, or for an empty paragraph, the text is one line as it stands.
    if (wrapWidth <= 0 || text.isEmpty()) {
        lines.append(text);
        return;
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(TextWrap::modeFor(text));
    layout.setTextOption(option);
    const qsizetype before = lines.size();
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Each line is given the full wrap width, and the layout puts in it as much text as fits;
        // the line's text is that slice of the paragraph.
        line.setLineWidth(wrapWidth);
        lines.append(text.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    // A paragraph that produced no line still takes one empty line.
    if (lines.size() == before)
        lines.append(QString());
}

// Each paragraph laid out on its own, in the wrap its own runs need. A paragraph that came before has the
// lines it had then: laying out takes a few microseconds however short the paragraph, and a clue of
// half a million short lines repeats most of them.
QStringList laidOutLines(const QFont &font, const QString &text, int wrapWidth, bool breaksLines)
{
    QStringList lines;
    // Without breaks, the whole text is wrapped as one paragraph.
    if (!breaksLines) {
        addParagraphLines(font, text, wrapWidth, lines);
        return lines;
    }
    const QList<QStringView> paragraphs = TextWrap::paragraphs(text);
    lines.reserve(paragraphs.size());
    struct Placed
    {
        qsizetype first = 0;
        qsizetype count = 0;
    };
    // Maps a paragraph's text to the index and count of its lines. For paragraphs "a", "b", "a",
    // the third copies the first one's lines. The views point into text, which outlives the map.
    QHash<QStringView, Placed> placed;
    for (const QStringView paragraph : paragraphs) {
        if (const auto found = placed.constFind(paragraph); found != placed.cend()) {
            for (qsizetype i = found->first; i < found->first + found->count; ++i) {
                // The line is copied before the append, since appending may reallocate lines and
                // leave a reference into it dangling.
                const QString line = lines.at(i);
                lines.append(line);
            }
            continue;
        }
        const qsizetype first = lines.size();
        addParagraphLines(font, paragraph.toString(), wrapWidth, lines);
        placed.insert(paragraph, {first, lines.size() - first});
    }
    return lines;
}

} // namespace

QStringList FontMetricsMeasure::lines(const TextStyle &style, const QString &text, int wrapWidth)
{
    const bool breaksLines =
        style.breaksLines && std::any_of(text.cbegin(), text.cend(), TextWrap::breaksLine);
    // With no breaks and no wrapping, the text itself is the only line.
    if (!breaksLines && (wrapWidth <= 0 || text.isEmpty()))
        return {text};
    // Short texts are laid out on every call and never kept.
    if (text.size() < keptFrom)
        return laidOutLines(font(style), text, wrapWidth, breaksLines);
    for (qsizetype i = 0; i < m_kept.size(); ++i) {
        const Kept &kept = m_kept.at(i);
        if (kept.wrapWidth == wrapWidth && kept.style == style && kept.text == text) {
            // A hit moves to the front, so the list stays most recent first; at keptTexts entries
            // the last, least recent one is dropped.
            m_kept.move(i, 0);
            return m_kept.first().lines;
        }
    }
    if (m_kept.size() == keptTexts)
        m_kept.removeLast();
    m_kept.prepend({style, wrapWidth, text, laidOutLines(font(style), text, wrapWidth, breaksLines)});
    return m_kept.first().lines;
}

int FontMetricsMeasure::lineHeight(const TextStyle &style)
{
    // Line spacing is rounded up to whole points: 13.2 becomes 14.
    return int(std::ceil(QFontMetricsF(font(style)).lineSpacing()));
}

QStringList FontMetricsMeasure::joinedLines(const TextStyle &style, const QString &part,
                                            const QString &suffix, int wrapWidth)
{
    // A text shared with the one kept holds the same characters: a change would have copied it.
    for (qsizetype i = 0; i < m_keptJoined.size(); ++i) {
        const KeptJoined &kept = m_keptJoined.at(i);
        if (kept.part.constData() == part.constData() && kept.part.size() == part.size() &&
            kept.wrapWidth == wrapWidth && kept.style == style && kept.suffix == suffix) {
            m_keptJoined.move(i, 0);
            return m_keptJoined.first().lines;
        }
    }
    if (m_keptJoined.size() == keptTexts)
        m_keptJoined.removeLast();
    // On a miss, lines() lays out the joined text, and may keep it as well if it is long.
    m_keptJoined.prepend({style, wrapWidth, part, suffix, lines(style, part + suffix, wrapWidth)});
    return m_keptJoined.first().lines;
}
