#include "ClueCells.h"
#include "ClueLibraryFiles.h"
#include "GridPicture.h"
#include "MainWindowFixture.h"
#include "Watchdog.h"
#include "clues/ClueListBox.h"
#include "clues/ClueLists.h"
#include "clues/CluesWindow.h"
#include "clues/ImportClues.h"
#include "clues/ImportCluesWindow.h"
#include "clues/LongClueEdit.h"
#include "clues/OnlineDictionary.h"
#include "clues/OnlineDictionaryWindow.h"
#include "framework/KeyState.h"
#include "framework/LineEditView.h"
#include "framework/MenuRouter.h"
#include "framework/ScriptedPrompts.h"
#include "framework/UndoableList.h"
#include "model/Globals.h"
#include "model/GridMethods.h"
#include "storage/CrosswordDocument.h"
#include "storage/PlistLimits.h"
#include "storage/XMLPreferences.h"

#include <QAccessible>
#include <QAction>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextLayout>
#include <QWindow>

namespace {

using Rows = QList<ClueLists::Row>;

QPoint cellPoint(ClueListBox *list, int row, int column)
{
    return list->visualRect(list->model()->index(row, column)).center();
}

void clickCell(ClueListBox *list, int row, int column)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(list, row, column));
}

void clickHeading(ClueListBox *list, int column)
{
    QHeaderView *header = list->horizontalHeader();
    const QPoint point(header->sectionViewportPosition(column) + 5, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, point);
}

// A clue as long as a document holds, the pieces for 0, 1, 2, … one after another, the last one cut.
QString longestClue(const std::function<QString(int)> &piece)
{
    QString clue;
    clue.reserve(PlistLimits::textCharacters + 16);
    for (int i = 0; clue.size() < PlistLimits::textCharacters; ++i)
        clue += piece(i);
    clue.truncate(PlistLimits::textCharacters);
    return clue;
}

// A double-click as the desktop delivers one: each press and release goes to the widget under the pointer
// at that moment, and the window paints between the two clicks, so that the second one reaches an editor
// that the first one opened there; `between` runs there too. With `dragBy`, the pointer moves that far
// across, the button held, before the second click's release.
void doubleClickAsTheDesktopDoes(QWidget *widget, const QPoint &point,
                                 const std::function<void()> &between = {}, int dragBy = 0)
{
    QWidget *window = widget->window();
    QWindow *handle = window->windowHandle();
    const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons, int across) {
        QTest::lastMouseTimestamp += 30;
        const QPoint at = point + QPoint(across, 0);
        qt_handleMouseEvent(handle, widget->mapTo(window, QPointF(at)), widget->mapToGlobal(QPointF(at)),
                            buttons, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, type,
                            Qt::NoModifier, QTest::lastMouseTimestamp);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton, 0);
    send(QEvent::MouseButtonRelease, Qt::NoButton, 0);
    QCoreApplication::processEvents();
    if (between)
        between();
    send(QEvent::MouseButtonPress, Qt::LeftButton, 0);
    if (dragBy != 0)
        send(QEvent::MouseMove, Qt::LeftButton, dragBy);
    send(QEvent::MouseButtonRelease, Qt::NoButton, dragBy);
    // No later click makes a double-click with these.
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    QCoreApplication::processEvents();
}

// Whether `after` is `before` with one range of its first `drawn` characters, perhaps empty, replaced
// by the letter.
bool replacedWithinDrawn(const QString &before, const QString &after, qsizetype drawn, QChar letter)
{
    const qsizetype rest = before.size() - drawn;
    if (after.size() < rest + 1 || QStringView(after).right(rest) != QStringView(before).right(rest))
        return false;
    const QStringView edited = QStringView(after).left(after.size() - rest);
    const QStringView start = QStringView(before).left(drawn);
    for (qsizetype at = 0; at < edited.size(); ++at) {
        const qsizetype resumes = drawn - (edited.size() - at - 1);
        if (edited.at(at) == letter && resumes >= at && edited.left(at) == start.left(at) &&
            edited.mid(at + 1) == start.mid(resumes))
            return true;
    }
    return false;
}

// English words, cut to the length.
QString englishClue(qsizetype length)
{
    static const QStringList words{"over", "hex",     "the",   "mill", "jumps", "lazy", "brown",
                                   "old",  "wizards", "quick", "fox",  "dog",   "box",  "five"};
    QString clue;
    for (int i = 0; clue.size() < length; ++i)
        clue += words.at((i * 5 + i / words.size()) % words.size()) + QLatin1Char(' ');
    clue.truncate(length);
    return clue;
}

const QString shalom = QStringLiteral("\u05e9\u05dc\u05d5\u05dd");

// A Hebrew word, a colon and 64 characters of English words, as a tester wrote it.
QString hebrewWordAndEnglish70()
{
    return shalom + QStringLiteral(": jumps jumps lazy hex hex brown lazy the old the wizards brown jo");
}

// Nine Hebrew words, the ninth holding a Latin letter ("Q\u05d9\u05e8\u05d7", characters 34 to 37), then
// Hebrew words of four letters and three figures, cut to the length.
QString latinLetterInAHebrewWordClue(qsizetype length)
{
    const QString start = shalom + QStringLiteral(" \u05d1\u05d9\u05ea \u05e1\u05e4\u05e8 \u05d0\u05d5\u05e8 "
                                                  "\u05d9\u05dd \u05e2\u05e5 \u05d4\u05e8 \u05de\u05d9\u05dd "
                                                  "\u05d9\u05dc\u05d3 Q\u05d9\u05e8\u05d7 ");
    return start + hebrewClue(length - start.size());
}

// Where the open editor shows each of the clue's first `count` characters: the x in the list's viewport of
// the edge each starts at (as the cursor stands before it), none where it does not show the character in
// the row of its cell.
QList<std::optional<qreal>> shownByEditor(ClueListBox *list, qsizetype count)
{
    QList<std::optional<qreal>> positions;
    const QRect row = list->visualRect(list->model()->index(list->editRow(), 1));
    if (LongClueEdit *field = list->activeLongEditor()) {
        field->viewport()->repaint();
        for (qsizetype i = 0; i < count; ++i) {
            QTextCursor cursor(field->document());
            cursor.setPosition(int(i));
            const QRect box = field->cursorRect(cursor);
            const QPoint at(box.left(), box.center().y());
            const QPoint inList = field->viewport()->mapTo(list->viewport(), at);
            const bool shown = field->viewport()->rect().contains(at) && inList.y() >= row.top() &&
                               inList.y() <= row.bottom();
            positions.append(shown ? std::optional<qreal>(inList.x()) : std::nullopt);
        }
        return positions;
    }
    QLineEdit *field = list->activeEditor();
    if (!field)
        return positions;
    // Painted first, as it scrolls when it paints; its cursor then moved without painting, so that it
    // stays as it was, and put back with the selection.
    field->repaint();
    const int cursor = field->cursorPosition();
    const int anchor = !field->hasSelectedText()           ? cursor
                       : cursor == field->selectionStart() ? field->selectionEnd()
                                                           : field->selectionStart();
    const QMargins margins = field->textMargins();
    for (qsizetype i = 0; i < count; ++i) {
        field->setCursorPosition(int(i));
        const QRect box = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x = box.left() + box.width() / 2;
        const bool shown = x >= margins.left() && x <= field->width() - margins.right();
        positions.append(shown ? std::optional<qreal>(field->x() + x) : std::nullopt);
    }
    field->setSelection(anchor, cursor - anchor);
    return positions;
}

// What the open editor shows elsewhere than the cell drew it of the characters the cell drew (where the
// cell drew them, in the list's viewport), and which of the first `required` it does not show: empty when
// it shows each of those and every other it shows within 3 pixels of where the cell drew it.
QString misplacedByEditor(ClueListBox *list, const QList<qreal> &drawn, qsizetype required)
{
    const QList<std::optional<qreal>> shown = shownByEditor(list, drawn.size());
    if (shown.size() != drawn.size())
        return QStringLiteral("no editor");
    QStringList misplaced;
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        if (!shown.at(i)) {
            if (i < required)
                misplaced << QStringLiteral("%1 not shown (drawn at %2)").arg(i).arg(drawn.at(i));
        } else if (std::abs(*shown.at(i) - drawn.at(i)) > 3) {
            misplaced << QStringLiteral("%1 at %2 (drawn at %3)").arg(i).arg(*shown.at(i)).arg(drawn.at(i));
        }
    }
    if (misplaced.isEmpty())
        return QString();
    return QStringLiteral("of %1 characters drawn: %2")
        .arg(drawn.size())
        .arg(misplaced.mid(0, 8).join(QStringLiteral("; ")));
}

// CJK ideographs in groups of seven, each group followed by an ideographic comma, cut to the length.
QString ideographClue(qsizetype length)
{
    QString clue;
    for (int i = 0; clue.size() < length; ++i)
        clue +=
            QChar(char16_t(0x4e00 + i * 7 % 0x5000)) + (i % 7 == 6 ? QStringLiteral("\u3001") : QString());
    clue.truncate(length);
    return clue;
}

// Whether `after` is `before` with the characters [from, to) replaced by the letter, for some range
// within [first, last) (empty where the letter went in between two characters).
bool replacedWithin(const QString &before, const QString &after, QChar letter, qsizetype first,
                    qsizetype last)
{
    qsizetype from = 0;
    while (from < before.size() && from < after.size() && before.at(from) == after.at(from))
        ++from;
    const qsizetype to = before.size() - (after.size() - from - 1);
    return from < after.size() && after.at(from) == letter && from <= to && first <= from && to <= last &&
           QStringView(after).mid(from + 1) == QStringView(before).mid(to);
}

// What an editor has selected, or where its cursor is when nothing is; (-1, -1) with no editor open.
std::pair<qsizetype, qsizetype> selection(ClueListBox *list)
{
    if (LongClueEdit *field = list->activeLongEditor())
        return {field->textCursor().selectionStart(), field->textCursor().selectionEnd()};
    QLineEdit *field = list->activeEditor();
    if (!field)
        return {-1, -1};
    if (!field->hasSelectedText())
        return {field->cursorPosition(), field->cursorPosition()};
    return {field->selectionStart(), field->selectionEnd()};
}

