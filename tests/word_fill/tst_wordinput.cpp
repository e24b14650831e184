#include "ButtonWays.h"
#include "GridPicture.h"
#include "ListRows.h"
#include "MainWindowFixture.h"
#include "ReadOnlyFolder.h"
#include "TestFiles.h"

#include "framework/Canvas.h"
#include "framework/EditCommandTarget.h"
#include "framework/MacRomanText.h"
#include "framework/SafeFile.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "model/Globals.h"
#include "word_fill/AddWordSwitch.h"
#include "word_fill/DictionaryAppend.h"
#include "word_fill/PhraseInputWindow.h"
#include "word_fill/WordField.h"
#include "word_fill/WordInputWindow.h"
#include "word_fill/WordReading.h"
#include "word_fill/WordSearch.h"
#include "word_fill/WordsWindow.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QtTest>

// "Input a Word": the masked field, the length check, placing the word and adding it to the main or the
// theme dictionary by safe replacement.
class TestWordInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void slotShownFromPattern_data();
    void slotShownFromPattern();
    void typedWordPlacedAndAdded();
    void tooShort();
    void readAsShown_data();
    void readAsShown();
    void dictionaryBytes_data();
    void dictionaryBytes();
    void shownBeforeTheAdd_data();
    void shownBeforeTheAdd();
    void addedWordFound_data();
    void addedWordFound();
    void boxUnchecked();
    void boxChangedEveryWay_data();
    void boxChangedEveryWay();
    void addedToTheme();
    void noThemeChosen();
    void failedReplacement_data();
    void failedReplacement();
    void wordAlreadyInCrossword();
    void wholeWordOverFixedLetters_data();
    void wholeWordOverFixedLetters();
    void everyWayIn_data();
    void everyWayIn();
    void generatedEntriesGiveTheWordMeant();
    void aMoveAwayAndBackChangesNothing();
    void copiedAsShown_data();
    void copiedAsShown();
    void aDragSelectsWhatItCrosses();
    void caretDrawnAndToldWhereShown_data();
    void caretDrawnAndToldWhereShown();
    void pasteUndoneAtOnce();
    void windowsOpenAndClose();
    void boundsStored();

private:
    WordInputWindow *openFor(const QString &slotCells);
    QWidget *typingInto(const QString &slotCells, int size = 9);
    QString m_dictionary;
};

namespace {

void readMainDictionary()
{
    QVERIFY(
        MacRomanText::readFile(TestFiles::supportFolder() + "/dictionaries/full_dict", Globals::word_list));
}

// What the screen shows of the grid canvas: its area of the main window's backing store.
QImage shownGrid(const Canvas *canvas)
{
    QWidget *top = canvas->window();
    const QPoint at = canvas->mapTo(top, QPoint(0, 0));
    return top->screen()
        ->grabWindow(top->winId(), at.x(), at.y(), canvas->width(), canvas->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Each letter as a key press, a capital with Shift held, as the desktop sends typing.
void typeKeys(QWidget *widget, const QString &letters)
{
    for (const QChar letter : letters)
        QTest::keyClick(widget, letter.toLatin1(), letter.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
}

// One way letters come into the field, and what it carries.
enum class Way {
    Keys,          // key presses, capitals with Shift
    Backspace,     // one press
    ClickBefore,   // a click just before the cell numbered by the text; "4+3": the pointer moves 3 px
                   // right, "4-7": 7 px left, across a boundary between places and within the drag distance
    ClickAtCursor, // a click where the caret stands, the pointer moving by the text's pixels meanwhile
    Undo,
    Redo,
    LeftRight, // the cursor one key left and back right
    ShiftLeft, // Shift+Left as many times as the text says
    TabRound,  // Tab round the window's controls back to the field
    TabBack,   // Tab away, Shift+Tab back
    SelectAll,
    Commits,          // an input method's commit for each letter
    Commit,           // one commit of the whole text
    DeadKey,          // an accent composed first, then the accented letter committed
    Paste,            // the clipboard holding the text, the keys of Paste
    MenuPaste,        // the clipboard holding the text, Paste in the field's context menu
    EditPaste,        // the clipboard holding the text, the Edit menu's Paste
    Drop,             // the text dragged in and dropped just before the first cell
    DropBefore,       // "3:s": the text after the colon dropped just before the shown place numbered
    Assistive,        // an assistive tool inserting the text at the first cell
    AssistiveReplace, // an assistive tool replacing the whole shown text by the text
    AssistiveValue    // an assistive tool setting the field's value
};
struct Entry
{
    Way way;
    QString text;
};
using Entries = QList<Entry>;

WordField *wordField(QWidget *widget)
{
    return qobject_cast<WordField *>(widget);
}

// A place in the field where a click lands just before the shown cell.
QPoint pointBefore(QLineEdit *field, int cell)
{
    const int y = field->height() / 2;
    int from = -1;
    int to = -1;
    for (int x = 0; x < field->width(); ++x)
        if (wordField(field)->shownPlaceAt(QPoint(x, y)) == cell) {
            if (from < 0)
                from = x;
            to = x;
        }
    return QPoint((from + to) / 2, y);
}

// A click at the point whose pointer moves `move` pixels right while the button is down.
void clickMoving(QWidget *widget, QPoint point, int move)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, point);
    if (move != 0)
        QTest::mouseMove(widget, point + QPoint(move, 0));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, point + QPoint(move, 0));
}

void pressKeys(QWidget *widget, QKeySequence::StandardKey keys)
{
    const QKeyCombination combination = QKeySequence(keys)[0];
    QTest::keyClick(widget, combination.key(), combination.keyboardModifiers());
}

void sendCommit(QWidget *field, const QString &composing, const QString &committed)
{
    QInputMethodEvent event(composing, {});
    event.setCommitString(committed);
    QApplication::sendEvent(field, &event);
}

// The text dragged in from elsewhere and dropped at the point; false when the field turned it down.
bool dropAt(QWidget *field, QPoint at, const QString &text)
{
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
    return drop.isAccepted();
}

// Enters the text into the focused field the entry's way; false when that way could not be taken.
bool enter(QLineEdit *field, const Entry &entry)
{
    switch (entry.way) {
    case Way::Keys:
        typeKeys(field, entry.text);
        break;
    case Way::Backspace:
        QTest::keyClick(field, Qt::Key_Backspace);
        break;
    case Way::ClickBefore: {
        static const QRegularExpression form(QStringLiteral("^(\\d+)([+-]\\d+)?$"));
        const QRegularExpressionMatch match = form.match(entry.text);
        const QPoint at = pointBefore(field, match.captured(1).toInt());
        const int move = match.captured(2).toInt();
        // A move left must be a click that lands on another place than it was pressed at.
        if (move < 0 &&
            (-move >= QGuiApplication::styleHints()->startDragDistance() ||
             wordField(field)->shownPlaceAt(at + QPoint(move, 0)) == wordField(field)->shownPlaceAt(at)))
            return false;
        clickMoving(field, at, move);
        break;
    }
    case Way::ClickAtCursor:
        clickMoving(field, pointBefore(field, wordField(field)->shownPlace(field->cursorPosition())),
                    entry.text.toInt());
        break;
    case Way::Undo:
        pressKeys(field, QKeySequence::Undo);
        break;
    case Way::Redo:
        pressKeys(field, QKeySequence::Redo);
        break;
    case Way::LeftRight:
        QTest::keyClick(field, Qt::Key_Left);
        QTest::keyClick(field, Qt::Key_Right);
        break;
    case Way::ShiftLeft:
        for (int i = 0; i < entry.text.toInt(); ++i)
            QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
        break;
    case Way::TabBack:
        QTest::keyClick(field, Qt::Key_Tab);
        if (QApplication::focusWidget() == field)
            return false;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        return QApplication::focusWidget() == field && !field->hasSelectedText();
    case Way::TabRound:
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == field)
                return i > 0 && !field->hasSelectedText();
        }
        return false;
    case Way::SelectAll:
        pressKeys(field, QKeySequence::SelectAll);
        break;
    case Way::Commits:
        for (const QChar letter : entry.text)
            sendCommit(field, QString(), letter);
        break;
    case Way::Commit:
        sendCommit(field, QString(), entry.text);
        break;
    case Way::DeadKey:
        sendCommit(field, QStringLiteral("\u00b4"), QString());
        sendCommit(field, QString(), entry.text);
        break;
    case Way::Paste:
        QGuiApplication::clipboard()->setText(entry.text);
        pressKeys(field, QKeySequence::Paste);
        break;
    case Way::MenuPaste: {
        QGuiApplication::clipboard()->setText(entry.text);
        const QPoint at = pointBefore(field, 0);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
        QApplication::sendEvent(field, &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return false;
        QAction *paste = nullptr;
        for (QAction *action : menu->actions())
            if (action->text().startsWith(QLatin1String("&Paste")))
                paste = action;
        if (!paste || !paste->isEnabled())
            return false;
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(paste).center());
        break;
    }
    case Way::EditPaste:
        QGuiApplication::clipboard()->setText(entry.text);
        return FocusEditing::doEdit(QApplication::focusWidget(), StandardEdit::Paste);
    case Way::Drop:
        return dropAt(field, pointBefore(field, 0), entry.text);
    case Way::DropBefore:
        return dropAt(field, pointBefore(field, entry.text.section(':', 0, 0).toInt()),
                      entry.text.section(':', 1));
    case Way::Assistive: {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field);
        if (!accessible || !accessible->editableTextInterface())
            return false;
        accessible->editableTextInterface()->insertText(0, entry.text);
        break;
    }
    case Way::AssistiveReplace:
    case Way::AssistiveValue: {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field);
        if (!accessible || !accessible->editableTextInterface() || !accessible->textInterface())
            return false;
        if (entry.way == Way::AssistiveValue)
            accessible->setText(QAccessible::Value, entry.text);
        else
            accessible->editableTextInterface()->replaceText(0, accessible->textInterface()->characterCount(),
                                                             entry.text);
        break;
    }
    }
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Entries)

