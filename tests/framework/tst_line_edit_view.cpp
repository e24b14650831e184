#include "framework/LineEditView.h"

#include <QLineEdit>
#include <QTest>

namespace {

QString words(qsizetype length, const QString &letters)
{
    QString text;
    for (int i = 0; text.size() < length; ++i)
        text += letters + QStringLiteral("%1 ").arg(i % 1000, 3, 10, QLatin1Char('0'));
    text.truncate(length);
    return text;
}

const QString hebrew = QStringLiteral("\u05de\u05d9\u05dc\u05d4");

// What the field has selected, or where its cursor is when nothing is.
std::pair<int, int> selection(const QLineEdit &field)
{
    if (!field.hasSelectedText())
        return {field.cursorPosition(), field.cursorPosition()};
    return {field.selectionStart(), field.selectionEnd()};
}

} // namespace

// What a frameless line edit over a list cell shows of a text wider than itself, and the word its own
// double-click selects, read from the field as it is.
class TestLineEditView : public QObject
{
    Q_OBJECT

private slots:
    void wordAtIsTheFieldsOwnDoubleClick_data();
    void wordAtIsTheFieldsOwnDoubleClick();
    void visibleIsWhereThePaintScrolls_data();
    void visibleIsWhereThePaintScrolls();
    void scrollToShowsThatPart();
    void shownLeftIsWhereTheLineShows_data();
    void shownLeftIsWhereTheLineShows();
    void textEndLeavesOutTheSpacesAtTheEnd_data();
    void textEndLeavesOutTheSpacesAtTheEnd();
    void availableOnlyOnTheQtBuiltWith();
};

void TestLineEditView::wordAtIsTheFieldsOwnDoubleClick_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");

    QTest::newRow("words") << words(1000, QStringLiteral("word")) << 0;
    QTest::newRow("words and runs of spaces") << QStringLiteral("a  bb   ccc    dddd     eeeee      ff") << 0;
    QTest::newRow("'&' and words") << QStringLiteral("&&&&& word &&&&&&&&&& a&b &&&&&&&&&&&&&&&&&&&&&&") << 0;
    QTest::newRow("ideographs and commas")
        << QStringLiteral("\u4e00\u4e01\u4e02\u3001\u4e03\u4e04\u3001\u4e05\u4e06\u4e07\u4e08\u3001") +
               words(200, QStringLiteral("x"))
        << 0;
    QTest::newRow("Hebrew, the start at the right") << words(1000, hebrew) << 0;
    QTest::newRow("\"Note: \" and Hebrew, shown from its end")
        << QStringLiteral("Note: ") + words(994, hebrew) << 1000;
}

// For points across the field, the characters wordAt names are those the field's own double-click there
// selects.
void TestLineEditView::wordAtIsTheFieldsOwnDoubleClick()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QLineEdit field;
    field.setFrame(false);
    field.resize(300, 20);
    field.setText(text);
    field.setCursorPosition(cursor);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    // Apart by more than the drag distance, so that no double-click reads as a triple click.
    for (int x = 1; x < field.width(); x += 13) {
        const QPoint point(x, field.height() / 2);
        const std::pair<int, int> word = LineEditView::wordAt(field, point);
        QTest::mouseDClick(&field, Qt::LeftButton, Qt::NoModifier, point);
        QCOMPARE(selection(field), word);
    }
}

void TestLineEditView::visibleIsWhereThePaintScrolls_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("cursors");

    const QString english = words(1000, QStringLiteral("word"));
    QTest::newRow("left to right") << english << QList<int>{0, 500, 520, 1000, 990, 0};
    QTest::newRow("right to left") << words(1000, hebrew) << QList<int>{0, 500, 1000, 3};
    QTest::newRow("\"Note: \" and Hebrew")
        << QStringLiteral("Note: ") + words(994, hebrew) << QList<int>{0, 1000, 7, 60, 3};
    QTest::newRow("narrower than the field") << QStringLiteral("word") << QList<int>{0, 4};
}

// The part of its line the field is said to show with its cursor at a position is the part it shows
// once it has painted with its cursor there.
void TestLineEditView::visibleIsWhereThePaintScrolls()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, cursors);
    QLineEdit field;
    field.setFrame(false);
    field.resize(300, 20);
    field.setText(text);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    for (const int cursor : cursors) {
        const ShownText::Span expected = LineEditView::visible(field, cursor);
        field.setCursorPosition(cursor);
        field.repaint();
        const ShownText::Span shown = LineEditView::visible(field, cursor);
        QCOMPARE(shown.left, expected.left);
        QCOMPARE(shown.right, expected.right);
        // The width between the 2 pixels the frameless field keeps on each side.
        QCOMPARE(shown.right - shown.left, qreal(field.width() - 4));
    }
}

