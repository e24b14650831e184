/*
 * Tests ARListBox, a table-style item view. Rows can be given as strings, as lists of cells, or as
 * TextLines views into a caller's text. The tests check that inserts, removals, cell edits, tags
 * and check boxes keep to their rows, and they check selection and the mouseDown, cellClick and
 * headerPressed signals. Painting is read back from viewport grabs: alternate-row tint, horizontal
 * grid lines and holder-supplied handlers. The long-text tests draw the same cell with ARListBox
 * and with a QStyledItemDelegate reference and require identical pixels, or check drawnCharacters
 * against font metrics. init gives every test a fresh 200 × 200 list.
 */
#include "Watchdog.h"
#include "framework/ARListBox.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QtTest>

class tst_ARListBox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void rows();
    void insertAndRemove_data();
    void insertAndRemove();
    void cells();
    void rowsAreTakenAsGiven();
    void rowsReadFromTextChange_data();
    void rowsReadFromTextChange();
    void halfAMillionRows();
    void bulkRowsOfSeveralColumns();
    void selection();
    void cellClick();
    void clickBelowTheLastRow();
    void headerPressDoesNotSort();
    void tint_data();
    void tint();
    void tintFollowsRowIndexes();
    void horizontalLines_data();
    void horizontalLines();
    void tagsCheckBoxesAndTextColour();
    void aLongTextDrawsAsItsWholeText_data();
    void aLongTextDrawsAsItsWholeText();
    void drawnCharactersAreThoseBeforeTheEllipsis_data();
    void drawnCharactersAreThoseBeforeTheEllipsis();
    void drawnCharactersOfALongTextAreThoseTheCellHolds_data();
    void drawnCharactersOfALongTextAreThoseTheCellHolds();
    void aCellOfAMillionCharactersPaintsAtOnce_data();
    void aCellOfAMillionCharactersPaintsAtOnce();

private:
    // Grabs the viewport afresh on each call, so it reflects the latest changes. It reads the
    // pixel yInRow below the top of the row's column-0 rect; x is in viewport coordinates.
    QColor pixelIn(int row, int x, int yInRow);
    // Recreated by init before every test, so no rows, columns or handlers carry over from one
    // test to the next.
    std::unique_ptr<ARListBox> m_list;
};

namespace {

// A text of `length` UTF-16 units: the piece for 0, 1, 2, … one after another, the last one cut.
QString repeated(qsizetype length, const std::function<QString(int)> &piece)
{
    // The loop stops once the text reaches length, and truncate then cuts the last piece, possibly
    // through a surrogate pair or between a base and its marks. Example: length 5 with the piece
    // "abc" gives "abcab".
    QString text;
    text.reserve(length + 16);
    for (int i = 0; text.size() < length; ++i)
        text += piece(i);
    text.truncate(length);
    return text;
}

QString repeated(qsizetype length, const QString &piece)
{
    // Every index gets the same piece.
    return repeated(length, [&piece](int) { return piece; });
}

// CJK ideographs without a break between them.
QString ideographs(qsizetype length)
{
    // Precedence gives 0x4e00 + ((i * 7) % 0x5000), so the characters stay between U+4E00 and
    // U+9DFF, in the CJK Unified Ideographs block. They step by 7, so neighbours differ.
    return repeated(length, [](int i) { return QString(QChar(char16_t(0x4e00 + i * 7 % 0x5000))); });
}

// Two Hebrew words and a space.
QString hebrewWords()
{
    return QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd ");
}

// A row of a table of texts.
struct NamedText
{
    // Becomes the data row's name through the %s of addRow.
    const char *name;
    QString text;
};

// The list's rows as drawn once drawing them again changes nothing: a font that a character is first
// found in draws a little differently the first time or two.
QImage settledPicture(ARListBox &list)
{
    // Grabs up to six pictures and stops as soon as two in a row are equal; if they never settle,
    // the last grab is returned.
    QImage picture = list.viewport()->grab().toImage();
    for (int i = 0; i < 5; ++i) {
        const QImage again = list.viewport()->grab().toImage();
        if (again == picture)
            break;
        picture = again;
    }
    return picture;
}

QStringList texts(const ARListBox &list, int column = 0)
{
    // Reads through Cell, so a cell missing from a short row comes back as an empty string.
    QStringList result;
    for (int row = 0; row < list.ListCount(); ++row)
        result.append(list.Cell(row, column));
    return result;
}

} // namespace

void tst_ARListBox::init()
{
    m_list = std::make_unique<ARListBox>();
    // A 200 × 200 list leaves empty space below a couple of rows, which clickBelowTheLastRow uses
    // when it clicks at y 150.
    m_list->resize(200, 200);
}

