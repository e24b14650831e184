/*
 * Fills every slot of the seven-by-seven corner grid through the three word-filling windows, saves
 * the crossword, loads another grid and opens the saved file again. The helpers give the letters
 * from a fixed formula and list each slot in row-major order, across before down. They also read a
 * slot's word from the rows; the word list is built from those words, so each can be picked in
 * Available Words. After reopening, the test compares grid size, letters, placed words and the two
 * typed-entry records with the values from before the save.
 */
#include "GridPicture.h"
#include "ListRows.h"
#include "MainWindowFixture.h"

#include "framework/ARListBox.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "model/Globals.h"
#include "shell/App.h"
#include "word_fill/DocumentMark.h"
#include "word_fill/PhraseInputWindow.h"
#include "word_fill/SearchPattern.h"
#include "word_fill/WordInputWindow.h"
#include "word_fill/WordsWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// A 7 x 7 crossword filled through the word-filling windows is saved as a document and opened again
// with all its letters.
class TestFilledGrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void filledGridSavesAndReopens();
};

namespace {

struct Slot
{
    int row;
    int column;
    bool across;
};

// The solution: a letter for every white cell, the same every run.
QStringList solution()
{
    // Block cells of the pattern are kept. Each white cell at zero-based (r, c) gets 'a' + (r*7 +
    // c*3) mod 26; for example, (0,0) gives 'a', (0,1) gives 'd' and (1,0) gives 'h'.
    QStringList rows = GridPicture::threeLetterCorners();
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            if (rows[r][c] != QLatin1Char('#'))
                rows[r][c] = QChar(u'a' + (r * 7 + c * 3) % 26);
    return rows;
}

QList<Slot> allSlots()
{
    QList<Slot> list;
    for (int r = 1; r <= 7; ++r)
        for (int c = 1; c <= 7; ++c) {
            // Codes as read here: 2 means only an across word starts at the cell, 1 only a down
            // word, 3 both.
            const int d = Globals::direction(r, c);
            if (d == 2 || d == 3)
                list.append({r, c, true});
            if (d == 1 || d == 3)
                list.append({r, c, false});
        }
    return list;
}

QString solutionWord(const QStringList &rows, const Slot &slot)
{
    QString word;
    // Walks right or down from the slot's start until it reaches the grid edge or a block.
    for (int r = slot.row, c = slot.column; r <= 7 && c <= 7 && rows[r - 1][c - 1] != QLatin1Char('#');
         slot.across ? ++c : ++r)
        word += rows[r - 1][c - 1];
    return word;
}

} // namespace

void TestFilledGrid::initTestCase()
{
    QVERIFY(MainWindowFixture::usePreferencesFile());
}

void TestFilledGrid::cleanupTestCase()
{
    QVERIFY(MainWindowFixture::closeAll());
}

void TestFilledGrid::filledGridSavesAndReopens()
{
    App application;
    auto *prompts = ScriptedPrompts::install();
    MainWindowFixture::loadFillPage(GridPicture::threeLetterCorners());
    // The application's own unsaved-changes mark, not a counter.
    wordFill::set_document_mark_handler(nullptr);
    const QStringList rows = solution();
    QStringList dictionary;
    for (const Slot &slot : allSlots())
        dictionary.append(solutionWord(rows, slot));
    // Entries are joined and ended with carriage returns, the word-list format used by the fill
    // tests.
    Globals::word_list = dictionary.join(QLatin1Char('\r')) + QLatin1Char('\r');

    const QList<Slot> all = allSlots();
    for (qsizetype i = 0; i < all.size(); ++i) {
        const Slot &slot = all.at(i);
        const QString word = solutionWord(rows, slot);
        // Control picks the down word where both words start, as on the fill page.
        const Qt::KeyboardModifiers control = slot.across ? Qt::NoModifier : Qt::ControlModifier;
        if (i == 0) {
            // Typed into "Input a Word", capitals and all.
            MainWindowFixture::clickCell(slot.row, slot.column,
                                         control | Qt::AltModifier | Qt::ShiftModifier);
            WordInputWindow *window = word_input_window();
            QTest::keyClicks(window->input_word_field, word.toUpper());
            window->insert_word_button->click();
        } else if (i == 1) {
            // Typed as a phrase.
            MainWindowFixture::clickCell(slot.row, slot.column, control | Qt::AltModifier);
            PhraseInputWindow *window = phrase_input_window();
            // A space after the first letter makes the entry a phrase; its record is compared
            // after reopening.
            window->input_word_field->setText(word.left(1) + " " + word.mid(1));
            window->insert_word_button->click();
        } else {
            MainWindowFixture::clickCell(slot.row, slot.column, control);
            // Slots whose letters all came from crossing words have a complete pattern after the
            // click, so nothing is picked for them.
            if (SearchPattern::isComplete(Globals::search_pattern))
                continue;
            WordsWindow *window = words_window();
            const int row = int(listRows(*window->words_window_listbox).indexOf(word));
            QVERIFY2(row >= 0, qPrintable(word));
            window->words_window_listbox->setListIndex(row);
        }
        // Delivers pending deferred deletions, so windows closed by this step are destroyed before
        // the next click looks them up.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // No prompt may have appeared while the grid was filled.
    QVERIFY(prompts->messages().isEmpty());
    QCOMPARE(GridPicture::letters(), rows);
    const QStringList words = MainWindowFixture::words();
    QVERIFY(!words.contains(QString()));
    // Read before saving, because saving must clear the flag again.
    const bool markedAfterFilling = Globals::app_needs_saved;
    MainWindowFixture::closeOtherWindows();

    QTemporaryDir folder;
    const QString path = folder.filePath("filled.tvd");
    QVERIFY(application.save_general_cw(path));
    QVERIFY(QFileInfo::exists(path));
    QVERIFY(markedAfterFilling);
    QVERIFY(!Globals::app_needs_saved);

    // Another crossword in between, then the document is opened again.
    MainWindowFixture::loadFillPage(GridPicture::uniform(9, '.'));
    wordFill::set_document_mark_handler(nullptr);
    // The scripted prompt answers the open dialog with the saved path.
    prompts->paths.enqueue(path);
    application.doOpen();
    QCOMPARE(Globals::CW_Size, 7);
    QCOMPARE(GridPicture::letters(), rows);
    QCOMPARE(MainWindowFixture::words(), words);
    // Both typed entries, from 'Input a Word' and 'Input a Phrase', survive the save, and the
    // second keeps its space.
    QCOMPARE(Globals::input_word_lengths.size(), 2);
    QCOMPARE(Globals::input_word_lengths.at(1).full_word(),
             solutionWord(rows, all.at(1)).left(1) + " " + solutionWord(rows, all.at(1)).mid(1));
}

QTEST_MAIN(TestFilledGrid)
#include "tst_filledgrid.moc"