void TestWordInput::initTestCase()
{
    QVERIFY(MainWindowFixture::usePreferencesFile());
    m_dictionary = TestFiles::supportFolder() + "/dictionaries/full_dict";
}

void TestWordInput::cleanupTestCase()
{
    QVERIFY(MainWindowFixture::closeAll());
}

void TestWordInput::init()
{
    ScriptedPrompts::install();
    MainWindowFixture::loadFillPage(GridPicture::threeLetterCorners());
    print_properties::add_word_to_dictionary = true;
    QVERIFY(TestFiles::writeFile(m_dictionary, "act\rdog\r"));
    readMainDictionary();
}

void TestWordInput::cleanup()
{
    SafeFile::setFailure(nullptr);
    MainWindowFixture::closeOtherWindows();
}

// Writes the cells into the (1,1) across slot and opens the window for it with Option and Shift.
WordInputWindow *TestWordInput::openFor(const QString &slotCells)
{
    for (int i = 0; i < slotCells.size(); ++i)
        Globals::word_grid(1, 1 + i) = slotCells.at(i);
    MainWindowFixture::clickCell(1, 1, Qt::AltModifier | Qt::ShiftModifier);
    return word_input_window();
}

// A crossword of `size` x `size` (9 x 9 unless said) whose first row is one across slot holding the cells'
// fixed letters (blocks after it where the cells have "#" or end), each fixed letter the first letter of a
// three-letter down word, and the window opened for that slot as the user opens it; the field that has
// the keyboard focus, where the keys go.
QWidget *TestWordInput::typingInto(const QString &slotCells, int size)
{
    QStringList rows(size, QString(size, QLatin1Char('#')));
    rows[0].replace(0, slotCells.size(), slotCells);
    for (int c = 0; c < slotCells.size(); ++c)
        if (slotCells.at(c).isLetter()) {
            rows[1][c] = QLatin1Char('e');
            rows[2][c] = QLatin1Char('a');
        }
    MainWindowFixture::loadFillPage(rows);
    print_properties::add_word_to_dictionary = true;
    readMainDictionary();
    MainWindowFixture::clickCell(1, 1, Qt::AltModifier | Qt::ShiftModifier);
    WordInputWindow *window = word_input_window();
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    return QApplication::focusWidget() == window->input_word_field ? window->input_word_field : nullptr;
}

void TestWordInput::slotShownFromPattern_data()
{
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shownAfter");
    QTest::newRow("c.t") << "c.t"
                         << "c_t"
                         << "a"
                         << "cat";
    QTest::newRow("all empty") << "..."
                               << "___"
                               << "dog"
                               << "dog";
    // Letters that were codes of Qt's input masks stand fixed.
    QTest::newRow("fixed mask codes") << "a.x"
                                      << "a_x"
                                      << "b"
                                      << "abx";
    QTest::newRow("capitals typed") << "c.."
                                    << "c__"
                                    << "AT"
                                    << "cAT";
    QTest::newRow("digits refused") << "..."
                                    << "___"
                                    << "d1g"
                                    << "dg_";
}

void TestWordInput::slotShownFromPattern()
{
    QFETCH(QString, cells);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QString, shownAfter);
    WordInputWindow *window = openFor(cells);
    QCOMPARE(window->input_word_field->shownText(), shown);
    QTest::keyClicks(window->input_word_field, typed);
    QCOMPARE(window->input_word_field->shownText(), shownAfter);
}

void TestWordInput::typedWordPlacedAndAdded()
{
    const std::optional<quint64> inode = TestFiles::inodeOf(m_dictionary);
    QVERIFY(inode);
    WordInputWindow *window = openFor("c.t");
    QTest::keyClicks(window->input_word_field, "A");
    MainWindowFixture::marks() = 0;
    window->insert_word_button->click();
    QCOMPARE(GridPicture::letters().first(), QString("cat#..."));
    QVERIFY(MainWindowFixture::words().contains("cat"));
    QCOMPARE(MainWindowFixture::marks(), 1);
    QCOMPARE(TestFiles::readFile(m_dictionary), QByteArray("act\rdog\rcat\r"));
    // A new file in place of the old one, never the old one written over.
    QVERIFY(TestFiles::inodeOf(m_dictionary) != inode);
    QCOMPARE(Globals::word_list, QString("act\rdog\rcat\r"));
    // The dictionary read back is indexed at once, ahead of the next search.
    QVERIFY(WordSearch::isPrepared(Globals::word_list));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(MainWindowFixture::openTitles().isEmpty());
}

void TestWordInput::tooShort()
{
    auto *prompts = ScriptedPrompts::install();
    WordInputWindow *window = openFor("...");
    QTest::keyClicks(window->input_word_field, "do");
    window->insert_word_button->click();
    QCOMPARE(prompts->messages(), QStringList{"The word in the edit field is not long enough"});
    QCOMPARE(GridPicture::letters().first(), QString("...#..."));
    QCOMPARE(MainWindowFixture::openTitles(), QStringList{"Input a Word"});
    QCOMPARE(window->input_word_field->shownText(), QString("do_"));
    QCOMPARE(TestFiles::readFile(m_dictionary), QByteArray("act\rdog\r"));
}

void TestWordInput::readAsShown_data()
{
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shownAfter");
    QTest::addColumn<QString>("rest");
    QTest::addColumn<QString>("word");
    QTest::newRow("a letter fixed between blanks") << "c.t"
                                                   << "c_t"
                                                   << "a"
                                                   << "cat"
                                                   << ""
                                                   << "cat";
    QTest::newRow("no letter fixed") << "..."
                                     << "___"
                                     << "d"
                                     << "d__"
                                     << "og"
                                     << "dog";
    QTest::newRow("a letter fixed at the end") << "..t"
                                               << "__t"
                                               << "c"
                                               << "c_t"
                                               << "a"
                                               << "cat";
    QTest::newRow("a letter fixed at the start") << "d.."
                                                 << "d__"
                                                 << "o"
                                                 << "do_"
                                                 << "g"
                                                 << "dog";
}