QColor tst_ARListBox::pixelIn(int row, int x, int yInRow)
{
    const QImage picture = m_list->viewport()->grab().toImage();
    const QRect cell = m_list->visualRect(m_list->model()->index(row, 0));
    return picture.pixelColor(x, cell.top() + yInRow);
}

void tst_ARListBox::rows()
{
    // A new list has no rows and one column.
    QCOMPARE(m_list->ListCount(), 0);
    QCOMPARE(m_list->ColumnCount(), 1);
    m_list->AddRow(QStringLiteral("one"));
    m_list->AddRow(QStringLiteral("two"));
    QCOMPARE(texts(*m_list), (QStringList{"one", "two"}));
    m_list->DeleteAllRows();
    QCOMPARE(m_list->ListCount(), 0);
    // Clearing an empty list is allowed and leaves it empty.
    m_list->DeleteAllRows();
    QCOMPARE(m_list->ListCount(), 0);
}

void tst_ARListBox::insertAndRemove_data()
{
    QTest::addColumn<bool>("fromText");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("after");

    // Rows given as texts, and rows read from the lines of a text.
    for (const bool fromText : {false, true}) {
        // Each case runs once per way of giving rows, with the same expectations, so both kinds of
        // store must behave alike.
        const char *rows = fromText ? "lines of a text" : "texts";
        QTest::addRow("%s: insert at the top", rows)
            << fromText << "insert" << 0 << QStringList{"new", "a", "b", "c"};
        QTest::addRow("%s: insert in the middle", rows)
            << fromText << "insert" << 2 << QStringList{"a", "b", "new", "c"};
        // Inserting at the row count, 3 here, appends the row.
        QTest::addRow("%s: insert at the count appends", rows)
            << fromText << "insert" << 3 << QStringList{"a", "b", "c", "new"};
        QTest::addRow("%s: remove the first", rows) << fromText << "remove" << 0 << QStringList{"b", "c"};
        QTest::addRow("%s: remove the last", rows) << fromText << "remove" << 2 << QStringList{"a", "b"};
        // Out-of-range removals, past the end or negative, leave the rows untouched.
        QTest::addRow("%s: remove past the end", rows)
            << fromText << "remove" << 3 << QStringList{"a", "b", "c"};
        QTest::addRow("%s: remove before the start", rows)
            << fromText << "remove" << -1 << QStringList{"a", "b", "c"};
        QTest::addRow("%s: change a cell", rows) << fromText << "change" << 1 << QStringList{"a", "new", "c"};
    }
}

void tst_ARListBox::insertAndRemove()
{
    QFETCH(bool, fromText);
    QFETCH(QString, operation);
    QFETCH(int, row);
    // TextLines takes the text, each line's start and one length for all lines. Starts 1, 3 and 5
    // with length 1 pick 'a', 'b' and 'c' and skip the leading 'x', so rows come from the given
    // offsets.
    if (fromText)
        m_list->setRows(TextLines(QStringLiteral("xa\rb\rc\r"), {1, 3, 5}, 1));
    else
        m_list->setRows(QStringList{"a", "b", "c"});
    if (operation == QLatin1String("insert"))
        m_list->InsertRow(row, QStringLiteral("new"));
    else if (operation == QLatin1String("remove"))
        m_list->RemoveRow(row);
    else
        m_list->setCell(row, 0, QStringLiteral("new"));
    // QTEST compares against the 'after' column of the current data row.
    QTEST(texts(*m_list), "after");
}

