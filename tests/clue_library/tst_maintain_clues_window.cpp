/*
 * Drives the clue maintenance window through real clicks, key presses, drops, input-method events,
 * accessibility edits and scripted prompt answers, then checks its fields, the prompts it showed
 * and the bytes of the clue files on disk. Before each test, init installs ScriptedPrompts, which
 * the tests feed answers through and read back as the prompts shown, and removes the clue library;
 * cleanup closes leftover windows, removes the library again and uninstalls the prompts. Most
 * tests call openWindow, which writes a library, opens the window and waits until it is active so
 * that its selection timer runs. The helpers in the anonymous namespace read the slot files and
 * list rows, and measure how an area lays out and draws its text.
 */
#include "ClueLibraryFiles.h"
#include "ClueLibraryHolder.h"
#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "Watchdog.h"
#include "clue_library/ClueFileSet.h"
#include "clue_library/ClueLibrary.h"
#include "clue_library/ClueTextArea.h"
#include "clue_library/MaintainCluesWindow.h"
#include "clues/ClueExport.h"
#include "clues/ImportClues.h"
#include "framework/ARListBox.h"
#include "framework/HelpButton.h"
#include "framework/ScriptedPrompts.h"
#include "framework/SearchField.h"
#include "model/Globals.h"
#include "shell/App.h"

#include <QAccessible>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>

namespace {

using Entries = ClueLibraryFiles::Entries;
using Library = QList<Entries>;
using Bytes = QList<QByteArray>;

// The library the tests open by default, one map of word to clue per slot, slot 1 first. Only slot
// 1 holds every word, so the sorted list reads ant, cat, o'clock, owl, and "owl" is the last row
// (index 3). Owl has clues in three slots, ant in two, cat and o'clock in one, and slot 4 is
// empty.
const Library fixture = {{{"owl", "Hooter"}, {"cat", "Feline"}, {"ant", "Worker"}, {"o'clock", "Time"}},
                         {{"owl", "Night bird"}, {"ant", "Picnic pest"}},
                         {{"owl", "Wise one"}},
                         {}};

// The text the window puts into area 1 when it finds clue 1 empty. Tests expect it back after a
// refused save or close, and one data row checks that its lower-case form typed into area 1 is
// refused in the same way.
const QString placeholder = QStringLiteral("THERE MUST BE A CLUE IN THIS EDIT FIELD");

using ClueLibraryFiles::readLibrary;

// Reads the bytes of every slot file in slot order, for a comparison before and after an action. A
// file that cannot be opened reads as a fixed marker rather than as an empty array, so a removed
// file compares unequal to a file that is present but empty.
Bytes libraryBytes()
{
    Bytes bytes;
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot) {
        QFile file(ClueLibrary::file(slot));
        bytes.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)"));
    }
    return bytes;
}

// Returns column 0 of each row in display order; a list with no rows gives an empty list, which is
// what a library without slot 1 shows.
QStringList rows(const ARListBox *list)
{
    QStringList texts;
    for (int row = 0; row < list->ListCount(); ++row)
        texts.append(list->Cell(row, 0));
    return texts;
}

// The areas are indexed by clue number from 1, as clue_text_area[1] to [4] are, so index 0 is left
// out and the result holds clues 1 to 4 in order.
QStringList areaTexts(const MaintainCluesWindow *window)
{
    const ClueRules::Areas areas = window->areas();
    return {areas[1], areas[2], areas[3], areas[4]};
}

// A click on the row of the word, as the mouse makes it.
void clickWord(MaintainCluesWindow *window, const QString &word)
{
    ARListBox *list = window->word_list_box;
    const int row = rows(list).indexOf(word);
    // A word that is not listed fails the test here, with the word as the message, before any
    // click is made.
    QVERIFY2(row >= 0, qPrintable(word));
    // The row is scrolled into view first: the visual rectangle of a row outside the viewport lies
    // outside it too, and a click at its centre would miss the row.
    list->scrollTo(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(row, 0)).center());
}

// A close as the window manager asks for it.
void windowManagerClose(QWidget *window)
{
    QCloseEvent close;
    // Marked spontaneous so that it reaches the window as a close coming from the window system;
    // theProgramClosesWithoutAsking shows that a plain call of close() is handled differently.
    QSpontaneKeyEvent::setSpontaneous(&close);
    QApplication::instance()->notify(window, &close);
}

QString selectedWord(const MaintainCluesWindow *window)
{
    // ListIndex is below 0 when no row is selected; that case returns an empty string instead of
    // reading a cell.
    const int row = window->word_list_box->ListIndex();
    return row < 0 ? QString() : window->word_list_box->Cell(row, 0);
}

// The window's areas typed into: the area emptied and the text typed, key by key.
void retype(ClueTextArea *area, const QString &text)
{
    area->setFocus();
    // Ctrl+A and Backspace are sent as key events, so the emptying goes through the area's key
    // handling and the window's history just as a user's would.
    QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(area, Qt::Key_Backspace);
    // With an empty text nothing is typed, which leaves the area empty: the way the tests blank
    // clue 1 or clue 2.
    if (!text.isEmpty())
        QTest::keyClicks(area, text);
}

// A million characters with no space where a line may break: Qt's word wrapping of one takes minutes.
const QString millionAmpersands(1048576, QLatin1Char('&'));

QString joinedByNoBreakSpaces()
{
    QString text;
    // The five-character pattern "word" plus U+00A0 is repeated until at least 1,048,576
    // characters: after 209,716 copies the text is 1,048,580 long, and truncation leaves it
    // exactly 1,048,576, ending in "w". With no-break spaces there is no place to break a line, so
    // the whole text is one run, as with the ampersands.
    while (text.size() < 1048576)
        text += QStringLiteral("word\u00a0");
    text.truncate(1048576);
    return text;
}

// The lines an area shows, block by block, as its layout broke them.
QStringList shownLines(const ClueTextArea *area)
{
    QStringList lines;
    // Each block is one paragraph of the area's document, and each layout line of it contributes
    // the slice from textStart for textLength characters. The blocks must already be laid out, so
    // the tests repaint the viewport before calling this.
    for (QTextBlock block = area->document()->firstBlock(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i)
            lines.append(block.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength()));
    }
    return lines;
}

// The lines Qt's word wrapping makes of a text in the area's font and at the width of its lines: what
// the area has always shown.
QStringList wordWrappedLines(const ClueTextArea *area, const QString &clue)
{
    // The width of the area's first laid-out line is used for every paragraph, so the area must be
    // laid out already, and all its lines are taken to be that wide.
    const qreal width = area->document()->firstBlock().layout()->lineAt(0).width();
    QStringList lines;
    // CRs become line feeds before the split, so a clue such as "one\rtwo" gives the paragraphs
    // "one" and "two", each wrapped on its own, as the area is expected to show them in separate
    // blocks.
    for (const QString &paragraph :
         QString(clue).replace(QLatin1Char('\r'), QLatin1Char('\n')).split(u'\n')) {
        QTextLayout layout(paragraph, area->document()->defaultFont());
        QTextOption option;
        // This mode breaks at word boundaries where it can and inside a run only when the run is
        // wider than a line: the reference the area's shown lines are compared with.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        // createLine returns an invalid line once the paragraph's text is used up; each line's
        // width is set before its text range is read, because the range is only fixed once the
        // width is.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.append(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
    }
    return lines;
}

// A text dragged over the area and dropped at the point of its viewport.
void dropText(ClueTextArea *area, const QString &text, QPoint at)
{
    // The mime data lives on the stack and outlives the three events, which only point to it.
    QMimeData data;
    data.setText(text);
    // Enter, move, then drop, sent to the viewport in the order a real drag delivers them, so the
    // area's drag handling sees a whole drag before the drop.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(area->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(area->viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(area->viewport(), &drop);
}

// Whether the area has drawn text on its first line: a dark pixel there.
bool drawsText(ClueTextArea *area)
{
    // Grabs the viewport as it is painted at this moment; the tests repaint it before calling
    // this.
    const QImage picture = area->viewport()->grab().toImage();
    const int lineHeight = area->fontMetrics().height();
    // Only the rows of the first line plus four pixels are searched, so text lower down does not
    // count: with a 16-pixel line, rows 0 to 19 are scanned across the full width.
    for (int y = 0; y < std::min(picture.height(), lineHeight + 4); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 128)
                return true;
    return false;
}

} // namespace

// Each private slot is a test that QTest runs in turn, and each _data slot feeds rows to the slot
// of the same name. The tests reach into the window's widgets and fields directly and drive it
// through them.
class TestMaintainCluesWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensWithTheLibrarySorted();
    void aClueFileThatDoesNotLoad_data();
    void aClueFileThatDoesNotLoad();
    void aClickShowsTheWord();
    void aClickWritesTheShownWordBackWithoutGaps();
    void anEmptyClue1RefusesAClickAndIsNotWrittenBack();
    void theTimerFollowsTheSelection();
    void theTimerRefusesAnInvalidClue1();
    void theTimerRunsOnlyWhileTheWindowIsActive();
    void needsSaved_data();
    void needsSaved();
    void deleteClue1WithThreeClues();
    void deleteWord_data();
    void deleteWord();
    void deleteWordWithNoWordShownAsksNothing();
    void theClue1DialogOnEachPath_data();
    void theClue1DialogOnEachPath();
    void saveWithNoWordShown_data();
    void saveWithNoWordShown();
    void saveRewritesTheSameBytes();
    void aFailedSaveIsReportedAndKeepsTheEdits();
    void aLockKeptByAnotherProgramRefusesTheSave_data();
    void aLockKeptByAnotherProgramRefusesTheSave();
    void closeWithEachAnswer_data();
    void closeWithEachAnswer();
    void closeWithAnInvalidClue1AsksNothing();
    void theWindowManagersCloseIsTheCloseButton();
    void theProgramClosesWithoutAsking();
    void typeToFind();
    void anExportedClueAppearsAndAnEditIsImported();
    void theMaintenanceCommandOpensAndRaises();
    void everyTextFits();
    void theClue1CheckOnEachTrigger_data();
    void theClue1CheckOnEachTrigger();
    void theHelpButtonOpensOnAReleaseWithin_data();
    void theHelpButtonOpensOnAReleaseWithin();
    void aSaveCutShortAtOpening_data();
    void aSaveCutShortAtOpening();
    void aLongClueWithoutASpaceShows_data();
    void aLongClueWithoutASpaceShows();
    void aLongRunPutIntoAnArea_data();
    void aLongRunPutIntoAnArea();
    void aLongRunTakesTypingUndoAndSave();
    void ordinaryCluesWrapAtWordsAsBefore_data();
    void ordinaryCluesWrapAtWordsAsBefore();
    void aClueIsWrittenBackAsItIs_data();
    void aClueIsWrittenBackAsItIs();
    void anUneditedClueIsSavedByteForByte_data();
    void anUneditedClueIsSavedByteForByte();
    void aFrameMarkStaysThroughUndoAndPaste_data();
    void aFrameMarkStaysThroughUndoAndPaste();
    void aFrameMarkPutIntoAClueWithoutOne_data();
    void aFrameMarkPutIntoAClueWithoutOne();