// A screen reader reads the field as it is shown: each blank and each fixed letter in its place, and a
// typed letter where it was typed. What the field holds is the word without blanks: a word not yet
// whole is too short, a whole one is placed as typed.
void TestWordInput::readAsShown()
{
    QFETCH(QString, cells);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QString, shownAfter);
    QFETCH(QString, rest);
    QFETCH(QString, word);
    auto *prompts = ScriptedPrompts::install();
    WordInputWindow *window = openFor(cells);
    QAccessibleInterface *field = QAccessible::queryAccessibleInterface(window->input_word_field);
    QVERIFY(field);
    QVERIFY(field->textInterface());
    const auto heard = [field] {
        QAccessibleTextInterface *text = field->textInterface();
        const QString whole = text->text(0, text->characterCount());
        const QString value = field->text(QAccessible::Value);
        return value == whole ? whole : QStringLiteral("value \"%1\", text \"%2\"").arg(value, whole);
    };
    QCOMPARE(heard(), shown);
    QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Enter Word"));

    QTest::keyClicks(window->input_word_field, typed);
    QCOMPARE(heard(), shownAfter);
    if (shownAfter.contains(QLatin1Char('_'))) {
        window->insert_word_button->click();
        QCOMPARE(prompts->messages(), QStringList{"The word in the edit field is not long enough"});
        QCOMPARE(GridPicture::letters().first(), cells + QStringLiteral("#..."));
        QTest::keyClicks(window->input_word_field, rest);
    }
    QCOMPARE(heard(), word);
    QCOMPARE(window->input_word_field->shownText(), word);
    window->insert_word_button->click();
    QCOMPARE(GridPicture::letters().first(), word + QStringLiteral("#..."));
}

void TestWordInput::dictionaryBytes_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("CR ends") << QByteArray("act\rdog\r") << "cat" << QByteArray("act\rdog\rcat\r");
    QTest::newRow("LF ends") << QByteArray("act\ndog\n") << "cat" << QByteArray("act\ndog\ncat\r");
    QTest::newRow("CRLF ends") << QByteArray("act\r\ndog\r\n") << "cat" << QByteArray("act\r\ndog\r\ncat\r");
    QTest::newRow("no final line break") << QByteArray("act\rdog") << "cat" << QByteArray("act\rdog\rcat\r");
    QTest::newRow("empty file") << QByteArray() << "cat" << QByteArray("cat\r");
    QTest::newRow("only a longer word") << QByteArray("catalog\r") << "cat" << QByteArray("catalog\rcat\r");
    QTest::newRow("already there") << QByteArray("act\rcat\rdog\r") << "cat" << QByteArray("act\rcat\rdog\r");
    QTest::newRow("already there, other case, CRLF")
        << QByteArray("act\r\nCAT\r\n") << "cat" << QByteArray("act\r\nCAT\r\n");
    QTest::newRow("already there as the last line without end")
        << QByteArray("act\rcat") << "cat" << QByteArray("act\rcat");
    QTest::newRow("capitals typed") << QByteArray("act\r") << "COT" << QByteArray("act\rcot\r");
    QTest::newRow("MacRoman text kept") << QByteArray("caf\x8e\r") << "cat" << QByteArray("caf\x8e\rcat\r");
}

void TestWordInput::dictionaryBytes()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, typed);
    QFETCH(QByteArray, after);
    QVERIFY(TestFiles::writeFile(m_dictionary, before));
    readMainDictionary();
    WordInputWindow *window = openFor("...");
    QTest::keyClicks(window->input_word_field, typed);
    window->insert_word_button->click();
    QCOMPARE(GridPicture::letters().first(), typed.toLower() + "#...");
    QCOMPARE(TestFiles::readFile(m_dictionary), after);
    QCOMPARE(Globals::word_list, MacRomanText::decode(after));
    QVERIFY(QDir(TestFiles::supportFolder() + "/dictionaries").entryList(QDir::Hidden | QDir::Files).size() ==
            1);

    // The same word again adds nothing.
    MainWindowFixture::closeOtherWindows();
    window = openFor("...");
    QTest::keyClicks(window->input_word_field, typed);
    window->insert_word_button->click();
    QCOMPARE(TestFiles::readFile(m_dictionary), after);
}

void TestWordInput::shownBeforeTheAdd_data()
{
    QTest::addColumn<bool>("theme");
    QTest::newRow("main dictionary") << false;
    QTest::newRow("theme") << true;
}

// Return shows the word in the grid on screen before the dictionary file is rewritten, which takes a
// while for a large dictionary.
void TestWordInput::shownBeforeTheAdd()
{
    QFETCH(bool, theme);
    QString file = m_dictionary;
    if (theme) {
        file = TestFiles::supportFolder() + "/themes/pets_dict.thm";
        QVERIFY(TestFiles::writeFile(file, "dog\r"));
        Globals::use_main_dictionary = false;
        Globals::theme_folder_item = file;
        Globals::theme_list = QStringLiteral("dog\r");
    }
    WordInputWindow *window = openFor("...");
    const Canvas *canvas = MainWindowFixture::canvas();
    QVERIFY(QTest::qWaitForWindowExposed(canvas->window()));
    QTest::keyClicks(window->input_word_field, "cat");
    // The screen is up to date before Return.
    QTRY_VERIFY(shownGrid(canvas) == canvas->image().convertToFormat(QImage::Format_RGB32));
    const QImage before = shownGrid(canvas);
    QImage atWrite;
    SafeFile::setFailure([&](SafeFile::Step step, const QString &) {
        if (step == SafeFile::Step::Open && atWrite.isNull())
            atWrite = shownGrid(canvas);
        return 0;
    });
    QTest::keyClick(window->input_word_field, Qt::Key_Return);
    SafeFile::setFailure(nullptr);
    QCOMPARE(TestFiles::readFile(file), QByteArray(theme ? "dog\rcat\r" : "act\rdog\rcat\r"));
    const QImage drawn = canvas->image().convertToFormat(QImage::Format_RGB32);
    QVERIFY(drawn != before);
    QVERIFY(!atWrite.isNull());
    QVERIFY2(atWrite == drawn, "the grid on screen did not show the word when the file was written");
}

void TestWordInput::addedWordFound_data()
{
    // The file as another program left it after the program read it; null: as read.
    QTest::addColumn<QByteArray>("changedTo");
    QTest::addColumn<QByteArray>("after");
    // The words "Available Words" lists for an empty three-letter slot afterwards.
    QTest::addColumn<QStringList>("fitting");
    QTest::newRow("file as read") << QByteArray() << QByteArray("act\rdog\rcat\r")
                                  << QStringList{"act", "dog", "cat"};
    QTest::newRow("another program appended")
        << QByteArray("act\rdog\relk\r") << QByteArray("act\rdog\relk\rcat\r")
        << QStringList{"act", "dog", "elk", "cat"};
    QTest::newRow("another program rewrote it")
        << QByteArray("emu\rant\r") << QByteArray("emu\rant\rcat\r") << QStringList{"emu", "ant", "cat"};
}

// The file after the add holds its words and the new one, the dictionary in memory is the file's, and the
// next search of a slot finds the new word with the others.
void TestWordInput::addedWordFound()
{
    QFETCH(QByteArray, changedTo);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, fitting);
    // As start-up leaves it: the dictionary read and indexed.
    WordSearch::prepareDictionaries();
    if (!changedTo.isNull())
        QVERIFY(TestFiles::writeFile(m_dictionary, changedTo));
    WordInputWindow *window = openFor("...");
    QTest::keyClicks(window->input_word_field, "cat");
    QTest::keyClick(window->input_word_field, Qt::Key_Return);
    QCOMPARE(GridPicture::letters().first(), QString("cat#..."));
    QCOMPARE(TestFiles::readFile(m_dictionary), after);
    QCOMPARE(Globals::word_list, MacRomanText::decode(after));
    QVERIFY(WordSearch::isPrepared(Globals::word_list));
    MainWindowFixture::clickCell(1, 5);
    QCOMPARE(Globals::search_pattern, QString("^...$"));
    QCOMPARE(listRows(*words_window()->words_window_listbox), fitting);
}

