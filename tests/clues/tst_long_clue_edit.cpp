#include "clues/LongClueEdit.h"
#include "framework/AccessibleControls.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <utility>

namespace {

// Line breaks of every kind a clue can hold, then enough text to wrap many times.
const QString breaks = QStringLiteral("a\r\nb\nc\u2028d\u2029e\rf\u00a0g ");
const QString clue = breaks + QString(40000, QLatin1Char('&'));

void paste(LongClueEdit &field, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    field.paste();
}

void moveTo(LongClueEdit &field, int position)
{
    QTextCursor cursor = field.textCursor();
    cursor.setPosition(position);
    field.setTextCursor(cursor);
}

void select(LongClueEdit &field, int from, int to)
{
    QTextCursor cursor = field.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    field.setTextCursor(cursor);
}

// What an input method sends: a composition shown under way, or a commit, which may replace characters
// around the cursor.
void compose(LongClueEdit &field, const QString &text)
{
    QInputMethodEvent event(text, {});
    QApplication::sendEvent(&field, &event);
}

void commit(LongClueEdit &field, const QString &text, int replaceFrom = 0, int replaceLength = 0)
{
    QInputMethodEvent event;
    event.setCommitString(text, replaceFrom, replaceLength);
    QApplication::sendEvent(&field, &event);
}

// The field as an assistive tool reaches it, through the program's own rule as in the program.
QAccessibleInterface *asATool(LongClueEdit &field)
{
    AccessibleControls::install();
    return QAccessible::queryAccessibleInterface(&field);
}

} // namespace

class TestLongClueEdit : public QObject
{
    Q_OBJECT

private slots:
    void editsChangeOnlyWhatTheyReplace_data();
    void editsChangeOnlyWhatTheyReplace();
    void undoAndRedoGiveBackEachBreak_data();
    void undoAndRedoGiveBackEachBreak();
    void opensAtTheStart();
    void wordAtIsTheFieldsOwnDoubleClick_data();
    void wordAtIsTheFieldsOwnDoubleClick();
    void neverLongerThanItsLimit();
    void returnEndsAndRedrawsChangeNothing();
};

using Edit = std::function<void(LongClueEdit &)>;
Q_DECLARE_METATYPE(Edit)