private:
    MaintainCluesWindow *openWindow(const Library &library = fixture);
    // Set in init for each test; tests enqueue the answers the next prompts get and read back what
    // was shown, clearing that record where only later prompts matter.
    ScriptedPrompts *m_prompts = nullptr;
};

void TestMaintainCluesWindow::initTestCase()
{
    // Runs once before all tests; a failure to set up the preferences file fails the whole run.
    QVERIFY(MainWindowFixture::usePreferencesFile());
}

void TestMaintainCluesWindow::init()
{
    // Prompts are installed before the library is removed, so each test starts with no clue files
    // and freshly installed scripted prompts.
    m_prompts = ScriptedPrompts::install();
    ClueLibraryFiles::removeLibrary();
}

void TestMaintainCluesWindow::cleanup()
{
    // The windows a test left open are closed first, then the clue files removed, then the
    // scripted prompts uninstalled, so the next test starts from nothing.
    MainWindowFixture::closeOtherWindows();
    ClueLibraryFiles::removeLibrary();
    Prompts::install(nullptr);
}

MaintainCluesWindow *TestMaintainCluesWindow::openWindow(const Library &library)
{
    // The slots are written before the window is asked for, so the window reads them as it opens.
    // A failed write, or a window that never becomes active, gives null, which each caller turns
    // into a failed QVERIFY.
    if (!ClueLibraryFiles::writeLibrary(library))
        return nullptr;
    MaintainCluesWindow *window = maintain_clues_window();
    // Activation matters: theTimerRunsOnlyWhileTheWindowIsActive shows that the selection timer
    // runs only while the window is active.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    return window;
}