// A line whose first words and a long run after them go in opposite directions, shown from its far end:
// the field keeps that part once it has painted, and its right edge shows the run's first characters.
void TestLineEditView::scrollToShowsThatPart()
{
    QLineEdit field;
    field.setFrame(false);
    field.resize(300, 20);
    field.setText(QStringLiteral("Note: ") + words(994, hebrew));
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    const int last = LineEditView::usedWidth(field) - LineEditView::shownWidth(field);
    QVERIFY(last > 1000);
    // Where the run's second character starts, at its far end.
    QVERIFY(LineEditView::cursorX(field, 7) > last);
    LineEditView::scrollTo(field, last, 7);
    field.repaint();
    QCOMPARE(LineEditView::visible(field, 7).left, qreal(last));
    QCOMPARE(field.cursorPosition(), 7);
    QVERIFY(field.cursorPositionAt(QPoint(field.width() - 3, 10)) <= 7);
    LineEditView::scrollTo(field, 0, 0);
    field.repaint();
    QCOMPARE(LineEditView::visible(field, 0).left, qreal(0));
    QCOMPARE(field.cursorPositionAt(QPoint(3, 10)), 0);
}

void TestLineEditView::shownLeftIsWhereTheLineShows_data()
{
    QTest::addColumn<int>("margin");
    QTest::newRow("no margins") << 0;
    QTest::newRow("margins") << 7;
}

// The cursor at the start of a short line stands where the part of the line the field shows starts, with
// margins of the field's text or without.
void TestLineEditView::shownLeftIsWhereTheLineShows()
{
    QFETCH(int, margin);
    QLineEdit field;
    field.setFrame(false);
    field.resize(300, 20);
    field.setTextMargins(margin, 0, 2 * margin, 0);
    field.setText(QStringLiteral("word"));
    field.setCursorPosition(0);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    field.repaint();
    const QRect cursor = field.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QCOMPARE(cursor.left() + cursor.width() / 2, LineEditView::shownLeft(field));
    QCOMPARE(LineEditView::shownWidth(field), field.width() - 4 - 3 * margin);
}

void TestLineEditView::textEndLeavesOutTheSpacesAtTheEnd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("spaces");
    QTest::newRow("words") << words(199, QStringLiteral("word")) << 0;
    QTest::newRow("words, spaces at the end")
        << words(199, QStringLiteral("word")) + QStringLiteral("   ") << 3;
    // Laid out left to right, the space after the right-to-left run lies to its right, beside the text's
    // first character.
    QTest::newRow("Hebrew, a space at the end") << words(199, hebrew) + QStringLiteral(" ") << 1;
}

// Where the field's line ends, less the spaces at the end of its text: the right end of the glyphs of the
// rest of the text, laid out left to right.
void TestLineEditView::textEndLeavesOutTheSpacesAtTheEnd()
{
    QFETCH(QString, text);
    QFETCH(int, spaces);
    QLineEdit field;
    field.setFrame(false);
    field.resize(300, 20);
    // Left to right whatever the text's first character, as a list cell lays a text out.
    QTest::keyClick(&field, Qt::Key_Direction_L);
    field.setText(text);
    qreal right = 0;
    for (const ShownText::Span run : LineEditView::runs(field, 0, int(text.size()) - spaces))
        right = std::max(right, run.right);
    QVERIFY2(
        std::abs(LineEditView::textEnd(field) - right) <= 1,
        qPrintable(
            QStringLiteral("ends at %1, its glyphs at %2").arg(LineEditView::textEnd(field)).arg(right)));
    if (spaces == 0)
        QCOMPARE(LineEditView::textEnd(field), LineEditView::usedWidth(field));
    else
        QVERIFY(LineEditView::textEnd(field) < LineEditView::usedWidth(field) - 1);
}

// The field's private data is read only on the Qt the program was built with. ctest runs this also as
// framework_tst_line_edit_view_other_qt, with a stand-in for Qt's version preloaded: there the field
// cannot be read.
void TestLineEditView::availableOnlyOnTheQtBuiltWith()
{
    const bool otherQt = !qEnvironmentVariableIsEmpty("TAVELIN_TEST_OTHER_QT");
    QVERIFY2(
        (qstrcmp(qVersion(), QT_VERSION_STR) != 0) == otherQt,
        qPrintable(QStringLiteral("Qt %1 runs the test, built with %2, LD_PRELOAD \"%3\": the stand-in for "
                                  "another version is %4 loaded")
                       .arg(QLatin1String(qVersion()), QLatin1String(QT_VERSION_STR),
                            qEnvironmentVariable("LD_PRELOAD"), QLatin1String(otherQt ? "not" : "wrongly"))));
    QVERIFY2(LineEditView::available() == !otherQt,
             otherQt ? "a line edit is read on another Qt than the one built with"
                     : "a line edit is not read on the Qt the program was built with");
}

QTEST_MAIN(TestLineEditView)
#include "tst_line_edit_view.moc"