void tst_ARListBox::cells()
{
    // With two columns, AddRow of a single string fills column 0 and leaves column 1 empty until
    // setCell fills it.
    m_list->setColumnCount(2);
    m_list->AddRow(QStringList{"word", "clue"});
    m_list->AddRow(QStringLiteral("alone"));
    m_list->setCell(1, 1, QStringLiteral("added"));
    QCOMPARE(m_list->Cell(0, 1), QStringLiteral("clue"));
    QCOMPARE(m_list->Cell(1, 0), QStringLiteral("alone"));
    QCOMPARE(m_list->Cell(1, 1), QStringLiteral("added"));
    // Reads out of range, by row or by column, give an empty string.
    QCOMPARE(m_list->Cell(5, 0), QString());
    QCOMPARE(m_list->Cell(0, 2), QString());
    // A write to a missing row is dropped and adds no row.
    m_list->setCell(5, 0, QStringLiteral("ignored"));
    QCOMPARE(m_list->ListCount(), 2);
    m_list->setHeading(1, QStringLiteral("Clue"));
    QCOMPARE(m_list->Heading(1), QStringLiteral("Clue"));
    // The heading is also what the model reports as its horizontal header data.
    QCOMPARE(m_list->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Clue"));
}

void tst_ARListBox::rowsAreTakenAsGiven()
{
    // The list keeps the caller's rows themselves, not a copy, and a later change of the caller's list
    // leaves the list's rows alone.
    QStringList words{"cat", "dog"};
    m_list->setRows(words);
    // Not detached: words still shares its data with the list after setRows. The assignment that
    // follows detaches words, so the list keeps cat and dog.
    QVERIFY(!words.isDetached());
    words[0] = QStringLiteral("cow");
    QCOMPARE(texts(*m_list), (QStringList{"cat", "dog"}));

    // Lines of a text fill the first column; the others stay empty.
    m_list->setColumnCount(2);
    const QString text = QStringLiteral("cat\rdog\rsheep\r");
    // Here lengths are given per line: starts 0 and 8 with lengths 3 and 5 give 'cat' and 'sheep',
    // leaving out 'dog' at 4.
    m_list->setRows(TextLines(text, {0, 8}, std::vector<quint32>{3, 5}));
    QCOMPARE(texts(*m_list, 0), (QStringList{"cat", "sheep"}));
    QCOMPARE(texts(*m_list, 1), (QStringList{"", ""}));
    // A column read from a text gives its rows whole, before and after they become texts of their own.
    QCOMPARE(m_list->listModel()->columnTexts(0), (QStringList{"cat", "sheep"}));
    // ownRows turns the text-backed rows into texts of their own, and columnTexts must give the
    // same rows before and after.
    m_list->listModel()->ownRows();
    QCOMPARE(m_list->listModel()->columnTexts(0), (QStringList{"cat", "sheep"}));
    m_list->setCell(0, 1, QStringLiteral("purrs"));
    QCOMPARE(texts(*m_list, 1), (QStringList{"purrs", ""}));
    // A two-cell row added after the conversion appends to column 0 like any other row.
    m_list->AddRow(QStringList{"ewe", "bleats"});
    QCOMPARE(texts(*m_list, 0), (QStringList{"cat", "sheep", "ewe"}));
}

void tst_ARListBox::rowsReadFromTextChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("tags");
    // Inserting before dog moves its tag to row 2, removing dog drops the tag, and setting dog's
    // cell keeps the tag on row 1.
    QTest::newRow("row inserted") << "insert" << QStringList{"cat", "cow", "dog", "sheep"}
                                  << QStringList{"", "", "dog's", ""};
    QTest::newRow("row removed") << "remove" << QStringList{"cat", "sheep"} << QStringList{"", ""};
    QTest::newRow("cell set") << "set" << QStringList{"cat", "hound", "sheep"}
                              << QStringList{"", "dog's", ""};
    QTest::newRow("all removed") << "clear" << QStringList{} << QStringList{};
}

// Rows read from the lines of a text change row by row, each keeping its tag, and the text is the
// caller's alone from the first change on.
void tst_ARListBox::rowsReadFromTextChange()
{
    QFETCH(QString, change);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, tags);
    QString text = QString::fromLatin1("cat\rdog\rsheep\r");
    // Starts 0, 4 and 8 with lengths 3, 3 and 5 cover cat, dog and sheep; the tag goes on dog's
    // row.
    m_list->setRows(TextLines(text, {0, 4, 8}, std::vector<quint32>{3, 3, 5}));
    m_list->setCellTag(1, 0, QStringLiteral("dog's"));
    // Still shared right after setRows, so the list reads the caller's buffer instead of copying
    // it.
    QVERIFY(!text.isDetached());
    if (change == "insert")
        m_list->InsertRow(1, QStringLiteral("cow"));
    else if (change == "remove")
        m_list->RemoveRow(1);
    else if (change == "set")
        m_list->setCell(1, 0, QStringLiteral("hound"));
    else
        m_list->DeleteAllRows();
    QCOMPARE(texts(*m_list), rows);
    QCOMPARE(m_list->listModel()->columnTexts(0), rows);
    QStringList tagged;
    for (int row = 0; row < m_list->ListCount(); ++row)
        tagged.append(m_list->CellTag(row, 0).toString());
    QCOMPARE(tagged, tags);
    QVERIFY(text.isDetached());
    QCOMPARE(text, QStringLiteral("cat\rdog\rsheep\r"));
}

