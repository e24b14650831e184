#include "word_fill/WordReading.h"

#include <QRandomGenerator>
#include <QtTest>

// The letters entered for a slot, read against its cells: no more letters than empty cells fill them in
// order; more stand each for a fixed letter or fill the next empty cell, and Return places a word only when
// they give exactly one. What the field shows is worked out from the same letters.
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
    void selections_data();
    void selections();
    void entriesOfAWordGiveThatWord();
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
    // No more letters than empty cells fill them in order, whatever fixed letters they equal.
    QTest::newRow("fixed letter typed twice: each fills the next empty cell") << "t...s...d"
                                                                              << "thress"
                                                                              << "tthrsessd";
    QTest::newRow("the start of the whole word fills the empty cells") << "t...s...d"
                                                                       << "threx"
                                                                       << "tthrsex_d";
    QTest::newRow("as many letters as empty cells") << "t...s...d"
                                                    << "threxs"
                                                    << "tthrsexsd";
    QTest::newRow("missing letter equal to the fixed one before it") << ".o.kshelf"
                                                                     << "bo"
                                                                     << "bookshelf";
    QTest::newRow("the empty cells' letters, each equal to a fixed letter") << "..s..n"
                                                                            << "lese"
                                                                            << "lessen";
    QTest::newRow("an empty cell's letter equal to the fixed one after it") << ".e.."
                                                                            << "fet"
                                                                            << "feet";
    QTest::newRow("a blank after the fixed letters it equals") << "rende."
                                                               << "r"
                                                               << "render";
    QTest::newRow("one letter more than the empty cells") << ".o.kshelf"
                                                          << "boo"
                                                          << "bookshelf";
    // More letters than empty cells: the whole word typed over the fixed letters, shown as it reads.
    QTest::newRow("the whole word's start past the empty cells") << "t...s...d"
                                                                 << "thresho"
                                                                 << "thresho_d";
    QTest::newRow("the whole word's start one letter short") << "t...s...d"
                                                             << "threshol"
                                                             << "threshold";
    QTest::newRow("the whole word over one blank, its start") << "rende."
                                                              << "rend"
                                                              << "rende_";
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
                                      << "tthrse__d";
    QTest::newRow("hre, Backspace") << "t...s...d"
                                    << "hr"
                                    << "thr_s___d";
    QTest::newRow("clas, three Backspaces") << "c.ass."
                                            << "c"
                                            << "ccass_";
    QTest::newRow("hre, a move away and back, h") << "t...s...d"
                                                  << "hreh"
                                                  << "thresh__d";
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
    QTest::newRow("a letter equal to a fixed one before it fills the first empty cell") << "st..."
                                                                                        << "t"
                                                                                        << "stt__";
    QTest::newRow("the whole word's start as many as the empty cells") << "t...s...d"
                                                                       << "thresh"
                                                                       << "tthrseshd";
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
    QTest::newRow("fewer letters than empty cells") << ".o.kshelf"
                                                    << "b" << tooFew << "";
    // The empty cells' letters, typed in order, give the word they spell, whatever fixed letters they equal.
    QTest::newRow("bookshelf from its empty cells") << ".o.kshelf"
                                                    << "bo" << word << "bookshelf";
    QTest::newRow("feet from its empty cells") << ".e.."
                                               << "fet" << word << "feet";
    QTest::newRow("lessen from its empty cells") << "..s..n"
                                                 << "lese" << word << "lessen";
    QTest::newRow("needed from its empty cells") << ".e..ed"
                                                 << "ned" << word << "needed";
    QTest::newRow("abaci from its empty cells") << "ab..i"
                                                << "ac" << word << "abaci";
    QTest::newRow("dad from its empty cell") << "da."
                                             << "d" << word << "dad";
    QTest::newRow("render from its empty cell") << "rende."
                                                << "r" << word << "render";
    QTest::newRow("the whole render") << "rende."
                                      << "render" << word << "render";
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
    // As many letters as empty cells fill them, though they may be the start of the whole word.
    QTest::newRow("thresh fills the empty cells") << "t...s...d"
                                                  << "thresh" << word << "tthrseshd";
    // More letters that start a word are too few, though they could fill every cell another way.
    QTest::newRow("the start of threshold past the empty cells") << "t...s...d"
                                                                 << "thresho" << tooFew << "";
    QTest::newRow("the start of a word past a fixed letter") << "a.a."
                                                             << "aba" << tooFew << "";
    QTest::newRow("the start of render past its blank") << "rende."
                                                        << "re" << tooFew << "";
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
    // Past the empty cells the caret stands just after the previous letter, before the fixed letter the
    // next one may stand for.
    QTest::newRow("the whole word past the empty cells")
        << "t...s...d"
        << "thresho" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 7, 7};
    // While the letters fill the empty cells, as in a mask: before the next letter's cell, or the next
    // empty cell.
    QTest::newRow("the whole word's start")
        << "t...s...d"
        << "thres" << QList<int>{1, 2, 3, 5, 6, 7} << QList<int>{0, 0, 1, 2, 3, 3, 4, 5, 5, 5};
    QTest::newRow("the empty cells' letters")
        << "t...s...d"
        << "hreh" << QList<int>{1, 2, 3, 5, 6} << QList<int>{0, 0, 1, 2, 3, 3, 4, 4, 4, 4};
    QTest::newRow("no letters") << "t...s...d"
                                << "" << QList<int>{1} << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("every empty cell filled") << ".e.."
                                             << "fet" << QList<int>{0, 2, 3, 4} << QList<int>{0, 1, 1, 2, 3};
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

