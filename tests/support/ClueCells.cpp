/*
 * Works out how a ClueListBox draws a clue in its cell at row 0, column 1, so tests can aim clicks
 * and check selections. drawnByCell predicts, with QFontMetrics elision, how many characters stand
 * before the "…"; drawnLine lays out that cut text plus "…" with QTextLayout in the list's font
 * and direction, and textStart shifts layout x into viewport x. wordsDrawnByCell and
 * charactersDrawnByCell both build on those three, and wordDrawnNearest and wordsRightFrom then
 * pick from the words found.
 */
#include "ClueCells.h"

#include "clues/ClueListBox.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QRegularExpression>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

// The line the cell of row 0, column 1 drew of a clue of one line, laid out as the list lays it out; its x
// from the cell's text start.
QTextLine drawnLine(ClueListBox *list, const QString &clue, QTextLayout &layout)
{
    const qsizetype drawn = drawnByCell(list, clue);
    // The layout holds exactly what the cell shows, cut text followed by "…", so glyph positions
    // match the drawing; when nothing is cut it holds the whole clue.
    layout.setText(drawn < clue.size() ? clue.left(drawn) + QChar(0x2026) : clue);
    layout.setFont(list->font());
    QTextOption option;
    option.setTextDirection(list->layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line;
}

// Where the cell of row 0, column 1 starts its text in the list's viewport.
qreal textStart(ClueListBox *list)
{
    const QRect cell = list->visualRect(list->model()->index(0, 1));
    // The text inset is the focus frame's horizontal margin plus one pixel, the same margin
    // drawnByCell takes off each side of the cell's width.
    return cell.left() + list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
}

} // namespace

QString wordsClue(qsizetype length, const QString &letters)
{
    QString clue;
    clue.reserve(length + 8);
    // Example: length 10 with "word" builds "word000 " then "word001 " (16 characters) and
    // truncates to "word000 wo"; numbers wrap after 999.
    for (int i = 0; clue.size() < length; ++i)
        clue += letters + QStringLiteral("%1 ").arg(i % 1000, 3, 10, QLatin1Char('0'));
    clue.truncate(length);
    return clue;
}

QString hebrewClue(qsizetype length)
{
    return wordsClue(length, QStringLiteral("\u05de\u05d9\u05dc\u05d4"));
}

qsizetype drawnByCell(ClueListBox *list, const QString &clue)
{
    const QRect cell = list->visualRect(list->model()->index(0, 1));
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const QString ellipsis(QChar(0x2026));
    // The first line ends at a newline or at U+2028, the Unicode line separator.
    const qsizetype end = clue.indexOf(QRegularExpression(QStringLiteral("[\\n\\x{2028}]")));
    const QString line = end < 0 ? clue : clue.left(end);
    // With more lines below, "…" is appended before eliding, so even a first line that fits gets a
    // "…" at its end, and lastIndexOf then returns the line's full size.
    const QString shown =
        QFontMetrics(list->font())
            .elidedText(end < 0 ? line : line + ellipsis, Qt::ElideRight, cell.width() - 2 * margin);
    // Example: "word000 word001" too wide for the cell elides to "word000 wo…", giving 10; a line
    // that fits as it is gives its own size.
    return shown == line ? line.size() : shown.lastIndexOf(ellipsis);
}

QList<CellWord> wordsDrawnByCell(ClueListBox *list, const QString &clue)
{
    const qsizetype drawn = drawnByCell(list, clue);
    QTextLayout layout;
    const QTextLine line = drawnLine(list, clue, layout);
    const qreal left = textStart(list);
    QList<CellWord> words;
    // Word boundaries are sought only in the drawn characters, so no word past the cut can be
    // found.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, clue.left(drawn));
    qsizetype start = -1;
    // toNextBoundary returns -1 after the last boundary, which ends the loop; start remembers the
    // last boundary that began a word, or -1.
    for (qsizetype at = 0; at >= 0; at = finder.toNextBoundary()) {
        const auto reasons = finder.boundaryReasons();
        // A word the "…" cut is not drawn whole.
        if (start >= 0 && (reasons & QTextBoundaryFinder::EndOfItem) &&
            (at < drawn || drawn == clue.size())) {
            // The glyphs of a word of two directions ("מילה000") lie in two runs.
            QRectF box;
            for (const QGlyphRun &run : line.glyphRuns(int(start), int(at - start)))
                box |= run.boundingRect();
            // The glyph runs' box is in layout coordinates; adding textStart places the word in
            // the viewport.
            words.append({start, at, left + box.left(), left + box.right()});
        }
        // A boundary that starts no word, as before the space between words, clears start, so
        // spaces are never recorded as words.
        start = (reasons & QTextBoundaryFinder::StartOfItem) ? at : -1;
    }
    return words;
}

QList<qreal> charactersDrawnByCell(ClueListBox *list, const QString &clue)
{
    const qsizetype drawn = drawnByCell(list, clue);
    QTextLayout layout;
    const QTextLine line = drawnLine(list, clue, layout);
    const qreal left = textStart(list);
    QList<qreal> positions;
    for (qsizetype i = 0; i < drawn; ++i)
        positions.append(left + line.cursorToX(int(i)));
    return positions;
}

CellWord wordDrawnNearest(const QList<CellWord> &words, qreal x)
{
    // Distance is measured from each word's middle, halfway between its left and right edges.
    const auto distance = [x](const CellWord &word) { return std::abs((word.left + word.right) / 2 - x); };
    return *std::min_element(words.begin(), words.end(),
                             [&](const CellWord &a, const CellWord &b) { return distance(a) < distance(b); });
}

std::pair<qsizetype, qsizetype> wordsRightFrom(const QList<CellWord> &words, const CellWord &word)
{
    std::pair<qsizetype, qsizetype> span{word.start, word.end};
    for (const CellWord &other : words) {
        // "Right of it" means a left edge at or beyond the word's own, so the word itself counts;
        // in a right-to-left row those words hold earlier characters, so span.first moves back,
        // e.g. a word [8,15) with [0,7) drawn to its right gives [0,15).
        if (other.left >= word.left) {
            span.first = std::min(span.first, other.start);
            span.second = std::max(span.second, other.end);
        }
    }
    return span;
}