void TestWordInput::boxUnchecked()
{
    WordInputWindow *window = openFor("...");
    QVERIFY(window->CheckBox1->isChecked());
    window->CheckBox1->click();
    QVERIFY(!print_properties::add_word_to_dictionary);
    QTest::keyClicks(window->input_word_field, "cat");
    window->insert_word_button->click();
    QCOMPARE(GridPicture::letters().first(), QString("cat#..."));
    QCOMPARE(TestFiles::readFile(m_dictionary), QByteArray("act\rdog\r"));
    // The switch outlives the window.
    MainWindowFixture::closeOtherWindows();
    window = openFor("...");
    QVERIFY(!window->CheckBox1->isChecked());
}

void TestWordInput::boxChangedEveryWay_data()
{
    QTest::addColumn<ButtonWay>("way");
    QTest::addColumn<bool>("before"); // the switch as the window opens
    for (const auto &[name, way] : buttonWays())
        for (const bool before : {true, false})
            QTest::addRow("%s, %s", name, before ? "ticked" : "unticked") << way << before;
}

// However the user changes the box, the switch follows it and decides whether the word is added; the
// window opening with the switch set changes nothing.
void TestWordInput::boxChangedEveryWay()
{
    QFETCH(ButtonWay, way);
    QFETCH(bool, before);
    print_properties::add_word_to_dictionary = before;
    WordInputWindow *window = openFor("...");
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->CheckBox1->isChecked(), before);
    QCOMPARE(print_properties::add_word_to_dictionary, before);

    QVERIFY(changeBy(window->CheckBox1, way));
    QTRY_VERIFY(window->CheckBox1->isChecked() != before && !window->CheckBox1->isDown());
    QCoreApplication::processEvents();
    QCOMPARE(print_properties::add_word_to_dictionary, !before);

    QTest::keyClicks(window->input_word_field, "cat");
    window->insert_word_button->click();
    QCOMPARE(GridPicture::letters().first(), QString("cat#..."));
    QCOMPARE(TestFiles::readFile(m_dictionary), QByteArray(before ? "act\rdog\r" : "act\rdog\rcat\r"));
}

void TestWordInput::addedToTheme()
{
    const QString theme = TestFiles::supportFolder() + "/themes/pets_dict.thm";
    QVERIFY(TestFiles::writeFile(theme, "dog\r"));
    Globals::use_main_dictionary = false;
    Globals::theme_folder_item = theme;
    Globals::theme_list = QStringLiteral("dog\r");
    WordInputWindow *window = openFor("...");
    QTest::keyClicks(window->input_word_field, "cat");
    window->insert_word_button->click();
    QCOMPARE(TestFiles::readFile(theme), QByteArray("dog\rcat\r"));
    QCOMPARE(Globals::theme_list, QString("dog\rcat\r"));
    QCOMPARE(TestFiles::readFile(m_dictionary), QByteArray("act\rdog\r"));
    QCOMPARE(Globals::word_list, QString("act\rdog\r"));
}

void TestWordInput::noThemeChosen()
{
    auto *prompts = ScriptedPrompts::install();
    Globals::use_main_dictionary = false;
    Globals::theme_folder_item.clear();
    Globals::theme_list = QStringLiteral("dog\r");
    WordInputWindow *window = openFor("...");
    QTest::keyClicks(window->input_word_field, "cat");
    window->insert_word_button->click();
    QCOMPARE(prompts->messages(),
             QStringList{"No theme dictionary is chosen, so the word was not added to a theme"});
    QCOMPARE(GridPicture::letters().first(), QString("cat#..."));
    QCOMPARE(Globals::theme_list, QString("dog\r"));
    QCOMPARE(TestFiles::readFile(m_dictionary), QByteArray("act\rdog\r"));
}

void TestWordInput::failedReplacement_data()
{
    QTest::addColumn<bool>("folderMissing");
    QTest::newRow("folder missing") << true;
    QTest::newRow("folder takes no new file") << false;
}

void TestWordInput::failedReplacement()
{
    QFETCH(bool, folderMissing);
    auto *prompts = ScriptedPrompts::install();
    const QString folder = TestFiles::supportFolder() + "/dictionaries";
    std::unique_ptr<ReadOnlyFolder> readOnly;
    if (folderMissing) {
        QVERIFY(QDir(folder).removeRecursively());
    } else {
        readOnly = std::make_unique<ReadOnlyFolder>(folder);
    }
    WordInputWindow *window = openFor("...");
    QTest::keyClicks(window->input_word_field, "cat");
    window->insert_word_button->click();
    QCOMPARE(prompts->messages().size(), 1);
    QVERIFY(prompts->messages().first().startsWith("The word could not be added to the dictionary\r\r"));
    // Not shown as added: the text in memory is as before; the word stands in the grid.
    QCOMPARE(Globals::word_list, QString("act\rdog\r"));
    QCOMPARE(GridPicture::letters().first(), QString("cat#..."));
    readOnly.reset();
    if (!folderMissing)
        QCOMPARE(TestFiles::readFile(m_dictionary), QByteArray("act\rdog\r"));
}

void TestWordInput::wordAlreadyInCrossword()
{
    Globals::the_words.append("cat");
    WordInputWindow *window = openFor("...");
    QTest::keyClicks(window->input_word_field, "cat");
    window->insert_word_button->click();
    QCOMPARE(GridPicture::letters().first(), QString("cat#..."));
}

void TestWordInput::wholeWordOverFixedLetters_data()
{
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // the field before Return
    // Typed after a Return that found the field incomplete, and what the field then shows.
    QTest::addColumn<QString>("more");
    QTest::addColumn<QString>("shownAfterMore");
    QTest::addColumn<QString>("word"); // placed and added
    QTest::newRow("whole word") << "t...s...d"
                                << "threshold"
                                << "threshold"
                                << ""
                                << ""
                                << "threshold";
    QTest::newRow("whole word in capitals") << "t...s...d"
                                            << "THRESHOLD"
                                            << "tHREsHOLd"
                                            << ""
                                            << ""
                                            << "threshold";
    QTest::newRow("whole word in mixed case") << "t...s...d"
                                              << "ThReShOlD"
                                              << "thReshOld"
                                              << ""
                                              << ""
                                              << "threshold";
    QTest::newRow("empty cells' letters only") << "t...s...d"
                                               << "hrehol"
                                               << "threshold"
                                               << ""
                                               << ""
                                               << "threshold";
    // The "o" typed for the empty cell fills it, though it equals the fixed "o" before it.
    QTest::newRow("missing letter equal to the fixed one before it") << ".o.kshelf"
                                                                     << "bo"
                                                                     << "bookshelf"
                                                                     << ""
                                                                     << ""
                                                                     << "bookshelf";
    // The whole word's start: the empty cells filled in order while the letters are no more than they are,
    // then read over the fixed letters, a blank left until the word is whole.
    QTest::newRow("the whole word's start past the empty cells") << "t...s...d"
                                                                 << "thresho"
                                                                 << "thresho_d"
                                                                 << "ld"
                                                                 << "threshold"
                                                                 << "threshold";
    QTest::newRow("the start of a word past a fixed letter") << "a.a."
                                                             << "aba"
                                                             << "aba_"
                                                             << "b"
                                                             << "abab"
                                                             << "abab";
    // As many letters as empty cells fill them in order; shown whole, that is what Return places.
    QTest::newRow("the whole word's start as many as the empty cells") << "t...s...d"
                                                                       << "thresh"
                                                                       << "tthrseshd"
                                                                       << ""
                                                                       << ""
                                                                       << "tthrseshd";
    QTest::newRow("that word typed whole") << ".o.kshelf"
                                           << "bookshelf"
                                           << "bookshelf"
                                           << ""
                                           << ""
                                           << "bookshelf";
}