// Paints the list as often as windows moved over it would.
void paintOften(ARListBox *list)
{
    for (int i = 0; i < 30; ++i)
        list->viewport()->repaint();
}

QString caption(const char *item)
{
    return MenuRouter::current()->item(QString::fromLatin1(item))->text();
}

} // namespace

class TestClueWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listsTheCompleteWordsOfAFilledGrid();
    void counts_data();
    void counts();
    void oneWindowUntilClosed();
    void typingMarksTheDocumentAndSaveCollectsIt();
    void typingInALongClueKeepsItWhole_data();
    void typingInALongClueKeepsItWhole();
    void cellEditorNamedByItsWord_data();
    void cellEditorNamedByItsWord();
    void aLongClueShowsAndOpensWhole_data();
    void aLongClueShowsAndOpensWhole();
    void doubleClickSelectsTheWordUnderThePointer_data();
    void doubleClickSelectsTheWordUnderThePointer();
    void aDoubleClickActsOnlyOnWhatTheCellDrew_data();
    void aDoubleClickActsOnlyOnWhatTheCellDrew();
    void aDragAfterAnIgnoredSecondClickSelectsNothing_data();
    void aDragAfterAnIgnoredSecondClickSelectsNothing();
    void aJitteryDoubleClickActsOnlyOnThePointedWords_data();
    void aJitteryDoubleClickActsOnlyOnThePointedWords();
    void aDoubleClickOnAHebrewWordBeforeEnglishActsOnlyOnIt_data();
    void aDoubleClickOnAHebrewWordBeforeEnglishActsOnlyOnIt();
    void theEditorShowsAClueWhereTheCellDrewIt_data();
    void theEditorShowsAClueWhereTheCellDrewIt();
    void aDoubleClickOnAWordHoldingALatinLetterSelectsIt_data();
    void aDoubleClickOnAWordHoldingALatinLetterSelectsIt();
    void aDoubleClickOnAWordShownElsewhereSelectsTheWordDrawn_data();
    void aDoubleClickOnAWordShownElsewhereSelectsTheWordDrawn();
    void aDragAlongTheRowSelectsFromThePointedWord_data();
    void aDragAlongTheRowSelectsFromThePointedWord();
    void everyLineBreakSavesAsItIs_data();
    void everyLineBreakSavesAsItIs();
    void undoAndRedoCaptions();
    void anOpenCellHoldsTheHistory();
    void undoRestoresAClueWithTabs();
    void undoRunsNoUndoHook();
    void sortingKeepsCluesWithTheirWords_data();
    void sortingKeepsCluesWithTheirWords();
    void headingClickEmptiesTheHistory();
    void commandClickRefillsWithoutLosingTypedClues();
    void collectingAWordOfTwoSlots();
    void slotCollectionAsByWordWithoutARepeatedWord_data();
    void slotCollectionAsByWordWithoutARepeatedWord();
    void contextMenuHoldsTheEditItems();
    void doubleClickBelowTheLastRowDoesNothing();
    void doubleClickOnAClueClosesTheImportDrawer();
    void doubleClickOnAWordShowsItOnline();
    void lookupOnlineWithoutASelection();
    void lookupOnlineSetsThePasteRow();
    void importClosesTheOnlineDrawer();
    void closingClosesTheDrawers();
    void openingClosesOtherWindows();
    void freeformWorksOnTheSavedLists();
    void closeButtonOnAFreeformGrid();
    void onlyTheHeightChangesAndIsRestored();

private:
    CluesWindow *openWindow(const QStringList &words, const QStringList &clues);
    ScriptedPrompts *m_prompts = nullptr;
    MenuRouter m_router;
};

void TestClueWindow::initTestCase()
{
    m_router.build(MainWindowFixture::clueMenus());
    QVERIFY(MainWindowFixture::usePreferencesFile());
    // No lookup may leave this machine.
    OnlineDictionary::setPrefixSource([](int) { return QStringLiteral("https://127.0.0.1:1/?w="); });
}

void TestClueWindow::init()
{
    m_prompts = ScriptedPrompts::install();
    Globals::reset();
    KeyState::clear();
}

void TestClueWindow::cleanup()
{
    MainWindowFixture::closeOtherWindows();
    UndoableList::setUndoHook(nullptr);
    Prompts::install(nullptr);
}

CluesWindow *TestClueWindow::openWindow(const QStringList &words, const QStringList &clues)
{
    MainWindowFixture::setClueLists(words, clues);
    CluesWindow *window = clues_window();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

void TestClueWindow::listsTheCompleteWordsOfAFilledGrid()
{
    GridPicture::load({"cat", "o#.", "w.."});
    gridMethods::number_the_grid();
    gridMethods::get_words();
    QCOMPARE(Globals::the_words, QStringList({"", "cow", "", "cat", ""}));
    Globals::the_clues[3] = QStringLiteral("Feline");

    CluesWindow *window = clues_window();
    QCOMPARE(window->windowTitle(), QStringLiteral("Clues"));
    QCOMPARE(window->rows(), Rows({{"cow", ""}, {"cat", "Feline"}}));
    QCOMPARE(window->number_of_words->text(), QStringLiteral("2"));
    QCOMPARE(window->empty_clues->text(), QStringLiteral("1"));
    QCOMPARE(window->clue_listbox->Heading(0), QStringLiteral("Word"));
    QCOMPARE(window->clue_listbox->Heading(1), QStringLiteral("Clue"));
}

void TestClueWindow::counts_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("clues");
    QTest::addColumn<QString>("numberOfWords");
    QTest::addColumn<QString>("emptyClues");

    QTest::newRow("no words") << QStringList() << QStringList() << "0"
                              << "0";
    QTest::newRow("only incomplete slots") << QStringList({"", ""}) << QStringList({"", "Old"}) << "0"
                                           << "0";
    QTest::newRow("slots are not words")
        << QStringList({"cat", "", "dog"}) << QStringList({"Feline", "", ""}) << "2"
        << "1";
    QTest::newRow("blanks are a clue") << QStringList({"cat", "dog"}) << QStringList({"  ", ""}) << "2"
                                       << "1";
    QTest::newRow("clue list ends early")
        << QStringList({"cat", "dog", "emu"}) << QStringList({"Feline"}) << "3"
        << "2";
}

void TestClueWindow::counts()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, clues);
    MainWindowFixture::setClueLists(words, clues);
    CluesWindow *window = clues_window();
    QTEST(window->number_of_words->text(), "numberOfWords");
    QTEST(window->empty_clues->text(), "emptyClues");
}

void TestClueWindow::oneWindowUntilClosed()
{
    CluesWindow *first = openWindow({"cat"}, {""});
    QVERIFY(first);
    QCOMPARE(clues_window(), first);
    QCOMPARE(first->minimumSize(), QSize(627, 525));
    QCOMPARE(first->maximumSize(), QSize(627, 2000));
    first->close();
    QVERIFY(!open_clues_window());
    CluesWindow *second = clues_window();
    QVERIFY(second != first);
    QCOMPARE(second->uMgr().count(), 0);
}

void TestClueWindow::typingMarksTheDocumentAndSaveCollectsIt()
{
    CluesWindow *window = openWindow({"cat", "dog"}, {"", ""});
    QVERIFY(window);
    clickCell(window->clue_listbox, 1, 1);
    QLineEdit *editor = window->clue_listbox->activeEditor();
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("B"));
    QVERIFY(Globals::app_needs_saved);
    QCOMPARE(window->empty_clues->text(), QStringLiteral("1"));
    QTest::keyClicks(editor, QStringLiteral("ark"));

    // Save collects while the cell is still being typed in.
    QVERIFY(collect_open_clue_window());
    QCOMPARE(Globals::the_clues, QStringList({"", "", "Bark"}));
    QVERIFY(window->clue_listbox->activeEditor());
}

void TestClueWindow::typingInALongClueKeepsItWhole_data()
{
    QTest::addColumn<int>("length");
    // A line edit holds 32,767 characters unless told otherwise; a clue file holds 1,048,576. A clue
    // longer than a line edit holds opens in the wrapping editor.
    QTest::newRow("a line edit's own limit") << 32767;
    QTest::newRow("one more than a line edit's own limit") << 32768;
    QTest::newRow("the longest clue a clue file holds") << 1048576;
}

void TestClueWindow::typingInALongClueKeepsItWhole()
{
    QFETCH(int, length);
    const QString clue = QString(length / 2, QLatin1Char('a')) + QLatin1Char(' ') +
                         QString(length - length / 2 - 1, QLatin1Char('b'));
    CluesWindow *window = openWindow({"cat", "dog"}, {clue, ""});
    QVERIFY(window);
    ClueListBox *list = window->clue_listbox;
    clickCell(list, 0, 1);
    QWidget *editor = list->activeEditor();
    if (length > ClueListBox::longLine) {
        QVERIFY(!editor);
        editor = list->activeLongEditor();
        QVERIFY(editor);
        QVERIFY(list->activeLongEditor()->text() == clue);
    } else {
        QVERIFY(editor);
        QVERIFY(list->activeEditor()->text() == clue);
    }
    // The last character typed over: the rest of the clue stays as it was.
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, QStringLiteral("!"));
    const QString typed = clue.chopped(1) + QLatin1Char('!');
    QVERIFY(list->Cell(0, 1) == typed);
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(!list->activeEditor() && !list->activeLongEditor());
    QVERIFY(collect_open_clue_window());
    QCOMPARE(Globals::the_clues.value(1).size(), typed.size());
    QCOMPARE(Globals::the_clues.value(1), typed);
}

void TestClueWindow::cellEditorNamedByItsWord_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("a line edit") << 3;
    QTest::newRow("the wrapping editor") << ClueListBox::longLine + 1;
}

// A screen reader hears which word's clue the open editor holds.
void TestClueWindow::cellEditorNamedByItsWord()
{
    QFETCH(int, length);
    CluesWindow *window = openWindow({"cat", "dog"}, {"", QString(length, QLatin1Char('b'))});
    QVERIFY(window);
    ClueListBox *list = window->clue_listbox;
    clickCell(list, 1, 1);
    QWidget *editor = list->activeEditor();
    if (!editor)
        editor = list->activeLongEditor();
    QVERIFY(editor);
    QCOMPARE(editor->metaObject()->className(),
             length > ClueListBox::longLine ? "LongClueEdit" : "QLineEdit");
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(editor);
    QVERIFY(read);
    QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Clue for dog"));
}

