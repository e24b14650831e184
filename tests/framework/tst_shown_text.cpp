#include "framework/DrawnPrefix.h"
#include "framework/ShownText.h"

#include <QtTest>

using ShownText::Span;

Q_DECLARE_METATYPE(ShownText::Span)
Q_DECLARE_METATYPE(ShownText::Placed)

// What a list cell drew of a line, and what of it an editor opened over the cell shows: the second click
// of the double-click that opened the editor may select only characters the cell drew that the editor
// shows whole.
class TestShownText : public QObject
{
    Q_OBJECT

private slots:
    void shownLength_data();
    void shownLength();
    void maySelect_data();
    void maySelect();
    void windows_data();
    void windows();
    void widestShown_data();
    void widestShown();
    void placingScroll_data();
    void placingScroll();
    void placement_data();
    void placement();
    void extendsToward_data();
    void extendsToward();
};

void TestShownText::shownLength_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("elided");
    QTest::addColumn<qsizetype>("shown");

    QTest::newRow("drawn whole") << "word000 word001"
                                 << "word000 word001" << qsizetype(15);
    QTest::newRow("empty") << QString() << QString() << qsizetype(0);
    QTest::newRow("cut") << "word000 word001"
                         << "word000 wo\u2026" << qsizetype(10);
    QTest::newRow("nothing before the ellipsis") << "word000"
                                                 << "\u2026" << qsizetype(0);
    QTest::newRow("a font without the ellipsis") << "word000 word001"
                                                 << "word000..." << qsizetype(7);
    // A line with more below it ends in "…" where it fits whole.
    QTest::newRow("a first line with more below it") << "Short first"
                                                     << "Short first\u2026" << qsizetype(11);
    // Elision keeps the direction marks of what it cuts off, after its ellipsis.
    QTest::newRow("marks after the ellipsis") << "Note: \u202bword\u202c more text"
                                              << "Note: \u202bwo\u2026\u202c" << qsizetype(9);
    // The line's own "…" where elision put one: only what comes before it is known to be drawn.
    QTest::newRow("the line's own ellipsis at the cut") << "ab\u2026cd"
                                                        << "ab\u2026" << qsizetype(2);
    QTest::newRow("the line's own ellipsis drawn whole") << "ab\u2026"
                                                         << "ab\u2026" << qsizetype(3);
    QTest::newRow("another line's elision") << "word000 word001"
                                            << "other\u2026" << qsizetype(0);
}

void TestShownText::shownLength()
{
    QFETCH(QString, line);
    QFETCH(QString, elided);
    QTEST(DrawnPrefix::shownLength(line, elided), "shown");
}

void TestShownText::maySelect_data()
{
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("end");
    QTest::addColumn<qsizetype>("drawn");
    QTest::addColumn<QList<Span>>("runs");
    QTest::addColumn<bool>("may");

    const QList<Span> inView = {{10, 40}};
    QTest::newRow("drawn and shown whole")
        << qsizetype(8) << qsizetype(15) << qsizetype(60) << inView << true;
    QTest::newRow("ends where the drawing ends")
        << qsizetype(8) << qsizetype(60) << qsizetype(60) << inView << true;
    QTest::newRow("ends after the drawing ends")
        << qsizetype(55) << qsizetype(61) << qsizetype(60) << inView << false;
    QTest::newRow("a run the cell began to draw")
        << qsizetype(0) << qsizetype(1010) << qsizetype(62) << QList<Span>{{0, 430}} << false;
    QTest::newRow("cut at the left edge")
        << qsizetype(8) << qsizetype(15) << qsizetype(60) << QList<Span>{{-3, 40}} << false;
    QTest::newRow("cut at the right edge")
        << qsizetype(8) << qsizetype(15) << qsizetype(60) << QList<Span>{{400, 431}} << false;
    QTest::newRow("touching both edges")
        << qsizetype(0) << qsizetype(60) << qsizetype(60) << QList<Span>{{0, 430}} << true;
    // A word of two directions is drawn by two runs: each must be in view.
    QTest::newRow("one of two runs out of view")
        << qsizetype(6) << qsizetype(11) << qsizetype(60) << QList<Span>{{20, 30}, {6345, 6371}} << false;
    QTest::newRow("both runs in view")
        << qsizetype(6) << qsizetype(11) << qsizetype(60) << QList<Span>{{20, 30}, {100, 126}} << true;
    QTest::newRow("nothing selected, within the drawing")
        << qsizetype(60) << qsizetype(60) << qsizetype(60) << QList<Span>() << true;
    QTest::newRow("nothing selected, after the drawing")
        << qsizetype(61) << qsizetype(61) << qsizetype(60) << QList<Span>() << false;
    QTest::newRow("nothing drawn") << qsizetype(0) << qsizetype(3) << qsizetype(0) << inView << false;
}