// Keys typed into the focused field of "Input a Word" over a slot's fixed letters, then Return: the whole
// word typed in any case gives the word, as its missing letters alone do; the grid and the main dictionary
// get that word and no other.
void TestWordInput::wholeWordOverFixedLetters()
{
    QFETCH(QString, cells);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, more);
    QFETCH(QString, shownAfterMore);
    QFETCH(QString, word);
    auto *prompts = ScriptedPrompts::install();
    QWidget *field = typingInto(cells);
    QVERIFY2(field, "the field of \"Input a Word\" does not have the keyboard focus");
    typeKeys(field, typed);
    QCOMPARE(wordField(field)->shownText(), shown);
    if (!more.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(prompts->messages(), QStringList{"The word in the edit field is not long enough"});
        QCOMPARE(GridPicture::letters().first(), cells.leftJustified(9, QLatin1Char('#')));
        QCOMPARE(TestFiles::readFile(m_dictionary), QByteArray("act\rdog\r"));
        QCOMPARE(QApplication::focusWidget(), field);
        typeKeys(field, more);
        QCOMPARE(wordField(field)->shownText(), shownAfterMore);
    }
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(GridPicture::letters().first(), word.leftJustified(9, QLatin1Char('#')));
    QVERIFY(MainWindowFixture::words().contains(word));
    QCOMPARE(TestFiles::readFile(m_dictionary), QByteArray("act\rdog\r") + word.toLatin1() + '\r');
    QCOMPARE(prompts->messages().size(), more.isEmpty() ? 0 : 1);
}

void TestWordInput::everyWayIn_data()
{
    QTest::addColumn<QString>("cells");
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<QString>("row"); // the first row of the grid afterwards
    const QString slot = QStringLiteral("t...s...d");
    const QString word = QStringLiteral("threshold");
    QTest::newRow("two Backspaces take back the last two letters")
        << slot
        << Entries{{Way::Keys, "thres"}, {Way::Backspace, ""}, {Way::Backspace, ""}, {Way::Keys, "eshold"}}
        << word;
    // The empty cells' letters, typed in order, give the word they spell.
    QTest::newRow("the empty cells' letters") << slot << Entries{{Way::Keys, "hrehol"}} << word;
    QTest::newRow("feet over _e__") << ".e..#####" << Entries{{Way::Keys, "fet"}} << "feet#####";
    QTest::newRow("lessen over __s__n") << "..s..n###" << Entries{{Way::Keys, "lese"}} << "lessen###";
    QTest::newRow("needed over _e__ed") << ".e..ed###" << Entries{{Way::Keys, "ned"}} << "needed###";
    QTest::newRow("dad over da_") << "da.######" << Entries{{Way::Keys, "d"}} << "dad######";
    QTest::newRow("render over rende_") << "rende.###" << Entries{{Way::Keys, "r"}} << "render###";
    QTest::newRow("abaci over ab__i") << "ab..i####" << Entries{{Way::Keys, "ac"}} << "abaci####";
    QTest::newRow("bookshelf over _o_kshelf") << ".o.kshelf" << Entries{{Way::Keys, "bo"}} << "bookshelf";
    QTest::newRow("the whole render over rende_")
        << "rende.###" << Entries{{Way::Keys, "render"}} << "render###";
    // The caret stands before the fixed letter after the empty cells' letters typed.
    QTest::newRow("a click just before the fixed letter")
        << slot << Entries{{Way::Keys, "hre"}, {Way::ClickBefore, "4"}, {Way::Keys, "hol"}} << word;
    QTest::newRow("a click just after the fixed letter")
        << slot << Entries{{Way::Keys, "hre"}, {Way::ClickBefore, "5"}, {Way::Keys, "hol"}} << word;
    QTest::newRow("undo, then the whole word")
        << slot << Entries{{Way::Keys, "thre"}, {Way::Undo, ""}, {Way::Keys, word}} << word;
    QTest::newRow("undo and redo")
        << slot << Entries{{Way::Keys, "thre"}, {Way::Undo, ""}, {Way::Redo, ""}, {Way::Keys, "shold"}}
        << word;
    QTest::newRow("focus by Tab, then the whole word")
        << slot << Entries{{Way::TabRound, ""}, {Way::Keys, word}} << word;
    QTest::newRow("an input method's commits") << slot << Entries{{Way::Commits, word}} << word;
    QTest::newRow("an input method's commit of the whole word in capitals")
        << slot << Entries{{Way::Commit, "THRESHOLD"}} << word;
    QTest::newRow("an accent composed before a fixed letter")
        << "r.s.m.###"
        << Entries{{Way::Keys, "r"}, {Way::DeadKey, "\u00e9"}, {Way::Keys, "sum"}, {Way::DeadKey, "\u00e9"}}
        << "r\u00e9sum\u00e9###";
    QTest::newRow("capitals pasted") << slot << Entries{{Way::Paste, "THRESHOLD"}} << word;
    QTest::newRow("capitals pasted over the text selected")
        << slot << Entries{{Way::Keys, "xyz"}, {Way::SelectAll, ""}, {Way::Paste, "THRESHOLD"}} << word;
    QTest::newRow("capitals typed over the text selected")
        << slot << Entries{{Way::Keys, "thre"}, {Way::SelectAll, ""}, {Way::Keys, "THRESHOLD"}} << word;
    QTest::newRow("the context menu's Paste") << slot << Entries{{Way::MenuPaste, "THRESHOLD"}} << word;
    QTest::newRow("the Edit menu's Paste") << slot << Entries{{Way::EditPaste, "THRESHOLD"}} << word;
    QTest::newRow("a drop") << slot << Entries{{Way::Drop, "THRESHOLD"}} << word;
    QTest::newRow("an assistive tool's insert") << slot << Entries{{Way::Assistive, "THRESHOLD"}} << word;
    // Every way in leaves out what is no letter.
    QTest::newRow("a paste holding a hyphen") << slot << Entries{{Way::Paste, "THRES-HOLD"}} << word;
    QTest::newRow("the context menu's Paste holding a hyphen")
        << slot << Entries{{Way::MenuPaste, "THRES-HOLD"}} << word;
    QTest::newRow("the Edit menu's Paste holding a hyphen")
        << slot << Entries{{Way::EditPaste, "THRES-HOLD"}} << word;
    QTest::newRow("a drop holding a hyphen") << slot << Entries{{Way::Drop, "THRES-HOLD"}} << word;
    QTest::newRow("a commit holding a hyphen") << slot << Entries{{Way::Commit, "thres-hold"}} << word;
    QTest::newRow("an assistive tool's insert holding a hyphen")
        << slot << Entries{{Way::Assistive, "THRES-HOLD"}} << word;
    QTest::newRow("an assistive tool's replace holding a hyphen")
        << slot << Entries{{Way::Keys, "thx"}, {Way::AssistiveReplace, "THRES-HOLD"}} << word;
    QTest::newRow("an assistive tool's value holding a hyphen")
        << slot << Entries{{Way::Keys, "thx"}, {Way::AssistiveValue, "THRES-HOLD"}} << word;
    // A drop goes in after the letters shown before the point, the fixed letters left out of them.
    QTest::newRow("a drop between letters after fixed ones")
        << "th...####" << Entries{{Way::Keys, "ee"}, {Way::DropBefore, "3:s"}} << "these####";
    QTest::newRow("a plain letter for a fixed accented one")
        << "..\u00ef..####" << Entries{{Way::Keys, "naive"}} << "na\u00efve####";
    QTest::newRow("an assistive tool's replace")
        << slot << Entries{{Way::Keys, "thx"}, {Way::AssistiveReplace, "THRESHOLD"}} << word;
    QTest::newRow("an assistive tool setting the value")
        << slot << Entries{{Way::Keys, "thx"}, {Way::AssistiveValue, "THRESHOLD"}} << word;

    // A correction, a move or the focus going and coming back changes nothing but the letters entered.
    const QString these = QStringLiteral("th...####");
    QTest::newRow("a typo taken back after a letter for a fixed one")
        << these << Entries{{Way::Keys, "tq"}, {Way::Backspace, ""}, {Way::Keys, "hese"}} << "these####";
    QTest::newRow("left and right after a letter for a fixed one")
        << these << Entries{{Way::Keys, "t"}, {Way::LeftRight, ""}, {Way::Keys, "hese"}} << "these####";
    QTest::newRow("a click at the cursor after a letter for a fixed one")
        << these << Entries{{Way::Keys, "t"}, {Way::ClickAtCursor, "0"}, {Way::Keys, "hese"}} << "these####";
    QTest::newRow("left and right over a run of fixed letters")
        << "st...####" << Entries{{Way::Keys, "s"}, {Way::LeftRight, ""}, {Way::Keys, "tone"}} << "stone####";
    QTest::newRow("a letter that finds no cell taken back")
        << slot << Entries{{Way::Keys, "threshola"}, {Way::Backspace, ""}, {Way::Keys, "d"}} << word;
    QTest::newRow("a letter too many taken back")
        << "....d####" << Entries{{Way::Keys, "breaa"}, {Way::Backspace, ""}, {Way::Keys, "d"}}
        << "bread####";
    QTest::newRow("a click before the fixed letter whose pointer moves 1 px")
        << slot << Entries{{Way::Keys, "hre"}, {Way::ClickBefore, "4+1"}, {Way::Keys, "hol"}} << word;
    QTest::newRow("a click before the fixed letter whose pointer moves 3 px")
        << slot << Entries{{Way::Keys, "hre"}, {Way::ClickBefore, "4+3"}, {Way::Keys, "hol"}} << word;
    // Within the drag distance a press and release is a click, though the pointer crosses a letter.
    QTest::newRow("a click whose pointer moves 7 px back over a letter")
        << slot << Entries{{Way::Keys, "hre"}, {Way::ClickBefore, "4-7"}, {Way::Keys, "hol"}} << word;
    QTest::newRow("a click before the second of two fixed letters, moving")
        << "..ss..###" << Entries{{Way::Keys, "le"}, {Way::ClickBefore, "3+2"}, {Way::Keys, "sen"}}
        << "lessen###";
    QTest::newRow("Tab away and back after two letters")
        << slot << Entries{{Way::Keys, "th"}, {Way::TabBack, ""}, {Way::Keys, "reshold"}} << word;
    QTest::newRow("Tab away and back after three letters")
        << slot << Entries{{Way::Keys, "thr"}, {Way::TabBack, ""}, {Way::Keys, "eshold"}} << word;
    QTest::newRow("Tab round the window after two letters")
        << slot << Entries{{Way::Keys, "th"}, {Way::TabRound, ""}, {Way::Keys, "reshold"}} << word;
    QTest::newRow("a selection over a fixed letter typed over")
        << slot << Entries{{Way::Keys, "thres"}, {Way::ShiftLeft, "2"}, {Way::Keys, "eshold"}} << word;
    QTest::newRow("a selection over a fixed letter pasted over")
        << slot << Entries{{Way::Keys, "thres"}, {Way::ShiftLeft, "2"}, {Way::Paste, "eshold"}} << word;
    QTest::newRow("a selection after a fixed letter typed over")
        << slot << Entries{{Way::Keys, "thresh"}, {Way::ShiftLeft, "2"}, {Way::Keys, "shold"}} << word;
    // Letters that give no word, or two: nothing is placed, and the message says what to do.
    QTest::newRow("a letter that fits nowhere") << slot << Entries{{Way::Keys, "threxhold"}} << "";
    QTest::newRow("a letter too many") << slot << Entries{{Way::Keys, "threshhold"}} << "";
    QTest::newRow("two words pasted") << slot << Entries{{Way::Paste, "the threshold"}} << "";
    QTest::newRow("letters that fit two words")
        << "..s..n###" << Entries{{Way::Keys, "le"}, {Way::Keys, "sen"}} << "";
    QTest::newRow("letters that fit two words, a digit left out")
        << slot << Entries{{Way::Keys, "thr3shold"}} << "";
}