void tst_ARListBox::halfAMillionRows()
{
    QStringList words;
    words.reserve(500000);
    // The rows are 'word0' to 'word499999', so the last row's text shows the whole list arrived.
    for (int i = 0; i < 500000; ++i)
        words.append(QStringLiteral("word%1").arg(i));
    m_list->setBAlternateRows(true);
    m_list->setRows(words);
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    QCOMPARE(m_list->ListCount(), 500000);
    QCOMPARE(m_list->Cell(499999, 0), QStringLiteral("word499999"));
    // Scrolling near the end is clamped to the scroll bar's maximum, which must still lie above
    // 499900.
    m_list->setScrollPosition(499990);
    QCOMPARE(m_list->ScrollPosition(), m_list->verticalScrollBar()->maximum());
    QVERIFY(m_list->ScrollPosition() > 499900);
    m_list->setListIndex(499999);
    QCOMPARE(m_list->ListIndex(), 499999);
    // Inserting at the top shifts every row down by one, so the last word moves to index 500000.
    m_list->InsertRow(0, QStringLiteral("first"));
    QCOMPARE(m_list->Cell(500000, 0), QStringLiteral("word499999"));
}

void tst_ARListBox::bulkRowsOfSeveralColumns()
{
    m_list->setColumnCount(3);
    // Short rows are padded with empty cells up to the column count.
    m_list->setRows(QList<QStringList>{{"a", "b", "c"}, {"d"}, {"e", "f"}});
    QCOMPARE(m_list->ListCount(), 3);
    QCOMPARE(texts(*m_list, 0), (QStringList{"a", "d", "e"}));
    QCOMPARE(texts(*m_list, 1), (QStringList{"b", "", "f"}));
    QCOMPARE(texts(*m_list, 2), (QStringList{"c", "", ""}));
}

void tst_ARListBox::selection()
{
    // Counts change signals: setting the rows and the first setListIndex together emit exactly
    // one.
    QSignalSpy changes(m_list.get(), &ARListBox::change);
    m_list->setRows(QStringList{"a", "b", "c"});
    QCOMPARE(m_list->ListIndex(), -1);
    m_list->setListIndex(1);
    QCOMPARE(m_list->ListIndex(), 1);
    QVERIFY(m_list->Selected(1));
    QVERIFY(!m_list->Selected(0));
    QCOMPARE(changes.size(), 1);
    m_list->setListIndex(2);
    QCOMPARE(m_list->ListIndex(), 2);
    QVERIFY(!m_list->Selected(1));
    m_list->setListIndex(-1);
    QCOMPARE(m_list->ListIndex(), -1);
    // Selecting a row through setSelected also moves ListIndex to it.
    m_list->setSelected(0, true);
    QCOMPARE(m_list->ListIndex(), 0);
    // Clearing the rows clears the selection.
    m_list->DeleteAllRows();
    QCOMPARE(m_list->ListIndex(), -1);
}

void tst_ARListBox::cellClick()
{
    m_list->setColumnCount(2);
    m_list->setRows(QList<QStringList>{{"a", "1"}, {"b", "2"}, {"c", "3"}});
    // Column 0 is narrowed to 80 pixels so that column 1 lies inside the 200-pixel viewport.
    m_list->setColumnWidth(0, 80);
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));

    QList<int> order;
    // Starts at −2 so the check below can tell a mouseDown handler that never ran from a real −1.
    int selectedAtPress = -2;
    connect(m_list.get(), &ARListBox::mouseDown, this, [&] {
        order.append(0);
        selectedAtPress = m_list->ListIndex();
    });
    QSignalSpy clicks(m_list.get(), &ARListBox::cellClick);
    connect(m_list.get(), &ARListBox::cellClick, this, [&] { order.append(1); });

    const QRect cell = m_list->visualRect(m_list->model()->index(2, 1));
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(clicks.size(), 1);
    // The click reports row 2 and column 1 as the signal's two arguments.
    QCOMPARE(clicks.first(), (QList<QVariant>{2, 1}));
    QCOMPARE(order, (QList<int>{0, 1}));
    // mouseDown runs before the selection moves: at the press nothing is selected yet, and after
    // the click row 2 is.
    QCOMPARE(selectedAtPress, -1);
    QCOMPARE(m_list->ListIndex(), 2);
}

void tst_ARListBox::clickBelowTheLastRow()
{
    m_list->setRows(QStringList{"a", "b"});
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    QSignalSpy presses(m_list.get(), &ARListBox::mouseDown);
    QSignalSpy clicks(m_list.get(), &ARListBox::cellClick);
    // (20, 150) lies in the viewport but below both rows. The press is still reported, but there
    // is no cell click.
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 150));
    QCOMPARE(presses.size(), 1);
    QCOMPARE(clicks.size(), 0);
}