void TestLongClueEdit::editsChangeOnlyWhatTheyReplace_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("expected");

    QTest::newRow("End, a letter typed") << Edit([](LongClueEdit &f) {
        QTest::keyClick(&f, Qt::Key_Home);
        QTest::keyClick(&f, Qt::Key_End);
        QTest::keyClicks(&f, QStringLiteral("x"));
    }) << clue + QLatin1Char('x');
    QTest::newRow("Home, Delete") << Edit([](LongClueEdit &f) {
        QTest::keyClick(&f, Qt::Key_Home);
        QTest::keyClick(&f, Qt::Key_Delete);
    }) << clue.mid(1);
    QTest::newRow("the CR of a CR LF deleted") << Edit([](LongClueEdit &f) {
        moveTo(f, 2);
        QTest::keyClick(&f, Qt::Key_Backspace);
    }) << clue.left(1) + clue.mid(2);
    QTest::newRow("a letter typed between a CR and its LF") << Edit([](LongClueEdit &f) {
        moveTo(f, 2);
        QTest::keyClicks(&f, QStringLiteral("y"));
    }) << clue.left(2) + QLatin1Char('y') + clue.mid(2);
    QTest::newRow("a letter typed after each kind of break") << Edit([](LongClueEdit &f) {
        for (const int position : {13, 11, 9, 7, 5}) {
            moveTo(f, position);
            QTest::keyClicks(&f, QStringLiteral("z"));
        }
    }) << QStringLiteral("a\r\nb\nzc\u2028zd\u2029ze\rzf\u00a0zg ") + clue.mid(breaks.size());
    QTest::newRow("everything typed over") << Edit([](LongClueEdit &f) {
        f.selectAll();
        QTest::keyClicks(&f, QStringLiteral("New"));
    }) << QStringLiteral("New");
    QTest::newRow("a line feed pasted") << Edit([](LongClueEdit &f) {
        QTest::keyClick(&f, Qt::Key_End);
        paste(f, QStringLiteral("p\nq"));
    }) << clue + QStringLiteral("p\rq");
    QTest::newRow("a CR LF pasted") << Edit([](LongClueEdit &f) {
        QTest::keyClick(&f, Qt::Key_End);
        paste(f, QStringLiteral("p\r\nq"));
    }) << clue + QStringLiteral("p\rq");
    QTest::newRow("a U+2029 pasted") << Edit([](LongClueEdit &f) {
        QTest::keyClick(&f, Qt::Key_End);
        paste(f, QStringLiteral("p\u2029q"));
    }) << clue + QStringLiteral("p\rq");
    QTest::newRow("a U+2028 pasted, a character as any other") << Edit([](LongClueEdit &f) {
        QTest::keyClick(&f, Qt::Key_End);
        paste(f, QStringLiteral("p\u2028q"));
    }) << clue + QStringLiteral("p\u2028q");
    // The field's document holds U+FDD0 and U+FDD1 only as line breaks: pasted, each is still itself.
    QTest::newRow("a U+FDD0 pasted") << Edit([](LongClueEdit &f) {
        QTest::keyClick(&f, Qt::Key_End);
        paste(f, QStringLiteral("p\uFDD0q"));
    }) << clue + QStringLiteral("p\uFDD0q");
    QTest::newRow("a U+FDD1 pasted") << Edit([](LongClueEdit &f) {
        QTest::keyClick(&f, Qt::Key_End);
        paste(f, QStringLiteral("p\uFDD1q"));
    }) << clue + QStringLiteral("p\uFDD1q");
    QTest::newRow("U+FDD0 and U+FDD1 pasted among line breaks over a selection") << Edit([](LongClueEdit &f) {
        select(f, 1, 8);
        paste(f, QStringLiteral("\uFDD1\r\n\uFDD0\n\uFDD0\u2029"));
    }) << clue.left(1) + QStringLiteral("\uFDD1\r\uFDD0\r\uFDD0\r") + clue.mid(8);
    // Copied or cut, each is itself on the clipboard, and so pasted back; the other breaks copy as line
    // feeds, as the field's own copy gives them.
    QTest::newRow("U+FDD0 and U+FDD1 cut and pasted at the start") << Edit([](LongClueEdit &f) {
        QTest::keyClick(&f, Qt::Key_End);
        paste(f, QStringLiteral("p\uFDD0\r\uFDD1q"));
        select(f, int(clue.size()) + 1, int(clue.size()) + 4);
        f.cut();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("\uFDD0\n\uFDD1"));
        QTest::keyClick(&f, Qt::Key_Home);
        f.paste();
    }) << QStringLiteral("\uFDD0\r\uFDD1") + clue + QStringLiteral("pq");
    // Committed by an input method or put in by a tool over the accessibility bus, they are themselves too.
    QTest::newRow("U+FDD0 and U+FDD1 committed by an input method over a selection")
        << Edit([](LongClueEdit &f) {
               select(f, 1, 8);
               commit(f, QStringLiteral("\uFDD1\r\n\uFDD0\n\uFDD0\u2029"));
           })
        << clue.left(1) + QStringLiteral("\uFDD1\r\uFDD0\r\uFDD0\r") + clue.mid(8);
    QTest::newRow("a U+FDD0 committed at the end of a composition") << Edit([](LongClueEdit &f) {
        QTest::keyClick(&f, Qt::Key_End);
        compose(f, QStringLiteral("p"));
        compose(f, QStringLiteral("pq"));
        commit(f, QStringLiteral("p\uFDD0q"));
    }) << clue + QStringLiteral("p\uFDD0q");
    QTest::newRow("a U+FDD1 committed in place of the letter before the cursor") << Edit([](LongClueEdit &f) {
        moveTo(f, 4);
        commit(f, QStringLiteral("\uFDD1"), -1, 1);
    }) << clue.left(3) + QStringLiteral("\uFDD1") + clue.mid(4);
    QTest::newRow("U+FDD0 and U+FDD1 inserted by a tool") << Edit([](LongClueEdit &f) {
        QAccessibleInterface *tool = asATool(f);
        QVERIFY(tool && tool->editableTextInterface());
        tool->editableTextInterface()->insertText(int(clue.size()), QStringLiteral("p\uFDD0\r\n\uFDD1q"));
    }) << clue + QStringLiteral("p\uFDD0\r\uFDD1q");
    QTest::newRow("a part replaced by a tool with a U+FDD0") << Edit([](LongClueEdit &f) {
        QAccessibleInterface *tool = asATool(f);
        QVERIFY(tool && tool->editableTextInterface());
        tool->editableTextInterface()->replaceText(1, 8, QStringLiteral("\uFDD0"));
    }) << clue.left(1) + QStringLiteral("\uFDD0") + clue.mid(8);
    QTest::newRow("the text set by a tool") << Edit([](LongClueEdit &f) {
        QAccessibleInterface *tool = asATool(f);
        QVERIFY(tool);
        tool->setText(QAccessible::Value, QStringLiteral("x\uFDD1\ny\uFDD0"));
    }) << QStringLiteral("x\uFDD1\ry\uFDD0");
    QTest::newRow("a line feed pasted over the line feed of a CR LF") << Edit([](LongClueEdit &f) {
        select(f, 2, 3);
        paste(f, QStringLiteral("\n"));
    }) << clue.left(2) + QLatin1Char('\r') + clue.mid(3);
    QTest::newRow("a line feed pasted on the empty line of a CR LF") << Edit([](LongClueEdit &f) {
        moveTo(f, 2);
        paste(f, QStringLiteral("p\nq"));
    }) << clue.left(2) + QStringLiteral("p\rq") + clue.mid(2);
    QTest::newRow("typing undone") << Edit([](LongClueEdit &f) {
        QTest::keyClicks(&f, QStringLiteral("abc"));
        f.undo();
    }) << clue;
}