void TestShownText::maySelect()
{
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, end);
    QFETCH(qsizetype, drawn);
    QFETCH(QList<Span>, runs);
    QTEST(ShownText::maySelect(start, end, drawn, runs, Span{0, 430}), "may");
}

void TestShownText::windows_data()
{
    QTest::addColumn<int>("used");
    QTest::addColumn<QList<Span>>("drawn");
    QTest::addColumn<QList<qreal>>("scrolls");

    // A line 430 pixels wide shows from 0 to 430.
    QTest::newRow("left to right") << 6600 << QList<Span>{{0, 420.5}} << QList<qreal>{0, 6170};
    QTest::newRow("\"Note: \" and the run's far end")
        << 6600 << QList<Span>{{0, 34.6}, {6219.2, 6600}} << QList<qreal>{0, 6170};
    QTest::newRow("a run in the middle of the line")
        << 10000 << QList<Span>{{5000.5, 5300.5}} << QList<qreal>{0, 9570, 5000, 4871};
    QTest::newRow("narrower than the field") << 300 << QList<Span>{{0, 290}} << QList<qreal>{0};
}

void TestShownText::windows()
{
    QFETCH(int, used);
    QFETCH(QList<Span>, drawn);
    QFETCH(QList<qreal>, scrolls);
    QList<qreal> lefts;
    for (const Span window : ShownText::windows(used, 430, drawn)) {
        QCOMPARE(window.right - window.left, qreal(430));
        lefts.append(window.left);
    }
    QCOMPARE(lefts, scrolls);
}

void TestShownText::widestShown_data()
{
    QTest::addColumn<QList<Span>>("drawn");
    QTest::addColumn<QList<Span>>("windows");
    QTest::addColumn<qreal>("widest");

    // The line edit's line, 6,600 pixels: "Note: " at its left, the first Hebrew words at its right.
    const QList<Span> startAndEnd = {{0, 430}, {6170, 6600}};
    QTest::newRow("the run in the other direction shows more")
        << QList<Span>{{0, 34.6}, {6219.2, 6600}} << startAndEnd << qreal(6170);
    // Its mirror: the Hebrew word at the line's right, the English words' start at its left.
    QTest::newRow("the start of the run at the line's left")
        << QList<Span>{{6565, 6600}, {0, 420}} << startAndEnd << qreal(0);
    QTest::newRow("equals: the first") << QList<Span>{{200, 230}, {6200, 6230}} << startAndEnd << qreal(0);
    QTest::newRow("nothing drawn: the first") << QList<Span>() << startAndEnd << qreal(0);
}

void TestShownText::widestShown()
{
    QFETCH(QList<Span>, drawn);
    QFETCH(QList<Span>, windows);
    QTEST(ShownText::widestShown(drawn, windows).left, "widest");
}