void TestClueWindow::aLongClueShowsAndOpensWhole_data()
{
    QTest::addColumn<QString>("clue");
    QTest::newRow("'&' without a space") << QString(PlistLimits::textCharacters, QLatin1Char('&'));
    QTest::newRow("words") << longestClue([](int i) { return QStringLiteral("word%1 ").arg(i % 1000); });
    QTest::newRow("CJK") << longestClue(
        [](int i) { return QString(QChar(char16_t(0x4e00 + i * 7 % 0x5000))); });
    QTest::newRow("combining accents") << longestClue([](int i) {
        return QString(QChar(u'a' + i % 26)) + QChar(char16_t(0x0300 + i % 9)) + (i % 7 == 6 ? " " : "");
    });
}

// A clue as long as a document holds shows in the list and in "Import Clues", painted again and again,
// and opens in the cell's editor at once (painting each cell laid the whole clue out: seconds on every
// paint, minutes once the editor blinked over it; the watchdog ends the test after 30 s). The cell, the
// editor, a screen reader and the saved document all have the whole clue.
void TestClueWindow::aLongClueShowsAndOpensWhole()
{
    QFETCH(QString, clue);
    QVERIFY(ClueLibraryFiles::writeLibrary({{{"dog", clue}}}));
    const Watchdog watchdog(30, "the long clue in the Clues window and in Import Clues");
    CluesWindow *window = openWindow({"cat", "dog"}, {clue, ""});
    QVERIFY(window);
    ClueListBox *list = window->clue_listbox;
    paintOften(list);
    QVERIFY(list->Cell(0, 1) == clue);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(list);
    QVERIFY(table && table->tableInterface());
    QVERIFY(table->tableInterface()->cellAt(0, 1)->text(QAccessible::Name) == clue);

    QTest::mouseClick(window->import_clues_button, Qt::LeftButton);
    ImportCluesWindow *drawer = open_import_clues_window();
    QVERIFY(drawer && drawer->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(drawer));
    paintOften(drawer->import_clues_listbox);
    QCOMPARE(drawer->import_clues_listbox->Cell(0, 0), QStringLiteral("dog"));
    QVERIFY(drawer->import_clues_listbox->Cell(0, 1) == clue);

    clickCell(list, 0, 1);
    LongClueEdit *editor = list->activeLongEditor();
    QVERIFY(editor);
    // Painted as its cursor blinks, over the cell; the line of the cursor, the clue's start, in sight.
    editor->repaint();
    QVERIFY(editor->cursorRect().intersects(editor->viewport()->rect()));
    QCOMPARE(editor->text().size(), clue.size());
    QVERIFY(editor->text() == clue);
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(!list->activeLongEditor());
    QVERIFY(collect_open_clue_window());
    const QTemporaryDir folder;
    const QString document = folder.filePath(QStringLiteral("long.tvd"));
    QVERIFY(CrosswordDocument::write(CrosswordDocument::buildDocument(), document));
    const std::optional<CrosswordDocument::Content> saved = CrosswordDocument::read(document);
    QVERIFY(saved);
    const qsizetype word = saved->words.indexOf(QStringLiteral("cat"));
    QVERIFY(word > 0);
    QCOMPARE(saved->clues.value(word).size(), clue.size());
    QVERIFY(saved->clues.value(word) == clue);
}

void TestClueWindow::doubleClickSelectsTheWordUnderThePointer_data()
{
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<QString>("letters");
    const QString hebrew = QStringLiteral("\u05de\u05d9\u05dc\u05d4");
    // 0: two words wider than the cell.
    QTest::newRow("a little wider than the cell") << qsizetype(0) << QStringLiteral("word");
    QTest::newRow("203 characters") << qsizetype(203) << QStringLiteral("word");
    QTest::newRow("1,000 characters") << qsizetype(1000) << QStringLiteral("word");
    QTest::newRow("29,999 characters") << qsizetype(29999) << QStringLiteral("word");
    QTest::newRow("40,000 characters, the wrapping editor") << qsizetype(40000) << QStringLiteral("word");
    QTest::newRow("a short clue") << qsizetype(24) << QStringLiteral("word");
    // The cell lays a clue out from its left whatever its direction, the start of a right-to-left one
    // on the right of what it shows.
    QTest::newRow("right to left, 1,000 characters") << qsizetype(1000) << hebrew;
    QTest::newRow("right to left, 40,000 characters") << qsizetype(40000) << hebrew;
    QTest::newRow("right to left, a short clue") << qsizetype(24) << hebrew;
}

// A double-click near the start of a clue's cell, as on any clue: the first click opens the cell's
// editor, which shows what the cell showed where the cell showed it, so that the second click selects
// the word under the pointer, the word the user saw there, and a letter typed replaces that word and
// nothing else. The editor's cursor is in sight from the moment it opens.
void TestClueWindow::doubleClickSelectsTheWordUnderThePointer()
{
    QFETCH(qsizetype, length);
    QFETCH(QString, letters);
    CluesWindow *window = openWindow({"cat", "dog"}, {"", ""});
    QVERIFY(window);
    ClueListBox *list = window->clue_listbox;
    const QRect cell = list->visualRect(list->model()->index(0, 1));
    const QFontMetrics metrics(list->font());
    if (length == 0) {
        while (metrics.horizontalAdvance(wordsClue(length, letters)) < cell.width())
            length += 8;
        length += 16;
    }
    const QString clue = wordsClue(length, letters);
    list->setCell(0, 1, clue);
    // The middle of the second word as the cell draws it.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const int first = metrics.horizontalAdvance(clue.left(8));
    const int second = metrics.horizontalAdvance(clue.mid(8, 7));
    int x = cell.left() + margin + first + second / 2;
    if (clue.isRightToLeft()) {
        const QString ellipsis(QChar(0x2026));
        const QString shown = metrics.elidedText(clue, Qt::ElideRight, cell.width() - 2 * margin);
        const int start = cell.left() + margin + metrics.horizontalAdvance(shown) -
                          (shown.endsWith(ellipsis) ? metrics.horizontalAdvance(ellipsis) : 0);
        x = start - first - second / 2;
    }
    const QPoint point(x, cell.center().y());

    doubleClickAsTheDesktopDoes(list->viewport(), point);
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor);
    if (length > ClueListBox::longLine) {
        LongClueEdit *field = list->activeLongEditor();
        QCOMPARE(editor, field);
        QVERIFY(field->cursorRect().intersects(field->viewport()->rect()));
    } else {
        QLineEdit *field = list->activeEditor();
        QCOMPARE(editor, field);
        QVERIFY(field->inputMethodQuery(Qt::ImCursorRectangle).toRect().intersects(field->rect()));
    }
    QTest::keyClicks(editor, QStringLiteral("X"));
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(!list->activeEditor() && !list->activeLongEditor());
    const QString expected = clue.left(8) + QLatin1Char('X') + clue.mid(15);
    // The start first, for a readable message.
    QCOMPARE(list->Cell(0, 1).left(40), expected.left(40));
    QCOMPARE(list->Cell(0, 1).size(), expected.size());
    QVERIFY(list->Cell(0, 1) == expected);
}

void TestClueWindow::aDoubleClickActsOnlyOnWhatTheCellDrew_data()
{
    QTest::addColumn<QString>("clue");
    // Where in the cell: "middle", "right end" (on or beside its "…"), "beside" (after a short text).
    QTest::addColumn<QString>("place");
    // Whether the second click selects a word the cell drew; else it does nothing.
    QTest::addColumn<bool>("selects");

    // The cell draws "Note: " and the first Hebrew words before its "…"; the line edit lays the whole
    // line out, the Hebrew run's first words at its far end, its last words right after "Note: ".
    for (const qsizetype length : {300, 1000, 5000}) {
        for (const char *place : {"middle", "right end"}) {
            QTest::addRow("\"Note: \" and Hebrew, %lld characters, %s", qlonglong(length), place)
                << QStringLiteral("Note: ") + hebrewClue(length - 6) << QString::fromLatin1(place) << true;
            // The mirror: the English words' start at the line's far left, their end beside "שלום: ".
            QTest::addRow("Hebrew word and English, %lld characters, %s", qlonglong(length), place)
                << QStringLiteral("\u05e9\u05dc\u05d5\u05dd: ") + wordsClue(length - 6)
                << QString::fromLatin1(place) << (QByteArray(place) == "middle");
        }
    }
    // A run without a word break: Qt's word is the whole run, of which the cell drew its start.
    for (const char *place : {"middle", "right end"}) {
        QTest::addRow("ideographs, 1,010 characters, %s", place)
            << ideographClue(1010) << QString::fromLatin1(place) << false;
        QTest::addRow("'&', 1,010 characters, %s", place)
            << QString(1010, QLatin1Char('&')) << QString::fromLatin1(place) << false;
        QTest::addRow("ideographs, 40,000 characters, the wrapping editor, %s", place)
            << ideographClue(40000) << QString::fromLatin1(place) << false;
        QTest::addRow("'&', 40,000 characters, the wrapping editor, %s", place)
            << QString(40000, QLatin1Char('&')) << QString::fromLatin1(place) << false;
    }
    // The first Hebrew word is drawn just before the "…", where the editor shows it.
    QTest::newRow("Hebrew, 1,000 characters, on the \"…\"") << hebrewClue(1000) << "right end" << true;
    // The cell draws the first line and a "…"; the line edit shows the second line after it.
    QTest::newRow("a short first line, a line feed")
        << QStringLiteral("Short first\n") + wordsClue(200) << "right end" << false;
    QTest::newRow("a short first line, a line separator")
        << QStringLiteral("Short first\u2028") + wordsClue(200) << "right end" << false;
    // A clue the cell draws whole: the word beside the pointer is the clue's last one, drawn whole. Typed
    // over with the letter it is made of, the clue stays as it was.
    QTest::newRow("one letter") << QStringLiteral("Q") << "beside" << true;
    QTest::newRow("three characters") << QStringLiteral("&&Q") << "beside" << true;
}