// However the letters come into "Input a Word" over a slot's fixed letters, read in the order entered
// they give the word: Return places it, and the main dictionary gains that word and no other. Letters
// that give no word or two (an empty row) place nothing, and a message says what to do.
void TestWordInput::everyWayIn()
{
    QFETCH(QString, cells);
    QFETCH(Entries, entries);
    QFETCH(QString, row);
    auto *prompts = ScriptedPrompts::install();
    QWidget *focused = typingInto(cells);
    QVERIFY2(focused, "the field of \"Input a Word\" does not have the keyboard focus");
    auto *field = qobject_cast<QLineEdit *>(focused);
    for (const Entry &entry : entries)
        QVERIFY2(enter(field, entry), qPrintable(QStringLiteral("could not enter \"%1\"").arg(entry.text)));
    QTest::keyClick(field, Qt::Key_Return);
    if (row.isEmpty()) {
        QCOMPARE(prompts->messages(),
                 QStringList{"The letters typed do not give one word for this slot: type the "
                             "whole word, or only the letters of its empty cells."});
        QCOMPARE(GridPicture::letters().first(), cells);
        QCOMPARE(TestFiles::readFile(m_dictionary), QByteArray("act\rdog\r"));
        QCOMPARE(MainWindowFixture::openTitles(), QStringList{"Input a Word"});
        return;
    }
    QCOMPARE(prompts->messages(), QStringList());
    QCOMPARE(GridPicture::letters().first(), row);
    const QString word = row.section(QLatin1Char('#'), 0, 0);
    QVERIFY(MainWindowFixture::words().contains(word));
    QByteArray added;
    QVERIFY(MacRomanText::encodeMacRoman(word + '\r', added));
    QCOMPARE(TestFiles::readFile(m_dictionary), QByteArray("act\rdog\r") + added);
}

namespace {

// One generated case: a slot, the word meant, the letters that enter it, and the steps that enter them
// with interruptions between.
struct Generated
{
    // How the word is entered: whole, by its empty cells' letters alone, or a mix of the two.
    enum How { Whole, EmptyCells, Mixed };
    QString cells;
    QString word;
    How how = Whole;
    QString letters;
    QList<std::pair<QString, std::function<bool(QLineEdit *)>>> steps;

