#include "framework/DrawnPrefix.h"

#include <QFont>
#include <QFontMetrics>
#include <QSize>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <limits>

namespace DrawnPrefix {

namespace {

constexpr char16_t ellipsis = u'\u2026';

// The characters that Qt's elision keeps from the part of a line it cuts off.
bool keptByElision(QChar unit)
{
    const char16_t c = unit.unicode();
    return (c >= 0x202a && c <= 0x202e) || c == 0x200e || c == 0x200f || (c >= 0x2066 && c <= 0x2069);
}

// The length of the first `length` units that does not end between the two units of a character.
qsizetype wholeCharacters(QStringView text, qsizetype length)
{
    if (length >= text.size())
        return text.size();
    if (length > 0 && text.at(length - 1).isHighSurrogate() && text.at(length).isLowSurrogate())
        return length - 1;
    return length;
}

// The text with each grapheme cluster longer than longestCluster cut to that length.
QString shortClusters(QStringView text)
{
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text.constData(), text.size());
    QString kept;
    kept.reserve(text.size());
    qsizetype start = 0;
    for (qsizetype end = clusters.toNextBoundary(); end > 0; end = clusters.toNextBoundary()) {
        const QStringView cluster = text.mid(start, end - start);
        kept += cluster.left(wholeCharacters(cluster, longestCluster));
        start = end;
    }
    return kept;
}

// The width of the text laid out as one line, as the cell lays it out.
qreal lineWidth(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(std::numeric_limits<int>::max() / 4);
    layout.endLayout();
    return line.naturalTextWidth();
}

QString lineStart(QStringView line, const QFont &font, qreal wide)
{
    if (line.size() <= wholeUpTo)
        return line.toString();
    QString start;
    qsizetype length = wholeUpTo;
    bool narrow = true;
    for (;;) {
        length = wholeCharacters(line, length);
        start = shortClusters(line.left(length));
        narrow = lineWidth(start, font) < wide;
        if (!narrow || length >= longestStart || length >= line.size())
            break;
        length *= 2;
    }
    if (length >= line.size())
        return start;
    if (narrow)
        start += QChar(ellipsis);
    qsizetype kept = 0;
    for (const QChar unit : line.mid(length))
        if (keptByElision(unit) && kept++ < wholeUpTo)
            start += unit;
    return start;
}

} // namespace

qsizetype shownLength(QStringView line, QStringView elided)
{
    if (elided == line)
        return line.size();
    // The marks that elision keeps come after its ellipsis.
    while (!elided.isEmpty() && keptByElision(elided.back()))
        elided.chop(1);
    for (const QStringView mark : {QStringView(u"\u2026"), QStringView(u"...")}) {
        if (!elided.endsWith(mark))
            continue;
        const QStringView start = elided.chopped(mark.size());
        if (line.startsWith(start))
            return start.size();
    }
    // Not an elision of this line: nothing of it is known to be shown.
    return 0;
}

QString forCell(const QString &text, const QFont &font, const QSize &cell)
{
    if (text.size() <= wholeUpTo)
        return text;
    const QFontMetrics metrics(font);
    const qreal wide = 2.0 * std::max(cell.width(), 1) + 8.0 * metrics.height();
    const int lines = cell.height() / std::max(1, metrics.height() - 1) + 2;
    QString drawn;
    qsizetype start = 0;
    for (int i = 0; i < lines; ++i) {
        qsizetype end = text.indexOf(QChar::LineSeparator, start);
        const bool last = end < 0;
        if (last)
            end = text.size();
        drawn += lineStart(QStringView(text).mid(start, end - start), font, wide);
        if (last)
            break;
        if (i + 1 < lines)
            drawn += QChar::LineSeparator;
        start = end + 1;
    }
    return drawn;
}

} // namespace DrawnPrefix