// The field's positions are the text's, one for one, so that an edit changes only what it replaces:
// the other breaks keep their kind (a CR LF is two characters, a break after a break).
void TestLongClueEdit::editsChangeOnlyWhatTheyReplace()
{
    QFETCH(Edit, edit);
    QFETCH(QString, expected);
    LongClueEdit field(1048576, nullptr);
    field.resize(300, 20);
    field.setText(clue);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    QCOMPARE(field.text(), clue);
    QSignalSpy edited(&field, &LongClueEdit::textEdited);
    edit(field);
    QCOMPARE(field.text().size(), expected.size());
    QCOMPARE(field.text(), expected);
    QVERIFY(!edited.isEmpty());
    QCOMPARE(edited.last().at(0).toString(), expected);
}

void TestLongClueEdit::undoAndRedoGiveBackEachBreak_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("edited");

    const QString filler = QString(40000, QLatin1Char('&'));
    const QList<std::pair<const char *, QString>> kinds{
        {"CR", QStringLiteral("\r")},         {"LF", QStringLiteral("\n")},
        {"CR LF", QStringLiteral("\r\n")},    {"U+2028", QStringLiteral("\u2028")},
        {"U+2029", QStringLiteral("\u2029")}, {"U+FDD0", QStringLiteral("\uFDD0")},
        {"U+FDD1", QStringLiteral("\uFDD1")}};
    for (const auto &[name, kind] : kinds) {
        const QString text = QStringLiteral("a") + kind + QStringLiteral("b") + filler;
        const int end = 1 + int(kind.size());
        const auto selectKind = [end](LongClueEdit &f) { select(f, 1, end); };
        QTest::addRow("%s deleted", name) << text << Edit([end](LongClueEdit &f) {
            moveTo(f, end);
            for (int i = 1; i < end; ++i)
                QTest::keyClick(&f, Qt::Key_Backspace);
        }) << QStringLiteral("ab") + filler;
        QTest::addRow("%s typed over", name) << text << Edit([selectKind](LongClueEdit &f) {
            selectKind(f);
            QTest::keyClicks(&f, QStringLiteral("x"));
        }) << QStringLiteral("axb") + filler;
        QTest::addRow("%s cut", name) << text << Edit([selectKind](LongClueEdit &f) {
            selectKind(f);
            f.cut();
        }) << QStringLiteral("ab") + filler;
        // A line break pasted over a CR leaves the text as it was.
        if (kind != QStringLiteral("\r"))
            QTest::addRow("%s pasted over with a line feed", name)
                << text << Edit([selectKind](LongClueEdit &f) {
                       selectKind(f);
                       paste(f, QStringLiteral("\n"));
                   })
                << QStringLiteral("a\rb") + filler;
    }
    // Breaks taken out by several edits, the CR of a CR LF last.
    const QString text = QStringLiteral("a\r\nb\n\u2029c") + filler;
    QTest::newRow("the breaks deleted one by one") << text << Edit([](LongClueEdit &f) {
        moveTo(f, 6);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(&f, Qt::Key_Backspace);
        moveTo(f, 1);
        QTest::keyClick(&f, Qt::Key_Delete);
    }) << QStringLiteral("ac") + filler;
    // Frame marks pasted in, then the paste and the typing after it undone.
    const QString marks = QStringLiteral("a\uFDD0b") + filler;
    QTest::newRow("U+FDD0 and U+FDD1 pasted, a letter typed after") << marks << Edit([](LongClueEdit &f) {
        moveTo(f, 2);
        paste(f, QStringLiteral("\uFDD1\uFDD0"));
        QTest::keyClicks(&f, QStringLiteral("x"));
    }) << QStringLiteral("a\uFDD0\uFDD1\uFDD0xb") + filler;
    QTest::newRow("U+FDD1 and U+FDD0 committed by an input method over a composition")
        << marks << Edit([](LongClueEdit &f) {
               moveTo(f, 2);
               compose(f, QStringLiteral("p"));
               commit(f, QStringLiteral("\uFDD1\uFDD0"));
           })
        << QStringLiteral("a\uFDD0\uFDD1\uFDD0b") + filler;
}