void tst_ARListBox::headerPressDoesNotSort()
{
    // The heading keeps its leading spaces; the click at x 20 lands on section 0.
    m_list->setHeading(0, QStringLiteral("        Down Words"));
    m_list->setHasHeading(true);
    m_list->setRows(QStringList{"b", "a", "c"});
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    QSignalSpy pressed(m_list.get(), &ARListBox::headerPressed);
    QHeaderView *header = m_list->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, header->height() / 2));
    QCOMPARE(pressed.size(), 1);
    QCOMPARE(pressed.first().first().toInt(), 0);
    // The rows keep their given order after the press.
    QCOMPARE(texts(*m_list), (QStringList{"b", "a", "c"}));
}

void tst_ARListBox::tint_data()
{
    QTest::addColumn<bool>("tinted");
    QTest::addColumn<bool>("handler");
    QTest::addColumn<QColor>("row0");
    QTest::addColumn<QColor>("row1");
    QTest::addColumn<QColor>("row2");

    // The tint falls on even rows, 0 and 2, while odd rows stay white.
    const QColor tint = ARListBox::alternateRowColour();
    const QColor white(Qt::white);
    // The holder's own colour. The handler returns false for row 0, leaving that row to the list,
    // and paints every other row itself.
    const QColor own(255, 200, 0);
    QTest::newRow("tinted") << true << false << tint << white << tint;
    QTest::newRow("not tinted") << false << false << white << white << white;
    // The holder paints row 1 and row 2 itself; row 0 is left to the list.
    QTest::newRow("holder paints some cells") << true << true << tint << own << own;
}

void tst_ARListBox::tint()
{
    QFETCH(bool, tinted);
    QFETCH(bool, handler);
    m_list->setColumnCount(2);
    m_list->setRows(QList<QStringList>{{"", ""}, {"", ""}, {"", ""}, {"", ""}});
    m_list->setBAlternateRows(tinted);
    if (handler)
        m_list->setCellBackgroundPaintHandler([](QPainter &painter, const QRect &cell, int row, int) {
            if (row == 0)
                return false;
            painter.fillRect(cell, QColor(255, 200, 0));
            return true;
        });
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    // Each row is sampled 5 pixels into each column, so both columns must show the same
    // background.
    const int secondColumn = m_list->columnViewportPosition(1) + 5;
    for (const int x : {5, secondColumn}) {
        QTEST(pixelIn(0, x, 3), "row0");
        QTEST(pixelIn(1, x, 3), "row1");
        QTEST(pixelIn(2, x, 3), "row2");
    }
    // Row 3 is odd, so it stays white without a handler even when tinted, and takes the holder's
    // colour with one.
    QCOMPARE(pixelIn(3, 5, 3), handler ? QColor(255, 200, 0) : QColor(Qt::white));
}

void tst_ARListBox::tintFollowsRowIndexes()
{
    m_list->setRows(QStringList{"", "marked", ""});
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    // Row 1 is odd, so it is white under the list's default tinting.
    QCOMPARE(pixelIn(1, 5, 3), QColor(Qt::white));
    m_list->InsertRow(0, QString());
    QCOMPARE(m_list->Cell(2, 0), QStringLiteral("marked"));
    // After the insert, 'marked' sits on row 2 and takes row 2's tint, so the tint follows the row
    // index and not the row's content.
    QCOMPARE(pixelIn(2, 5, 3), ARListBox::alternateRowColour());
    QCOMPARE(pixelIn(1, 5, 3), QColor(Qt::white));
}

void tst_ARListBox::horizontalLines_data()
{
    QTest::addColumn<int>("style");
    // Drawn pixels among 20 along the bottom of row 1.
    QTest::addColumn<int>("least");
    QTest::addColumn<int>("most");
    QTest::newRow("none") << 0 << 0 << 0;
    // Dotted lines mark between 4 and 12 of the 20 sampled pixels and solid lines mark all 20.
    // Style 7, an unknown style, draws nothing, like none.
    QTest::newRow("dotted") << 2 << 4 << 12;
    QTest::newRow("solid") << 3 << 20 << 20;
    QTest::newRow("unknown style") << 7 << 0 << 0;
}