void TestMaintainCluesWindow::opensWithTheLibrarySorted()
{
    // One slot only; the expected order puts "a" before "aa" and "C" after "b", a sort that
    // ignores case.
    MaintainCluesWindow *window = openWindow({{{"b", "1"}, {"C", "2"}, {"a", "3"}, {"aa", "4"}}});
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Clues Maintenance"));
    QCOMPARE(rows(window->word_list_box), (QStringList{"a", "aa", "b", "C"}));
    QCOMPARE(window->last_index, -1);
    QCOMPARE(window->the_key, QString());
    QCOMPARE(window->word_text_field->text(), QStringLiteral("????"));
    QCOMPARE(areaTexts(window), (QStringList{"", "\r\r", "", ""}));
    QCOMPARE(window->Canvas12->descriptiveText(), QStringLiteral("Type in a word"));
    QCOMPARE(window->helpButton1->anchor(), QStringLiteral("maintainingCluesAnchor"));
    // No title-bar close button: the window is closed through its own buttons or by a
    // window-manager close.
    QVERIFY(!(window->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(m_prompts->shown.isEmpty());
    // A second call finds the same window.
    QCOMPARE(maintain_clues_window(), window);
}

void TestMaintainCluesWindow::aClueFileThatDoesNotLoad_data()
{
    QTest::addColumn<int>("slot");
    // One row per slot file, named after the file that is removed for that row.
    for (int slot = 1; slot <= 4; ++slot)
        QTest::addRow("clues%d.plist", slot) << slot;
}

void TestMaintainCluesWindow::aClueFileThatDoesNotLoad()
{
    QFETCH(int, slot);
    QVERIFY(ClueLibraryFiles::writeLibrary(fixture));
    // Only that file is removed, the others keeping fixture bytes; before records the missing file
    // as libraryBytes' marker.
    QVERIFY(QFile::remove(ClueLibrary::file(slot)));
    const Bytes before = libraryBytes();
    MaintainCluesWindow *window = maintain_clues_window();
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown[0].message, QStringLiteral("Did not load the file clues%1.plist").arg(slot));
    QCOMPARE(m_prompts->shown[0].explanation, QStringLiteral("clues%1.plist: not found.").arg(slot));
    // Slot 1 holds every fixture word, so without it nothing is listed; without any other slot the
    // four words are still listed from slot 1.
    const QStringList listed = slot == 1 ? QStringList() : QStringList{"ant", "cat", "o'clock", "owl"};
    QCOMPARE(rows(window->word_list_box), listed);

    // Saving is refused so that the library read in part never replaces the files.
    if (slot > 1) {
        // With slot 1 missing there is no word to click, so only the rows for slots 2 to 4 make an
        // edit, which is why needs_saved is expected true only for them.
        clickWord(window, "cat");
        retype(window->clue_text_area[1], "Moggy");
    }
    window->save_clues_button->click();
    QCOMPARE(m_prompts->shown.last().message, QStringLiteral("The clues were not saved"));
    QCOMPARE(
        m_prompts->shown.last().explanation,
        QStringLiteral("The file clues%1.plist did not load, so saving would replace the clue library with "
                       "a part of it.")
            .arg(slot));
    // The refused save changed no file, and did not write the missing one.
    QCOMPARE(libraryBytes(), before);
    QCOMPARE(window->needs_saved, slot > 1);
    QVERIFY(window->isVisible());
}

void TestMaintainCluesWindow::aClickShowsTheWord()
{
    MaintainCluesWindow *window = openWindow();
    QVERIFY(window);
    // An edit made with no word shown still becomes a step of the window's history, as canUndo
    // shows.
    retype(window->clue_text_area[3], "typed before");
    QVERIFY(window->uMgr().canUndo());
    // The click shows owl from all three slots that hold it, sets last_index to its row, 3, and
    // empties the history.
    clickWord(window, "owl");
    QCOMPARE(window->the_key, QStringLiteral("owl"));
    QCOMPARE(window->word_text_field->text(), QStringLiteral("owl"));
    QCOMPARE(window->last_index, 3);
    QCOMPARE(areaTexts(window), (QStringList{"Hooter", "Night bird", "Wise one", ""}));
    QVERIFY(!window->uMgr().canUndo());
    clickWord(window, "cat");
    // Cat has a clue only in slot 1, so areas 2 to 4 show empty.
    QCOMPARE(areaTexts(window), (QStringList{"Feline", "", "", ""}));
    QCOMPARE(selectedWord(window), QStringLiteral("cat"));
}

void TestMaintainCluesWindow::aClickWritesTheShownWordBackWithoutGaps()
{
    MaintainCluesWindow *window = openWindow();
    QVERIFY(window);
    clickWord(window, "owl");
    // Clue 2 of owl is emptied; leaving owl writes it back, and coming back shows its clues packed
    // together, "Wise one" moved up from clue 3 to clue 2.
    retype(window->clue_text_area[2], QString());
    clickWord(window, "cat");
    clickWord(window, "owl");
    QCOMPARE(areaTexts(window), (QStringList{"Hooter", "Wise one", "", ""}));
    // Clues 1 and 3 filled, 2 empty: written back as clues 1 and 2.
    window->save_clues_button->click();
    // After the save, slot 2 holds owl's moved clue beside ant's, and slot 3 is left empty like
    // slot 4.
    QCOMPARE(readLibrary(), (Library{fixture[0], {{"owl", "Wise one"}, {"ant", "Picnic pest"}}, {}, {}}));
}

void TestMaintainCluesWindow::anEmptyClue1RefusesAClickAndIsNotWrittenBack()
{
    MaintainCluesWindow *window = openWindow();
    QVERIFY(window);
    clickWord(window, "owl");
    // With clue 1 emptied, the click on ant that follows must be refused.
    retype(window->clue_text_area[1], QString());
    // The prompts from retyping are dropped, so the check below judges only what the refused click
    // showed.
    m_prompts->shown.clear();
    clickWord(window, "ant");
    QCOMPARE(selectedWord(window), QStringLiteral("owl"));
    QCOMPARE(window->the_key, QStringLiteral("owl"));
    QCOMPARE(window->focusWidget(), window->clue_text_area[1]);
    // The stored clue is still the one read from the file: the empty clue 1 was not written back.
    // Any keep-word message shown is allowed only as a caution.
    QCOMPARE(window->library().clue(1, "owl"), QStringLiteral("Hooter"));
    // The refused click shows no dialog of its own.
    for (const ScriptedPrompts::Shown &shown : std::as_const(m_prompts->shown))
        QVERIFY(shown.message != MaintainCluesWindow::keepWordMessage ||
                shown.kind == QLatin1String("caution"));
}

void TestMaintainCluesWindow::theTimerFollowsTheSelection()
{
    MaintainCluesWindow *window = openWindow();
    QVERIFY(window);
    clickWord(window, "ant");
    // Ant's clue 2 is edited before the selection moves, so that leaving ant has something to
    // write back.
    retype(window->clue_text_area[2], "Small pest");
    // Selecting by index changes the list without a click; calling the timer action then does what
    // a click would, and row 1 is cat.
    window->word_list_box->setListIndex(1);
    window->Timer1_Action();
    QCOMPARE(window->the_key, QStringLiteral("cat"));
    QCOMPARE(window->last_index, 1);
    QCOMPARE(areaTexts(window), (QStringList{"Feline", "", "", ""}));
    // The timer keeps the history and writes the word it leaves back, as a click does.
    QVERIFY(window->uMgr().canUndo());
    QCOMPARE(window->library().clue(2, "ant"), QStringLiteral("Small pest"));
    // An unchanged selection changes nothing.
    window->clue_text_area[1]->setClue("edited");
    window->Timer1_Action();
    QCOMPARE(window->clue_text_area[1]->clue(), QStringLiteral("edited"));
}

void TestMaintainCluesWindow::theTimerRefusesAnInvalidClue1()
{
    MaintainCluesWindow *window = openWindow();
    QVERIFY(window);
    clickWord(window, "cat");
    // With cat's clue 1 emptied, the timer's move to row 0, ant, is refused: the selection returns
    // to cat and the stored clue stays "Feline".
    retype(window->clue_text_area[1], QString());
    window->word_list_box->setListIndex(0);
    window->Timer1_Action();
    QCOMPARE(window->the_key, QStringLiteral("cat"));
    QCOMPARE(selectedWord(window), QStringLiteral("cat"));
    QCOMPARE(window->library().clue(1, "cat"), QStringLiteral("Feline"));
}

void TestMaintainCluesWindow::theTimerRunsOnlyWhileTheWindowIsActive()
{
    MaintainCluesWindow *window = openWindow();
    QVERIFY(window);
    // A 10 ms interval, so a selection moved by the keyboard or by code is taken up within a tick.
    QVERIFY(window->Timer1->isActive());
    QCOMPARE(window->Timer1->interval(), 10);
    // Another window taking activation stops the timer; activating the maintenance window again
    // starts it.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!window->Timer1->isActive());
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(window->Timer1->isActive());
}

void TestMaintainCluesWindow::needsSaved_data()
{
    // Each row names an action and the needs_saved value expected after it: an arrow key already
    // counts as an edit, while Copy, a click on another word, a declined deletion and a save leave
    // the flag unset.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("needsSaved");

    QTest::newRow("a typed letter") << "type" << true;
    QTest::newRow("an arrow key") << "arrow" << true;
    QTest::newRow("Edit > Paste") << "paste" << true;
    QTest::newRow("Edit > Cut") << "cut" << true;
    QTest::newRow("Edit > Delete") << "clear" << true;
    QTest::newRow("Edit > Copy") << "copy" << false;
    // One row per delete-clue button, numbered 1 to 4 as the last character of the row's action.
    for (int k = 1; k <= 4; ++k)
        QTest::addRow("Delete Clue %d", k) << QStringLiteral("delete clue %1").arg(k) << true;
    QTest::newRow("Delete Selected Word, confirmed") << "delete word" << true;
    QTest::newRow("Delete Selected Word, declined") << "keep word" << false;
    QTest::newRow("a click on another word") << "click" << false;
    QTest::newRow("File > Save") << "file save" << false;
}

void TestMaintainCluesWindow::needsSaved()
{
    QFETCH(QString, edit);
    MaintainCluesWindow *window = openWindow();
    QVERIFY(window);
    // Owl is shown with nothing edited, so needs_saved starts false.
    clickWord(window, "owl");
    QVERIFY(!window->needs_saved);
    ClueTextArea *area = window->clue_text_area[2];
    // Area 2 gets the focus and its whole text selected, and the clipboard holds a text, so Cut,
    // Clear and Paste each have a selection to act on and something to paste.
    area->setFocus();
    area->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    // A "delete clue" action takes its button from the last character, so "delete clue 3" clicks
    // delete_clue_button[3]. The "file save" action expects saveAction to return false when
    // nothing was edited.
    if (edit == QLatin1String("type"))
        QTest::keyClicks(area, "x");
    else if (edit == QLatin1String("arrow"))
        QTest::keyClick(area, Qt::Key_Left);
    else if (edit == QLatin1String("paste"))
        area->doEdit(StandardEdit::Paste);
    else if (edit == QLatin1String("cut"))
        area->doEdit(StandardEdit::Cut);
    else if (edit == QLatin1String("clear"))
        area->doEdit(StandardEdit::Clear);
    else if (edit == QLatin1String("copy"))
        area->doEdit(StandardEdit::Copy);
    else if (edit.startsWith(QLatin1String("delete clue ")))
        window->delete_clue_button[edit.back().digitValue()]->click();
    else if (edit == QLatin1String("delete word") || edit == QLatin1String("keep word")) {
        // The answer is queued before the click that raises the question: Action confirms the
        // deletion and Cancel declines it.
        m_prompts->answers.enqueue(edit == QLatin1String("delete word") ? Prompts::Answer::Action
                                                                        : Prompts::Answer::Cancel);
        window->delete_word_button->click();
    } else if (edit == QLatin1String("click"))
        clickWord(window, "ant");
    else if (edit == QLatin1String("file save"))
        QVERIFY(!window->saveAction());
    QTEST(window->needs_saved, "needsSaved");
}

void TestMaintainCluesWindow::deleteClue1WithThreeClues()
{
    MaintainCluesWindow *window = openWindow();
    QVERIFY(window);
    clickWord(window, "owl");
    // Deleting clue 1 moves clues 2 and 3 up one place, leaves area 4 empty and puts the focus
    // into area 1.
    window->delete_clue_button[1]->click();
    QCOMPARE(areaTexts(window), (QStringList{"Night bird", "Wise one", "", ""}));
    QCOMPARE(window->focusWidget(), window->clue_text_area[1]);
    window->save_clues_button->click();
    QVERIFY(!window->needs_saved);
    // After the save, owl's clue in slot 1 is "Night bird", in slot 2 "Wise one", and slot 3 is
    // empty.
    QCOMPARE(readLibrary(),
             (Library{{{"owl", "Night bird"}, {"cat", "Feline"}, {"ant", "Worker"}, {"o'clock", "Time"}},
                      {{"owl", "Wise one"}, {"ant", "Picnic pest"}},
                      {},
                      {}}));
}

void TestMaintainCluesWindow::deleteWord_data()
{
    // Each row gives the word deleted, the answer to the question and the list expected
    // afterwards; the o'clock row checks that an apostrophe in the word goes into the question
    // text as it is.
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("Delete Word") << "owl" << int(Prompts::Answer::Action)
                                 << QStringList{"ant", "cat", "o'clock"};
    QTest::newRow("Dont Delete Word")
        << "owl" << int(Prompts::Answer::Cancel) << QStringList{"ant", "cat", "o'clock", "owl"};
    QTest::newRow("an apostrophe in the question")
        << "o'clock" << int(Prompts::Answer::Action) << QStringList{"ant", "cat", "owl"};
}

void TestMaintainCluesWindow::deleteWord()
{
    QFETCH(QString, word);
    QFETCH(int, answer);
    QFETCH(QStringList, listed);
    MaintainCluesWindow *window = openWindow();
    QVERIFY(window);
    clickWord(window, word);
    // Queued before the click, so the delete question gets this answer.
    m_prompts->answers.enqueue(Prompts::Answer(answer));
    window->delete_word_button->click();
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown[0].message, QStringLiteral("Really delete the word?"));
    QCOMPARE(m_prompts->shown[0].explanation,
             QStringLiteral("Do you really want to delete the word '") + word +
                 QStringLiteral("' and all of the it's clues?\r\rThis cannot be undone"));
    QCOMPARE(m_prompts->shown[0].buttons, (QStringList{"Delete Word", "Dont Delete Word"}));
    QCOMPARE(rows(window->word_list_box), listed);
    const bool deleted = answer == int(Prompts::Answer::Action);
    // A confirmed deletion clears the key and last_index and empties the areas, while the word
    // field still shows the deleted word.
    QCOMPARE(window->the_key, deleted ? QString() : word);
    QCOMPARE(window->last_index == -1, deleted);
    QCOMPARE(window->word_text_field->text(), word);
    if (deleted)
        QCOMPARE(areaTexts(window), (QStringList{"", "", "", ""}));

    // Saved, the word is in no file and the next opening does not list it.
    window->save_clues_button->click();
    // Closing after the save; QTRY_VERIFY polls until no maintenance window is open any more,
    // since it may go only once events are processed.
    window->close();
    QTRY_VERIFY(!open_maintain_clues_window());
    const Library saved = readLibrary();
    // Slots count from 0 here, as in the fixture: a deleted word is in no saved file, and a kept
    // word is in just the files that held it before.
    for (int slot = 0; slot < ClueLibrary::slotCount; ++slot)
        QCOMPARE(saved[slot].contains(word), !deleted && fixture[slot].contains(word));
    // A new window reads the files again, so its list shows what the save left on disk.
    window = maintain_clues_window();
    QCOMPARE(rows(window->word_list_box), listed);
}

void TestMaintainCluesWindow::deleteWordWithNoWordShownAsksNothing()
{
    MaintainCluesWindow *window = openWindow();
    QVERIFY(window);
    // With no word shown the button does nothing: no question and no unsaved edit.
    window->delete_word_button->click();
    QVERIFY(m_prompts->shown.isEmpty());
    QVERIFY(!window->needs_saved);
}

void TestMaintainCluesWindow::theClue1DialogOnEachPath_data()
{
    // Each row names the trigger of the clue 1 check and the text typed into area 1 before it; the
    // focus row moves the focus from area 1 to delete-clue button 4.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("area1");
    QTest::newRow("focus loss, empty") << "focus"
                                       << "";
    QTest::newRow("Save, empty") << "save"
                                 << "";
    QTest::newRow("Save, placeholder in lower case") << "save" << placeholder.toLower();
    QTest::newRow("Save and Close, empty") << "save and close"
                                           << "";
}