    QString describe() const
    {
        QStringList names;
        for (const auto &step : steps)
            names.append(step.first);
        static const char *const hows[] = {"whole", "empty cells", "mixed"};
        return QStringLiteral("slot \"%1\", word \"%2\", %3 letters \"%4\": %5")
            .arg(cells, word, QLatin1String(hows[how]), letters, names.join(QStringLiteral(", ")));
    }
};

// Slots of 3 to 12 cells over four letters, two cells in five fixed (runs of them too), so that a letter
// may stand for a fixed letter before a second one, and an empty cell may take the fixed letter before it.
Generated generate(QRandomGenerator &random)
{
    const QString alphabet = QStringLiteral("aest");
    Generated generated;
    const int length = 3 + int(random.bounded(10));
    for (int i = 0; i < length; ++i) {
        const QChar letter = alphabet.at(random.bounded(int(alphabet.size())));
        generated.word += letter;
        generated.cells += random.bounded(5) < 2 ? letter : QLatin1Char('.');
    }
    // A slot with a word to enter.
    if (!generated.cells.contains(QLatin1Char('.')))
        generated.cells[random.bounded(length)] = QLatin1Char('.');
    generated.how = Generated::How(random.bounded(3));
    for (int i = 0; i < length; ++i)
        if (generated.cells.at(i) == QLatin1Char('.') || generated.how == Generated::Whole ||
            (generated.how == Generated::Mixed && random.bounded(2) == 0))
            generated.letters += generated.word.at(i);

    auto add = [&generated](const QString &name, std::function<bool(QLineEdit *)> step) {
        generated.steps.append({name, std::move(step)});
    };
    const QString &letters = generated.letters;
    for (int i = 0; i < letters.size();) {
        if (random.bounded(100) < 35) {
            const QChar other = alphabet.at(random.bounded(int(alphabet.size())));
            switch (random.bounded(9)) {
            case 0:
                add(QStringLiteral("typo %1, Backspace").arg(other), [other](QLineEdit *field) {
                    typeKeys(field, QString(other));
                    QTest::keyClick(field, Qt::Key_Backspace);
                    return true;
                });
                break;
            case 1:
                add(QStringLiteral("x, Backspace"), [](QLineEdit *field) {
                    typeKeys(field, QStringLiteral("x"));
                    QTest::keyClick(field, Qt::Key_Backspace);
                    return true;
                });
                break;
            case 2: {
                const bool home = random.bounded(2) == 0;
                add(home ? QStringLiteral("Home, End") : QStringLiteral("Left, Right"),
                    [home](QLineEdit *field) {
                        QTest::keyClick(field, home ? Qt::Key_Home : Qt::Key_Left);
                        QTest::keyClick(field, home ? Qt::Key_End : Qt::Key_Right);
                        return true;
                    });
                break;
            }
            case 3: {
                const int move = int(random.bounded(4));
                add(QStringLiteral("click at the cursor, %1 px").arg(move), [move](QLineEdit *field) {
                    return enter(field, {Way::ClickAtCursor, QString::number(move)});
                });
                break;
            }
            case 4:
                add(QStringLiteral("Tab, Shift+Tab"), [](QLineEdit *field) {
                    return enter(field, {Way::TabBack, QString()});
                });
                break;
            case 5:
                if (i > 0) {
                    const int back = 1 + int(random.bounded(quint32(qMin(i, 3))));
                    const QString covered = letters.mid(i - back, back);
                    add(QStringLiteral("Shift+Left x%1, %2").arg(back).arg(covered),
                        [back, covered](QLineEdit *field) {
                            enter(field, {Way::ShiftLeft, QString::number(back)});
                            typeKeys(field, covered);
                            return true;
                        });
                }
                break;
            case 6:
                add(QStringLiteral("Ctrl+Z, Ctrl+Shift+Z"), [](QLineEdit *field) {
                    pressKeys(field, QKeySequence::Undo);
                    pressKeys(field, QKeySequence::Redo);
                    return true;
                });
                break;
            case 7: {
                // The next letters pasted, with a character that is no letter among them.
                const QString part = letters.mid(i, 1 + int(random.bounded(3)));
                i += int(part.size());
                add(QStringLiteral("paste \"%1 \"").arg(part), [part](QLineEdit *field) {
                    return enter(field, {Way::Paste, part + QStringLiteral(" ")});
                });
                continue;
            }
            case 8: {
                // The next letters committed by an input method, or dropped at the caret.
                const QString part = letters.mid(i, 1 + int(random.bounded(3)));
                i += int(part.size());
                if (random.bounded(2) == 0) {
                    add(QStringLiteral("commit \"%1\"").arg(part), [part](QLineEdit *field) {
                        return enter(field, {Way::Commit, part});
                    });
                } else {
                    add(QStringLiteral("drop \"%1\"").arg(part), [part](QLineEdit *field) {
                        return dropAt(
                            field, pointBefore(field, wordField(field)->shownPlace(field->cursorPosition())),
                            part);
                    });
                }
                continue;
            }
            }
        }
        const QString letter = letters.mid(i++, 1);
        add(letter, [letter](QLineEdit *field) {
            typeKeys(field, letter);
            return true;
        });
    }
    return generated;
}

// What Return did: the slot's row of the grid, the messages, the dictionary.
QString outcomeOf(const QStringList &messages, const QString &dictionary)
{
    return QStringLiteral("row \"%1\", messages [%2], dictionary \"%3\"")
        .arg(GridPicture::letters().first(), messages.join(QStringLiteral("; ")),
             QString::fromLatin1(TestFiles::readFile(dictionary).value_or("(unread)"))
                 .replace(QLatin1Char('\r'), QLatin1Char('/')));
}

} // namespace

// Generated slots and words, entered through the real field with interruptions (keys, clicks, the focus,
// an input method, a drop), give the same outcome as the same letters typed straight. The whole word and
// the empty cells' letters alone give the word meant; a mix gives it or nothing with a message, never
// another word; what Return places is what the field showed. TAVELIN_SEED repeats a run, TAVELIN_CASES
// sets how many.
void TestWordInput::generatedEntriesGiveTheWordMeant()
{
    const quint32 seed = qEnvironmentVariableIsSet("TAVELIN_SEED")
                             ? quint32(qEnvironmentVariableIntValue("TAVELIN_SEED"))
                             : QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    QRandomGenerator random(seed);
    const int cases =
        qEnvironmentVariableIsSet("TAVELIN_CASES") ? qEnvironmentVariableIntValue("TAVELIN_CASES") : 600;
    int placed = 0;
    for (int n = 0; n < cases; ++n) {
        const Generated generated = generate(random);
        const QString context =
            QStringLiteral("seed %1, case %2: %3").arg(seed).arg(n).arg(generated.describe());
        QStringList outcomes;
        QString shown;
        for (const bool straight : {true, false}) {
            auto *prompts = ScriptedPrompts::install();
            QVERIFY(TestFiles::writeFile(m_dictionary, "act\rdog\r"));
            QWidget *focused = typingInto(generated.cells, 13);
            QVERIFY2(focused, qPrintable(context));
            auto *field = qobject_cast<QLineEdit *>(focused);
            if (straight) {
                typeKeys(field, generated.letters);
            } else {
                for (const auto &step : generated.steps) {
                    QVERIFY2(step.second(field),
                             qPrintable(context + QStringLiteral(": could not ") + step.first));
                }
            }
            shown = wordField(field)->shownText();
            QTest::keyClick(field, Qt::Key_Return);
            outcomes.append(outcomeOf(prompts->messages(), m_dictionary));
            MainWindowFixture::closeOtherWindows();
        }
        QVERIFY2(outcomes.at(0) == outcomes.at(1),
                 qPrintable(context + QStringLiteral("\n straight: %1\n with interruptions: %2")
                                          .arg(outcomes.at(0), outcomes.at(1))));
        const auto rowOf = [](const QString &slot) {
            return slot + QString(13 - slot.size(), QLatin1Char('#'));
        };
        const QString meant = QStringLiteral("row \"%1\", messages [], dictionary \"act/dog/%2/\"")
                                  .arg(rowOf(generated.word), generated.word);
        const auto refused = [&](const QString &message) {
            return QStringLiteral("row \"%1\", messages [%2], dictionary \"act/dog/\"")
                .arg(rowOf(generated.cells), message);
        };
        const bool nothing = outcomes.at(1) == refused(WordInputWindow::notOneWordMessage()) ||
                             outcomes.at(1) == refused(WordInputWindow::lengthMessage());
        // The word meant; from a mix, that or nothing with the message.
        QVERIFY2(outcomes.at(1) == meant || (nothing && generated.how == Generated::Mixed),
                 qPrintable(context + QStringLiteral("\n outcome: ") + outcomes.at(1)));
        // What is placed is what was shown.
        QVERIFY2(nothing || shown == generated.word,
                 qPrintable(context + QStringLiteral("\n placed \"%1\" where the field showed \"%2\"")
                                          .arg(generated.word, shown)));
        placed += !nothing;
    }
    qInfo("%d of %d cases placed the word meant; the others placed nothing, with the message", placed, cases);
    QVERIFY(placed > cases / 2);
}

// A move of the cursor away and back changes nothing: the caret stands where it stood, after the last letter
// in the empty cell it filled, and the whole word typed around the move gives the word.
void TestWordInput::aMoveAwayAndBackChangesNothing()
{
    QWidget *field = typingInto("t...s...d");
    QVERIFY2(field, "the field of \"Input a Word\" does not have the keyboard focus");
    const auto *lineEdit = qobject_cast<QLineEdit *>(field);
    typeKeys(field, "thre");
    QCOMPARE(wordField(field)->shownText(), QString("tthrse__d"));
    QCOMPARE(wordField(field)->shownPlace(lineEdit->cursorPosition()), 6);
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_Right);
    QCOMPARE(wordField(field)->shownPlace(lineEdit->cursorPosition()), 6);
    typeKeys(field, "s");
    QCOMPARE(wordField(field)->shownText(), QString("tthrses_d"));
    typeKeys(field, "hold");
    QCOMPARE(wordField(field)->shownText(), QString("threshold"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(GridPicture::letters().first(), QString("threshold"));
}

void TestWordInput::copiedAsShown_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Ctrl+A, Ctrl+C") << "keys";
    QTest::newRow("a double-click, the field's menu's Copy") << "menu";
    QTest::newRow("Ctrl+A, the Edit menu's Copy") << "edit";
    QTest::newRow("Ctrl+A, Ctrl+X") << "cut";
    QTest::newRow("Ctrl+A, the Edit menu's Cut") << "edit cut";
}

