#include "word_fill/FixedLetterTyping.h"

#include <QtTest>

// Typing over a slot's fixed letters: a letter equal to the fixed letter the cursor just stepped over
// stands for it, once; any other letter goes into the next cell to type.
class TestFixedLetters : public QObject
{
    Q_OBJECT

private slots:
    void typedLetters_data();
    void typedLetters();
    void steps_data();
    void steps();
};

namespace {

// What the field shows after the keys, typed from the first cell: "_" for a cell still empty. In `keys`
// "<" stands for a move of the cursor away and back.
QString shownAfter(const QString &cells, const QString &keys)
{
    FixedLetterTyping typing(cells);
    QString shown = cells;
    shown.replace(QLatin1Char('.'), QLatin1Char('_'));
    int cursor = 0;
    for (const QChar key : keys) {
        if (key == QLatin1Char('<')) {
            typing.forget();
            continue;
        }
        const FixedLetterTyping::Step step = typing.type(key, cursor);
        if (step.kind == FixedLetterTyping::Kind::Typed)
            shown[step.cell] = key;
        cursor = step.cursor;
    }
    return shown;
}

} // namespace

void TestFixedLetters::typedLetters_data()
{
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole word") << "t...s...d"
                                << "threshold"
                                << "threshold";
    QTest::newRow("whole word in capitals") << "t...s...d"
                                            << "THRESHOLD"
                                            << "tHREsHOLd";
    QTest::newRow("whole word in mixed case") << "t...s...d"
                                              << "tHrEsHoLd"
                                              << "tHrEsHoLd";
    QTest::newRow("empty cells' letters only") << "t...s...d"
                                               << "hrehol"
                                               << "threshold";
    QTest::newRow("both ways mixed") << "t...s...d"
                                     << "hresholD"
                                     << "threshold";
    QTest::newRow("fixed letter typed twice: the second fills the next cell") << "t...s...d"
                                                                              << "thress"
                                                                              << "thress__d";
    QTest::newRow("another letter fills the next cell") << "t...s...d"
                                                        << "threx"
                                                        << "thresx__d";
    QTest::newRow("the step ends with the next typed letter") << "t...s...d"
                                                              << "threxs"
                                                              << "thresxs_d";
    QTest::newRow("the step ends with a move of the cursor") << "t...s...d"
                                                             << "thre<s"
                                                             << "thress__d";
    QTest::newRow("missing letter equal to the fixed one before it: incomplete") << ".o.kshelf"
                                                                                 << "bo"
                                                                                 << "bo_kshelf";
    QTest::newRow("that letter typed once more") << ".o.kshelf"
                                                 << "boo"
                                                 << "bookshelf";
    QTest::newRow("that word typed whole") << ".o.kshelf"
                                           << "bookshelf"
                                           << "bookshelf";
    QTest::newRow("a run of fixed letters typed whole") << "c.ass."
                                                        << "classy"
                                                        << "classy";
    QTest::newRow("a run of fixed letters, the empty cells only") << "c.ass."
                                                                  << "ly"
                                                                  << "classy";
    QTest::newRow("a run of fixed letters broken off") << "c.ass."
                                                       << "clax"
                                                       << "classx";
    QTest::newRow("fixed letters at the end, then a letter too many") << "..ss"
                                                                      << "LESSx"
                                                                      << "LEss";
    QTest::newRow("no fixed letter") << "..."
                                     << "cat"
                                     << "cat";
    QTest::newRow("every letter fixed") << "cat"
                                        << "CATx"
                                        << "cat";
    QTest::newRow("no cells") << ""
                              << "a"
                              << "";
    QTest::newRow("accented letters ignoring case") << "caf."
                                                    << "CAFÉ"
                                                    << "cafÉ";
    QTest::newRow("fixed accented letter") << "é..."
                                           << "Étés"
                                           << "étés";
}

void TestFixedLetters::typedLetters()
{
    QFETCH(QString, cells);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QCOMPARE(shownAfter(cells, keys), shown);
}

void TestFixedLetters::steps_data()
{
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("keys"); // typed from the first cell before the letter
    QTest::addColumn<int>("cursor");   // where the letter is typed
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("cursorAfter");
    const int typed = int(FixedLetterTyping::Kind::Typed);
    const int fixed = int(FixedLetterTyping::Kind::Fixed);
    const int none = int(FixedLetterTyping::Kind::None);
    QTest::newRow("on the first fixed letter") << "t...s...d"
                                               << "" << 0 << QChar('T') << fixed << 0 << 1;
    QTest::newRow("another letter on a fixed one") << "t...s...d"
                                                   << "" << 0 << QChar('h') << typed << 1 << 2;
    QTest::newRow("stepped over: the cursor stays") << "t...s...d"
                                                    << "thre" << 5 << QChar('S') << fixed << 4 << 5;
    QTest::newRow("into the cell after the step") << "t...s...d"
                                                  << "thre" << 5 << QChar('h') << typed << 5 << 6;
    QTest::newRow("the last letter steps over the end") << "t...s...d"
                                                        << "thresho" << 7 << QChar('l') << typed << 7 << 9;
    QTest::newRow("the fixed last letter at the end") << "t...s...d"
                                                      << "threshol" << 9 << QChar('d') << fixed << 8 << 9;
    QTest::newRow("nothing after the end") << "t...s...d"
                                           << "threshold" << 9 << QChar('x') << none << -1 << 9;
    QTest::newRow("cursor put back by the user") << "t...s...d"
                                                 << "thre" << 2 << QChar('s') << typed << 2 << 3;
    QTest::newRow("on a fixed letter with none to type after it")
        << "..ss"
        << "<" << 2 << QChar('x') << none << -1 << 2;
    QTest::newRow("on a fixed letter, the next fixed ones stepped over")
        << "c.ass."
        << "<" << 2 << QChar('a') << fixed << 2 << 5;
}

void TestFixedLetters::steps()
{
    QFETCH(QString, cells);
    QFETCH(QString, keys);
    QFETCH(int, cursor);
    QFETCH(QChar, letter);
    QFETCH(int, kind);
    QFETCH(int, cell);
    QFETCH(int, cursorAfter);
    FixedLetterTyping typing(cells);
    int at = 0;
    for (const QChar key : keys) {
        if (key == QLatin1Char('<'))
            typing.forget();
        else
            at = typing.type(key, at).cursor;
    }
    const FixedLetterTyping::Step step = typing.type(letter, cursor);
    QCOMPARE(int(step.kind), kind);
    QCOMPARE(step.cell, cell);
    QCOMPARE(step.cursor, cursorAfter);
}

QTEST_GUILESS_MAIN(TestFixedLetters)
#include "tst_fixed_letters.moc"