void TestMaintainCluesWindow::theClue1DialogOnEachPath()
{
    QFETCH(QString, path);
    QFETCH(QString, area1);
    MaintainCluesWindow *window = openWindow();
    QVERIFY(window);
    const Bytes before = libraryBytes();
    clickWord(window, "owl");
    retype(window->clue_text_area[1], area1);
    // The selection is cleared, so the check must put it back on owl.
    window->word_list_box->setListIndex(-1);
    // Prompts from retyping are dropped, so the two expected prompts are counted from the trigger
    // on.
    m_prompts->shown.clear();
    if (path == QLatin1String("focus"))
        window->delete_clue_button[4]->setFocus(Qt::TabFocusReason);
    else if (path == QLatin1String("save"))
        window->save_clues_button->click();
    else
        window->save_clues_button1->click();

    // On every path the same caution with a single OK, then a beep; area 1 gets the placeholder,
    // the window stays open with unsaved edits and neither the files nor the stored clue change.
    QCOMPARE(m_prompts->shown.size(), 2);
    QCOMPARE(m_prompts->shown[0].kind, QStringLiteral("caution"));
    QCOMPARE(m_prompts->shown[0].message, QStringLiteral("There is no text in the 'Clue 1' edit field"));
    QCOMPARE(m_prompts->shown[0].explanation,
             QStringLiteral(
                 "If you have a word then there must be a clue for it in\rthe 'Clue 1' field\r\rIf you "
                 "wish to keep the word then enter a clue.\r\rIf you wish to delete the word then click "
                 "on the 'Delete Selected Word' button. This cannot be undone."));
    QCOMPARE(m_prompts->shown[0].buttons, QStringList{"OK"});
    QCOMPARE(m_prompts->shown[1].kind, QStringLiteral("beep"));
    QCOMPARE(window->clue_text_area[1]->clue(), placeholder);
    QCOMPARE(selectedWord(window), QStringLiteral("owl"));
    QVERIFY(window->isVisible());
    QVERIFY(window->needs_saved);
    QCOMPARE(libraryBytes(), before);
    QCOMPARE(window->library().clue(1, "owl"), QStringLiteral("Hooter"));
}

void TestMaintainCluesWindow::saveWithNoWordShown_data()
{
    // Saved says whether the save is expected to run: with no word shown an empty or stray clue 1
    // does not stop it, while the placeholder in area 1 does, with a prompt.
    QTest::addColumn<QString>("area1");
    QTest::addColumn<bool>("saved");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("text") << "stray" << true;
    QTest::newRow("placeholder") << placeholder << false;
}

void TestMaintainCluesWindow::saveWithNoWordShown()
{
    QFETCH(QString, area1);
    QFETCH(bool, saved);
    MaintainCluesWindow *window = openWindow();
    QVERIFY(window);
    const Bytes before = libraryBytes();
    // Slot 4's file is removed, so a save that runs shows itself by writing that file again, with
    // the same bytes as before.
    QVERIFY(QFile::remove(ClueLibrary::file(4)));
    window->clue_text_area[1]->setClue(area1);
    window->save_clues_button->click();
    QCOMPARE(QFile::exists(ClueLibrary::file(4)), saved);
    if (saved)
        QCOMPARE(libraryBytes(), before);
    QCOMPARE(m_prompts->shown.isEmpty(), saved);
}

void TestMaintainCluesWindow::saveRewritesTheSameBytes()
{
    MaintainCluesWindow *window = openWindow();
    QVERIFY(window);
    const Bytes before = libraryBytes();
    clickWord(window, "cat");
    // Two rounds, each starting with all four files removed, so every byte compared comes from
    // that round's save; the second round must write exactly what the first did.
    for (int time = 0; time < 2; ++time) {
        for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot)
            QVERIFY(QFile::remove(ClueLibrary::file(slot)));
        window->save_clues_button->click();
        QCOMPARE(libraryBytes(), before);
        QVERIFY(!window->needs_saved);
    }
    // Saving keeps the word shown and asks nothing.
    QCOMPARE(window->the_key, QStringLiteral("cat"));
    QVERIFY(m_prompts->shown.isEmpty());
}

void TestMaintainCluesWindow::aFailedSaveIsReportedAndKeepsTheEdits()
{
    MaintainCluesWindow *window = openWindow();
    QVERIFY(window);
    clickWord(window, "cat");
    retype(window->clue_text_area[1], "Moggy");
    // A directory in place of clues2.plist makes writing that file fail; the expected message
    // names the file and the system's reason and says that no clue file changed.
    QVERIFY(QFile::remove(ClueLibrary::file(2)));
    QVERIFY(QDir().mkdir(ClueLibrary::file(2)));
    const Bytes before = libraryBytes();
    window->save_clues_button1->click();
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown[0].message, QStringLiteral("The clues were not saved"));
    QCOMPARE(m_prompts->shown[0].explanation,
             QStringLiteral(
                 "Could not write a new copy of clues2.plist: Is a directory. No clue file was changed."));
    // Compared against bytes taken with the directory already in place: the failed save must leave
    // everything as it found it, edits unsaved and the window open.
    QCOMPARE(libraryBytes(), before);
    QVERIFY(window->needs_saved);
    QVERIFY(window->isVisible());
}

void TestMaintainCluesWindow::aLockKeptByAnotherProgramRefusesTheSave_data()
{
    QTest::addColumn<bool>("andClose");
    QTest::addColumn<bool>("exclusive"); // the other program's lock

    QTest::newRow("Save, another program saving") << false << true;
    QTest::newRow("Save, another program reading") << false << false;
    QTest::newRow("Save and Close, another program saving") << true << true;
    QTest::newRow("Save and Close, another program reading") << true << false;
}

// Another program keeps the clue folder's lock and is stopped: the save tries for the lock a short
// while, then is refused with the folder and why; no file changes, the edits stay unsaved and the
// window open. Once the other program has let go, the same button saves.
void TestMaintainCluesWindow::aLockKeptByAnotherProgramRefusesTheSave()
{
    QFETCH(bool, andClose);
    QFETCH(bool, exclusive);
    MaintainCluesWindow *window = openWindow();
    QVERIFY(window);
    clickWord(window, "cat");
    retype(window->clue_text_area[1], "Moggy");
    QPushButton *button = andClose ? window->save_clues_button1 : window->save_clues_button;
    const Bytes before = libraryBytes();
    // Every file in the clue folder, hidden and system ones included, so that any file the refused
    // save left behind would show up in the comparison below.
    const QStringList names =
        QDir(ClueLibrary::folder()).entryList(QDir::Files | QDir::Hidden | QDir::System);

    // Holds the folder's lock as another program would: exclusive like a program that is saving,
    // shared like one that is reading.
    ClueLibraryHolder holder;
    QVERIFY2(holder.hold(ClueLibrary::folder(),
                         exclusive ? ClueLibraryHolder::Mode::Exclusive : ClueLibraryHolder::Mode::Shared),
             qPrintable(holder.problem()));
    // A save that waited for the other program would wait for ever: a watchdog lets it go.
    holder.releaseAfter(20);
    // The click must return while the lock is still held; releasedByWatchdog tells whether it only
    // returned because the watchdog let the lock go.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY2(!holder.releasedByWatchdog(), "the save waited until the other program let go");
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown[0].message, QStringLiteral("The clues were not saved"));
    QCOMPARE(m_prompts->shown[0].explanation,
             ClueLibrary::folder() +
                 QStringLiteral(": another program is using the clue library. No clue file was changed."));
    // The refusal is a caution naming the folder, and it leaves the edit in area 1.
    QCOMPARE(m_prompts->shown[0].icon, int(Prompts::CautionIcon));
    QCOMPARE(libraryBytes(), before);
    QCOMPARE(QDir(ClueLibrary::folder()).entryList(QDir::Files | QDir::Hidden | QDir::System), names);
    QVERIFY(window->needs_saved);
    QVERIFY(window->isVisible());
    QCOMPARE(window->clue_text_area[1]->clue(), QStringLiteral("Moggy"));

    // Once the lock is released the same button saves. Kept is a QPointer because Save and Close
    // may delete the window, after which kept reads as null.
    holder.release();
    m_prompts->shown.clear();
    const QPointer<MaintainCluesWindow> kept(window);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(m_prompts->shown.isEmpty());
    // Slot 1's file now holds the edited clue.
    QCOMPARE(ClueLibraryFiles::readSlot(1).value("cat"), QStringLiteral("Moggy"));
    if (andClose) {
        QVERIFY(kept.isNull() || !kept->isVisible());
    } else {
        QVERIFY(!window->needs_saved);
        QVERIFY(window->isVisible());
    }
}

void TestMaintainCluesWindow::closeWithEachAnswer_data()
{
    // Each row pairs an answer to the close question with whether the window goes and cat's clue 1
    // in slot 1 afterwards: Action saves "Moggy" and closes, Alternate closes without saving,
    // Cancel keeps the window.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("clue1");

    QTest::newRow("Save and Close") << int(Prompts::Answer::Action) << true << "Moggy";
    QTest::newRow("Dont Save") << int(Prompts::Answer::Alternate) << true << "Feline";
    QTest::newRow("Cancel") << int(Prompts::Answer::Cancel) << false << "Feline";
}

void TestMaintainCluesWindow::closeWithEachAnswer()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    MaintainCluesWindow *window = openWindow();
    QVERIFY(window);
    clickWord(window, "cat");
    retype(window->clue_text_area[1], "Moggy");
    m_prompts->answers.enqueue(Prompts::Answer(answer));
    window->cancel_button->click();
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown[0].message, QStringLiteral("Really close the window without saving?"));
    QCOMPARE(m_prompts->shown[0].explanation,
             QStringLiteral(
                 "If you close the window you will lose all edits made since you last saved the clues."));
    QCOMPARE(m_prompts->shown[0].buttons, (QStringList{"Save and Close", "Dont Save", "Cancel"}));
    // The window is closed exactly when no maintenance window is open any more.
    QCOMPARE(!open_maintain_clues_window(), closed);
    QTEST(readLibrary()[0].value("cat"), "clue1");
    if (!closed) {
        QVERIFY(window->needs_saved);
        QCOMPARE(window->clue_text_area[1]->clue(), QStringLiteral("Moggy"));
        QCOMPARE(window->the_key, QStringLiteral("cat"));
    }
}