void tst_ARListBox::horizontalLines()
{
    QFETCH(int, style);
    m_list->setBAlternateRows(false);
    m_list->setRows(QStringList{"", "", ""});
    m_list->setGridLinesHorizontal(style);
    // An unknown style is still stored and read back as given.
    QCOMPARE(m_list->GridLinesHorizontal(), style);
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    const QImage picture = m_list->viewport()->grab().toImage();
    const int bottom = m_list->visualRect(m_list->model()->index(1, 0)).bottom();
    int lines = 0;
    // Samples x 20 to 39 on the bottom pixel row of row 1 and counts the pixels that are not
    // white.
    for (int x = 20; x < 40; ++x)
        lines += picture.pixelColor(x, bottom) != QColor(Qt::white) ? 1 : 0;
    QFETCH(int, least);
    QFETCH(int, most);
    QVERIFY2(lines >= least && lines <= most, qPrintable(QString::number(lines)));
    // A point 3 pixels above that row stays white, so the line does not spread up into the cell.
    QCOMPARE(picture.pixelColor(25, bottom - 3), QColor(Qt::white));
}

void tst_ARListBox::tagsCheckBoxesAndTextColour()
{
    m_list->setRows(QStringList{"a", "b"});
    // A cell with no tag gives an invalid QVariant.
    QCOMPARE(m_list->CellTag(0, 0), QVariant());
    m_list->setCellTag(1, 0, QStringLiteral("red"));
    QCOMPARE(m_list->CellTag(1, 0).toString(), QStringLiteral("red"));

    QCOMPARE(m_list->CellType(0, 0), ARListBox::Kind::Default);
    // A default cell has no check-state data. Making it a check box adds both the state and the
    // user-checkable flag.
    QVERIFY(!m_list->model()->data(m_list->model()->index(0, 0), Qt::CheckStateRole).isValid());
    m_list->setCellType(0, 0, ARListBox::Kind::CheckBox);
    m_list->setCellCheck(0, 0, true);
    QVERIFY(m_list->CellCheck(0, 0));
    QCOMPARE(m_list->model()->data(m_list->model()->index(0, 0), Qt::CheckStateRole).value<Qt::CheckState>(),
             Qt::Checked);
    QVERIFY(m_list->model()->flags(m_list->model()->index(0, 0)) & Qt::ItemIsUserCheckable);

    // Tags and check boxes move with their rows.
    m_list->InsertRow(0, QStringLiteral("top"));
    // After the insert at the top, the check moves to row 1 and the tag to row 2. Removing row 1
    // takes the check with it, and 'b' moves up to row 1 with its tag.
    QVERIFY(m_list->CellCheck(1, 0));
    QCOMPARE(m_list->CellTag(2, 0).toString(), QStringLiteral("red"));
    m_list->RemoveRow(1);
    QVERIFY(!m_list->CellCheck(1, 0));
    QCOMPARE(m_list->CellTag(1, 0).toString(), QStringLiteral("red"));

    // The handler returns an invalid QColor for untagged cells, and for those the model gives no
    // foreground data at all.
    m_list->setCellTextColourHandler([this](int row, int column) {
        return m_list->CellTag(row, column) == QStringLiteral("red") ? QColor(200, 0, 0) : QColor();
    });
    QCOMPARE(m_list->model()->data(m_list->model()->index(1, 0), Qt::ForegroundRole).value<QColor>(),
             QColor(200, 0, 0));
    QVERIFY(!m_list->model()->data(m_list->model()->index(0, 0), Qt::ForegroundRole).isValid());
}

