#include "word_fill/WordReading.h"

#include <QRandomGenerator>
#include <QtTest>

// The letters entered for a slot, read against its cells: each letter stands for a fixed letter or fills
// the next empty cell; Return places a word only when the letters give exactly one. What the field shows is
// worked out from the same letters.
class TestWordReading : public QObject
{
    Q_OBJECT

private slots:
    void shown_data();
    void shown();
    void outcome_data();
    void outcome();
    void caretAndClicks_data();
    void caretAndClicks();
    void entriesOfAWordGiveThatWordOrNone();
};

using WordReading::Outcome;

namespace {

const char *name(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Word:
        return "word";
    case Outcome::TooFew:
        return "too few";
    case Outcome::NotOneWord:
        return "not one word";
    }
    return "?";
}

} // namespace

void TestWordReading::shown_data()
{
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("letters");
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
    QTest::newRow("a fixed letter left out") << "t...s...d"
                                             << "threhold"
                                             << "threshold";
    QTest::newRow("fixed letter typed twice: the second fills the next cell") << "t...s...d"
                                                                              << "thress"
                                                                              << "thress__d";
    QTest::newRow("another letter fills the next cell") << "t...s...d"
                                                        << "threx"
                                                        << "thresx__d";
    QTest::newRow("the step ends with the next letter") << "t...s...d"
                                                        << "threxs"
                                                        << "thresxs_d";
    QTest::newRow("missing letter equal to the fixed one before it: incomplete") << ".o.kshelf"
                                                                                 << "bo"
                                                                                 << "bo_kshelf";
    QTest::newRow("that letter entered once more") << ".o.kshelf"
                                                   << "boo"
                                                   << "bookshelf";
    QTest::newRow("that word entered whole") << ".o.kshelf"
                                             << "bookshelf"
                                             << "bookshelf";
    QTest::newRow("a run of fixed letters entered whole") << "c.ass."
                                                          << "classy"
                                                          << "classy";
    QTest::newRow("a run of fixed letters, the empty cells only") << "c.ass."
                                                                  << "ly"
                                                                  << "classy";
    QTest::newRow("a run of fixed letters broken off") << "c.ass."
                                                       << "clax"
                                                       << "classx";
    // Letters that find no cell stay in sight after the slot, until taken back.
    QTest::newRow("fixed letters at the end, then a letter too many") << "..ss"
                                                                      << "LESSx"
                                                                      << "LEssx";
    QTest::newRow("every letter fixed, a letter too many") << "cat"
                                                           << "CATx"
                                                           << "catx";
    QTest::newRow("a letter that finds no cell, then the last one") << "t...s...d"
                                                                    << "thresholad"
                                                                    << "thresholdad";
    // Corrections and moves leave the letters a plain text field would hold, shown as they read.
    QTest::newRow("thres, two Backspaces, eshold") << "t...s...d"
                                                   << "threshold"
                                                   << "threshold";
    QTest::newRow("thres, Backspace") << "t...s...d"
                                      << "thre"
                                      << "thres___d";
    QTest::newRow("thre, Backspace") << "t...s...d"
                                     << "thr"
                                     << "thr_s___d";
    QTest::newRow("clas, three Backspaces") << "c.ass."
                                            << "c"
                                            << "c_ass_";
    QTest::newRow("thre, a move away and back, s") << "t...s...d"
                                                   << "thres"
                                                   << "thres___d";
    QTest::newRow("th, a click before cell 2, x: inserted") << "t...s...d"
                                                            << "thxreshold"
                                                            << "thxrseshdold";
    QTest::newRow("no cells") << ""
                              << "a"
                              << "a";
    QTest::newRow("no letters") << "t...s...d"
                                << ""
                                << "t___s___d";
    QTest::newRow("no fixed letter") << "..."
                                     << "cat"
                                     << "cat";
    QTest::newRow("accented letters ignoring case") << "caf."
                                                    << "CAFÉ"
                                                    << "cafÉ";
    QTest::newRow("fixed accented letter") << "é..."
                                           << "Étés"
                                           << "étés";
    // Accents are left out of the comparison as case is.
    QTest::newRow("plain letter for a fixed accented one") << "..ï.."
                                                           << "naive"
                                                           << "naïve";
    QTest::newRow("capital for a fixed accented one") << "..ï.."
                                                      << "NAIVE"
                                                      << "NAïVE";
    QTest::newRow("accented letters for fixed plain ones") << "e.e"
                                                           << "ÉTÉ"
                                                           << "eTe";
    QTest::newRow("another base letter fills the next cell") << ".ø."
                                                             << "sol"
                                                             << "søol";
    QTest::newRow("a fixed letter left out before the one stood for") << "st..."
                                                                      << "t"
                                                                      << "st___";
    QTest::newRow("the start of a word, not the word it could end") << "t...s...d"
                                                                    << "thresh"
                                                                    << "thresh__d";
}