void TestMaintainCluesWindow::closeWithAnInvalidClue1AsksNothing()
{
    MaintainCluesWindow *window = openWindow();
    QVERIFY(window);
    clickWord(window, "cat");
    // With cat's clue 1 emptied, the close button asks no question: a beep only, the placeholder
    // in area 1, the focus there and the window still open.
    retype(window->clue_text_area[1], QString());
    window->cancel_button->click();
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown[0].kind, QStringLiteral("beep"));
    QCOMPARE(window->clue_text_area[1]->clue(), placeholder);
    QCOMPARE(window->focusWidget(), window->clue_text_area[1]);
    QVERIFY(open_maintain_clues_window());
}

void TestMaintainCluesWindow::theWindowManagersCloseIsTheCloseButton()
{
    MaintainCluesWindow *window = openWindow();
    QVERIFY(window);
    clickWord(window, "cat");
    // Typing into area 2 makes an unsaved edit, so the close must ask.
    QTest::keyClicks(window->clue_text_area[2], "Pet");
    m_prompts->answers.enqueue(Prompts::Answer::Cancel);
    windowManagerClose(window);
    // Polls until the question has been recorded.
    QTRY_COMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown[0].message, QStringLiteral("Really close the window without saving?"));
    QVERIFY(open_maintain_clues_window());
    // Without edits it closes at once.
    window->needs_saved = false;
    windowManagerClose(window);
    QTRY_VERIFY(!open_maintain_clues_window());
}

void TestMaintainCluesWindow::theProgramClosesWithoutAsking()
{
    MaintainCluesWindow *window = openWindow();
    QVERIFY(window);
    clickWord(window, "cat");
    // Clue 1 emptied and needs_saved forced true, two reasons the close button would stop. A plain
    // close() still closes the window, asks nothing and writes no file.
    retype(window->clue_text_area[1], QString());
    window->needs_saved = true;
    const Bytes before = libraryBytes();
    m_prompts->shown.clear();
    QVERIFY(window->close());
    QVERIFY(!open_maintain_clues_window());
    QVERIFY(m_prompts->shown.isEmpty());
    QCOMPARE(libraryBytes(), before);
}

void TestMaintainCluesWindow::typeToFind()
{
    // 676 two-letter words from "aa" to "zz", each with the clue "clue", in slot 1. Counting a as
    // 0, m is 12 and p is 15, so "mp" is row 12 × 26 + 15 = 327.
    Entries many;
    for (char first = 'a'; first <= 'z'; ++first)
        for (char second = 'a'; second <= 'z'; ++second)
            many.insert(QString(QLatin1Char(first)) + QLatin1Char(second), QStringLiteral("clue"));
    MaintainCluesWindow *window = openWindow({many});
    QVERIFY(window);
    clickWord(window, "ab");
    // Typed into the search field in upper case, "MP" scrolls the list to "mp" while the selection
    // stays on "ab", the word shown.
    QTest::keyClicks(window->Canvas12, "MP");
    QCOMPARE(window->word_list_box->ScrollPosition(), 12 * 26 + 15);
    QCOMPARE(selectedWord(window), QStringLiteral("ab"));
    // Nothing begins so: the list stays.
    QTest::keyClicks(window->Canvas12, "x");
    // "mpx" begins no word, so the list keeps its scroll position.
    QCOMPARE(window->word_list_box->ScrollPosition(), 12 * 26 + 15);
    // Cancelling empties the search field and scrolls back to the top, leaving the word shown as
    // it was.
    window->Canvas12_Cancel();
    QCOMPARE(window->Canvas12->text(), QString());
    QCOMPARE(window->word_list_box->ScrollPosition(), 0);
    QCOMPARE(window->the_key, QStringLiteral("ab"));
}

void TestMaintainCluesWindow::anExportedClueAppearsAndAnEditIsImported()
{
    QVERIFY(ClueLibraryFiles::writeLibrary(fixture));
    ClueExport exporter;
    // The export lists count from 1, index 0 left empty, and two words are exported: "emu", new to
    // the library, and a second clue, "Tabby", for cat.
    QCOMPARE(exporter.export_clues({QString(), "emu", "cat"}, {QString(), "Big bird", "Tabby"}), 2);
    MaintainCluesWindow *window = maintain_clues_window();
    // Emu is listed among the fixture words, and cat shows "Tabby" as its clue 2.
    QCOMPARE(rows(window->word_list_box), (QStringList{"ant", "cat", "emu", "o'clock", "owl"}));
    clickWord(window, "cat");
    QCOMPARE(areaTexts(window), (QStringList{"Feline", "Tabby", "", ""}));
    retype(window->clue_text_area[3], "Tom");
    // Save and Close writes "Tom" as cat's clue 3 and closes the window.
    window->save_clues_button1->click();
    QVERIFY(!open_maintain_clues_window());

    ImportClues::Library library;
    // The import reads the saved library back and offers cat's three clues in slot order, the new
    // one last.
    QCOMPARE(ImportClues::loadLibrary(library), 0);
    const QList<ImportClues::Row> offered =
        ImportClues::importRows({QString(), "cat"}, {QString(), QString()}, library);
    QStringList clues;
    for (const ImportClues::Row &row : offered)
        clues.append(row.clue);
    QCOMPARE(clues, (QStringList{"Feline", "Tabby", "Tom"}));
}

void TestMaintainCluesWindow::theMaintenanceCommandOpensAndRaises()
{
    QVERIFY(ClueLibraryFiles::writeLibrary(fixture));
    App *app = MainWindowFixture::startApp();
    QVERIFY(app);
    m_prompts->answers.enqueue(Prompts::Answer::Cancel); // " Dont Backup"
    QVERIFY(app->_MaintenanceClues_Action());
    MaintainCluesWindow *window = open_maintain_clues_window();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    clickWord(window, "cat");
    retype(window->clue_text_area[1], "Moggy");
    // Again: the backup offer, then the same window with its edits.
    m_prompts->answers.enqueue(Prompts::Answer::Cancel);
    // A second command asks the backup question again, then finds the same window with its edit,
    // rather than a fresh one.
    QVERIFY(app->_MaintenanceClues_Action());
    QCOMPARE(open_maintain_clues_window(), window);
    QCOMPARE(window->clue_text_area[1]->clue(), QStringLiteral("Moggy"));
    QCOMPARE(m_prompts->shown.size(), 2);
    QCOMPARE(m_prompts->shown[1].message, QStringLiteral("Do you want to backup the files before editing?"));
    // Wholly on screen.
    QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
}

void TestMaintainCluesWindow::everyTextFits()
{
    MaintainCluesWindow *window = openWindow();
    QVERIFY(window);
    clickWord(window, "owl");
    const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
    QVERIFY(!buttons.isEmpty());
    // Each button's text, without the ampersands that mark mnemonics and are not drawn, must fit
    // its width with 8 pixels to spare: a text 72 pixels wide needs a button at least 80 wide.
    for (QPushButton *button : buttons)
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text().remove(QLatin1Char('&'))) + 8 <=
                     button->width(),
                 qPrintable(QStringLiteral("%1: %2 in %3")
                                .arg(button->text())
                                .arg(button->fontMetrics().horizontalAdvance(
                                    button->text().remove(QLatin1Char('&'))))
                                .arg(button->width())));
    // Labels must fit their text with no margin.
    for (QLabel *label : window->findChildren<QLabel *>())
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(label->text()));
    // When the environment variable names a file, a picture of the window is saved there.
    const QString shot = qEnvironmentVariable("TAVELIN_SCREENSHOT");
    if (!shot.isEmpty())
        QVERIFY(window->grab().save(shot));
}

void TestMaintainCluesWindow::theClue1CheckOnEachTrigger_data()
{
    // Both starts reach the same state, owl shown with clue 1 empty, but the focus differs: area 1
    // after typing, the list after a click on a word stored with an empty clue.
    QTest::addColumn<QString>("start"); // "typed": clue 1 emptied by typing; "stored": stored empty
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QStringList>("shown"); // the prompts, in order, each time the trigger is used
    QTest::addColumn<QString>("area1");     // area 1 afterwards
    QTest::addColumn<bool>("focusArea1");   // area 1 has the focus afterwards; else it stays where it was

    const QStringList nothing;
    const QStringList keepWord = {MaintainCluesWindow::keepWordMessage, QStringLiteral("beep")};
    const QStringList deleteQuestion = {MaintainCluesWindow::deleteWordMessage};
    // Each trigger gets a row for both starts, named "<start>, <trigger>" by the lambda below.
    for (const QString start : {"typed", "stored"}) {
        // Returns the new row so the expected columns can be streamed onto it after start and
        // trigger.
        const auto row = [&](const char *trigger) -> QTestData & {
            return QTest::newRow(qPrintable(start + QStringLiteral(", ") + QLatin1String(trigger)))
                   << start << QString::fromLatin1(trigger);
        };
        // A change of word is refused without a dialog: the selection goes back, the focus to area 1.
        row("row click") << nothing << "" << true;
        row("timer") << nothing << "" << true;
        // Save and Save and Close both show the keep-word caution, then beep; area 1 gets the
        // placeholder and the focus stays where it was.
        row("Save") << keepWord << placeholder << false;
        row("Save and Close") << keepWord << placeholder << false;
        // Close only beeps, with no dialog, fills in the placeholder and moves the focus into area
        // 1.
        row("Close") << QStringList{QStringLiteral("beep")} << placeholder << true;
        // The button the dialog names deletes without a check.
        row("Delete Selected Word") << deleteQuestion << "" << false;
    }
    // The arrow keys move the selection while the list has the focus.
    QTest::newRow("stored, arrow key") << "stored"
                                       << "arrow key" << nothing << "" << true;
}