namespace {

// A generated slot: the word meant and its cells, each fixed or empty. Over a small alphabet, with runs of
// fixed letters, so that a letter often equals a fixed letter before or after it.
struct Slot
{
    QString word;
    QString cells;
};

Slot generateSlot(QRandomGenerator &random)
{
    const QString alphabet = QStringLiteral("aest").left(2 + int(random.bounded(3)));
    const int length = 3 + int(random.bounded(10));
    // How often a cell is fixed, and how often a fixed cell's neighbour is fixed too.
    const int fixedIn10 = 2 + int(random.bounded(5));
    Slot slot;
    for (int i = 0; i < length; ++i) {
        slot.word += alphabet.at(random.bounded(int(alphabet.size())));
        const bool run = i > 0 && slot.cells.back() != QLatin1Char('.') && random.bounded(2) == 0;
        slot.cells += run || int(random.bounded(10)) < fixedIn10 ? slot.word.at(i) : QLatin1Char('.');
    }
    return slot;
}

QString emptyCellsLetters(const Slot &slot)
{
    QString letters;
    for (int i = 0; i < slot.cells.size(); ++i)
        if (slot.cells.at(i) == QLatin1Char('.'))
            letters += slot.word.at(i);
    return letters;
}

// What the letters read as, for a failure's message.
QString told(const WordReading::Result &result)
{
    return result.outcome == Outcome::Word ? QStringLiteral("\"%1\"").arg(result.word)
                                           : QString::fromLatin1(name(result.outcome));
}

} // namespace

void TestWordReading::selections_data()
{
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<int>("from"); // the letters selected, [from, to)
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("covered"); // what is shown over the selection
    QTest::addColumn<QString>("copied");
    QTest::newRow("every letter: the whole slot") << "t...s...d"
                                                  << "hrehol" << 0 << 6 << "threshold"
                                                  << "threshold";
    QTest::newRow("every letter, blanks left") << "..s..n"
                                               << "le" << 0 << 2 << "les__n"
                                               << "lesn";
    QTest::newRow("one letter") << "t...s...d"
                                << "hrehol" << 3 << 4 << "h"
                                << "h";
    QTest::newRow("the last letters, to the end") << "t...s...d"
                                                  << "hrehol" << 2 << 6 << "eshold"
                                                  << "eshold";
    QTest::newRow("past the empty cells: from after the previous letter") << "t...s...d"
                                                                          << "thresho" << 4 << 6 << "sh"
                                                                          << "sh";
    QTest::newRow("nothing") << "t...s...d"
                             << "hrehol" << 2 << 2 << ""
                             << "";
}

// A selection of letters covers the shown text between the carets at its ends; Copy takes the letters
// shown there.
void TestWordReading::selections()
{
    QFETCH(QString, cells);
    QFETCH(QString, letters);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, covered);
    QFETCH(QString, copied);
    const WordReading::Shown shown = WordReading::shown(cells, letters);
    const auto [start, end] = shown.span(from, to);
    QCOMPARE(shown.text.mid(start, end - start), covered);
    QCOMPARE(shown.lettersIn(start, end), copied);
}