void TestShownText::placingScroll_data()
{
    QTest::addColumn<QList<ShownText::Placed>>("characters");
    QTest::addColumn<Span>("window");
    QTest::addColumn<int>("scroll");

    // Characters 7 pixels wide, where the cell drew them and where the editor's line has them.
    const auto run = [](int count, qreal drawn, qreal line, qreal step) {
        QList<ShownText::Placed> characters;
        for (int i = 0; i < count; ++i)
            characters.append({drawn + i * step, line + i * step});
        return characters;
    };
    const Span start{0, 430};
    QTest::newRow("left to right, the cell's text a pixel further in") << run(60, 1, 0, 7) << start << -1;
    // The cell drew the first characters of a right-to-left run before its "…"; the line has the whole
    // run, its first characters at its far end.
    QTest::newRow("the run's first characters at the line's far end")
        << run(50, 380, 6590, -7) << Span{6170, 6600} << 6210;
    QTest::newRow("most characters in the second run")
        << run(3, 10, 10, 7) + run(20, 40, 6440, 7) << Span{0, 6600} << 6400;
    QTest::newRow("equals: the one with the earliest character")
        << run(5, 10, 10, 7) + run(5, 60, 560, 7) << Span{0, 6600} << 0;
    QTest::newRow("equals, the other way round")
        << run(5, 60, 560, 7) + run(5, 10, 10, 7) << Span{0, 6600} << 500;
    // Scrolls of 40 and 41 pixels each place the characters a pixel from the other.
    QTest::newRow("a pixel apart")
        << QList<ShownText::Placed>{{0, 40.4}, {7, 47.6}, {14, 55}, {21, 121}, {28, 128}} << start << 40;
    QTest::newRow("only the window's characters")
        << run(5, 10, 10, 7) + run(30, 60, 960, 7) << Span{0, 430} << 0;
    QTest::newRow("none in the window: its left") << run(5, 10, 1000, 7) << Span{100, 530} << 100;
}

void TestShownText::placingScroll()
{
    QFETCH(QList<ShownText::Placed>, characters);
    QFETCH(Span, window);
    QTEST(ShownText::placingScroll(characters, window), "scroll");
}

void TestShownText::placement_data()
{
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("end");
    QTest::addColumn<QList<int>>("placed");

    // A field 430 pixels wide: the scroll, the left margin, the right margin.
    QTest::newRow("from the line's start") << 0 << 6600 << QList<int>{0, 0, 0};
    QTest::newRow("within the line") << 3000 << 6600 << QList<int>{3000, 0, 0};
    QTest::newRow("the line's end at the field's edge") << 6170 << 6600 << QList<int>{6170, 0, 0};
    QTest::newRow("the line's end before the field's edge") << 6180 << 6600 << QList<int>{6180, 0, 10};
    QTest::newRow("the line's start after the field's edge") << -3 << 6600 << QList<int>{0, 3, 0};
    QTest::newRow("never the whole field") << 7000 << 6600 << QList<int>{7000, 0, 429};
}

void TestShownText::placement()
{
    QFETCH(int, scroll);
    QFETCH(int, end);
    const ShownText::Placement placed = ShownText::placement(scroll, end, 430);
    QTEST((QList<int>{placed.scroll, placed.leftMargin, placed.rightMargin}), "placed");
}

void TestShownText::extendsToward_data()
{
    QTest::addColumn<QList<Span>>("added");
    QTest::addColumn<QList<Span>>("word");
    QTest::addColumn<QList<Span>>("pointed");
    QTest::addColumn<bool>("extends");

    const QList<Span> word{{164, 175}};
    QTest::newRow("nothing added") << QList<Span>() << word << word << true;
    QTest::newRow("the next word") << QList<Span>{{175, 210}} << word << QList<Span>{{180, 210}} << true;
    QTest::newRow("words to the left") << QList<Span>{{40, 164}} << word << QList<Span>{{40, 70}} << true;
    // The word's neighbour in the text is a right-to-left run before it, whose first word lies beside it,
    // the rest of the run out to the left.
    QTest::newRow("a run that reaches beyond the pointed word")
        << QList<Span>{{0, 160}, {160, 164}} << word << QList<Span>{{130, 160}} << false;
    QTest::newRow("a gap between") << QList<Span>{{0, 20}, {160, 164}} << word << QList<Span>{{0, 20}}
                                   << false;
    QTest::newRow("beyond the pointed word")
        << QList<Span>{{175, 260}} << word << QList<Span>{{180, 210}} << false;
    QTest::newRow("within a pixel") << QList<Span>{{176, 210.5}} << word << QList<Span>{{180, 210}} << true;
}

void TestShownText::extendsToward()
{
    QFETCH(QList<Span>, added);
    QFETCH(QList<Span>, word);
    QFETCH(QList<Span>, pointed);
    QTEST(ShownText::extendsToward(added, word, pointed), "extends");
}

QTEST_GUILESS_MAIN(TestShownText)
#include "tst_shown_text.moc"