// The double-click that opens a clue's cell acts only on what the cell drew: the editor opens showing
// what it can of that, and the second click, sent to the editor it lands on as the desktop sends it,
// selects the word under the pointer only when the cell drew it and the editor shows it whole; else it
// neither moves the cursor nor selects. The letter typed then replaces at most characters the cell drew;
// every other character stays as it was.
void TestClueWindow::aDoubleClickActsOnlyOnWhatTheCellDrew()
{
    QFETCH(QString, clue);
    QFETCH(QString, place);
    QFETCH(bool, selects);
    // On a Qt other than the one built with, what a line edit shows cannot be read: only a clue it shows
    // whole takes the second click.
    if (!LineEditView::available() && place != QLatin1String("beside"))
        selects = false;
    CluesWindow *window = openWindow({"cat", "dog"}, {clue, ""});
    QVERIFY(window);
    ClueListBox *list = window->clue_listbox;
    const QRect cell = list->visualRect(list->model()->index(0, 1));
    const qsizetype drawn = drawnByCell(list, clue);
    QVERIFY(drawn > 0 && drawn <= clue.size());
    QPoint point = cell.center();
    if (place == QLatin1String("right end"))
        point.setX(cell.right() - 10);
    else if (place == QLatin1String("beside"))
        point.setX(cell.left() + QFontMetrics(list->font()).horizontalAdvance(clue) + 20);

    std::pair<qsizetype, qsizetype> opened;
    doubleClickAsTheDesktopDoes(list->viewport(), point, [&] { opened = selection(list); });
    QVERIFY(opened.first >= 0);
    QCOMPARE(opened.first, opened.second);
    const auto [start, end] = selection(list);
    if (selects) {
        QVERIFY2(start < end && end <= drawn,
                 qPrintable(QStringLiteral("%1 to %2 selected, %3 drawn").arg(start).arg(end).arg(drawn)));
    } else {
        QCOMPARE(start, opened.first);
        QCOMPARE(end, opened.second);
    }

    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && (editor == list->activeEditor() || editor == list->activeLongEditor()));
    QTest::keyClicks(editor, QStringLiteral("Q"));
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(!list->activeEditor() && !list->activeLongEditor());
    const QString after = list->Cell(0, 1);
    QVERIFY2(
        replacedWithinDrawn(clue, after, drawn, QLatin1Char('Q')),
        qPrintable(QStringLiteral("%1 drawn; the clue starts \"%2\", ends \"%3\" (%4 characters, was %5)")
                       .arg(drawn)
                       .arg(after.left(40), after.right(40))
                       .arg(after.size())
                       .arg(clue.size())));
    QVERIFY(collect_open_clue_window());
    QVERIFY(Globals::the_clues.value(1) == after);
}

void TestClueWindow::aDragAfterAnIgnoredSecondClickSelectsNothing_data()
{
    QTest::addColumn<QString>("clue");
    QTest::newRow("'&', 1,010 characters") << QString(1010, QLatin1Char('&'));
    QTest::newRow("'&', 40,000 characters, the wrapping editor") << QString(40000, QLatin1Char('&'));
}

// The pointer dragged across with the button held after a second click that acted on nothing selects
// nothing either: a line edit would select from its cursor to the pointer, over what the cell did not
// draw.
void TestClueWindow::aDragAfterAnIgnoredSecondClickSelectsNothing()
{
    QFETCH(QString, clue);
    CluesWindow *window = openWindow({"cat", "dog"}, {clue, ""});
    QVERIFY(window);
    ClueListBox *list = window->clue_listbox;
    const QRect cell = list->visualRect(list->model()->index(0, 1));
    std::pair<qsizetype, qsizetype> opened;
    // From the far left of the cell across to the middle.
    doubleClickAsTheDesktopDoes(
        list->viewport(), QPoint(cell.left() + 12, cell.center().y()), [&] { opened = selection(list); },
        cell.width() / 2);
    QVERIFY(opened.first >= 0);
    QCOMPARE(selection(list), opened);
    QVERIFY(list->Cell(0, 1) == clue);
}

void TestClueWindow::aJitteryDoubleClickActsOnlyOnThePointedWords_data()
{
    QTest::addColumn<QString>("clue");
    // How far across the pointer moves, the second click's button held.
    QTest::addColumn<int>("move");
    const QString hello = QStringLiteral("\u05e9\u05dc\u05d5\u05dd: ");
    // 400 pixels take the pointer beyond the editor's right edge.
    for (const qsizetype length : {300, 1000, 5000}) {
        for (const int move : {3, 30, 120, 400}) {
            QTest::addRow("words, %lld characters, %d px", qlonglong(length), move)
                << wordsClue(length) << move;
            QTest::addRow("Hebrew, %lld characters, %d px", qlonglong(length), move)
                << hebrewClue(length) << move;
            QTest::addRow("\"Note: \" and Hebrew, %lld characters, %d px", qlonglong(length), move)
                << QStringLiteral("Note: ") + hebrewClue(length - 6) << move;
            // The editor lays the English words out from its left, where the cell drew the Hebrew word.
            QTest::addRow("Hebrew word and English, %lld characters, %d px", qlonglong(length), move)
                << hello + wordsClue(length - hello.size()) << move;
        }
    }
}

// A double-click on a word of a long clue's cell whose second press lands in the lower part of the row,
// more than 10 pixels below the top of the editor the first one opened there, and moves a little before
// its release, as a hand does: the second click selects the word the cell drew under the pointer, or
// nothing, and the move extends the selection toward the pointer over what the editor shows, never to
// the clue's end or start out of sight. The letter typed then replaces only characters of the pointed
// word and the words between it and the pointer; every other character stays as it was.
void TestClueWindow::aJitteryDoubleClickActsOnlyOnThePointedWords()
{
    QFETCH(QString, clue);
    QFETCH(int, move);
    CluesWindow *window = openWindow({"cat", "dog"}, {clue, ""});
    QVERIFY(window);
    ClueListBox *list = window->clue_listbox;
    const QRect cell = list->visualRect(list->model()->index(0, 1));
    const QList<CellWord> words = wordsDrawnByCell(list, clue);
    QVERIFY(!words.isEmpty());
    // The word the cell drew nearest its middle.
    const auto distance = [&](const CellWord &word) {
        return std::abs((word.left + word.right) / 2 - cell.center().x());
    };
    const CellWord pointed = *std::min_element(
        words.begin(), words.end(), [&](const auto &a, const auto &b) { return distance(a) < distance(b); });
    const QPoint point(qRound((pointed.left + pointed.right) / 2), cell.bottom() - 2);
    QVERIFY2(point.y() - cell.top() > QGuiApplication::styleHints()->mouseQuickSelectionThreshold(),
             qPrintable(QStringLiteral("the row is %1 px high").arg(cell.height())));
    // The word under the pointer where it is let go, in the editor as the editor opened.
    const QPoint release = point + QPoint(move, 0);
    qsizetype under = -1;
    std::pair<qsizetype, qsizetype> opened;
    doubleClickAsTheDesktopDoes(
        list->viewport(), point,
        [&] {
            opened = selection(list);
            // Beyond the editor, on the last character it shows there, which is none in its margins.
            if (QLineEdit *field = list->activeEditor()) {
                const QPoint at = field->mapFrom(list->viewport(), release);
                const QMargins margins = field->textMargins();
                under = field->cursorPositionAt(QPoint(
                    std::clamp(at.x(), margins.left() + 4, field->width() - margins.right() - 5), at.y()));
            }
        },
        move);
    QVERIFY(opened.first >= 0);
    QVERIFY(under >= 0);
    // The pointed word, the word under the pointer and those between.
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Word, clue);
    boundaries.setPosition(under);
    const qsizetype first = std::min(pointed.start, std::max<qsizetype>(0, boundaries.toPreviousBoundary()));
    boundaries.setPosition(under);
    const qsizetype next = boundaries.toNextBoundary();
    const qsizetype last = std::max(pointed.end, next < 0 ? clue.size() : next);
    const auto [start, end] = selection(list);
    const QString held = QStringLiteral("%1 to %2 selected; the pointed words are %3 to %4")
                             .arg(start)
                             .arg(end)
                             .arg(first)
                             .arg(last);
    // The editor shows the pointed word whole, if not quite where the cell drew it.
    if (LineEditView::available())
        QVERIFY2(start < end, qPrintable(held));
    QLineEdit *field = list->activeEditor();
    QVERIFY(field && QApplication::focusWidget() == field);
    QTest::keyClicks(field, QStringLiteral("Q"));
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(!list->activeEditor());
    const QString after = list->Cell(0, 1);
    // Else the second click selected nothing, and the letter went in where the editor had its cursor.
    const bool inPointedWords = start < end && replacedWithin(clue, after, QLatin1Char('Q'), first, last);
    const bool atTheCursor = start == end && start == opened.first &&
                             replacedWithin(clue, after, QLatin1Char('Q'), opened.first, opened.first);
    QVERIFY2(inPointedWords || atTheCursor,
             qPrintable(held + QStringLiteral(
                                   "; the cursor was at %1; the clue starts \"%2\" (%3 characters, was %4)")
                                   .arg(opened.first)
                                   .arg(after.left(80))
                                   .arg(after.size())
                                   .arg(clue.size())));
}

void TestClueWindow::aDoubleClickOnAHebrewWordBeforeEnglishActsOnlyOnIt_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<int>("move");
    const QString hebrew = QStringLiteral("\u05e9\u05dc\u05d5\u05dd");
    const QString arabic = QStringLiteral("\u0645\u0631\u062d\u0628\u0627");
    for (const qsizetype length : {300, 1000, 5000}) {
        for (const int move : {0, 3}) {
            QTest::addRow("Hebrew, %lld characters, %d px", qlonglong(length), move)
                << hebrew << length << move;
            QTest::addRow("Arabic, %lld characters, %d px", qlonglong(length), move)
                << arabic << length << move;
        }
    }
}