// Each trigger of the clue 1 check through real clicks and key presses, twice in a row: it behaves the
// same both times, whether the focus was in the clue area or in the list, and the library keeps the
// word's stored clues.
void TestMaintainCluesWindow::theClue1CheckOnEachTrigger()
{
    QFETCH(QString, start);
    QFETCH(QString, trigger);
    QFETCH(QStringList, shown);
    QFETCH(QString, area1);
    QFETCH(bool, focusArea1);
    Library library = fixture;
    // The stored start writes owl's slot 1 clue as empty, so clicking owl shows an empty area 1
    // while the list keeps the focus.
    if (start == QLatin1String("stored"))
        library[0]["owl"] = QString();
    MaintainCluesWindow *window = openWindow(library);
    QVERIFY(window);
    const Bytes before = libraryBytes();
    clickWord(window, "owl");
    QCOMPARE(window->the_key, QStringLiteral("owl"));
    if (start == QLatin1String("typed"))
        retype(window->clue_text_area[1], QString());
    else
        QCOMPARE(window->focusWidget(), window->word_list_box);
    QVERIFY(window->clue_text_area[1]->clue().isEmpty());
    // Where the focus was before the trigger, for the rows that expect it to stay there.
    const QWidget *focusBefore = window->focusWidget();

    for (int time = 1; time <= 2; ++time) {
        const QString at = QStringLiteral(" (time %1)").arg(time);
        // Each round is judged only by the prompts of its own trigger.
        m_prompts->shown.clear();
        if (trigger == QLatin1String("row click")) {
            clickWord(window, "ant");
        } else if (trigger == QLatin1String("arrow key")) {
            // "owl" is the last row.
            QTest::keyPress(window->word_list_box, Qt::Key_Up);
            // Owl is the last row, so Up moves the selection to o'clock, a change of word the
            // check must refuse.
            QTest::keyRelease(window->word_list_box, Qt::Key_Up);
        } else if (trigger == QLatin1String("timer")) {
            // Only the selection is moved; the window's timer finds the change on its next tick.
            window->word_list_box->setListIndex(rows(window->word_list_box).indexOf("ant"));
        } else {
            QPushButton *button = trigger == QLatin1String("Save")             ? window->save_clues_button
                                  : trigger == QLatin1String("Save and Close") ? window->save_clues_button1
                                  : trigger == QLatin1String("Close")          ? window->cancel_button
                                                                               : window->delete_word_button;
            // Cancel answers the one trigger that asks, Delete Selected Word's question, so the
            // word stays.
            m_prompts->answers.enqueue(Prompts::Answer::Cancel);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        // The selection-follow timer has had its ticks: a moved selection is back on the word.
        QTRY_COMPARE(selectedWord(window), QStringLiteral("owl"));
        // Beeps are listed by kind and dialogs by message, giving a sequence that compares with
        // the row's list.
        QStringList texts;
        for (const ScriptedPrompts::Shown &prompt : std::as_const(m_prompts->shown))
            texts.append(prompt.kind == QLatin1String("beep") ? prompt.kind : prompt.message);
        QVERIFY2(texts == shown, qPrintable(texts.join(QStringLiteral(" | ")) + at));
        QCOMPARE(window->the_key, QStringLiteral("owl"));
        // Only the first round checks area 1 against the row; on the second it is compared with
        // itself, since that round starts from what the first left, such as the placeholder after
        // a save.
        QCOMPARE(window->clue_text_area[1]->clue(), time == 1 ? area1 : window->clue_text_area[1]->clue());
        QVERIFY2(window->focusWidget() == (focusArea1 ? window->clue_text_area[1] : focusBefore),
                 qPrintable(at));
        QVERIFY(window->isVisible());
        QCOMPARE(libraryBytes(), before);
    }
    // The library in memory still holds owl's stored clue, "Hooter" or empty, after both rounds.
    QCOMPARE(window->library().clue(1, "owl"), library[0]["owl"]);
}

void TestMaintainCluesWindow::theHelpButtonOpensOnAReleaseWithin_data()
{
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<QStringList>("opened");

    const QStringList help = {QStringLiteral("maintainingCluesAnchor")};
    // Pressed at the centre; a release at 23 still counts as within, at 24 or -1 as outside, so
    // the rows expect a button covering 0 to 23 on each axis.
    QTest::newRow("centre") << QPoint(11, 11) << help;
    QTest::newRow("far corner, 23") << QPoint(23, 23) << help;
    QTest::newRow("right of it, 24") << QPoint(24, 11) << QStringList();
    QTest::newRow("above it, -1") << QPoint(11, -1) << QStringList();
}

// A press and a release of the mouse: the button is drawn pressed in between and released after, and
// help opens only for a release within it.
void TestMaintainCluesWindow::theHelpButtonOpensOnAReleaseWithin()
{
    QFETCH(QPoint, release);
    MaintainCluesWindow *window = openWindow();
    QVERIFY(window);
    QStringList opened;
    const HelpButton::Runner before = HelpButton::runner();
    // The runner is swapped for one that records the anchor instead of opening help, and the
    // previous one is restored straight after the release.
    HelpButton::setRunner([&opened](const QString &anchor) { opened.append(anchor); });
    QTest::mousePress(window->helpButton1, Qt::LeftButton, {}, QPoint(11, 11));
    QVERIFY(window->helpButton1->isPressed());
    QTest::mouseRelease(window->helpButton1, Qt::LeftButton, {}, release);
    HelpButton::setRunner(before);
    QVERIFY(!window->helpButton1->isPressed());
    QTEST(opened, "opened");
}

void TestMaintainCluesWindow::aSaveCutShortAtOpening_data()
{
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("not recorded: undone, and said")
        << false << QStringList{"ant", "cat", "o'clock", "owl"}
        << QStringList{"The last save of the clues did not finish"};
    QTest::newRow("recorded: finished, silently") << true << QStringList{"yak"} << QStringList();
}

// The new copies of a save killed before or after its commit record: the window's opening undoes the
// save and tells the user, or finishes it without a word; the word list is the library so made.
void TestMaintainCluesWindow::aSaveCutShortAtOpening()
{
    QFETCH(bool, recorded);
    QVERIFY(ClueLibraryFiles::writeLibrary(fixture));
    // Old is the fixture library's bytes and saved the one-word library's; the loop then puts
    // saved into each staged copy and old back into each real file: a save that staged its new
    // copies but had not replaced the files.
    const Bytes old = libraryBytes();
    QVERIFY(ClueLibraryFiles::writeLibrary({{{"yak", "Hairy ox"}}}));
    const Bytes saved = libraryBytes();
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot) {
        QVERIFY(TestFiles::writeFile(ClueFileSet::stagedPath(ClueLibrary::file(slot)), saved[slot - 1]));
        QVERIFY(TestFiles::writeFile(ClueLibrary::file(slot), old[slot - 1]));
    }
    // The commit record marks the save as having passed its commit, so opening must finish it
    // rather than undo it.
    if (recorded)
        QVERIFY(TestFiles::writeFile(ClueFileSet::recordPath(ClueLibrary::folder()), "committed\n"));

    MaintainCluesWindow *window = maintain_clues_window();
    // Undoing shows one message; finishing shows none.
    QTEST(m_prompts->messages(), "shown");
    if (!recorded)
        QCOMPARE(m_prompts->shown[0].explanation,
                 QStringLiteral(
                     "The clue library is as it was before that save; the edits it was saving are lost."));
    QTEST(rows(window->word_list_box), "listed");
    // The real files end with the saved bytes or the old ones, and the folder holds just the slot
    // files: no staged copy or commit record is left.
    QCOMPARE(libraryBytes(), recorded ? saved : old);
    QCOMPARE(QDir(ClueLibrary::folder()).entryList(QDir::Files | QDir::Hidden).size(),
             qsizetype(ClueLibrary::slotCount));
}

void TestMaintainCluesWindow::aLongClueWithoutASpaceShows_data()
{
    QTest::addColumn<QString>("clue");
    // Three ways to get a run of about a million characters with no break: ampersands, words
    // joined by no-break spaces, and two lines of letters joined by a CR, 1,048,576 characters in
    // all.
    QTest::newRow("1,048,576 '&'") << millionAmpersands;
    QTest::newRow("words joined by no-break spaces") << joinedByNoBreakSpaces();
    QTest::newRow("two lines of half a million letters")
        << QString(524288, QLatin1Char('x')) + QLatin1Char('\r') + QString(524287, QLatin1Char('y'));
}

// A clue as long as a clue file holds, with no space where a line may break, shows at once (Qt's word
// wrapping of it would take minutes: the watchdog ends the test after 20 s), whole, and is saved as
// it was.
void TestMaintainCluesWindow::aLongClueWithoutASpaceShows()
{
    QFETCH(QString, clue);
    // The long clue sits in slot 1 beside cat, and owns a second clue in slot 2, which must show
    // beside it.
    MaintainCluesWindow *window =
        openWindow({{{"cat", "Feline"}, {"long", clue}}, {{"long", "Second"}}, {}, {}});
    QVERIFY(window);
    ClueTextArea *area = window->clue_text_area[1];
    {
        // The watchdog covers the click and the repaint and is gone at the closing brace.
        const Watchdog watchdog(20, "showing the long clue");
        clickWord(window, "long");
        area->viewport()->repaint();
    }
    QCOMPARE(window->the_key, QStringLiteral("long"));
    // QVERIFY2 rather than QCOMPARE, so a failure prints the count of characters shown rather than
    // a million of them.
    QVERIFY2(area->clue() == clue,
             qPrintable(QStringLiteral("%1 characters shown").arg(area->clue().size())));
    QCOMPARE(window->clue_text_area[2]->clue(), QStringLiteral("Second"));
    // The clue's start on the first line, wrapped within the area.
    const QTextLayout *layout = area->document()->firstBlock().layout();
    // More than one line, the first from the clue's start, and the first three no wider than the
    // width given to them: the run is wrapped within the area.
    QVERIFY(layout->lineCount() > 1);
    QCOMPARE(layout->lineAt(0).textStart(), 0);
    for (int i = 0; i < 3; ++i)
        QVERIFY(layout->lineAt(i).naturalTextWidth() <= layout->lineAt(i).width());
    QVERIFY(drawsText(area));

    {
        const Watchdog watchdog(20, "saving the long clue");
        window->save_clues_button->click();
    }
    QVERIFY(m_prompts->shown.isEmpty());
    // value(0) is slot 1's map, and value("long") the saved clue, which must equal the one read.
    QVERIFY(readLibrary().value(0).value("long") == clue);
}