// Ctrl+Z after an edit that took line breaks out gives back exactly the characters that were there, each
// break as it was, and redo the edited text again.
void TestLongClueEdit::undoAndRedoGiveBackEachBreak()
{
    QFETCH(QString, text);
    QFETCH(Edit, edit);
    QFETCH(QString, edited);
    LongClueEdit field(1048576, nullptr);
    field.resize(300, 20);
    field.setText(text);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    QSignalSpy changed(&field, &LongClueEdit::textEdited);
    edit(field);
    QCOMPARE(field.text().left(8), edited.left(8));
    QVERIFY(field.text() == edited);
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 10 && field.document()->isUndoAvailable(); ++i)
            QTest::keySequence(&field, QKeySequence::Undo);
        QCOMPARE(field.text().left(8), text.left(8));
        QVERIFY(field.text() == text);
        QCOMPARE(changed.last().at(0).toString().left(8), text.left(8));
        for (int i = 0; i < 10 && field.document()->isRedoAvailable(); ++i)
            QTest::keySequence(&field, QKeySequence::Redo);
        QCOMPARE(field.text().left(8), edited.left(8));
        QVERIFY(field.text() == edited);
    }
}

// The field opens at the text's start, the part a list cell shows, its cursor in sight there.
void TestLongClueEdit::opensAtTheStart()
{
    LongClueEdit field(1048576, nullptr);
    field.resize(300, 20);
    field.show();
    field.setText(clue);
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    QCOMPARE(field.textCursor().position(), 0);
    QCOMPARE(field.cursorForPosition(QPoint(0, 0)).position(), 0);
    QVERIFY(field.cursorRect().intersects(field.viewport()->rect()));
}