void tst_ARListBox::aLongTextDrawsAsItsWholeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<Qt::LayoutDirection>("direction");

    const QChar lineBreak(u'\n');
    const QString hebrew = hebrewWords();
    // As their names say, the cases straddle 1,024 UTF-16 units: exactly 1,024 and 1,025
    // characters, a surrogate pair or a base with its marks split at that point, and a line break
    // just after it. They also cover scripts, bidirectional marks and isolates, tabs, and line
    // breaks near either end.
    const NamedText texts[] = {
        {"a few words", QStringLiteral("A clue of a few words")},
        {"1,024 characters", QString(1024, QLatin1Char('x'))},
        {"1,025 characters", QString(1025, QLatin1Char('x'))},
        {"'&' without a space", QString(12000, QLatin1Char('&'))},
        {"words", repeated(12000, QStringLiteral("alpha be gamma delta epsilonic "))},
        {"CJK", ideographs(12000)},
        {"combining accents",
         repeated(12000,
                  [](int i) { return QString(QChar(u'a' + i % 26)) + QChar(char16_t(0x0300 + i % 15)); })},
        {"pairs of UTF-16 units",
         repeated(12000, QStringLiteral("\U0001F600\U0001F44D\U0001F3FD\U0001F468\u200d\U0001F469 "))},
        {"a pair of UTF-16 units across the first 1,024",
         QString(1023, QLatin1Char('q')) + repeated(8000, QStringLiteral("\U0001F600"))},
        {"a base and its marks across the first 1,024",
         QString(1022, QLatin1Char('q')) + repeated(8000, QStringLiteral("e\u0301\u0302\u0303"))},
        {"right-to-left", repeated(12000, hebrew)},
        {"Arabic",
         repeated(12000, QStringLiteral(
                             "\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 "))},
        {"right-to-left, a mark at the far end",
         repeated(12000, QStringLiteral("abc ") + hebrew) + QChar(0x200f)},
        {"an isolate closed at the far end", QChar(0x2067) +
                                                 repeated(12000, hebrew + QStringLiteral("abc ")) +
                                                 QChar(0x2069) + QStringLiteral("tail")},
        {"a line break early", QStringLiteral("first") + lineBreak + QString(12000, QLatin1Char('y'))},
        {"a line break far on", QString(11000, QLatin1Char('y')) + lineBreak + QStringLiteral("second")},
        {"a line break just after the first 1,024",
         QString(1024, QLatin1Char('y')) + lineBreak + QString(12000, QLatin1Char('z'))},
        {"many lines", repeated(12000, QStringLiteral("ab") + lineBreak)},
        {"tabs", repeated(12000, QStringLiteral("a\tbc\t"))},
    };
    // Each text is drawn at 60 and 440 pixels wide, left to right.
    for (const auto &row : texts)
        for (const int width : {60, 440})
            QTest::addRow("%s, %d wide", row.name, width) << row.text << width << Qt::LeftToRight;
    // A 9000-pixel cell is wider than the first 1,024 characters of these words fill, so the
    // drawing must go on past them.
    QTest::newRow("words, a cell wider than their first 1,024 characters")
        << repeated(40000, QStringLiteral("alpha be gamma ")) << 9000 << Qt::LeftToRight;
    QTest::newRow("words in a right-to-left list")
        << repeated(12000, QStringLiteral("alpha be gamma ")) << 440 << Qt::RightToLeft;
    QTest::newRow("right-to-left in a right-to-left list")
        << repeated(12000, hebrew) << 440 << Qt::RightToLeft;
}

// A cell draws only the start of a long text, which looks the same as the whole text drawn by Qt's own
// item drawing (elided to the cell), pixel for pixel, whatever the script, the width or the line breaks.
void tst_ARListBox::aLongTextDrawsAsItsWholeText()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(Qt::LayoutDirection, direction);
    // The reference list draws with QStyledItemDelegate. Both lists get the same settings and
    // rows, so only the drawing of the cell differs.
    ARListBox reference;
    reference.setItemDelegate(new QStyledItemDelegate(&reference));
    for (ARListBox *list : {m_list.get(), &reference}) {
        list->setBAlternateRows(false);
        list->setLayoutDirection(direction);
        // With no vertical scroll bar and the frame added on both sides, the cell is `width`
        // pixels wide. Three row heights leave room for the 'next' row below it.
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->resize(width + 2 * list->frameWidth(), 3 * list->verticalHeader()->defaultSectionSize());
        list->AddRow(text);
        // The second row shows up any drawing that spills out of the long cell.
        list->AddRow(QStringLiteral("next"));
    }
    // The cell still holds the whole text, whatever part of it was drawn.
    QCOMPARE(m_list->Cell(0, 0), text);
    QCOMPARE(settledPicture(*m_list), settledPicture(reference));
}

void tst_ARListBox::drawnCharactersAreThoseBeforeTheEllipsis_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");

    const QString hebrew = hebrewWords();
    const NamedText texts[] = {
        {"a few words", QStringLiteral("A clue of a few words")},
        {"words", repeated(1000, QStringLiteral("alpha be gamma delta epsilonic "))},
        {"'&' without a space", QString(12000, QLatin1Char('&'))},
        {"CJK", ideographs(3000)},
        {"right-to-left", repeated(1000, hebrew)},
        {"\"Note: \" and right-to-left", QStringLiteral("Note: ") + repeated(1000, hebrew)},
        {"a right-to-left word and words",
         QStringLiteral("\u05e9\u05dc\u05d5\u05dd: ") + repeated(1000, QStringLiteral("alpha be gamma "))},
        {"a short first line", QStringLiteral("Short first\n") + repeated(1000, QStringLiteral("second "))},
        {"a short first line and a line separator",
         QStringLiteral("Short first\u2028") + repeated(1000, QStringLiteral("second "))},
    };
    for (const auto &row : texts)
        for (const int width : {60, 440})
            QTest::addRow("%s, %d wide", row.name, width) << row.text << width;
}

