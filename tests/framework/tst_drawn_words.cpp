#include "framework/DrawnWords.h"

#include <QtTest>

using DrawnWords::Range;
using ShownText::Span;

Q_DECLARE_METATYPE(DrawnWords::Range)

namespace {

// A line of ten-pixel characters as a cell drew it: the text's characters, each named by its index in the
// text, from the line's left to its right.
QList<Span> laidOut(const QList<int> &leftToRight)
{
    QList<Span> characters(leftToRight.size());
    for (qsizetype at = 0; at < leftToRight.size(); ++at)
        characters[leftToRight.at(at)] = {qreal(10 * at), qreal(10 * at + 10)};
    return characters;
}

// The words of a text: its runs without a space.
QList<Range> wordsOf(const QString &text)
{
    QList<Range> words;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text.at(at) != QLatin1Char(' ') && (at == 0 || text.at(at - 1) == QLatin1Char(' ')))
            words.append({at, at});
        if (text.at(at) != QLatin1Char(' '))
            words.last().end = at + 1;
    }
    return words;
}

// Right-to-left words, then a Latin letter that begins the right-to-left word after it, in a line laid out
// left to right, cut after "ff": the cell drew "cc bb aa", " Q", then the run after it from its start, "ff ee
// dd", each run from its right.
const QString twoRuns = QStringLiteral("aa bb cc Qdd ee ff");
const QList<int> twoRunsDrawn = {7, 6, 5, 4, 3, 2, 1, 0, 8, 9, 17, 16, 15, 14, 13, 12, 11, 10};

} // namespace

// What a move after a double-click on a cell's word selects, by where the cell drew the words: the word and
// the words the cell drew toward the pointer, as long as every character between lies between the two.
class TestDrawnWords : public QObject
{
    Q_OBJECT

private slots:
    void extended_data();
    void extended();
};

void TestDrawnWords::extended_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("leftToRight");
    QTest::addColumn<Range>("selected");
    QTest::addColumn<qreal>("x");
    QTest::addColumn<Range>("expected");

    const QString words = QStringLiteral("aaa bbb ccc");
    const QList<int> inOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("left to right, on the word") << words << inOrder << Range{4, 7} << 55.0 << Range{4, 7};
    QTest::newRow("left to right, on the space after it")
        << words << inOrder << Range{4, 7} << 75.0 << Range{4, 7};
    QTest::newRow("left to right, into the next word")
        << words << inOrder << Range{4, 7} << 81.0 << Range{4, 11};
    QTest::newRow("left to right, beyond the line")
        << words << inOrder << Range{4, 7} << 400.0 << Range{4, 11};
    QTest::newRow("left to right, leftward") << words << inOrder << Range{4, 7} << 29.0 << Range{0, 7};
    QTest::newRow("left to right, from the first word, far right")
        << words << inOrder << Range{0, 3} << 400.0 << Range{0, 11};
    // The next word in the text is drawn left of the selected one.
    const QList<int> reversed = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    QTest::newRow("right to left, rightward") << words << reversed << Range{4, 7} << 400.0 << Range{0, 7};
    QTest::newRow("right to left, leftward") << words << reversed << Range{4, 7} << -400.0 << Range{4, 11};

    // From a word of the run the cell cut, toward the "…": the words after the letter's word only; the
    // letter's word, drawn on both sides, never.
    QTest::newRow("cut run, rightward from its last word")
        << twoRuns << twoRunsDrawn << Range{16, 18} << 400.0 << Range{13, 18};
    QTest::newRow("cut run, rightward from its word next to the letter's")
        << twoRuns << twoRunsDrawn << Range{13, 15} << 400.0 << Range{13, 15};
    QTest::newRow("cut run, leftward toward the letter")
        << twoRuns << twoRunsDrawn << Range{13, 15} << -400.0 << Range{13, 18};
    QTest::newRow("cut run, leftward, the pointer on the next word")
        << twoRuns << twoRunsDrawn << Range{13, 15} << 105.0 << Range{13, 18};
    QTest::newRow("cut run, leftward, the pointer on the space")
        << twoRuns << twoRunsDrawn << Range{13, 15} << 125.0 << Range{13, 15};
    // From a word before the letter, toward it: the words of its run right of it, none left of it.
    QTest::newRow("before the letter, rightward")
        << twoRuns << twoRunsDrawn << Range{3, 5} << 400.0 << Range{0, 5};
    QTest::newRow("before the letter, rightward onto the next word")
        << twoRuns << twoRunsDrawn << Range{3, 5} << 61.0 << Range{0, 5};
    QTest::newRow("before the letter, leftward")
        << twoRuns << twoRunsDrawn << Range{3, 5} << -400.0 << Range{3, 8};
    // The letter's word, drawn in two places, joins no other.
    QTest::newRow("the letter's word, leftward")
        << twoRuns << twoRunsDrawn << Range{9, 12} << -400.0 << Range{9, 12};
    QTest::newRow("the letter's word, rightward")
        << twoRuns << twoRunsDrawn << Range{9, 12} << 400.0 << Range{9, 12};
    // Only words the cell drew whole: the cell cut the line after the first "f", which it drew left of "ee".
    QTest::newRow("toward a word the cell cut")
        << twoRuns << twoRunsDrawn.mid(0, 10) + QList<int>{16, 15, 14, 13, 12, 11, 10} << Range{13, 15}
        << -400.0 << Range{13, 15};
    QTest::newRow("a word the cell did not draw")
        << words << inOrder.mid(0, 6) << Range{4, 7} << 400.0 << Range{4, 7};
}

void TestDrawnWords::extended()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, leftToRight);
    QFETCH(Range, selected);
    QFETCH(qreal, x);
    QFETCH(Range, expected);
    const Range range = DrawnWords::extended(laidOut(leftToRight), wordsOf(text), selected, x);
    QCOMPARE(range.start, expected.start);
    QCOMPARE(range.end, expected.end);
}

QTEST_GUILESS_MAIN(TestDrawnWords)
#include "tst_drawn_words.moc"