void TestLongClueEdit::wordAtIsTheFieldsOwnDoubleClick_data()
{
    QTest::addColumn<QString>("text");
    QString words;
    for (int i = 0; words.size() < 40000; ++i)
        words += QStringLiteral("word%1 ").arg(i % 1000, 3, 10, QLatin1Char('0'));
    QTest::newRow("words") << words;
    QTest::newRow("'&' and words") << QStringLiteral("&&&&& word &&&&& a&b ") + clue;
    QString ideographs;
    for (int i = 0; ideographs.size() < 40000; ++i)
        ideographs +=
            QChar(char16_t(0x4e00 + i * 7 % 0x5000)) + (i % 7 == 6 ? QStringLiteral("\u3001") : QString());
    QTest::newRow("ideographs and commas") << ideographs;
    QTest::newRow("line breaks") << clue;
}

// For points across the field's line, the characters wordAt names are those the field's own double-click
// there selects; the first line is in view, the next is not.
void TestLongClueEdit::wordAtIsTheFieldsOwnDoubleClick()
{
    QFETCH(QString, text);
    LongClueEdit field(1048576, nullptr);
    field.resize(300, 20);
    field.show();
    field.setText(text);
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    QVERIFY(field.showsWhole(0, 1));
    QVERIFY(!field.showsWhole(0, 200));
    // Apart by more than the drag distance, so that no double-click reads as a triple click.
    for (int x = 1; x < field.viewport()->width(); x += 13) {
        const QPoint point(x, field.viewport()->height() / 2);
        const std::pair<qsizetype, qsizetype> word = field.wordAt(point);
        QTest::mouseDClick(field.viewport(), Qt::LeftButton, Qt::NoModifier, point);
        const QTextCursor selected = field.textCursor();
        QCOMPARE(selected.selectionStart(), word.first);
        QCOMPARE(selected.selectionEnd(), word.second);
    }
}

// As a line edit with a maximum length: a letter that does not fit is refused, a paste cut to fit; a
// text already longer is taken whole and can be shortened.
void TestLongClueEdit::neverLongerThanItsLimit()
{
    LongClueEdit full(50000, nullptr);
    full.setText(QString(50000, QLatin1Char('m')));
    full.show();
    QTest::keyClick(&full, Qt::Key_End);
    QSignalSpy edited(&full, &LongClueEdit::textEdited);
    QTest::keyClicks(&full, QStringLiteral("x"));
    QCOMPARE(full.text().size(), 50000);
    QVERIFY(edited.isEmpty());
    QTest::keyClick(&full, Qt::Key_Backspace);
    paste(full, QStringLiteral("xyz"));
    QCOMPARE(full.text(), QString(49999, QLatin1Char('m')) + QLatin1Char('x'));

    LongClueEdit over(50000, nullptr);
    over.setText(QString(60000, QLatin1Char('m')));
    over.show();
    QTest::keyClick(&over, Qt::Key_End);
    QTest::keyClick(&over, Qt::Key_Backspace);
    QCOMPARE(over.text().size(), 59999);
    QTest::keyClicks(&over, QStringLiteral("x"));
    QCOMPARE(over.text().size(), 60000);
    QTest::keyClicks(&over, QStringLiteral("x"));
    QCOMPARE(over.text().size(), 60000);
}

// Return and Enter end the typing and put no break in; a change of font, which makes the field lay its
// text out again, is no edit.
void TestLongClueEdit::returnEndsAndRedrawsChangeNothing()
{
    LongClueEdit field(1048576, nullptr);
    field.setText(clue);
    field.show();
    QSignalSpy edited(&field, &LongClueEdit::textEdited);
    QSignalSpy returned(&field, &LongClueEdit::returnPressed);
    for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier})
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(&field, key, modifiers);
    QCOMPARE(returned.size(), 4);
    QFont font = field.font();
    font.setPointSize(font.pointSize() + 3);
    field.setFont(font);
    field.resize(500, 40);
    field.repaint();
    QVERIFY(edited.isEmpty());
    QCOMPARE(field.text(), clue);
}

QTEST_MAIN(TestLongClueEdit)
#include "tst_long_clue_edit.moc"