void TestWordReading::shown()
{
    QFETCH(QString, cells);
    QFETCH(QString, letters);
    QFETCH(QString, shown);
    const WordReading::Shown result = WordReading::shown(cells, letters);
    QCOMPARE(result.text, shown);
    QCOMPARE(result.places.size(), letters.size());
    for (int i = 0; i < letters.size(); ++i)
        QVERIFY2(WordReading::baseLetter(result.text.at(result.places.at(i))) ==
                     WordReading::baseLetter(letters.at(i)),
                 qPrintable(QStringLiteral("letter %1 shown at %2").arg(i).arg(result.places.at(i))));
}

void TestWordReading::outcome_data()
{
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("word");
    const int word = int(Outcome::Word);
    const int tooFew = int(Outcome::TooFew);
    const int notOne = int(Outcome::NotOneWord);
    QTest::newRow("whole word") << "t...s...d"
                                << "threshold" << word << "threshold";
    QTest::newRow("whole word in capitals") << "t...s...d"
                                            << "THRESHOLD" << word << "tHREsHOLd";
    QTest::newRow("empty cells' letters only") << "t...s...d"
                                               << "hrehol" << word << "threshold";
    QTest::newRow("a fixed letter left out") << "t...s...d"
                                             << "threhold" << word << "threshold";
    QTest::newRow("the first fixed letter left out") << "st..."
                                                     << "tone" << word << "stone";
    QTest::newRow("part of the word") << "t...s...d"
                                      << "thre" << tooFew << "";
    QTest::newRow("no letters") << "t...s...d"
                                << "" << tooFew << "";
    QTest::newRow("no letters, every cell fixed") << "cat"
                                                  << "" << word << "cat";
    QTest::newRow("an empty cell after its fixed twin still to fill") << ".o.kshelf"
                                                                      << "bo" << tooFew << "";
    QTest::newRow("bookshelf") << ".o.kshelf"
                               << "bookshelf" << word << "bookshelf";
    // Letters that fit no word.
    QTest::newRow("a letter that fits nowhere") << "t...s...d"
                                                << "threxhold" << notOne << "";
    QTest::newRow("a letter too many") << "t...s...d"
                                       << "threshhold" << notOne << "";
    QTest::newRow("a word too many") << "t...s...d"
                                     << "thethreshold" << notOne << "";
    QTest::newRow("nine letters, some for no cell") << "t...s...d"
                                                    << "threshola" << notOne << "";
    // Letters that fit two words.
    QTest::newRow("lessen or lesenn") << "..s..n"
                                      << "lesen" << notOne << "";
    QTest::newRow("eel or ell") << "e.l"
                                << "el" << notOne << "";
    QTest::newRow("thrsshold or tthrshold") << "t...s...d"
                                            << "thrshold" << notOne << "";
    // Two readings of one word are one word.
    QTest::newRow("one word read two ways") << "a.a"
                                            << "aa" << word << "aaa";
    // Letters that start a word are too few, though they could fill every cell another way.
    QTest::newRow("the start of threshold, not tthrseshd") << "t...s...d"
                                                           << "thresh" << tooFew << "";
    QTest::newRow("the start of a word past a fixed letter") << "a.a."
                                                             << "aba" << tooFew << "";
    QTest::newRow("accents and case") << "..ï.."
                                      << "NAIVE" << word << "NAïVE";
}