void TestMaintainCluesWindow::aLongRunPutIntoAnArea_data()
{
    QTest::addColumn<QString>("how");
    // Ctrl+V, the Edit menu's paste, a drop at the viewport's centre and an input method's commit,
    // each putting the same million ampersands into area 2.
    QTest::newRow("Paste") << "paste";
    QTest::newRow("Edit > Paste") << "edit paste";
    QTest::newRow("a drop") << "drop";
    QTest::newRow("an input method") << "input method";
}

// A run of a million characters without a space pasted, dropped or committed by an input method into
// an area shows at once, whole.
void TestMaintainCluesWindow::aLongRunPutIntoAnArea()
{
    QFETCH(QString, how);
    MaintainCluesWindow *window = openWindow();
    QVERIFY(window);
    clickWord(window, "cat");
    ClueTextArea *area = window->clue_text_area[2];
    area->setFocus();
    QGuiApplication::clipboard()->setText(millionAmpersands);
    {
        const Watchdog watchdog(20, "putting the long run into the area");
        if (how == QLatin1String("paste")) {
            QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
        } else if (how == QLatin1String("edit paste")) {
            area->doEdit(StandardEdit::Paste);
        } else if (how == QLatin1String("drop")) {
            dropText(area, millionAmpersands, area->viewport()->rect().center());
        } else {
            // An input method event with only a commit string inserts that text at the cursor, as
            // an input method finishing a composition does.
            QInputMethodEvent commit;
            commit.setCommitString(millionAmpersands);
            QApplication::sendEvent(area, &commit);
        }
        area->viewport()->repaint();
    }
    QVERIFY2(area->clue() == millionAmpersands,
             qPrintable(QStringLiteral("%1 characters shown").arg(area->clue().size())));
    QVERIFY(drawsText(area));
    // However the text came in, it is a step of the window's history.
    QVERIFY(window->uMgr().canUndo());
}

// A pasted run of a million characters without a space takes a keystroke (which makes it as long as a
// clue file holds), undoes and redoes without a wait, and is saved as it is.
void TestMaintainCluesWindow::aLongRunTakesTypingUndoAndSave()
{
    // One character short of 1,048,576, so the typed "a" brings the clue to the longest a clue
    // file holds.
    const QString run(1048575, QLatin1Char('&'));
    MaintainCluesWindow *window = openWindow();
    QVERIFY(window);
    clickWord(window, "cat");
    ClueTextArea *area = window->clue_text_area[2];
    area->setFocus();
    QGuiApplication::clipboard()->setText(run);
    {
        const Watchdog watchdog(20, "pasting, typing into the long run, undoing and redoing");
        // The paste and the typed "a" are two steps: the first undo removes the "a", the second
        // the paste, and two redos bring both back.
        QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
        area->moveCursor(QTextCursor::End);
        QTest::keyClick(area, Qt::Key_A);
        QVERIFY(area->clue() == run + QLatin1Char('a'));
        window->undoAction();
        QVERIFY(area->clue() == run);
        window->undoAction();
        QCOMPARE(area->clue(), QString());
        window->redoAction();
        window->redoAction();
        area->viewport()->repaint();
    }
    QVERIFY(area->clue() == run + QLatin1Char('a'));
    QVERIFY(drawsText(area));

    {
        const Watchdog watchdog(20, "saving the long run");
        window->save_clues_button->click();
    }
    QVERIFY(m_prompts->shown.isEmpty());
    QVERIFY(readLibrary().value(1).value("cat") == run + QLatin1Char('a'));
}

void TestMaintainCluesWindow::ordinaryCluesWrapAtWordsAsBefore_data()
{
    // An empty before means the short clue "Short"; "paste" means a run of 2000 ampersands pasted
    // into area 1 and then typed over.
    QTest::addColumn<QString>("before"); // a clue shown, or a text pasted, in the area before
    QTest::addColumn<QString>("clue");

    const QString words =
        QStringLiteral("A long clue that runs over several lines of the area, so that it has to be wrapped "
                       "at the ends of its words, which are of quite different lengths");
    // 300 x's is a run wider than any line, so even the reference wrapping breaks inside it.
    const QString run = QStringLiteral("See ") + QString(300, QLatin1Char('x')) + QStringLiteral(" for more");
    // A 2000-character run shown or pasted first checks that the area goes back to word wrapping
    // for the clue that follows.
    const QString longRun(2000, QLatin1Char('&'));
    QTest::newRow("words") << QString() << words;
    QTest::newRow("words on lines of their own") << QString() << words + QLatin1Char('\r') + words;
    QTest::newRow("a run no line holds, among words") << QString() << run;
    QTest::newRow("words after a clue with a long run") << longRun << words;
    QTest::newRow("a run no line holds, after a clue with a long run") << longRun << run;
    QTest::newRow("words typed over a pasted long run") << QStringLiteral("paste") << words;
}

// A clue whose runs without a space are no longer than a line could ever hold is wrapped at word
// boundaries, as Qt's word wrapping has always shown it, also after a clue with a long run.
void TestMaintainCluesWindow::ordinaryCluesWrapAtWordsAsBefore()
{
    QFETCH(QString, before);
    QFETCH(QString, clue);
    MaintainCluesWindow *window = openWindow(
        {{{"before", before.isEmpty() ? QStringLiteral("Short") : before}, {"clue", clue}}, {}, {}, {}});
    QVERIFY(window);
    ClueTextArea *area = window->clue_text_area[1];
    // The paste replaces "Short" with the long run, then the clue is typed over all of it, so area
    // 1 holds only the typed clue.
    if (before == QLatin1String("paste")) {
        clickWord(window, "before");
        QGuiApplication::clipboard()->setText(QString(2000, QLatin1Char('&')));
        area->setFocus();
        area->selectAll();
        area->doEdit(StandardEdit::Paste);
        area->selectAll();
        QTest::keyClicks(area, clue);
    } else {
        // Showing the word with the long clue first, when there is one, then the clue to check.
        if (!before.isEmpty())
            clickWord(window, "before");
        clickWord(window, "clue");
    }
    QCOMPARE(area->clue(), clue);
    area->viewport()->repaint();
    const QStringList shown = shownLines(area);
    QVERIFY(shown.size() > 1);
    // Line by line, the area must show exactly what Qt's word wrapping makes of the clue at the
    // area's line width.
    QCOMPARE(shown, wordWrappedLines(area, clue));
}

void TestMaintainCluesWindow::aClueIsWrittenBackAsItIs_data()
{
    QTest::addColumn<QString>("clue");
    // Saved is the clue in slot 1 after the save; an edited clue is expected with CRs for line
    // feeds, CR LF pairs and U+2028 and U+2029, as the rows below show.
    QTest::addColumn<QString>("typed"); // at the end of the clue; "\n" is Shift+Return
    QTest::addColumn<QString>("saved");

    QTest::newRow("no-break spaces") << QStringLiteral("10\u00a0km on foot") << QString()
                                     << QStringLiteral("10\u00a0km on foot");
    QTest::newRow("lines") << QStringLiteral("one\rtwo") << QString() << QStringLiteral("one\rtwo");
    QTest::newRow("a line typed with Shift+Return")
        << QStringLiteral("one") << QStringLiteral("\ntwo") << QStringLiteral("one\rtwo");
    QTest::newRow("a no-break space typed")
        << QStringLiteral("10") << QStringLiteral("\u00a0km") << QStringLiteral("10\u00a0km");
    // An edited clue has the clue files' line breaks, whatever it was read with.
    QTest::newRow("line feeds, typed after")
        << QStringLiteral("one\ntwo") << QStringLiteral("!") << QStringLiteral("one\rtwo!");
    QTest::newRow("CR LF, typed after")
        << QStringLiteral("one\r\ntwo") << QStringLiteral("!") << QStringLiteral("one\rtwo!");
    QTest::newRow("line and paragraph separators, typed after")
        << QStringLiteral("one\u2028two\u2029three") << QStringLiteral("!")
        << QStringLiteral("one\rtwo\rthree!");
}

// A clue shown, and typed into, is written back and saved with the characters it has.
void TestMaintainCluesWindow::aClueIsWrittenBackAsItIs()
{
    QFETCH(QString, clue);
    QFETCH(QString, typed);
    MaintainCluesWindow *window = openWindow({{{"cat", "Feline"}, {"word", clue}}, {}, {}, {}});
    QVERIFY(window);
    clickWord(window, "word");
    ClueTextArea *area = window->clue_text_area[1];
    area->setFocus();
    area->moveCursor(QTextCursor::End);
    for (const QChar c : std::as_const(typed)) {
        // A line feed is typed as Shift+Return; any other character is sent as the text of a key
        // with no key code, so a no-break space arrives as typed text.
        if (c == QLatin1Char('\n'))
            QTest::keyClick(area, Qt::Key_Return, Qt::ShiftModifier);
        else
            QTest::sendKeyEvent(QTest::Click, area, Qt::Key_unknown, QString(c), {});
    }
    // Leaving the word writes it back before the save.
    clickWord(window, "cat");
    window->save_clues_button->click();
    QVERIFY(m_prompts->shown.isEmpty());
    QTEST(readLibrary().value(0).value("word"), "saved");
}

void TestMaintainCluesWindow::anUneditedClueIsSavedByteForByte_data()
{
    QTest::addColumn<QString>("clue");

    QTest::newRow("line feeds") << QStringLiteral("one\ntwo\n");
    QTest::newRow("CR LF") << QStringLiteral("one\r\ntwo\r\n");
    QTest::newRow("line separator") << QStringLiteral("one\u2028two");
    QTest::newRow("paragraph separator") << QStringLiteral("one\u2029two");
    QTest::newRow("all of them beside a CR") << QStringLiteral("\na\r\nb\u2028c\u2029d\re\n\r\r\n");
}