// The characters a cell draws are the first so many of its text, and a "…" after them where it cuts the
// text: Qt's own item drawing of just those looks the same, pixel for pixel.
void tst_ARListBox::drawnCharactersAreThoseBeforeTheEllipsis()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    ARListBox reference;
    reference.setItemDelegate(new QStyledItemDelegate(&reference));
    for (ARListBox *list : {m_list.get(), &reference}) {
        list->setBAlternateRows(false);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->resize(width + 2 * list->frameWidth(), 2 * list->verticalHeader()->defaultSectionSize());
    }
    m_list->AddRow(text);
    // drawnCharacters reports how many of the text's units the cell drew: at least one, and no
    // more than the text's length.
    const qsizetype drawn = m_list->drawnCharacters(0, 0);
    QVERIFY(drawn > 0 && drawn <= text.size());
    // The reference gets just those units plus U+2026, the ellipsis, unless the whole text was
    // drawn. Matching pixels therefore means the cell drew exactly that prefix.
    reference.AddRow(drawn == text.size() ? text : text.left(drawn) + QChar(0x2026));
    QCOMPARE(settledPicture(*m_list), settledPicture(reference));
}

void tst_ARListBox::drawnCharactersOfALongTextAreThoseTheCellHolds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");

    const NamedText texts[] = {
        {"words", repeated(1000, QStringLiteral("alpha be gamma delta epsilonic "))},
        {"'&' without a space", QString(12000, QLatin1Char('&'))},
        {"CJK", ideographs(3000)},
    };
    for (const auto &row : texts)
        for (const int width : {120, 440})
            QTest::addRow("%s, %d wide", row.name, width) << row.text << width;
}

// A cell draws of a long text as many characters as its font fits into its width with a "…", no more,
// and at most a few fewer for the cell's margins: never the whole text.
void tst_ARListBox::drawnCharactersOfALongTextAreThoseTheCellHolds()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->resize(width + 2 * m_list->frameWidth(), 2 * m_list->verticalHeader()->defaultSectionSize());
    m_list->AddRow(text);
    const int cell = m_list->visualRect(m_list->model()->index(0, 0)).width();
    // The cell must span exactly the given width, or the metric bounds below would not apply to
    // it.
    QCOMPARE(cell, width);
    const QFontMetrics metrics(m_list->font());
    // The characters before the "…" of the text elided to the cell's whole width, and to that width less
    // 20 pixels, more than any style's margins.
    const qsizetype most = metrics.elidedText(text, Qt::ElideRight, cell).size() - 1;
    const qsizetype least = metrics.elidedText(text, Qt::ElideRight, cell - 20).size() - 1;
    // The bounds must be distinct and below the text's length, which holds only for a text long
    // enough to be cut at both widths.
    QVERIFY(least < most && most < text.size());
    const qsizetype drawn = m_list->drawnCharacters(0, 0);
    QVERIFY2(drawn >= least && drawn <= most,
             qPrintable(QStringLiteral("%1 of %2 characters drawn, %3 to %4 fit the cell")
                            .arg(drawn)
                            .arg(text.size())
                            .arg(least)
                            .arg(most)));
}

void tst_ARListBox::aCellOfAMillionCharactersPaintsAtOnce_data()
{
    QTest::addColumn<QString>("text");
    // 1,048,576 = 2^20 units.
    const qsizetype million = 1048576;
    QTest::newRow("'&' without a space") << QString(million, QLatin1Char('&'));
    QTest::newRow("one letter and a million combining marks")
        << QLatin1Char('a') + QString(million - 1, QChar(0x0301));
    // Four fewer marks plus 'word' keep the length at 1,048,576.
    QTest::newRow("a million combining marks, then a word") << QString(million - 4, QChar(0x0301)) + "word";
}

// Painted as often as windows moved over the list would paint it. Qt's item drawing lays out the whole
// first line to elide it on every paint, a second or more for these texts and hours for the marks: the
// watchdog ends the test after 20 s. The cell keeps the whole text.
void tst_ARListBox::aCellOfAMillionCharactersPaintsAtOnce()
{
    QFETCH(QString, text);
    m_list->resize(440, 100);
    m_list->AddRow(text);
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    {
        // The watchdog covers only this block, so setup and the final check fall outside its 20 s.
        const Watchdog watchdog(20, "painting the long text fifty times");
        // repaint draws at once instead of queueing an update, so the loop times fifty real
        // paints.
        for (int i = 0; i < 50; ++i)
            m_list->viewport()->repaint();
    }
    // After all that painting, the cell must still hold the whole million-unit text.
    QVERIFY(m_list->Cell(0, 0) == text);
}

QTEST_MAIN(tst_ARListBox)
#include "tst_arlistbox.moc"