void TestWordReading::outcome()
{
    QFETCH(QString, cells);
    QFETCH(QString, letters);
    QFETCH(int, outcome);
    QFETCH(QString, word);
    const WordReading::Result result = WordReading::read(cells, letters);
    QCOMPARE(name(result.outcome), name(Outcome(outcome)));
    QCOMPARE(result.word, word);
    // What is shown of a word is that word.
    if (result.outcome == Outcome::Word)
        QCOMPARE(WordReading::shown(cells, letters).text, word);
}

void TestWordReading::caretAndClicks_data()
{
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QList<int>>("carets");  // for each cursor from 0 to the letters' count
    QTest::addColumn<QList<int>>("cursors"); // for a click before each shown place, from 0 on
    QTest::newRow("the whole word") << "t...s...d"
                                    << "thres" << QList<int>{0, 1, 2, 3, 4, 5}
                                    << QList<int>{0, 1, 2, 3, 4, 5, 5, 5, 5, 5};
    // The caret stands before the fixed letter the next letter may stand for.
    QTest::newRow("the empty cells' letters")
        << "t...s...d"
        << "hreh" << QList<int>{0, 2, 3, 4, 6} << QList<int>{0, 0, 1, 2, 3, 3, 4, 4, 4, 4};
    QTest::newRow("letters after the slot")
        << "ab"
        << "abxy" << QList<int>{0, 1, 2, 3, 4} << QList<int>{0, 1, 2, 3, 4};
}

void TestWordReading::caretAndClicks()
{
    QFETCH(QString, cells);
    QFETCH(QString, letters);
    QFETCH(QList<int>, carets);
    QFETCH(QList<int>, cursors);
    const WordReading::Shown shown = WordReading::shown(cells, letters);
    QList<int> caretsFound;
    for (int cursor = 0; cursor <= letters.size(); ++cursor)
        caretsFound.append(shown.caret(cursor));
    QCOMPARE(caretsFound, carets);
    QList<int> cursorsFound;
    for (int place = 0; place <= shown.text.size(); ++place)
        cursorsFound.append(shown.cursorAt(place));
    QCOMPARE(cursorsFound, cursors);
    // A click where the caret stands keeps the cursor there.
    for (int cursor = 0; cursor <= letters.size(); ++cursor)
        QCOMPARE(shown.cursorAt(shown.caret(cursor)), cursor);
}

// Over generated slots, every way of entering a word that fits (whole, its empty cells' letters only, or
// any mix) reads as that word or as no word, never as another; and the whole word always reads as itself.
// Every start of an entry is too few or no word, never a word but the one meant.
void TestWordReading::entriesOfAWordGiveThatWordOrNone()
{
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    const QString alphabet = QStringLiteral("aest");
    int placed = 0;
    for (int round = 0; round < 20000; ++round) {
        const int length = 3 + int(random.bounded(10));
        QString word;
        QString cells;
        for (int i = 0; i < length; ++i) {
            word += alphabet.at(random.bounded(int(alphabet.size())));
            cells += random.bounded(5) < 2 ? word.at(i) : QLatin1Char('.');
        }
        QString letters;
        for (int i = 0; i < length; ++i)
            if (cells.at(i) == QLatin1Char('.') || random.bounded(2) == 0)
                letters += word.at(i);
        const WordReading::Result result = WordReading::read(cells, letters);
        const QString context = QStringLiteral("seed %1: cells \"%2\", letters \"%3\", meant \"%4\"")
                                    .arg(seed)
                                    .arg(cells, letters, word);
        if (result.outcome == Outcome::Word) {
            QVERIFY2(result.word == word,
                     qPrintable(context + QStringLiteral(", read \"%1\"").arg(result.word)));
            ++placed;
        }
        QCOMPARE(WordReading::read(cells, word).word, word);
        const QString start = letters.left(int(random.bounded(quint32(letters.size() + 1))));
        const WordReading::Result started = WordReading::read(cells, start);
        QVERIFY2(started.outcome != Outcome::Word || started.word == word,
                 qPrintable(context + QStringLiteral(", start \"%1\" read \"%2\"").arg(start, started.word)));
    }
    QVERIFY(placed > 0);
}

QTEST_GUILESS_MAIN(TestWordReading)
#include "tst_word_reading.moc"