// The empty cells' letters typed show the whole word; selecting all of them selects all that is shown, and
// Copy and Cut take the word shown, which pasted back gives the word.
void TestWordInput::copiedAsShown()
{
    QFETCH(QString, how);
    QWidget *field = typingInto("t...s...d");
    QVERIFY2(field, "the field of \"Input a Word\" does not have the keyboard focus");
    typeKeys(field, "hrehol");
    QCOMPARE(wordField(field)->shownText(), QString("threshold"));
    QGuiApplication::clipboard()->setText("unchanged");
    if (how == "menu") {
        QTest::mouseDClick(field, Qt::LeftButton, Qt::NoModifier,
                           pointBefore(qobject_cast<QLineEdit *>(field), 4));
    } else {
        pressKeys(field, QKeySequence::SelectAll);
    }
    QCOMPARE(wordField(field)->shownSelection(), std::make_pair(0, 9));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field);
    QVERIFY(accessible && accessible->textInterface());
    int start = -1;
    int end = -1;
    accessible->textInterface()->selection(0, &start, &end);
    QCOMPARE(std::make_pair(start, end), std::make_pair(0, 9));
    if (how == "keys") {
        pressKeys(field, QKeySequence::Copy);
    } else if (how == "cut") {
        pressKeys(field, QKeySequence::Cut);
    } else if (how.startsWith("edit")) {
        QVERIFY(FocusEditing::doEdit(field, how == "edit" ? StandardEdit::Copy : StandardEdit::Cut));
    } else {
        const QPoint at = pointBefore(qobject_cast<QLineEdit *>(field), 0);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
        QApplication::sendEvent(field, &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *copy = nullptr;
        for (QAction *action : menu->actions())
            if (action->text().startsWith(QLatin1String("&Copy")))
                copy = action;
        QVERIFY(copy && copy->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(copy).center());
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("threshold"));
    if (how.contains("cut")) {
        QCOMPARE(wordField(field)->shownText(), QString("t___s___d"));
        pressKeys(field, QKeySequence::Paste);
    }
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(GridPicture::letters().first(), QString("threshold"));
}

// A drag selects the letters between the places where it was pressed and where it is let go, as the field
// shows them: from after the fixed "t" to after the fixed "s" of "threshold" shown for "hrehol".
void TestWordInput::aDragSelectsWhatItCrosses()
{
    QWidget *focused = typingInto("t...s...d");
    QVERIFY2(focused, "the field of \"Input a Word\" does not have the keyboard focus");
    auto *field = qobject_cast<QLineEdit *>(focused);
    typeKeys(field, "hrehol");
    const QPoint from = pointBefore(field, 1);
    const QPoint to = pointBefore(field, 5);
    QTest::mousePress(field, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(field, (from + to) / 2);
    QTest::mouseMove(field, to);
    QTest::mouseRelease(field, Qt::LeftButton, Qt::NoModifier, to);
    QCOMPARE(field->selectedText(), QString("hre"));
    QCOMPARE(field->selectionStart(), 0);
    QCOMPARE(wordField(field)->shownSelection(), std::make_pair(1, 5));
    pressKeys(field, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("hres"));
}

void TestWordInput::caretDrawnAndToldWhereShown_data()
{
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("left");  // Left presses after typing
    QTest::addColumn<int>("caret"); // its place in the shown text
    // The caret stands before the next empty cell, after the fixed letter: one more than the letters.
    QTest::newRow("after the empty cells' letters") << "t...s...d"
                                                    << "hre" << 0 << 5;
    QTest::newRow("before a letter after a fixed one") << "t...s...d"
                                                       << "hreh" << 1 << 5;
    // After the last letter, a fixed letter left out before it.
    QTest::newRow("after the word, a fixed letter left out") << "t...s...d"
                                                             << "threhol" << 0 << 8;
}

// The caret is drawn, and given to a screen reader, at its place in what the field shows, which is not the
// cursor's place in the letters held.
void TestWordInput::caretDrawnAndToldWhereShown()
{
    QFETCH(QString, cells);
    QFETCH(QString, typed);
    QFETCH(int, left);
    QFETCH(int, caret);
    QWidget *focused = typingInto(cells);
    QVERIFY2(focused, "the field of \"Input a Word\" does not have the keyboard focus");
    auto *field = wordField(focused);
    typeKeys(field, typed);
    for (int i = 0; i < left; ++i)
        QTest::keyClick(field, Qt::Key_Left);
    QVERIFY(field->cursorPosition() != caret);
    QCOMPARE(field->shownPlace(field->cursorPosition()), caret);
    // What the accessibility bus reads, and sends with each move of the caret.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field);
    QCOMPARE(accessible->textInterface()->cursorPosition(), caret);

    // The caret is the line that the picture with it has and the picture without it has not.
    const QImage with = field->grab().toImage();
    field->setReadOnly(true);
    const QImage without = field->grab().toImage();
    field->setReadOnly(false);
    const int inset = 3; // the frame
    QList<int> columns;
    for (int x = inset; x < with.width() - inset; ++x)
        for (int y = inset; y < with.height() - inset; ++y)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                columns.append(x);
                break;
            }
    QVERIFY2(!columns.isEmpty(), "no caret drawn");
    const int expected = field->shownCharacterRect(caret).left();
    const qreal ratio = with.devicePixelRatio();
    QVERIFY2(qAbs(columns.first() / ratio - expected) <= 1 && columns.size() <= 2 * ratio,
             qPrintable(QStringLiteral("caret drawn at x %1 (%2 columns), its place at x %3")
                            .arg(columns.first() / ratio)
                            .arg(columns.size())
                            .arg(expected)));
}

// A paste over fixed letters goes in as one change: one Undo takes all of it back.
void TestWordInput::pasteUndoneAtOnce()
{
    QWidget *field = typingInto("t...s...d");
    QVERIFY2(field, "the field of \"Input a Word\" does not have the keyboard focus");
    QGuiApplication::clipboard()->setText("threshold");
    pressKeys(field, QKeySequence::Paste);
    QCOMPARE(wordField(field)->shownText(), QString("threshold"));
    pressKeys(field, QKeySequence::Undo);
    QCOMPARE(wordField(field)->shownText(), QString("t___s___d"));
}

void TestWordInput::windowsOpenAndClose()
{
    // Opening closes the other word-filling windows.
    for (const QString &other : QStringList{"Available Words", "Input a Phrase"}) {
        if (other == "Available Words")
            words_window();
        else
            phrase_input_window();
        QCOMPARE(MainWindowFixture::openTitles(), QStringList{other});
        openFor("...");
        QCOMPARE(MainWindowFixture::openTitles(), QStringList{"Input a Word"});
        MainWindowFixture::closeOtherWindows();
    }
    WordInputWindow *window = openFor("...");
    QCOMPARE(window->windowTitle(), QString("Input a Word"));
    QCOMPARE(window->size(), QSize(459, 91));
    // A second click re-prepares the open window for the new slot.
    QTest::keyClicks(window->input_word_field, "ca");
    MainWindowFixture::clickCell(3, 1, Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(word_input_window(), window);
    QCOMPARE(window->input_word_field->shownText(), QString("_______"));
    QCOMPARE(window->input_word_field->text(), QString());
    // Cancel places nothing.
    window->PushButton1->click();
    QVERIFY(MainWindowFixture::openTitles().isEmpty());
    QCOMPARE(GridPicture::letters().at(2), QString("......."));
}

void TestWordInput::boundsStored()
{
    WordInputWindow *window = openFor("...");
    window->move(77, 66);
    const QRect bounds = window->geometry();
    window->close();
    MainWindowFixture::closeOtherWindows();
    window = openFor("...");
    QCOMPARE(window->geometry(), bounds);
}

QTEST_MAIN(TestWordInput)
#include "tst_wordinput.moc"