// Over generated slots: the empty cells' letters alone, typed in order, and the whole word both place the
// word; a mix of the two places it or nothing; fewer letters than empty cells are too few; what Return
// places is what the field shows, and too few letters show a blank. A user who types the letter that the
// first blank needs ends with the word in as many keys as blanks. Every start of an entry reads as its
// word, as too few, as no word, or, as many letters as blanks, as the blanks filled in order. The seed is
// printed; TAVELIN_SEED repeats a run.
void TestWordReading::entriesOfAWordGiveThatWord()
{
    const quint32 seed = qEnvironmentVariableIsSet("TAVELIN_SEED")
                             ? quint32(qEnvironmentVariableIntValue("TAVELIN_SEED"))
                             : QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    QRandomGenerator random(seed);
    for (int round = 0; round < 20000; ++round) {
        const Slot slot = generateSlot(random);
        const QString &cells = slot.cells;
        const QString &word = slot.word;
        const qsizetype blanks = cells.count(QLatin1Char('.'));
        // What Return does with the letters, checked against what the field shows of them.
        const auto readChecked = [&](const QString &letters, QString &failure) {
            const WordReading::Result result = WordReading::read(cells, letters);
            const QString shown = WordReading::shown(cells, letters).text;
            if (result.outcome == Outcome::Word && shown != result.word)
                failure = QStringLiteral("places \"%1\" but shows \"%2\"").arg(result.word, shown);
            if (result.outcome == Outcome::TooFew && !shown.contains(QLatin1Char('_')))
                failure = QStringLiteral("too few, but shows \"%1\" whole").arg(shown);
            if (letters.size() < blanks && result.outcome != Outcome::TooFew)
                failure = QStringLiteral("fewer letters than blanks read as %1").arg(told(result));
            return result;
        };
        const auto context = [&](const QString &letters, const QString &what) {
            return QStringLiteral("seed %1, round %2: cells \"%3\", word \"%4\", letters \"%5\": %6")
                .arg(seed)
                .arg(round)
                .arg(cells, word, letters, what);
        };

        // The whole word, the empty cells' letters alone, and a mix: the fixed letters each typed or not.
        const QString empties = emptyCellsLetters(slot);
        QString mixed;
        for (int i = 0; i < cells.size(); ++i)
            if (cells.at(i) == QLatin1Char('.') || random.bounded(2) == 0)
                mixed += word.at(i);
        for (const QString &letters : {word, empties, mixed}) {
            QString failure;
            const WordReading::Result result = readChecked(letters, failure);
            QVERIFY2(failure.isEmpty(), qPrintable(context(letters, failure)));
            const bool mustPlace = letters == word || letters == empties;
            QVERIFY2(result.outcome == Outcome::Word ? result.word == word : !mustPlace,
                     qPrintable(context(letters, QStringLiteral("read as %1").arg(told(result)))));
            // Every start of the entry.
            for (int length = 0; length < letters.size(); ++length) {
                const QString start = letters.left(length);
                const WordReading::Result started = readChecked(start, failure);
                QVERIFY2(failure.isEmpty(), qPrintable(context(start, failure)));
                if (started.outcome != Outcome::Word)
                    continue;
                const bool filledInOrder =
                    start.size() == blanks && started.word == WordReading::shown(cells, start).text;
                QVERIFY2(
                    started.word == word || filledInOrder,
                    qPrintable(context(
                        start, QStringLiteral("a start of \"%1\" read as %2").arg(letters, told(started)))));
            }
        }

        // Typing, each time, the letter that the first blank shown needs.
        QString typed;
        for (QString shown = WordReading::shown(cells, typed).text; shown.contains(QLatin1Char('_'));
             shown = WordReading::shown(cells, typed).text) {
            QVERIFY2(typed.size() < blanks,
                     qPrintable(context(typed, QStringLiteral("still shows \"%1\"").arg(shown))));
            typed += word.at(shown.indexOf(QLatin1Char('_')));
        }
        QCOMPARE(typed.size(), blanks);
        const WordReading::Result typedOut = WordReading::read(cells, typed);
        QVERIFY2(typedOut.outcome == Outcome::Word && typedOut.word == word,
                 qPrintable(
                     context(typed, QStringLiteral("typed blank by blank, read as %1").arg(told(typedOut)))));
    }
}

QTEST_GUILESS_MAIN(TestWordReading)
#include "tst_word_reading.moc"