// A clue of a right-to-left word, a colon and English words: the cell draws the word at its left and
// the English words after it; the editor lays the line out from the right, the English words on the
// left. A double-click on the word as the cell drew it replaces that word or nothing, never an English
// word.
void TestClueWindow::aDoubleClickOnAHebrewWordBeforeEnglishActsOnlyOnIt()
{
    QFETCH(QString, word);
    QFETCH(qsizetype, length);
    QFETCH(int, move);
    const QString clue = word + QStringLiteral(": ") + wordsClue(length - word.size() - 2);
    CluesWindow *window = openWindow({"cat", "dog"}, {clue, ""});
    QVERIFY(window);
    ClueListBox *list = window->clue_listbox;
    const QRect cell = list->visualRect(list->model()->index(0, 1));
    const QList<CellWord> words = wordsDrawnByCell(list, clue);
    QVERIFY(!words.isEmpty());
    QCOMPARE(words.first().start, 0);
    QCOMPARE(words.first().end, word.size());
    // The cell drew it first, at its left.
    QVERIFY2(std::all_of(words.begin() + 1, words.end(),
                         [&](const CellWord &other) { return other.left >= words.first().right - 1; }),
             "the cell drew an English word left of the right-to-left one");
    const QPoint point(qRound((words.first().left + words.first().right) / 2) - move / 2, cell.center().y());

    std::pair<qsizetype, qsizetype> opened;
    doubleClickAsTheDesktopDoes(
        list->viewport(), point, [&] { opened = selection(list); }, move);
    QVERIFY(opened.first >= 0);
    const auto [start, end] = selection(list);
    QLineEdit *field = list->activeEditor();
    QVERIFY(field && QApplication::focusWidget() == field);
    QTest::keyClicks(field, QStringLiteral("Q"));
    QTest::keyClick(field, Qt::Key_Return);
    const QString after = list->Cell(0, 1);
    const bool theWord = start < end && replacedWithin(clue, after, QLatin1Char('Q'), 0, word.size());
    const bool nothing = start == end && start == opened.first &&
                         replacedWithin(clue, after, QLatin1Char('Q'), opened.first, opened.first);
    QVERIFY2(theWord || nothing,
             qPrintable(QStringLiteral("%1 to %2 selected, the cursor was at %3; the clue starts \"%4\"")
                            .arg(start)
                            .arg(end)
                            .arg(opened.first)
                            .arg(after.left(60))));
}

void TestClueWindow::theEditorShowsAClueWhereTheCellDrewIt_data()
{
    QTest::addColumn<QString>("clue");
    // How many characters from the clue's start the editor must show where the cell drew them; -1 for all
    // that the cell drew.
    QTest::addColumn<qsizetype>("inPlace");
    QTest::newRow("words, 1,000 characters") << wordsClue(1000) << qsizetype(-1);
    QTest::newRow("Hebrew, 1,000 characters") << hebrewClue(1000) << qsizetype(-1);
    QTest::newRow("Hebrew word and English, 70 characters") << hebrewWordAndEnglish70() << qsizetype(-1);
    QTest::newRow("Hebrew word and English, 1,000 characters")
        << shalom + QStringLiteral(": ") + englishClue(994) << qsizetype(-1);
    // The cell draws the Hebrew words before the Latin letter, the letter, and the first characters of
    // the Hebrew run after it, which the editor has all of: the run's first characters lie at its far end.
    QTest::newRow("a Hebrew word holding a Latin letter, 1,000 characters")
        << latinLetterInAHebrewWordClue(1000) << qsizetype(35);
    QTest::newRow("words, 40,000 characters, the wrapping editor") << wordsClue(40000) << qsizetype(-1);
    QTest::newRow("Hebrew word and English, 40,000 characters, the wrapping editor")
        << shalom + QStringLiteral(": ") + englishClue(39994) << qsizetype(-1);
}

// A clue's cell opened for typing: the editor lays the clue out as the cell drew it, in the list's
// direction from the same start, each character the cell drew that the editor shows within 3 pixels of
// where the cell drew it. A line edit laid a clue that starts with a Hebrew word out from its right, and
// showed a right-to-left clue's start at its right edge, where the cell drew a "…" after it.
void TestClueWindow::theEditorShowsAClueWhereTheCellDrewIt()
{
    QFETCH(QString, clue);
    QFETCH(qsizetype, inPlace);
    CluesWindow *window = openWindow({"cat", "dog"}, {clue, ""});
    QVERIFY(window);
    ClueListBox *list = window->clue_listbox;
    const QList<qreal> drawn = charactersDrawnByCell(list, clue);
    QVERIFY(drawn.size() > 35);
    clickCell(list, 0, 1);
    QVERIFY(clue.size() > ClueListBox::longLine ? bool(list->activeLongEditor())
                                                : bool(list->activeEditor()));
    const QString misplaced = misplacedByEditor(list, drawn, inPlace < 0 ? drawn.size() : inPlace);
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
}

void TestClueWindow::aDoubleClickOnAWordHoldingALatinLetterSelectsIt_data()
{
    // How far across the pointer moves, the second click's button held.
    QTest::addColumn<int>("move");
    for (const int move : {0, 1, -1, 3, -3, 30, -30})
        QTest::addRow("%d px", move) << move;
}

// A 1,000-character clue of Hebrew words, the ninth of which holds a Latin letter ("Q\u05d9\u05e8\u05d7",
// characters 34 to 37): the double-click that opens the cell on the letter selects that word, and a move with
// the button held, either way, nothing before it: the Hebrew words before it lie to its left, the clue's
// first word right beside it, and the characters after it beside it belong to the clue's end, which the cell
// did not draw. The editor used to select from the clue's start through the word, or the clue's first word.
void TestClueWindow::aDoubleClickOnAWordHoldingALatinLetterSelectsIt()
{
    QFETCH(int, move);
    const QString clue = latinLetterInAHebrewWordClue(1000);
    QCOMPARE(clue.mid(34, 4), QStringLiteral("Q\u05d9\u05e8\u05d7"));
    CluesWindow *window = openWindow({"cat", "dog"}, {clue, ""});
    QVERIFY(window);
    ClueListBox *list = window->clue_listbox;
    const QList<qreal> drawn = charactersDrawnByCell(list, clue);
    QVERIFY2(drawn.size() > 38, "the cell does not draw the word whole");
    // The middle of the letter as the cell drew it.
    const qreal letter = QFontMetricsF(list->font()).horizontalAdvance(QLatin1Char('Q'));
    const QPoint point(qRound(drawn.at(34) + letter / 2),
                       list->visualRect(list->model()->index(0, 1)).center().y());

    std::pair<qsizetype, qsizetype> opened;
    doubleClickAsTheDesktopDoes(
        list->viewport(), point, [&] { opened = selection(list); }, move);
    QVERIFY(opened.first >= 0);
    const auto [start, end] = selection(list);
    QVERIFY2(start == 34 && end >= 38 && end <= drawn.size(),
             qPrintable(QStringLiteral("%1 to %2 selected, %3 drawn: \"%4\"")
                            .arg(start)
                            .arg(end)
                            .arg(drawn.size())
                            .arg(clue.mid(start, end - start))));
    // Still shown where the cell drew it: the field scrolls to its cursor, which the word's end would take
    // out to the clue's end.
    const QString misplaced = misplacedByEditor(list, drawn, 35);
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
    QCOMPARE(selection(list), std::pair(start, end));
    QLineEdit *field = list->activeEditor();
    QVERIFY(field && QApplication::focusWidget() == field);
    QTest::keyClicks(field, QStringLiteral("X"));
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(list->Cell(0, 1) == clue.left(34) + QLatin1Char('X') + clue.mid(end));
}

void TestClueWindow::aDoubleClickOnAWordShownElsewhereSelectsTheWordDrawn_data()
{
    QTest::addColumn<QString>("clue");
    // The word pointed at; empty for each word the cell drew whole in the run.
    QTest::addColumn<QString>("pointed");
    // The characters [first, last) of the pointed word's run: those the move may add words of.
    QTest::addColumn<qsizetype>("first");
    QTest::addColumn<qsizetype>("last");
    // How far across the pointer moves, the second click's button held.
    QTest::addColumn<int>("move");
    // How many characters from the clue's start stay where the cell drew them.
    QTest::addColumn<qsizetype>("kept");

    // The cell draws the Hebrew words before the Latin letter of "Q\u05d9\u05e8\u05d7" (characters 34 to 37),
    // the letter, then the first words of the Hebrew run after it up to its "…", which the editor, holding
    // all of that run, lays out at the run's far end: where the cell drew them, the editor shows the clue's
    // end.
    const QString latin = latinLetterInAHebrewWordClue(1000);
    for (const int move : {0, 3, -3, 400, -400})
        QTest::addRow("a Hebrew word holding a Latin letter, each word right of it, %d px", move)
            << latin << QString() << qsizetype(39) << latin.size() << move << qsizetype(0);
    // Drawn left of the clue's first word, which lies beside the letter; the words before the letter stay in
    // place.
    for (const int move : {30, 400})
        QTest::addRow("a Hebrew word holding a Latin letter, \u05de\u05d9\u05dd, %d px", move)
            << latin << QStringLiteral("\u05de\u05d9\u05dd") << qsizetype(0) << qsizetype(33) << move
            << qsizetype(35);
    // The editor shows the Hebrew words the cell drew in place, "Note: " out of sight; between "Note" and
    // the pointer the cell drew the last Hebrew words it drew, whose neighbours in the clue lie at its right.
    QTest::newRow("\"Note: \" and Hebrew, 1,000 characters, Note, 200 px")
        << QStringLiteral("Note: ") + hebrewClue(994) << QStringLiteral("Note") << qsizetype(0)
        << qsizetype(5) << 200 << qsizetype(0);
}