// A clue shown and left alone is saved as it was read, while another word's edit is saved.
void TestMaintainCluesWindow::anUneditedClueIsSavedByteForByte()
{
    QFETCH(QString, clue);
    // Slot 2 gets the same clue with "2:" in front, to check that a second slot's clue is saved
    // unchanged too.
    const QString second = QStringLiteral("2:") + clue;
    MaintainCluesWindow *window =
        openWindow({{{"cat", "Feline"}, {"word", clue}}, {{"word", second}}, {}, {}});
    QVERIFY(window);
    // Expected is the bytes as first written, with "Feline" replaced by "Moggy" in slot 1's file,
    // so the only byte change allowed is cat's edit.
    Bytes expected = libraryBytes();
    QCOMPARE(readLibrary().value(0).value("word"), clue);
    expected[0].replace("Feline", "Moggy");
    // The word is shown and left without an edit, so its line breaks must be written as they were
    // read.
    clickWord(window, "word");
    QCOMPARE(window->the_key, QStringLiteral("word"));
    clickWord(window, "cat");
    retype(window->clue_text_area[1], "Moggy");
    window->save_clues_button->click();
    QVERIFY(m_prompts->shown.isEmpty());
    QCOMPARE(libraryBytes(), expected);
    QCOMPARE(readLibrary().value(1).value("word"), second);
}

void TestMaintainCluesWindow::aFrameMarkStaysThroughUndoAndPaste_data()
{
    QTest::addColumn<QString>("mark");
    QTest::addColumn<bool>("dropped"); // rather than pasted
    // The two marks pasted, and the first also dropped.
    QTest::newRow("U+FDD0, pasted") << QStringLiteral("\uFDD0") << false;
    QTest::newRow("U+FDD1, pasted") << QStringLiteral("\uFDD1") << false;
    QTest::newRow("U+FDD0, dropped") << QStringLiteral("\uFDD0") << true;
}

// U+FDD0 and U+FDD1, which an area holds as line breaks, are no line breaks: in an edited clue, one deleted
// and given back by Undo, and one pasted or dropped, is itself, and is saved so; a pasted line break is a
// CR.
void TestMaintainCluesWindow::aFrameMarkStaysThroughUndoAndPaste()
{
    QFETCH(QString, mark);
    QFETCH(bool, dropped);
    // "ab", the mark, "cd": after "!" is typed at the end, three Left presses put the cursor at
    // position 3, just after the mark.
    const QString clue = QStringLiteral("ab") + mark + QStringLiteral("cd");
    MaintainCluesWindow *window = openWindow({{{"cat", "Feline"}, {"word", clue}}, {}, {}, {}});
    QVERIFY(window);
    clickWord(window, "word");
    ClueTextArea *area = window->clue_text_area[1];
    QCOMPARE(area->clue(), clue);
    area->setFocus();
    area->moveCursor(QTextCursor::End);
    QTest::keyClicks(area, QStringLiteral("!"));
    const QString edited = clue + QLatin1Char('!');
    QCOMPARE(area->clue(), edited);
    // Back to just after the mark, then the mark deleted: a step of its own.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(area, Qt::Key_Left);
    // Backspace deletes the mark alone, and undo and redo each take it as one step.
    QTest::keyClick(area, Qt::Key_Backspace);
    QCOMPARE(area->clue(), QStringLiteral("abcd!"));
    window->undoAction();
    QCOMPARE(area->clue(), edited);
    window->redoAction();
    QCOMPARE(area->clue(), QStringLiteral("abcd!"));
    window->undoAction();
    QCOMPARE(area->clue(), edited);

    area->moveCursor(QTextCursor::End);
    // The text put in holds the mark and a CR LF pair; the area must keep the mark as it is and
    // turn the pair into one CR.
    const QString put = QStringLiteral("p") + mark + QStringLiteral("q\r\nr");
    if (dropped) {
        // Dropped at the cursor, which is at the end of the clue, so it lands where a paste would.
        dropText(area, put, area->cursorRect().center());
    } else {
        QGuiApplication::clipboard()->setText(put);
        QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
    }
    // The undo and redo after the put in text act on it as one step.
    const QString pasted = edited + QStringLiteral("p") + mark + QStringLiteral("q\rr");
    QCOMPARE(area->clue(), pasted);
    window->undoAction();
    QCOMPARE(area->clue(), edited);
    window->redoAction();
    QCOMPARE(area->clue(), pasted);

    // Cut and pasted back elsewhere, the mark is still itself: the copy holds it, not a line feed.
    QTextCursor cursor = area->textCursor();
    // Positions 1 to 4 select "b", the mark and "c"; Ctrl+X must put that on the clipboard with
    // the mark itself in it.
    cursor.setPosition(1);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    area->setTextCursor(cursor);
    QTest::keyClick(area, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("b") + mark + QStringLiteral("c"));
    area->moveCursor(QTextCursor::End);
    QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
    // "a", then what followed the cut, starting with "d!", then the cut text pasted back at the
    // end.
    const QString moved =
        QStringLiteral("a") + pasted.mid(4) + QStringLiteral("b") + mark + QStringLiteral("c");
    QCOMPARE(area->clue(), moved);

    // Leaving the word writes it back before the save.
    clickWord(window, "cat");
    window->save_clues_button->click();
    QVERIFY(m_prompts->shown.isEmpty());
    QCOMPARE(readLibrary().value(0).value("word"), moved);
}

void TestMaintainCluesWindow::aFrameMarkPutIntoAClueWithoutOne_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("expected"); // the clue "Feline", the cursor after "Fel"

    // Put holds both marks and a CR LF pair, and kept is the same text with the pair as one CR.
    // The cursor sits after "Fel".
    const QString put = QStringLiteral("p\uFDD0q\r\nr\uFDD1");
    const QString kept = QStringLiteral("p\uFDD0q\rr\uFDD1");
    QTest::newRow("pasted") << "paste" << QStringLiteral("Fel") + kept + QStringLiteral("ine");
    QTest::newRow("dropped") << "drop" << QStringLiteral("Fel") + kept + QStringLiteral("ine");
    QTest::newRow("committed by an input method")
        << "commit" << QStringLiteral("Fel") + kept + QStringLiteral("ine");
    // A commit that replaces one character before the cursor takes the place of "l".
    QTest::newRow("committed by an input method over a composition, in place of the letter before")
        << "commit over" << QStringLiteral("Fe") + kept + QStringLiteral("ine");
    QTest::newRow("inserted by a tool") << "insert" << QStringLiteral("Fel") + kept + QStringLiteral("ine");
    // Replacing positions 1 to 4 takes the place of "eli", leaving "F" and "ne" around the put
    // text.
    QTest::newRow("put by a tool in place of a part")
        << "replace" << QStringLiteral("F") + kept + QStringLiteral("ne");
    // Setting the whole value replaces "Feline" altogether.
    QTest::newRow("set whole by a tool") << "set" << kept;
}

// A U+FDD0 or U+FDD1 put into an area whose clue held none, however it comes in, is itself, and is saved
// so; a line break put in with it is a CR.
void TestMaintainCluesWindow::aFrameMarkPutIntoAClueWithoutOne()
{
    QFETCH(QString, how);
    QFETCH(QString, expected);
    const QString put = QStringLiteral("p\uFDD0q\r\nr\uFDD1");
    MaintainCluesWindow *window = openWindow();
    QVERIFY(window);
    clickWord(window, "cat");
    ClueTextArea *area = window->clue_text_area[1];
    QCOMPARE(area->clue(), QStringLiteral("Feline"));
    area->setFocus();
    QTextCursor cursor = area->textCursor();
    cursor.setPosition(3);
    area->setTextCursor(cursor);
    // The accessibility interface stands for an outside tool editing the area, which must expose
    // editable text for the tool rows.
    QAccessibleInterface *tool = QAccessible::queryAccessibleInterface(area);
    QVERIFY(tool && tool->editableTextInterface());
    if (how == QLatin1String("paste")) {
        QGuiApplication::clipboard()->setText(put);
        QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
    } else if (how == QLatin1String("drop")) {
        dropText(area, put, area->cursorRect().center());
    } else if (how == QLatin1String("commit")) {
        QInputMethodEvent commit;
        commit.setCommitString(put);
        QApplication::sendEvent(area, &commit);
    } else if (how == QLatin1String("commit over")) {
        // A pending composition "p" is shown first, and the commit that follows ends it.
        QInputMethodEvent compose(QStringLiteral("p"), {});
        QApplication::sendEvent(area, &compose);
        QInputMethodEvent commit;
        // Replacement start -1 and length 1 replace the one character before the cursor, "l", with
        // the committed text.
        commit.setCommitString(put, -1, 1);
        QApplication::sendEvent(area, &commit);
    } else if (how == QLatin1String("insert")) {
        tool->editableTextInterface()->insertText(3, put);
    } else if (how == QLatin1String("replace")) {
        tool->editableTextInterface()->replaceText(1, 4, put);
    } else {
        tool->setText(QAccessible::Value, put);
    }
    // Edits by a tool end the test here, after the content check; the rows for typed, pasted,
    // dropped or committed text go on to undo, redo and a save.
    QCOMPARE(area->clue(), expected);
    // Typed, pasted and dropped text is a step of the window's history.
    if (!how.startsWith(QLatin1String("commit")) && how != QLatin1String("paste") &&
        how != QLatin1String("drop"))
        return;
    window->undoAction();
    QCOMPARE(area->clue(), QStringLiteral("Feline"));
    window->redoAction();
    QCOMPARE(area->clue(), expected);
    // Leaving cat writes it back, and the save must store the marks and the CR as shown.
    clickWord(window, "owl");
    window->save_clues_button->click();
    QVERIFY(m_prompts->shown.isEmpty());
    QCOMPARE(readLibrary().value(0).value("cat"), expected);
}

// Creates the application object the widgets need and runs the test slots in the order they are
// declared.
QTEST_MAIN(TestMaintainCluesWindow)
#include "tst_maintain_clues_window.moc"