// The double-click that opens a clue's cell on a word the cell drew where the editor shows other characters,
// a run that the cell's "…" cut lying elsewhere in the editor's line, selects the word the cell drew, and
// shows it where the cell drew it; a move with the button held extends it toward the pointer over the words
// the cell drew between the two only, and the letter typed replaces the selection. The editor used to select
// nothing there and put the letter at the clue's start, and a drag right from "מים" selected from it through
// the word drawn left of it. Where what a line edit shows cannot be read, the second click selects nothing.
void TestClueWindow::aDoubleClickOnAWordShownElsewhereSelectsTheWordDrawn()
{
    QFETCH(QString, clue);
    QFETCH(QString, pointed);
    QFETCH(qsizetype, first);
    QFETCH(qsizetype, last);
    QFETCH(int, move);
    QFETCH(qsizetype, kept);
    CluesWindow *window = openWindow({"cat", "dog"}, {clue, ""});
    QVERIFY(window);
    ClueListBox *list = window->clue_listbox;
    const QRect cell = list->visualRect(list->model()->index(0, 1));
    const QList<qreal> drawn = charactersDrawnByCell(list, clue);
    const QList<CellWord> words = wordsDrawnByCell(list, clue);
    const auto inRun = [&](const CellWord &word) { return word.start >= first && word.end <= last; };
    QList<CellWord> targets;
    for (const CellWord &word : words) {
        if (pointed.isEmpty() ? inRun(word) : clue.mid(word.start, word.end - word.start) == pointed)
            targets.append(word);
    }
    QVERIFY2(pointed.isEmpty() ? targets.size() >= 2 : targets.size() == 1,
             qPrintable(QStringLiteral("%1 words to point at").arg(targets.size())));

    for (const CellWord &word : std::as_const(targets)) {
        const QPoint point(qRound((word.left + word.right) / 2), cell.center().y());
        const qreal release = point.x() + move;
        std::pair<qsizetype, qsizetype> opened;
        doubleClickAsTheDesktopDoes(
            list->viewport(), point, [&] { opened = selection(list); }, move);
        QVERIFY(opened.first >= 0);
        const auto [start, end] = selection(list);
        const QString held =
            QStringLiteral("the word %1 to %2, drawn at %3 to %4: %5 to %6 selected, %7 drawn")
                .arg(word.start)
                .arg(word.end)
                .arg(word.left)
                .arg(word.right)
                .arg(start)
                .arg(end)
                .arg(drawn.size());
        if (!LineEditView::available()) {
            QVERIFY2(std::pair(start, end) == opened, qPrintable(held));
        } else {
            QVERIFY2(start <= word.start && end >= word.end && end <= drawn.size(), qPrintable(held));
            if (std::abs(move) <= 3)
                QVERIFY2(start == word.start && end == word.end, qPrintable(held));
            // Only characters the cell drew from the word to where the pointer was let go.
            const qreal from = std::min<qreal>(word.left, release);
            const qreal to = std::max<qreal>(word.right, release);
            for (qsizetype i = start; i < end; ++i)
                QVERIFY2(drawn.at(i) >= from - 1 && drawn.at(i) <= to + 1,
                         qPrintable(held + QStringLiteral("; %1 drawn at %2").arg(i).arg(drawn.at(i))));
            // Every word of its run the cell drew between the two.
            for (const CellWord &other : words) {
                const bool between = move > 0 ? other.left >= word.right - 1 && other.left < release
                                              : other.right <= word.left + 1 && other.right > release;
                if (std::abs(move) > 3 && between && inRun(other))
                    QVERIFY2(start <= other.start && end >= other.end,
                             qPrintable(held + QStringLiteral("; the word %1 to %2 is drawn between")
                                                   .arg(other.start)
                                                   .arg(other.end)));
            }
            // The word shown where the cell drew it.
            const QList<std::optional<qreal>> shown = shownByEditor(list, word.end);
            for (qsizetype i = word.start; i < word.end; ++i)
                QVERIFY2(shown.value(i) && std::abs(*shown.value(i) - drawn.at(i)) <= 3,
                         qPrintable(held + QStringLiteral("; %1 drawn at %2, shown at %3")
                                               .arg(i)
                                               .arg(drawn.at(i))
                                               .arg(shown.value(i).value_or(-1))));
            const QString misplaced = misplacedByEditor(list, drawn.mid(0, kept), kept);
            QVERIFY2(misplaced.isEmpty(), qPrintable(held + QStringLiteral("; ") + misplaced));
        }
        QLineEdit *field = list->activeEditor();
        QVERIFY(field && QApplication::focusWidget() == field);
        QTest::keyClicks(field, QStringLiteral("X"));
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(!list->activeEditor());
        const QString after = list->Cell(0, 1);
        QVERIFY2(after == clue.left(start) + QLatin1Char('X') + clue.mid(end),
                 qPrintable(held + QStringLiteral("; the clue starts \"%1\"").arg(after.left(60))));
        list->setCell(0, 1, clue);
    }
}

void TestClueWindow::aDragAlongTheRowSelectsFromThePointedWord_data()
{
    QTest::addColumn<QString>("clue");
    QTest::newRow("Hebrew word and English, 70 characters") << hebrewWordAndEnglish70();
    QTest::newRow("Hebrew word and English, 1,000 characters")
        << shalom + QStringLiteral(": ") + englishClue(994);
    QTest::newRow("words, 1,000 characters") << wordsClue(1000);
    // The row's words toward its right are the clue's first ones.
    QTest::newRow("Hebrew, 1,000 characters") << hebrewClue(1000);
    // The editor shows the second line after the first, which the cell does not draw.
    QTest::newRow("a short first line, a line feed") << QStringLiteral("lazy hex\nbrown the old wizards");
}

// The double-click that opens a clue's cell, 8 pixels below the row's top on the word nearest 45 % of the
// cell, then a move 400 pixels right with the button held: the editor has selected the pointed word and,
// word by word, those the cell drew right of it, and nothing else: no character the cell drew left of the
// pointed word, none it did not draw. Where what a line edit shows cannot be read, a clue the line edit
// shows whole takes the second click, and no other.
void TestClueWindow::aDragAlongTheRowSelectsFromThePointedWord()
{
    QFETCH(QString, clue);
    CluesWindow *window = openWindow({"cat", "dog"}, {clue, ""});
    QVERIFY(window);
    ClueListBox *list = window->clue_listbox;
    const QRect cell = list->visualRect(list->model()->index(0, 1));
    const QList<CellWord> words = wordsDrawnByCell(list, clue.left(clue.indexOf(QLatin1Char('\n'))));
    const QList<qreal> drawn = charactersDrawnByCell(list, clue.left(clue.indexOf(QLatin1Char('\n'))));
    QVERIFY(!words.isEmpty());
    const qreal aim = cell.left() + cell.width() * 0.45;
    const CellWord pointed = wordDrawnNearest(words, aim);
    const QPoint point(std::clamp(qRound(aim), qRound(pointed.left) + 1, qRound(pointed.right) - 1),
                       cell.top() + 8);

    std::pair<qsizetype, qsizetype> opened;
    bool whole = false;
    doubleClickAsTheDesktopDoes(
        list->viewport(), point,
        [&] {
            opened = selection(list);
            const QLineEdit *field = list->activeEditor();
            whole = field &&
                    QFontMetrics(field->font()).horizontalAdvance(field->displayText()) < field->width() - 8;
        },
        400);
    QVERIFY(opened.first >= 0);
    const auto [start, end] = selection(list);
    const QString held = QStringLiteral("%1 to %2 selected, the pointed word %3 to %4, %5 drawn")
                             .arg(start)
                             .arg(end)
                             .arg(pointed.start)
                             .arg(pointed.end)
                             .arg(drawn.size());
    if (!LineEditView::available() && !whole) {
        QVERIFY2(std::pair(start, end) == opened, qPrintable(held));
        return;
    }
    // From below: the pointed word and the words the cell drew right of it.
    const auto [first, last] = wordsRightFrom(words, pointed);
    QVERIFY2(
        start <= first && end >= last,
        qPrintable(held +
                   QStringLiteral("; the words from it to the right are %1 to %2").arg(first).arg(last)));
    QVERIFY2(end <= drawn.size(), qPrintable(held));
    for (qsizetype i = start; i < end; ++i)
        QVERIFY2(drawn.at(i) >= pointed.left - 1,
                 qPrintable(held + QStringLiteral("; %1 drawn left of the word").arg(i)));
    // The pointed word still where the cell drew it.
    if (LineEditView::available()) {
        const QString misplaced = misplacedByEditor(list, drawn.mid(0, pointed.end), pointed.end);
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
    }
}

void TestClueWindow::everyLineBreakSavesAsItIs_data()
{
    QTest::addColumn<qsizetype>("length");
    QTest::newRow("in a line edit") << qsizetype(200);
    QTest::newRow("in the wrapping editor") << qsizetype(40000);
}

// A clue holding every kind of line break a document can hold, and U+FDD0 and U+FDD1, which the wrapping
// editor holds as line breaks: each deleted in the cell's editor and the deletion undone (Ctrl+Z), the
// clue is as it was, and the document saves and reads back each as it is.
void TestClueWindow::everyLineBreakSavesAsItIs()
{
    QFETCH(qsizetype, length);
    const QString breaks = QStringLiteral("a\rb\nc\r\nd\u2028e\u2029f\uFDD0g\uFDD1h ");
    const QString clue = breaks + wordsClue(length - breaks.size());
    CluesWindow *window = openWindow({"cat", "dog"}, {clue, ""});
    QVERIFY(window);
    ClueListBox *list = window->clue_listbox;
    clickCell(list, 0, 1);
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && (editor == list->activeEditor() || editor == list->activeLongEditor()));
    for (const int position : {1, 3, 5, 6, 8, 10, 12, 14}) {
        if (LongClueEdit *field = list->activeLongEditor()) {
            QTextCursor cursor = field->textCursor();
            cursor.setPosition(position);
            field->setTextCursor(cursor);
        } else {
            list->activeEditor()->setCursorPosition(position);
        }
        QTest::keyClick(editor, Qt::Key_Delete);
        QCOMPARE(list->Cell(0, 1).left(breaks.size() - 1), QString(breaks).remove(position, 1));
        QTest::keySequence(editor, QKeySequence::Undo);
        QCOMPARE(list->Cell(0, 1).left(breaks.size()), breaks);
    }
    QVERIFY(list->Cell(0, 1) == clue);
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(collect_open_clue_window());
    const QTemporaryDir folder;
    const QString document = folder.filePath(QStringLiteral("breaks.tvd"));
    QVERIFY(CrosswordDocument::write(CrosswordDocument::buildDocument(), document));
    const std::optional<CrosswordDocument::Content> saved = CrosswordDocument::read(document);
    QVERIFY(saved);
    const qsizetype word = saved->words.indexOf(QStringLiteral("cat"));
    QVERIFY(word > 0);
    QCOMPARE(saved->clues.value(word).left(breaks.size()), breaks);
    QVERIFY(saved->clues.value(word) == clue);
}

void TestClueWindow::undoAndRedoCaptions()
{
    CluesWindow *window = openWindow({"cat", "dog"}, {"", ""});
    QVERIFY(window);
    window->enableMenuItems();
    QCOMPARE(caption("EditUndo"), QStringLiteral("Can't Undo"));

    clickCell(window->clue_listbox, 0, 1);
    QTest::keyClicks(window->clue_listbox->activeEditor(), QStringLiteral("Feline"));
    QTest::keyClick(window->clue_listbox->activeEditor(), Qt::Key_Return);
    QVERIFY(!window->clue_listbox->activeEditor());
    window->enableMenuItems();
    QCOMPARE(caption("EditUndo"), QStringLiteral("Undo Typing"));
    QCOMPARE(caption("EditRedo"), QStringLiteral("Can't Redo"));

    window->undoAction();
    window->enableMenuItems();
    QCOMPARE(window->clue_listbox->Cell(0, 1), QString());
    QCOMPARE(window->empty_clues->text(), QStringLiteral("2"));
    QCOMPARE(caption("EditUndo"), QStringLiteral("Can't Undo"));
    QCOMPARE(caption("EditRedo"), QStringLiteral("Redo Typing"));

    window->redoAction();
    QCOMPARE(window->clue_listbox->Cell(0, 1), QStringLiteral("Feline"));

    // A clue taken from the library is a "Paste".
    ImportClues::writeClue(window->clue_listbox, QStringLiteral("dog"), QStringLiteral("Barker"));
    window->enableMenuItems();
    QCOMPARE(caption("EditUndo"), QStringLiteral("Undo Paste"));

    window->close();
    QCOMPARE(caption("EditUndo"), QStringLiteral("Can't Undo"));
    QCOMPARE(caption("EditRedo"), QStringLiteral("Can't Redo"));
}

// While a cell is open, its typing has its own undo; the window's history waits: the menu's Undo and Redo
// are disabled and do nothing, so that no step changes the row under the open cell. After Return the
// typing is one step, undone as any other.
void TestClueWindow::anOpenCellHoldsTheHistory()
{
    CluesWindow *window = openWindow({"cat", "dog"}, {"", ""});
    QVERIFY(window);
    ImportClues::writeClue(window->clue_listbox, QStringLiteral("cat"), QStringLiteral("Barker"));
    ImportClues::writeClue(window->clue_listbox, QStringLiteral("dog"), QStringLiteral("Woof"));
    window->undoAction();
    window->enableMenuItems();
    QCOMPARE(caption("EditRedo"), QStringLiteral("Redo Paste"));

    clickCell(window->clue_listbox, 0, 1);
    QLineEdit *editor = window->clue_listbox->activeEditor();
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("!"));
    window->enableMenuItems();
    const QAction *undo = m_router.item(QStringLiteral("EditUndo"));
    const QAction *redo = m_router.item(QStringLiteral("EditRedo"));
    QCOMPARE(caption("EditUndo"), QStringLiteral("Can't Undo"));
    QCOMPARE(caption("EditRedo"), QStringLiteral("Can't Redo"));
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    window->undoAction();
    window->redoAction();
    QCOMPARE(window->clue_listbox->Cell(0, 1), QStringLiteral("Barker!"));
    QCOMPARE(window->clue_listbox->Cell(1, 1), QString());
    QCOMPARE(editor->text(), QStringLiteral("Barker!"));

    QTest::keyClick(editor, Qt::Key_Return);
    window->enableMenuItems();
    QCOMPARE(caption("EditUndo"), QStringLiteral("Undo Typing"));
    QVERIFY(undo->isEnabled());
    window->undoAction();
    QCOMPARE(window->clue_listbox->Cell(0, 1), QStringLiteral("Barker"));
    window->undoAction();
    QCOMPARE(window->clue_listbox->Cell(0, 1), QString());
}

void TestClueWindow::undoRestoresAClueWithTabs()
{
    CluesWindow *window = openWindow({"cat"}, {"one\ttwo\tthree"});
    QVERIFY(window);
    ImportClues::writeClue(window->clue_listbox, QStringLiteral("cat"), QStringLiteral("new\tclue"));
    window->undoAction();
    QCOMPARE(window->clue_listbox->Cell(0, 0), QStringLiteral("cat"));
    QCOMPARE(window->clue_listbox->Cell(0, 1), QStringLiteral("one\ttwo\tthree"));
    window->redoAction();
    QCOMPARE(window->clue_listbox->Cell(0, 1), QStringLiteral("new\tclue"));
}

void TestClueWindow::undoRunsNoUndoHook()
{
    int hookRuns = 0;
    UndoableList::setUndoHook([&hookRuns](UndoableList &) { ++hookRuns; });
    Globals::from_themes = true;
    CluesWindow *window = openWindow({"cat"}, {""});
    QVERIFY(window);
    ImportClues::writeClue(window->clue_listbox, QStringLiteral("cat"), QStringLiteral("Feline"));
    const int windows = QApplication::topLevelWidgets().size();
    window->undoAction();
    window->redoAction();
    QCOMPARE(hookRuns, 0);
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    QCOMPARE(window->clue_listbox->Cell(0, 1), QStringLiteral("Feline"));
}

void TestClueWindow::sortingKeepsCluesWithTheirWords_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<Rows>("sorted");

    QTest::newRow("by word") << 0 << 1 << Rows({{"cat", "Meow"}, {"dog", "Bark"}, {"Emu", ""}});
    QTest::newRow("by word, reversed") << 0 << 2 << Rows({{"Emu", ""}, {"dog", "Bark"}, {"cat", "Meow"}});
    QTest::newRow("by clue") << 1 << 1 << Rows({{"Emu", ""}, {"dog", "Bark"}, {"cat", "Meow"}});
}

void TestClueWindow::sortingKeepsCluesWithTheirWords()
{
    QFETCH(int, column);
    QFETCH(int, clicks);
    QFETCH(Rows, sorted);
    CluesWindow *window = openWindow({"dog", "cat", "Emu"}, {"Bark", "Meow", ""});
    QVERIFY(window);
    for (int i = 0; i < clicks; ++i)
        clickHeading(window->clue_listbox, column);
    QCOMPARE(window->rows(), sorted);

    // A clue typed into the sorted list reaches its own word's slot.
    const int emu = window->rowOfWord(QStringLiteral("emu"), -1);
    clickCell(window->clue_listbox, emu, 1);
    QTest::keyClicks(window->clue_listbox->activeEditor(), QStringLiteral("Big bird"));
    window->close();
    QCOMPARE(Globals::the_clues, QStringList({"", "Bark", "Meow", "Big bird"}));
}

void TestClueWindow::headingClickEmptiesTheHistory()
{
    CluesWindow *window = openWindow({"cat", "dog"}, {"", ""});
    QVERIFY(window);
    ImportClues::writeClue(window->clue_listbox, QStringLiteral("cat"), QStringLiteral("Feline"));
    QVERIFY(window->uMgr().canUndo());
    clickHeading(window->clue_listbox, 1);
    window->enableMenuItems();
    QCOMPARE(caption("EditUndo"), QStringLiteral("Can't Undo"));
}

void TestClueWindow::commandClickRefillsWithoutLosingTypedClues()
{
    CluesWindow *window = openWindow({"dog", "cat"}, {"", ""});
    QVERIFY(window);
    clickHeading(window->clue_listbox, 0);
    QCOMPARE(window->clue_listbox->Cell(0, 0), QStringLiteral("cat"));
    clickCell(window->clue_listbox, 0, 1);
    QTest::keyClicks(window->clue_listbox->activeEditor(), QStringLiteral("Meow"));

    KeyState::setModifiers(Qt::ControlModifier);
    clickHeading(window->clue_listbox, 0);
    KeyState::clear();
    QCOMPARE(window->rows(), Rows({{"dog", ""}, {"cat", "Meow"}}));
    QCOMPARE(Globals::the_clues, QStringList({"", "", "Meow"}));
    QVERIFY(!window->uMgr().canUndo());
}

void TestClueWindow::collectingAWordOfTwoSlots()
{
    CluesWindow *window = openWindow({"cat", "dog", "cat", ""}, {"A", "B", "C", "Old"});
    QVERIFY(window);
    QCOMPARE(window->rows(), Rows({{"cat", "A"}, {"dog", "B"}, {"cat", "C"}}));
    window->clue_listbox->setCell(2, 1, QStringLiteral("Z"));
    window->extract_clues();
    // Each row's clue goes to the slot it was listed for.
    QCOMPARE(Globals::the_clues, QStringList({"", "A", "B", "Z", "Old"}));
}

void TestClueWindow::slotCollectionAsByWordWithoutARepeatedWord_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("clues");
    QTest::addColumn<bool>("freeform");
    QTest::addColumn<int>("column");     // heading clicked before the clues are typed, -1 for none
    QTest::addColumn<int>("clicks");     // how often
    QTest::addColumn<QString>("change"); // word-list change while the window is open: "slot=word"

    const QStringList words{"dog", "", "cat", "Emu", "", "owl", "ant"};
    const QStringList clues{"Bark", "Old", "", "Big bird", "Older"};
    for (const bool freeform : {false, true}) {
        const QByteArray kind = freeform ? "freeform, " : "grid, ";
        QTest::newRow(kind + "in list order") << words << clues << freeform << -1 << 0 << "";
        QTest::newRow(kind + "sorted by word") << words << clues << freeform << 0 << 1 << "";
        QTest::newRow(kind + "sorted by word, reversed") << words << clues << freeform << 0 << 2 << "";
        QTest::newRow(kind + "sorted by clue") << words << clues << freeform << 1 << 1 << "";
        QTest::newRow(kind + "sorted by clue, reversed") << words << clues << freeform << 1 << 2 << "";
        QTest::newRow(kind + "a slot's word replaced") << words << clues << freeform << 1 << 1 << "3=bat";
        QTest::newRow(kind + "a slot's word in capitals") << words << clues << freeform << 0 << 1 << "1=DOG";
        QTest::newRow(kind + "the word list shortened") << words << clues << freeform << -1 << 0 << "6=";
        QTest::newRow(kind + "one word") << QStringList{"cat"} << QStringList{} << freeform << 0 << 1 << "";
    }
}

void TestClueWindow::slotCollectionAsByWordWithoutARepeatedWord()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, clues);
    QFETCH(bool, freeform);
    QFETCH(int, column);
    QFETCH(int, clicks);
    QFETCH(QString, change);
    MainWindowFixture::setClueLists({"live"}, {"Live"});
    if (freeform) {
        Globals::freeform = true;
        Globals::temp_the_words = QStringList{QString()} + words;
        Globals::temp_the_clues = QStringList{QString()} + clues;
    } else {
        MainWindowFixture::setClueLists(words, clues);
    }
    CluesWindow *window = clues_window();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    for (int i = 0; i < clicks; ++i)
        clickHeading(window->clue_listbox, column);
    for (int row = 0; row < window->clue_listbox->ListCount(); row += 2)
        window->clue_listbox->setCell(row, 1, QStringLiteral("Typed %1").arg(row));
    if (!change.isEmpty()) {
        const qsizetype at = change.section(QLatin1Char('='), 0, 0).toInt();
        const QString word = change.section(QLatin1Char('='), 1);
        QStringList &list = ClueLists::words();
        if (word.isEmpty())
            list.resize(at);
        else
            list[at] = word;
    }

    QStringList byWord = ClueLists::clues();
    ClueLists::collect(window->rows(), ClueLists::words(), byWord);
    window->extract_clues();
    QCOMPARE(ClueLists::clues(), byWord);
    QCOMPARE(Globals::the_clues, freeform ? QStringList({"", "Live"}) : byWord);
}

void TestClueWindow::contextMenuHoldsTheEditItems()
{
    CluesWindow *window = openWindow({"cat"}, {""});
    QVERIFY(window);
    QMenu base;
    QVERIFY(window->clue_listbox_ConstructContextualMenu(base, 10, 10));
    QStringList names;
    for (QAction *action : base.actions())
        names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    QCOMPARE(names, QStringList({"EditUndo", "EditRedo", "-", "EditCut", "EditCopy", "EditPaste", "EditClear",
                                 "-", "EditSelectAll"}));
    // The items are the menu bar's own, so they run its commands.
    QCOMPARE(base.actions().first(), m_router.item(QStringLiteral("EditUndo")));
}

void TestClueWindow::doubleClickBelowTheLastRowDoesNothing()
{
    CluesWindow *window = openWindow({"cat"}, {""});
    QVERIFY(window);
    import_clues_window()->show();
    Globals::looking_at_clues = true;
    window->clue_row = 7;
    const QPoint below(20, window->clue_listbox->viewport()->height() - 3);
    QCOMPARE(window->clue_listbox->rowAt(below.y()), -1);
    QTest::mouseDClick(window->clue_listbox->viewport(), Qt::LeftButton, Qt::NoModifier, below);
    QCOMPARE(window->clue_row, 7);
    QVERIFY(open_import_clues_window());
    QVERIFY(Globals::looking_at_clues);
    QVERIFY(!open_online_dictionary_window());
}

void TestClueWindow::doubleClickOnAClueClosesTheImportDrawer()
{
    CluesWindow *window = openWindow({"cat", "dog"}, {"", ""});
    QVERIFY(window);
    window->import_clues_button_Action();
    QVERIFY(open_import_clues_window());
    QVERIFY(Globals::looking_at_clues);
    window->clue_listbox_DoubleClick(cellPoint(window->clue_listbox, 1, 1));
    QVERIFY(!open_import_clues_window());
    QVERIFY(!Globals::looking_at_clues);
    QVERIFY(!Globals::looking_at_alternatives);
    QVERIFY(!open_online_dictionary_window());
    QCOMPARE(window->clue_row, 1);
}

void TestClueWindow::doubleClickOnAWordShowsItOnline()
{
    CluesWindow *window = openWindow({"cat", "dog"}, {"", ""});
    QVERIFY(window);
    window->Alternative_clues_button_Action();
    QVERIFY(Globals::looking_at_alternatives);
    QTest::mouseDClick(window->clue_listbox->viewport(), Qt::LeftButton, Qt::NoModifier,
                       cellPoint(window->clue_listbox, 1, 0));
    QVERIFY(!open_import_clues_window());
    QVERIFY(!Globals::looking_at_alternatives);
    QCOMPARE(window->clue_row, 1);
    QCOMPARE(Globals::url_word, QStringLiteral("dog"));
    OnlineDictionaryWindow *online = open_online_dictionary_window();
    QVERIFY(online);
    QVERIFY(online->isVisible());
    QVERIFY(Globals::looking_online);
    QCOMPARE(online->windowTitle(), QStringLiteral("Online Dictionary"));
    QCOMPARE(online->height(), window->height() - 40);
}

void TestClueWindow::lookupOnlineWithoutASelection()
{
    CluesWindow *window = openWindow({"cat"}, {""});
    QVERIFY(window);
    window->clue_listbox->setListIndex(-1);
    window->lookup_online_button_Action();
    QCOMPARE(m_prompts->shown.size(), 2);
    QCOMPARE(m_prompts->shown.at(0).kind, QStringLiteral("beep"));
    QCOMPARE(m_prompts->shown.at(1).kind, QStringLiteral("alert"));
    QCOMPARE(m_prompts->shown.at(1).message, QStringLiteral("No word selected"));
    QCOMPARE(
        m_prompts->shown.at(1).explanation,
        QStringLiteral("You must first select a word from the list. Or, better still, double click on a word "
                       "to open the online viewer"));
    QCOMPARE(m_prompts->shown.at(1).icon, 0);
    QVERIFY(!open_online_dictionary_window());
}

void TestClueWindow::lookupOnlineSetsThePasteRow()
{
    CluesWindow *window = openWindow({"cat", "dog"}, {"", ""});
    QVERIFY(window);
    window->clue_row = 0;
    window->clue_listbox->setListIndex(1);
    window->lookup_online_button_Action();
    QCOMPARE(Globals::url_word, QStringLiteral("dog"));
    QCOMPARE(window->clue_row, 1);
    QVERIFY(open_online_dictionary_window());
}

void TestClueWindow::importClosesTheOnlineDrawer()
{
    CluesWindow *window = openWindow({"cat"}, {""});
    QVERIFY(window);
    window->clue_listbox->setListIndex(0);
    window->lookup_online_button_Action();
    QVERIFY(Globals::looking_online);
    window->import_clues_button_Action();
    QVERIFY(!open_online_dictionary_window());
    QVERIFY(!Globals::looking_online);
    QVERIFY(Globals::looking_at_clues);
    QVERIFY(!Globals::looking_at_alternatives);
    QVERIFY(open_import_clues_window());
}

void TestClueWindow::closingClosesTheDrawers()
{
    CluesWindow *window = openWindow({"cat"}, {""});
    QVERIFY(window);
    window->clue_listbox->setListIndex(0);
    window->lookup_online_button_Action();
    window->clue_listbox->setCell(0, 1, QStringLiteral("Feline"));
    window->close();
    QVERIFY(!open_online_dictionary_window());
    QVERIFY(!Globals::looking_online);
    QCOMPARE(Globals::the_clues, QStringList({"", "Feline"}));
}

void TestClueWindow::openingClosesOtherWindows()
{
    QWidget words;
    words.setWindowTitle(QStringLiteral("Available Words"));
    words.show();
    QVERIFY(QTest::qWaitForWindowExposed(&words));
    CluesWindow *window = openWindow({"cat"}, {""});
    QVERIFY(window);
    QVERIFY(!words.isVisible());
}

void TestClueWindow::freeformWorksOnTheSavedLists()
{
    MainWindowFixture::setClueLists({"cat", "dog"}, {"Live", ""});
    Globals::freeform = true;
    Globals::temp_the_words = QStringList({"", "emu", "owl"});
    Globals::temp_the_clues = QStringList({"", "", "Hoot"});
    CluesWindow *window = clues_window();
    window->show();
    QCOMPARE(window->rows(), Rows({{"emu", ""}, {"owl", "Hoot"}}));
    window->clue_listbox->setCell(0, 1, QStringLiteral("Big bird"));
    // Closed by the close box: only the saved list takes the clue.
    window->close();
    QCOMPARE(Globals::temp_the_clues, QStringList({"", "Big bird", "Hoot"}));
    QCOMPARE(Globals::the_clues, QStringList({"", "Live", ""}));
}

void TestClueWindow::closeButtonOnAFreeformGrid()
{
    GridPicture::load({"cat", "o#.", "w.."});
    gridMethods::number_the_grid();
    gridMethods::get_words();
    // As the conversion leaves it: the designed grid saved, every cell without a letter a block.
    Globals::temp_filled = Globals::filled;
    Globals::temp_direction = Globals::direction;
    Globals::temp_the_words = Globals::the_words;
    Globals::temp_the_clues = Globals::the_clues;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            if (Globals::word_grid(r, c) == QLatin1String("."))
                Globals::filled(r, c) = true;
    Globals::freeform = true;

    CluesWindow *window = clues_window();
    window->clue_listbox->setCell(1, 1, QStringLiteral("Feline"));
    window->close_button_Action();
    QVERIFY(Globals::freeform);
    QCOMPARE(Globals::temp_the_clues, QStringList({"", "", "", "Feline", ""}));
    QCOMPARE(Globals::the_clues, Globals::temp_the_clues);
    QCOMPARE(GridPicture::blocks(), QStringList({"...", ".##", ".##"}));
    QCOMPARE(Globals::temp_filled(2, 3), false);
}

void TestClueWindow::onlyTheHeightChangesAndIsRestored()
{
    CluesWindow *window = openWindow({"cat"}, {""});
    QVERIFY(window);
    window->resize(800, 700);
    QCOMPARE(window->size(), QSize(627, 700));
    QCOMPARE(window->clue_listbox->height(), 429 + 175);
    QCOMPARE(window->close_button->y(), 489 + 175);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CluesWindow *again = clues_window();
    QCOMPARE(again->size(), QSize(627, 700));
}

WEB_VIEW_TEST_MAIN(TestClueWindow)
#include "tst_clue_window.moc"
