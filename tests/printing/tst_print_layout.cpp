#include "PrintFixtures.h"

#include "model/Freeform.h"
#include "printing/FontMetricsMeasure.h"
#include "printing/PrintLayout.h"
#include "printing/PrintProperties.h"
#include "printing/PrintedClueLists.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <QPageLayout>
#include <QPageSize>
#include <QTest>

#include <limits>

using namespace PrintFixtures;
using print_layout::Destination;
using print_layout::LaidOutPage;
using print_layout::PageArea;
using print_layout::Target;

namespace {

// US Letter with half-inch margins at the sides and at the top and bottom.
constexpr PageArea letter{540, 720};

// A text operation as "x,y text".
QString placed(const DrawOp &op)
{
    return QStringLiteral("%1,%2 %3").arg(op.x).arg(op.y).arg(op.text);
}

QStringList textsOf(const DrawingList &operations)
{
    QStringList result;
    for (const DrawOp &op : operations)
        if (op.kind == DrawOp::Kind::Text)
            result.append(placed(op));
    return result;
}

const DrawOp *findText(const DrawingList &operations, const QString &text)
{
    for (const DrawOp &op : operations)
        if (op.kind == DrawOp::Kind::Text && op.text == text)
            return &op;
    return nullptr;
}

QList<DrawOp> opsOfKind(const DrawingList &operations, DrawOp::Kind kind)
{
    QList<DrawOp> result;
    for (const DrawOp &op : operations)
        if (op.kind == kind)
            result.append(op);
    return result;
}

// The clue texts (with their suffixes) of every word, as the pages must show them once each.
QStringList expectedClueTexts()
{
    QStringList texts;
    for (int i = 1; i < Globals::the_words.size(); ++i)
        texts.append(print_layout::clue_text(i));
    texts.sort();
    return texts;
}

// Every operation of a page, one line each, hashed.
QByteArray operationsHash(const DrawingList &operations)
{
    QByteArray lines;
    for (const DrawOp &op : operations)
        lines += QStringLiteral("%1 %2,%3 %4,%5 %6 %7 %8 %9 %10\n")
                     .arg(int(op.kind))
                     .arg(op.x)
                     .arg(op.y)
                     .arg(op.x2)
                     .arg(op.y2)
                     .arg(op.text, op.style.font)
                     .arg(op.style.size)
                     .arg(op.wrapWidth)
                     .arg(op.colour.name())
                     .toUtf8();
    return QCryptographicHash::hash(lines, QCryptographicHash::Sha1).toHex();
}

// Every page of a job, page one then each continuation page until none is needed (at most 50): the
// drawing, the running height and the stop of each page, and the pagination state after each, hashed
// together.
QByteArray jobHash(const PageArea &area, TextMeasure &measure, const Destination &destination, int &pages)
{
    QByteArray lines;
    auto record = [&lines](const LaidOutPage &page) {
        const print_properties::print_page_data state = print_properties::current_page_data();
        lines += operationsHash(page.operations) + ' ' + QByteArray::number(page.y_sofar) + ' ' +
                 QByteArray::number(page.list_stopped) + ' ' + QByteArray::number(state.next_across_clue) +
                 ',' + QByteArray::number(state.across_clue_start_row) + ',' +
                 QByteArray::number(state.across_clue_start_col) + ',' +
                 QByteArray::number(state.next_down_clue) + ',' +
                 QByteArray::number(state.down_clue_start_row) + ',' +
                 QByteArray::number(state.down_clue_start_col) + ' ' +
                 QByteArray::number(print_properties::another_page_needed) + ' ' +
                 QByteArray::number(print_properties::start_y_sofar) + '\n';
    };
    pages = 1;
    record(print_layout::lay_out_page_one(area, measure, destination));
    while (print_properties::another_page_needed && pages < 50) {
        record(print_layout::lay_out_continuation_page(area, measure, destination));
        ++pages;
    }
    return QCryptographicHash::hash(lines, QCryptographicHash::Sha1).toHex();
}

// A title as a user pastes it, of the given number of characters: a sentence over and over.
QString longTitle(int length)
{
    const QString sentence = QStringLiteral("The Sunday puzzle for the whole family, set by the club. ");
    return sentence.repeated(length / sentence.size() + 1).left(length);
}

struct PrintedJob
{
    QList<LaidOutPage> pages;
    bool ended = false; // the chain stopped by itself
};

// Page one and every continuation page as the printer lays them out (at most 500 pages).
PrintedJob layOutJob(const PageArea &page, TextMeasure &measure)
{
    PrintedJob job;
    print_properties::another_page_needed = false;
    job.pages.append(print_layout::lay_out_page_one(page, measure, {Target::Printer}));
    while (print_properties::another_page_needed && job.pages.size() < 500)
        job.pages.append(print_layout::lay_out_continuation_page(page, measure, {Target::Printer}));
    job.ended = !print_properties::another_page_needed;
    return job;
}

struct PagesWithStarts
{
    QList<LaidOutPage> pages;
    QList<print_properties::print_page_data> starts; // the state each page starts from
    bool ended = false;                              // the chain stopped by itself
};

// Page one, then each continuation page (at most 1,000) with the state it starts from.
PagesWithStarts layOutPagesWithStarts(const PageArea &page, TextMeasure &measure,
                                      const Destination &destination)
{
    PagesWithStarts laid;
    laid.pages.append(print_layout::lay_out_page_one(page, measure, destination));
    laid.starts.append(print_properties::print_page_data{});
    while (print_properties::another_page_needed && laid.pages.size() < 1000) {
        laid.starts.append(print_properties::current_page_data());
        laid.pages.append(print_layout::lay_out_continuation_page(page, measure, destination));
    }
    laid.ended = !print_properties::another_page_needed;
    return laid;
}

// The clue texts drawn over all pages: every text wrapped at a clue column's width.
QStringList printedClueTexts(const PrintedJob &job)
{
    QStringList texts;
    for (const LaidOutPage &page : job.pages)
        for (const DrawOp &op : page.operations)
            if (op.kind == DrawOp::Kind::Text && op.wrapWidth > 0)
                texts.append(op.text);
    texts.sort();
    return texts;
}

} // namespace

class tst_PrintLayout : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetAll(); }

    void letterSizeTable_data();
    void letterSizeTable();
    void titleAndGrid_data();
    void titleAndGrid();
    void blocksDifferByTarget_data();
    void blocksDifferByTarget();
    void numbersAndLetters_data();
    void numbersAndLetters();
    void freeformGridBox();
    void clueColumns_data();
    void clueColumns();
    void everyClueOnceOverAllPages_data();
    void everyClueOnceOverAllPages();
    void pageBottomTest();
    void resumeAfterLastColumn();
    void listThatCannotStartWaitsForNextPage_data();
    void listThatCannotStartWaitsForNextPage();
    void continuationPageGeometry_data();
    void continuationPageGeometry();
    void previewScrollMovesEverything();
    void freeformCluesStandUnderTheirWords_data();
    void freeformCluesStandUnderTheirWords();
    void pageOnePinned_data();
    void pageOnePinned();
    void allPagesPinned_data();
    void allPagesPinned();
    void stateIsReturnedNotWritten_data();
    void stateIsReturnedNotWritten();
    void tallClueGoesOnOverPages_data();
    void tallClueGoesOnOverPages();
    void titleLeavingRoomPrintsAsBefore_data();
    void titleLeavingRoomPrintsAsBefore();
    void pageOneTitleGivesUpRoomForTheGrid_data();
    void pageOneTitleGivesUpRoomForTheGrid();
    void continuationTitleGivesUpRoomForALine_data();
    void continuationTitleGivesUpRoomForALine();
    void tallTitleLeavesGridAndCluesOnTheSheet_data();
    void tallTitleLeavesGridAndCluesOnTheSheet();
};

void tst_PrintLayout::letterSizeTable_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("size");
    const QList<QPair<int, int>> table{{15, 48}, {16, 10}, {17, 12}, {19, 12}, {20, 14}, {21, 15},
                                       {22, 15}, {23, 16}, {24, 17}, {25, 18}, {28, 18}, {29, 19},
                                       {30, 19}, {31, 21}, {35, 21}, {36, 24}, {40, 24}, {41, 26},
                                       {45, 26}, {46, 30}, {60, 30}, {61, 36}, {80, 36}, {81, 48}};
    for (const auto &[cell, size] : table)
        QTest::addRow("%d", cell) << cell << size;
}

void tst_PrintLayout::letterSizeTable()
{
    QFETCH(int, cell);
    QTEST(print_layout::letter_size_for_cell(cell), "size");
}

void tst_PrintLayout::titleAndGrid_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("scrollX");
    QTest::addColumn<int>("scrollY");
    QTest::addColumn<QString>("titleText"); // empty: no title drawn
    QTest::addColumn<int>("gridTop");
    QTest::addColumn<int>("gridLeft");

    // Title 24 points: five characters are 60 wide and one line is 24 high.
    QTest::newRow("printer") << "Title" << int(Target::Printer) << 0 << 0 << "240,27 Title" << 49 << 214;
    QTest::newRow("printer ignores scrolling")
        << "Title" << int(Target::Printer) << 10 << 5 << "240,27 Title" << 49 << 214;
    QTest::newRow("preview scrolled")
        << "Title" << int(Target::Preview) << 10 << 5 << "230,22 Title" << 44 << 204;
    QTest::newRow("empty title") << "" << int(Target::Printer) << 0 << 0 << "" << 49 << 214;
    // 60 characters are 720 wide: measured as two lines at 600, drawn on one, left of the page.
    QTest::newRow("title wider than 600") << QString(60, QLatin1Char('T')) << int(Target::Printer) << 0 << 0
                                          << "-90,39 " + QString(60, QLatin1Char('T')) << 73 << 214;
}

void tst_PrintLayout::titleAndGrid()
{
    QFETCH(QString, title);
    QFETCH(int, target);
    QFETCH(int, scrollX);
    QFETCH(int, scrollY);
    QFETCH(QString, titleText);
    QFETCH(int, gridTop);
    QFETCH(int, gridLeft);
    loadCrossword(GridPicture::centralCross(), numberedClue);
    Globals::print_title = title;
    FixedMeasure measure;
    const LaidOutPage page =
        print_layout::lay_out_page_one(letter, measure, {Target(target), scrollX, scrollY});

    const QStringList texts = textsOf(page.operations);
    bool titleDrawn = false;
    for (const DrawOp &op : page.operations)
        titleDrawn = titleDrawn || (op.kind == DrawOp::Kind::Text && op.style.size == 24);
    QCOMPARE(titleDrawn, !titleText.isEmpty());
    if (titleDrawn)
        QCOMPARE(texts.value(0), titleText);
    QCOMPARE(page.grid_start_x, gridLeft);
    QCOMPARE(page.clue_top, gridTop + 7 * 16 + 40);
    if (Target(target) == Target::Preview)
        QCOMPARE(print_properties::start_y_sofar, gridTop);

    // Eight vertical lines one point short of the bottom line, eight horizontal ones the full width.
    QList<QString> lines;
    for (const DrawOp &op : opsOfKind(page.operations, DrawOp::Kind::Line))
        lines.append(QStringLiteral("%1,%2-%3,%4").arg(op.x).arg(op.y).arg(op.x2).arg(op.y2));
    QStringList expected;
    for (int i = 0; i <= 7; ++i)
        expected.append(QStringLiteral("%1,%2-%1,%3").arg(gridLeft + 16 * i).arg(gridTop).arg(gridTop + 111));
    for (int i = 0; i <= 7; ++i)
        expected.append(
            QStringLiteral("%1,%2-%3,%2").arg(gridLeft).arg(gridTop + 16 * i).arg(gridLeft + 112));
    QCOMPARE(lines, expected);
}

void tst_PrintLayout::blocksDifferByTarget_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QRect>("cornerBlock"); // the block at row 1, column 4
    // Grid left 214, top 49 (empty title), cell 16.
    QTest::newRow("preview: inside the lines") << int(Target::Preview) << QRect(263, 50, 15, 15);
    QTest::newRow("printer: the whole cell") << int(Target::Printer) << QRect(262, 49, 16, 16);
}

void tst_PrintLayout::blocksDifferByTarget()
{
    QFETCH(int, target);
    QFETCH(QRect, cornerBlock);
    loadCrossword(GridPicture::threeLetterCorners(), numberedClue);
    FixedMeasure measure;
    const LaidOutPage page = print_layout::lay_out_page_one(letter, measure, {Target(target)});
    const QList<DrawOp> blocks = opsOfKind(page.operations, DrawOp::Kind::FilledRectangle);
    int expectedBlocks = 0;
    for (int r = 1; r <= 7; ++r)
        for (int c = 1; c <= 7; ++c)
            expectedBlocks += Globals::filled(r, c) ? 1 : 0;
    QCOMPARE(blocks.size(), expectedBlocks);
    QCOMPARE(QRect(blocks.first().x, blocks.first().y, blocks.first().width(), blocks.first().height()),
             cornerBlock);
}

void tst_PrintLayout::numbersAndLetters_data()
{
    QTest::addColumn<bool>("solution");
    QTest::addColumn<bool>("initials");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("sizeDiff");
    QTest::addColumn<QPoint>("letterNudge");
    QTest::addColumn<QPoint>("numberOffset");
    QTest::addColumn<QStringList>("letters"); // row 1 and row 3, columns 1 to 3, as drawn ("" none)
    QTest::addColumn<int>("letterSize");      // 0: no letters
    QTest::addColumn<QString>("firstLetter"); // where row 1 column 1's letter is drawn
    QTest::addColumn<QString>("firstNumber");

    const QString none;
    // Cell 16: grid left 214, top 49; letters 10 high, so 4 across and 8 + 5 down into the cell.
    QTest::newRow("numbers only") << false << false << 16 << 0 << QPoint() << QPoint(1, 5)
                                  << QStringList{none, none, none, none, none, none} << 0 << none
                                  << "216,55 1";
    QTest::newRow("full solution") << true << false << 16 << 0 << QPoint() << QPoint(1, 5)
                                   << QStringList{"D", "O", "G", "E", ".", "."} << 10 << "218,62 D"
                                   << "216,55 1";
    QTest::newRow("initial letters only") << false << true << 16 << 0 << QPoint() << QPoint(1, 5)
                                          << QStringList{"D", "O", "G", "E", none, none} << 10 << "218,62 D"
                                          << "216,55 1";
    QTest::newRow("both: the solution wins") << true << true << 16 << 0 << QPoint() << QPoint(1, 5)
                                             << QStringList{"D", "O", "G", "E", ".", "."} << 10 << "218,62 D"
                                             << "216,55 1";
    // Cell 20: grid left 200; letters 14 + 3 = 17 high: 5 + 2 across, 10 + 8.5 - 1 down.
    QTest::newRow("nudged and enlarged") << true << false << 20 << 3 << QPoint(2, -1) << QPoint(3, 2)
                                         << QStringList{"D", "O", "G", "E", ".", "."} << 17 << "207,66 D"
                                         << "204,52 1";
    // Letters shrunk to 0 or below are drawn, and shown, at 1 point.
    QTest::newRow("shrunk below zero") << true << false << 16 << -20 << QPoint() << QPoint(1, 5)
                                       << QStringList{"D", "O", "G", "E", ".", "."} << 1 << "218,57 D"
                                       << "216,55 1";
}

void tst_PrintLayout::numbersAndLetters()
{
    QFETCH(bool, solution);
    QFETCH(bool, initials);
    QFETCH(int, cell);
    QFETCH(int, sizeDiff);
    QFETCH(QPoint, letterNudge);
    QFETCH(QPoint, numberOffset);
    QFETCH(QStringList, letters);
    QFETCH(int, letterSize);
    // Row 1 "dog" with a block after it; row 3 starts with an across word "e.." that is not filled.
    loadCrossword({"dog#...", "...#...", "e......", "###.###", ".......", "...#...", "...#..."},
                  numberedClue);
    Globals::print_solution = solution;
    print_properties::first_letters = initials;
    print_properties::print_cell_width = cell;
    print_properties::letter_size_diff = sizeDiff;
    print_properties::letter_x_offset = letterNudge.x();
    print_properties::letter_y_offset = letterNudge.y();
    print_properties::numbers_x_offset = numberOffset.x();
    print_properties::numbers_y_offset = numberOffset.y();
    FixedMeasure measure;
    const LaidOutPage page = print_layout::lay_out_page_one(letter, measure, {Target::Printer});

    QCOMPARE(page.letter_size.value_or(0), letterSize);
    const int left = page.grid_start_x;
    const int top = 49;
    // Letters are one-character texts at the letter size; numbers are drawn at the numbers' size.
    auto letterAt = [&](int row, int column) {
        for (const DrawOp &op : page.operations)
            if (op.kind == DrawOp::Kind::Text && op.style.size == letterSize && op.text.size() == 1 &&
                op.x >= left + (column - 1) * cell && op.x < left + column * cell &&
                op.y > top + (row - 1) * cell && op.y <= top + row * cell + 4)
                return op.text;
        return QString();
    };
    QStringList drawn;
    for (int row : {1, 3})
        for (int column = 1; column <= 3; ++column)
            drawn.append(letterSize ? letterAt(row, column) : QString());
    QCOMPARE(drawn, letters);
    if (letterSize)
        QTEST(placed(*findText(page.operations, QStringLiteral("D"))), "firstLetter");
    const DrawOp *one = findText(page.operations, QStringLiteral("1"));
    QVERIFY(one);
    QCOMPARE(one->style, (TextStyle{QStringLiteral("Helvetica"), 6}));
    QTEST(placed(*one), "firstNumber");
}

void tst_PrintLayout::freeformGridBox()
{
    // 15 x 15 whose lettered cells lie in rows 3 to 9 and columns 2 to 12.
    QStringList rows = GridPicture::uniform(15, QLatin1Char('#'));
    for (int r = 3; r <= 9; ++r)
        for (int c = 2; c <= 12; ++c)
            if (r % 2 == 1 || c % 2 == 0)
                rows[r - 1][c - 1] = QLatin1Char('a');
    loadCrossword(rows, numberedClue);
    Globals::freeform = true;
    FixedMeasure measure;
    for (const Target target : {Target::Printer, Target::Preview}) {
        const LaidOutPage page = print_layout::lay_out_page_one(letter, measure, {target});
        QCOMPARE(page.freeform_width, std::optional<int>(11));
        // G = (540 - 240) / 2 = 150, K = (540 - 176) / 2 - (150 + 16) = 16.
        QCOMPARE(page.grid_start_x, 166);
        QVERIFY(opsOfKind(page.operations, DrawOp::Kind::Line).isEmpty());
        QVERIFY(opsOfKind(page.operations, DrawOp::Kind::FilledRectangle).isEmpty());
        const QList<DrawOp> outlines = opsOfKind(page.operations, DrawOp::Kind::Rectangle);
        int white = 0;
        for (const QString &row : rows)
            white += int(row.count(QLatin1Char('a')));
        QCOMPARE(outlines.size(), white);
        // Row 3, column 2 lies on the grid top at the box's left edge; outlines are one point larger.
        QCOMPARE(QRect(outlines.first().x, outlines.first().y, outlines.first().width(),
                       outlines.first().height()),
                 QRect(166 + 16, 49, 17, 17));
        QCOMPARE(page.clue_top, 49 + 7 * 16 + 40);
    }
}

void tst_PrintLayout::clueColumns_data()
{
    QTest::addColumn<QStringList>("picture");
    QTest::addColumn<bool>("single");
    QTest::addColumn<QList<int>>("columns"); // space start, then number start, number width, clue start,
                                             // clue width of the left and of the right column

    const QStringList open = GridPicture::uniform(7, QLatin1Char('.'));
    // Clue font 12: a character is 6 wide. Highest Across number 13 ("13. " 24), highest Down 7 ("7. " 18).
    QTest::newRow("two columns") << open << false << QList<int>{265, 40, 24, 64, 201, 275, 18, 293, 207};
    QTest::newRow("one column: the Down number's width")
        << open << true << QList<int>{540, 40, 18, 58, 442, 40, 18, 58, 442};
    // One row of cells: only Across words. The Down width falls back to the highest Across number.
    QStringList acrossOnly = GridPicture::uniform(7, QLatin1Char('#'));
    acrossOnly[0] = QStringLiteral("...#...");
    QTest::newRow("no Down start") << acrossOnly << false
                                   << QList<int>{265, 40, 18, 58, 207, 275, 18, 293, 207};
    QStringList downOnly = GridPicture::uniform(7, QLatin1Char('#'));
    for (QString &row : downOnly)
        row[0] = QLatin1Char('.');
    QTest::newRow("no Across start: number 0")
        << downOnly << false << QList<int>{265, 40, 18, 58, 207, 275, 18, 293, 207};
}

void tst_PrintLayout::clueColumns()
{
    QFETCH(QStringList, picture);
    QFETCH(bool, single);
    QFETCH(QList<int>, columns);
    loadCrossword(picture, numberedClue);
    print_properties::single_column = single;
    FixedMeasure measure;
    print_layout::lay_out_page_one(letter, measure, {Target::Printer});
    using namespace print_properties;
    QCOMPARE((QList<int>{space_start, left_number_start, left_number_width, left_clue_start, left_clue_width,
                         right_number_start, right_number_width, right_clue_start, right_clue_width}),
             columns);
}

void tst_PrintLayout::everyClueOnceOverAllPages_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("lengths");
    QTest::addColumn<int>("clueLength"); // characters of each clue
    QTest::addColumn<int>("pageSize");   // QPageSize::PageSizeId
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("titleSize");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("clueSize");
    QTest::addColumn<bool>("realFonts");
    QTest::addColumn<bool>("severalPages");
    QTest::addColumn<int>("unclued"); // every clue whose index is a multiple of this is empty (0: none)

    const int a4 = QPageSize::A4;
    const int us = QPageSize::Letter;
    QTest::newRow("7x7 short clues, one page")
        << 7 << 3 << false << true << 10 << us << false << 24 << 16 << 12 << false << false << 0;
    QTest::newRow("15x15 long clues, two columns")
        << 15 << 4 << false << true << 120 << a4 << false << 24 << 16 << 12 << false << true << 0;
    QTest::newRow("15x15 long clues, one column, no lengths")
        << 15 << 4 << true << false << 120 << a4 << false << 24 << 16 << 12 << false << true << 0;
    QTest::newRow("33x33 landscape letter")
        << 33 << 3 << false << true << 60 << us << true << 24 << 16 << 12 << false << true << 0;
    QTest::newRow("33x33 one column A4")
        << 33 << 3 << true << true << 60 << a4 << false << 24 << 16 << 12 << false << true << 0;
    QTest::newRow("33x33 real fonts")
        << 33 << 3 << false << true << 80 << a4 << false << 24 << 16 << 14 << true << true << 0;
    QTest::newRow("33x33 real fonts, one column, landscape")
        << 33 << 3 << true << true << 80 << us << true << 24 << 16 << 14 << true << true << 0;
    QTest::newRow("15x15 some clues missing")
        << 15 << 4 << false << true << 120 << a4 << false << 24 << 16 << 12 << false << true << 3;
    QTest::newRow("33x33 some clues missing, real fonts")
        << 33 << 3 << true << false << 80 << us << false << 24 << 16 << 14 << true << true << 4;
    // Extremes: a grid far below the page bottom, a huge title, a huge clue font.
    QTest::newRow("grid past the page bottom")
        << 33 << 4 << false << true << 40 << a4 << false << 24 << 40 << 12 << false << true << 0;
    QTest::newRow("grid past the bottom, one column")
        << 33 << 4 << true << true << 40 << a4 << false << 24 << 40 << 12 << false << true << 0;
    QTest::newRow("huge title") << 15 << 4 << false << true << 40 << us << true << 120 << 16 << 12 << false
                                << true << 0;
    QTest::newRow("huge clue font") << 15 << 4 << true << true << 30 << us << false << 24 << 16 << 48 << false
                                    << true << 0;
    QTest::newRow("sizes 0 and cell 1")
        << 15 << 4 << false << true << 30 << us << false << 0 << 1 << 0 << false << false << 0;
}

void tst_PrintLayout::everyClueOnceOverAllPages()
{
    QFETCH(int, size);
    QFETCH(int, step);
    QFETCH(int, clueLength);
    QFETCH(int, pageSize);
    QFETCH(bool, landscape);
    QFETCH(bool, realFonts);
    QFETCH(bool, severalPages);
    QFETCH(int, unclued);
    loadCrossword(latticePicture(size, step), [clueLength, unclued](int i) {
        if (unclued && i % unclued == 0)
            return QString();
        const QString start = QStringLiteral("Clue %1 ").arg(i);
        return start + QString(std::max<qsizetype>(0, clueLength - start.size()), QLatin1Char('x'));
    });
    QFETCH(bool, single);
    QFETCH(bool, lengths);
    QFETCH(int, titleSize);
    QFETCH(int, cell);
    QFETCH(int, clueSize);
    print_properties::single_column = single;
    print_properties::include_word_lengths = lengths;
    print_properties::title_font_size = titleSize;
    print_properties::print_cell_width = cell;
    print_properties::clues_font_size = clueSize;
    Globals::print_title = QStringLiteral("A crossword");
    const QPageLayout layout(QPageSize(QPageSize::PageSizeId(pageSize)),
                             landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(36, 36, 36, 36));
    const PageArea page = print_layout::page_area(layout);
    FixedMeasure fixed;
    FontMetricsMeasure fonts;
    TextMeasure &measure = realFonts ? static_cast<TextMeasure &>(fonts) : fixed;

    const PrintedJob job = layOutJob(page, measure);
    QVERIFY(job.ended);
    QCOMPARE(printedClueTexts(job), expectedClueTexts());
    QCOMPARE(job.pages.size() > 1, severalPages);
    // No clue runs past the page bottom.
    const TextStyle clueStyle{print_properties::clues_font, clueSize};
    for (const LaidOutPage &laidOut : job.pages)
        for (const DrawOp &op : laidOut.operations)
            if (op.kind == DrawOp::Kind::Text && op.wrapWidth > 0)
                QVERIFY2(op.y + measure.height(clueStyle, op.text, op.wrapWidth) <= page.height,
                         qPrintable(op.text));
}

void tst_PrintLayout::pageBottomTest()
{
    loadCrossword(GridPicture::uniform(7, QLatin1Char('.')), numberedClue);
    FixedMeasure measure;
    // Where the third Across clue goes with room to spare: its baseline, and the line below it.
    const LaidOutPage roomy = print_layout::lay_out_page_one({540, 2000}, measure, {Target::Printer});
    const DrawOp *third = findText(roomy.operations, print_layout::clue_text(Globals::total_down_words + 3));
    QVERIFY(third);
    const int exactBottom = third->y + 12;

    print_properties::another_page_needed = false;
    LaidOutPage page = print_layout::lay_out_page_one({540, exactBottom}, measure, {Target::Printer});
    QVERIFY2(findText(page.operations, third->text), "a clue ending exactly at the page bottom fits");
    QVERIFY(!findText(page.operations, print_layout::clue_text(Globals::total_down_words + 4)));
    QCOMPARE(print_properties::next_across_clue, Globals::total_down_words + 4);

    print_properties::another_page_needed = false;
    page = print_layout::lay_out_page_one({540, exactBottom - 1}, measure, {Target::Printer});
    QVERIFY(!findText(page.operations, third->text));
    QVERIFY(page.list_stopped);
    QVERIFY(print_properties::another_page_needed);
    // The third clue starts in row 3, column 1: the scan resumes just after it.
    QCOMPARE(print_properties::next_across_clue, Globals::total_down_words + 3);
    QCOMPARE(print_properties::across_clue_start_row, 2);
    QCOMPARE(print_properties::across_clue_start_col, 2);

    const LaidOutPage next =
        print_layout::lay_out_continuation_page({540, exactBottom}, measure, {Target::Printer});
    QVERIFY(findText(next.operations, third->text));
    QVERIFY(findText(next.operations, QString::number(Globals::numbers(3, 1)) + QStringLiteral(". ")));
}

void tst_PrintLayout::resumeAfterLastColumn()
{
    // Down words start in every column of row 1, then once more below the block in row 3.
    loadCrossword({".......", ".......", "...#...", ".......", ".......", ".......", "......."},
                  numberedClue);
    QCOMPARE(Globals::total_down_words, 8);
    FixedMeasure measure;
    const LaidOutPage roomy = print_layout::lay_out_page_one({540, 2000}, measure, {Target::Printer});
    const DrawOp *last = findText(roomy.operations, print_layout::clue_text(8));
    QVERIFY(last);

    print_properties::another_page_needed = false;
    print_layout::lay_out_page_one({540, last->y + 11}, measure, {Target::Printer});
    QCOMPARE(print_properties::next_down_clue, 8);
    QCOMPARE(print_properties::down_clue_start_row, 1);
    QCOMPARE(print_properties::down_clue_start_col, 8);

    const LaidOutPage next = print_layout::lay_out_continuation_page({540, 2000}, measure, {Target::Printer});
    const DrawOp *number =
        findText(next.operations, QString::number(Globals::numbers(4, 4)) + QStringLiteral(". "));
    QVERIFY(number);
    QCOMPARE(number->x, print_properties::right_number_start);
    QVERIFY(findText(next.operations, print_layout::clue_text(8)));
    QCOMPARE(print_properties::down_clue_start_row, 0);
    QVERIFY(!print_properties::another_page_needed);
}

void tst_PrintLayout::listThatCannotStartWaitsForNextPage_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<int>("bottomBelowClueTop"); // page height less the top of the clue area
    QTest::addColumn<QStringList>("pageOne");    // headings drawn on page one
    QTest::addColumn<QStringList>("pageTwo");    // headings drawn on page two, as "x,y heading"

    // Clue top 201; a heading and a clue are 12 each. Page two: title 24 high, so the clue area is at 49.
    QTest::newRow("two columns: neither list starts")
        << false << 23 << QStringList{} << QStringList{"40,49 Across", "275,49 Down"};
    QTest::newRow("two columns: both start, one clue each")
        << false << 24 << QStringList{"Across", "Down"} << QStringList{"40,49 Across", "275,49 Down"};
    // One column: the Across list (7 clues, 84 + 12) ends at 297; Down needs 20 + 24 more.
    QTest::newRow("one column: Down waits")
        << true << 96 + 43 << QStringList{"Across"} << QStringList{"40,69 Down"};
    QTest::newRow("one column: Down just starts")
        << true << 96 + 44 << QStringList{"Across", "Down"} << QStringList{"40,69 Down"};
    QTest::newRow("one column: Across waits, Down after it")
        << true << 23 << QStringList{} << QStringList{"40,49 Across", "40,165 Down"};
}

void tst_PrintLayout::listThatCannotStartWaitsForNextPage()
{
    QFETCH(bool, single);
    QFETCH(int, bottomBelowClueTop);
    QFETCH(QStringList, pageOne);
    QFETCH(QStringList, pageTwo);
    loadCrossword(GridPicture::uniform(7, QLatin1Char('.')), numberedClue);
    print_properties::single_column = single;
    print_properties::include_word_lengths = false;
    Globals::print_title = QStringLiteral("T");
    FixedMeasure measure;
    const PageArea page{540, 201 + bottomBelowClueTop};
    const PrintedJob job = layOutJob(page, measure);
    QVERIFY(job.ended);

    auto headings = [](const LaidOutPage &laidOut, bool withPlace) {
        QStringList result;
        for (const DrawOp &op : laidOut.operations)
            if (op.kind == DrawOp::Kind::Text &&
                (op.text == QLatin1String("Across") || op.text == QLatin1String("Down")))
                result.append(withPlace ? placed(op) : op.text);
        return result;
    };
    QCOMPARE(headings(job.pages.at(0), false), pageOne);
    QVERIFY(job.pages.size() >= 2);
    QCOMPARE(headings(job.pages.at(1), true), pageTwo);
    QCOMPARE(printedClueTexts(job), expectedClueTexts());
}

void tst_PrintLayout::continuationPageGeometry_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("single");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("drawn"); // the title and the headings

    const QString twoLines(60, QLatin1Char('T')); // 720 wide: two lines at 600, 48 high
    QTest::newRow("printer") << int(Target::Printer) << false << "Title"
                             << QStringList{"240,27 Title", "275,49 Down"};
    QTest::newRow("preview: title by one line, clues 10 lower")
        << int(Target::Preview) << false << "Title" << QStringList{"240,27 Title", "275,59 Down"};
    QTest::newRow("printer, title of two lines")
        << int(Target::Printer) << false << twoLines << QStringList{"-90,39 " + twoLines, "275,73 Down"};
    QTest::newRow("preview, title of two lines")
        << int(Target::Preview) << false << twoLines << QStringList{"-90,27 " + twoLines, "275,83 Down"};
    QTest::newRow("one column: Down 20 lower")
        << int(Target::Printer) << true << "Title" << QStringList{"240,27 Title", "40,69 Down"};
}

void tst_PrintLayout::continuationPageGeometry()
{
    QFETCH(int, target);
    QFETCH(bool, single);
    QFETCH(QString, title);
    loadCrossword(GridPicture::uniform(7, QLatin1Char('.')), numberedClue);
    print_properties::single_column = single;
    Globals::print_title = title;
    FixedMeasure measure;
    print_layout::lay_out_page_one(letter, measure, {Target::Printer});
    // Only the Down list remains, from its fifth clue (row 1, column 5).
    print_properties::across_clue_start_row = 0;
    print_properties::next_down_clue = 5;
    print_properties::down_clue_start_row = 1;
    print_properties::down_clue_start_col = 5;
    const LaidOutPage page = print_layout::lay_out_continuation_page(letter, measure, {Target(target)});
    QStringList drawn;
    for (const DrawOp &op : page.operations)
        if (op.kind == DrawOp::Kind::Text && op.wrapWidth == 0 && !op.text.endsWith(QLatin1String(". ")))
            drawn.append(placed(op));
    QTEST(drawn, "drawn");
    const DrawOp *first = findText(page.operations, QStringLiteral("5. "));
    QVERIFY(first);
    QCOMPARE(first->y, findText(page.operations, QStringLiteral("Down"))->y + 12);
    QVERIFY(!findText(page.operations, QStringLiteral("4. ")));
    QVERIFY(findText(page.operations, print_layout::clue_text(7)));
    QCOMPARE(print_properties::down_clue_start_row, 0);
    QVERIFY(!print_properties::another_page_needed);
}

void tst_PrintLayout::previewScrollMovesEverything()
{
    loadCrossword(latticePicture(15, 4),
                  [](int i) { return QStringLiteral("Clue %1 ").arg(i) + QString(80, 'x'); });
    Globals::print_title = QStringLiteral("Title");
    FixedMeasure measure;
    print_layout::lay_out_page_one(letter, measure, {Target::Printer});
    QVERIFY(print_properties::another_page_needed);
    const print_properties::print_page_data start = print_properties::current_page_data();

    const LaidOutPage plain = print_layout::lay_out_continuation_page(letter, measure, {Target::Preview});
    const print_properties::print_page_data after = print_properties::current_page_data();
    print_properties::set_page_data(start);
    const LaidOutPage scrolled =
        print_layout::lay_out_continuation_page(letter, measure, {Target::Preview, 7, 30});
    QCOMPARE(print_properties::current_page_data(), after);
    QCOMPARE(scrolled.operations.size(), plain.operations.size());
    for (qsizetype i = 0; i < plain.operations.size(); ++i) {
        DrawOp moved = plain.operations.at(i);
        if (moved.kind == DrawOp::Kind::Text) {
            moved.x -= 7;
            moved.y -= 30;
        }
        QCOMPARE(scrolled.operations.at(i), moved);
    }
}

void tst_PrintLayout::freeformCluesStandUnderTheirWords_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("single");
    QTest::addColumn<int>("pageHeight");

    QTest::newRow("preview, two columns") << int(Target::Preview) << false << 2000;
    QTest::newRow("printer, two columns") << int(Target::Printer) << false << 2000;
    QTest::newRow("printer, one column") << int(Target::Printer) << true << 2000;
    QTest::newRow("preview, short pages") << int(Target::Preview) << false << 420;
    QTest::newRow("printer, short pages, one column") << int(Target::Printer) << true << 420;
}

void tst_PrintLayout::freeformCluesStandUnderTheirWords()
{
    QFETCH(int, target);
    QFETCH(bool, single);
    QFETCH(int, pageHeight);

    // 15 x 15: the odd rows and columns are words. An empty cell leaves 1 Down incomplete, another the
    // Across word of row 5; shown freeform, what is left of them are runs of letters with a number of
    // their own but no clue.
    QStringList rows = latticePicture(15, 2);
    rows[1][0] = QLatin1Char('.');
    rows[4][1] = QLatin1Char('.');
    loadCrossword(rows, numberedClue);
    print_properties::include_word_lengths = false;
    print_properties::single_column = single;
    QVERIFY(Globals::the_words.at(1).isEmpty());

    // Each complete designed word: its clue, start cell and direction.
    struct Word
    {
        QString clue;
        QPoint start;
        bool across;
    };
    QList<Word> complete;
    int index = 0;
    for (const bool across : {false, true})
        for (int r = 1; r <= 15; ++r)
            for (int c = 1; c <= 15; ++c) {
                const int direction = Globals::direction(r, c);
                if (across ? direction != 2 && direction != 3 : direction != 1 && direction != 3)
                    continue;
                ++index;
                if (!Globals::the_words.at(index).isEmpty())
                    complete.append({numberedClue(index), QPoint(c, r), across});
            }
    QCOMPARE(index, Globals::total_words_in_cw);
    QCOMPARE(complete.size(), index - 2);
    QCOMPARE(complete.at(1).clue, numberedClue(3));

    gridMethods::make_freeform(true);
    gridMethods::number_the_grid();
    Globals::freeform = true;
    // While the grid is freeform the Clues button reads the words of the grid shown, and clues are
    // written into the saved designed list.
    gridMethods::get_words();
    Globals::temp_the_clues[3] = QStringLiteral("Written while freeform");
    complete[1].clue = Globals::temp_the_clues.at(3);
    QStringList expected;
    for (const Word &word : std::as_const(complete))
        expected.append(QStringLiteral("%1 at %2 %3")
                            .arg(word.clue)
                            .arg(Globals::numbers(word.start.y(), word.start.x()))
                            .arg(word.across ? "Across" : "Down"));
    expected.sort();

    // The preview compacts the lists as it lays out page one; the printer prints them as it left them.
    FixedMeasure measure;
    const PageArea page{540, pageHeight};
    QList<LaidOutPage> pages;
    pages.append(print_layout::lay_out_page_one(page, measure, {Target::Preview}));
    if (Target(target) == Target::Printer)
        pages = layOutJob(page, measure).pages;
    while (print_properties::another_page_needed && pages.size() < 50)
        pages.append(print_layout::lay_out_continuation_page(page, measure, {Target(target)}));
    QVERIFY(!print_properties::another_page_needed);
    if (pageHeight < 1000)
        QVERIFY(pages.size() > 1);

    // Every clue with the number drawn beside it, under the heading above it.
    const QRegularExpression numberText(QStringLiteral("^(\\d+)\\. $"));
    QStringList printed;
    for (const LaidOutPage &laidOut : std::as_const(pages)) {
        QString list;
        QString number;
        for (const DrawOp &op : laidOut.operations) {
            if (op.kind != DrawOp::Kind::Text)
                continue;
            if (op.text == QLatin1String("Across") || op.text == QLatin1String("Down"))
                list = op.text;
            else if (const QRegularExpressionMatch match = numberText.match(op.text); match.hasMatch())
                number = match.captured(1);
            else if (op.wrapWidth > 0)
                printed.append(QStringLiteral("%1 at %2 %3").arg(op.text, number, list));
        }
    }
    printed.sort();
    QCOMPARE(printed, expected);
}

// Page one's operations, pinned from the pages as they have always been laid out.
void tst_PrintLayout::pageOnePinned_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("freeform");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("cell");
    QTest::addColumn<bool>("firstLetters");
    QTest::addColumn<bool>("solution");
    QTest::addColumn<QByteArray>("hash");

    QTest::newRow("15, printer") << latticePicture(15, 4) << false << int(Target::Printer) << 16 << false
                                 << false << QByteArray("a1b5e3304a8fe8b5a1f165793ee923b80d5ed47f");
    QTest::newRow("15, letters, preview")
        << latticePicture(15, 4) << false << int(Target::Preview) << 23 << true << false
        << QByteArray("7dedc1853eed338c935dc2805b8f02ccf6131415");
    QTest::newRow("freeform, solution, printer")
        << GridPicture::freeformIsland() << true << int(Target::Printer) << 31 << false << true
        << QByteArray("aca26aae8e401f84658508051c64406d28dd238f");
    QTest::newRow("freeform, letters, preview")
        << GridPicture::freeformIsland() << true << int(Target::Preview) << 16 << true << false
        << QByteArray("d6341398837bc169a1d4eee9460f964fc4c85d9f");
    QTest::newRow("33, letters, printer")
        << latticePicture(33, 3) << false << int(Target::Printer) << 16 << true << false
        << QByteArray("ef0465b2bbc1803c3f58b5eef0c713f4ce804468");
    QTest::newRow("33 freeform, preview")
        << latticePicture(33, 2) << true << int(Target::Preview) << 16 << false << false
        << QByteArray("dec58803260fc2881a3f79f05112edd23358faaa");
}

void tst_PrintLayout::pageOnePinned()
{
    QFETCH(QStringList, rows);
    QFETCH(bool, freeform);
    QFETCH(int, target);
    QFETCH(int, cell);
    QFETCH(bool, firstLetters);
    QFETCH(bool, solution);
    loadCrossword(rows, numberedClue);
    Globals::freeform = freeform;
    Globals::print_title = QStringLiteral("Title");
    Globals::print_solution = solution;
    print_properties::first_letters = firstLetters;
    print_properties::initial_letter_font = QStringLiteral("Helvetica");
    print_properties::print_cell_width = cell;
    print_properties::numbers_x_offset = 2;
    print_properties::letter_x_offset = 1;
    print_properties::letter_y_offset = -1;
    FixedMeasure measure;
    const LaidOutPage page = print_layout::lay_out_page_one(letter, measure, {Target(target), 7, 5});
    QTEST(operationsHash(page.operations), "hash");
}

// Every page of a job, page one then each continuation page until none is needed: the drawing, the
// running height and the stop of each page, and the pagination state after each, hashed together.
void tst_PrintLayout::allPagesPinned_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("freeform");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("singleColumn");
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QByteArray>("hash");

    QTest::newRow("15, printer") << latticePicture(15, 4) << false << int(Target::Printer) << false << 400
                                 << 2 << QByteArray("592781780f7b11a07731d0d6599274668c844661");
    QTest::newRow("15, one column, preview")
        << latticePicture(15, 4) << false << int(Target::Preview) << true << 400 << 3
        << QByteArray("7079298521f286f193f3c0e3fe655bd8f06108f8");
    QTest::newRow("33, printer") << latticePicture(33, 3) << false << int(Target::Printer) << false << 720
                                 << 4 << QByteArray("54b7d03b0a9cba5f394837a1a3df86da86b7718a");
    QTest::newRow("33, one column, printer")
        << latticePicture(33, 3) << false << int(Target::Printer) << true << 720 << 7
        << QByteArray("4a838dd0dc92cb82f4c40786f0d66f803af00f3f");
    QTest::newRow("33 freeform, preview")
        << latticePicture(33, 2) << true << int(Target::Preview) << false << 600 << 2
        << QByteArray("f47899dfb7ed91d90d33b6e72223a79c5fe18683");
    QTest::newRow("freeform island, one column, preview")
        << GridPicture::freeformIsland() << true << int(Target::Preview) << true << 260 << 2
        << QByteArray("fdcb8a993375739cc97f03909c8316aa18fe87c9");
}

void tst_PrintLayout::allPagesPinned()
{
    QFETCH(QStringList, rows);
    QFETCH(bool, freeform);
    QFETCH(int, target);
    QFETCH(bool, singleColumn);
    QFETCH(int, pageHeight);
    loadCrossword(rows, numberedClue);
    Globals::freeform = freeform;
    Globals::print_title = QStringLiteral("Title");
    print_properties::single_column = singleColumn;
    print_properties::initial_letter_font = QStringLiteral("Helvetica");
    FixedMeasure measure;
    const PageArea area{540, pageHeight};
    const Destination destination{Target(target), 7, 5};

    int pages = 0;
    const QByteArray hash = jobHash(area, measure, destination, pages);
    QVERIFY(!print_properties::another_page_needed);
    QTEST(pages, "pages");
    QTEST(hash, "hash");
}

// A layout from a given state leaves print_properties alone and returns what the entry point that keeps
// the state would leave there, with the same page.
void tst_PrintLayout::stateIsReturnedNotWritten_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("singleColumn");
    QTest::newRow("printer") << int(Target::Printer) << false;
    QTest::newRow("preview") << int(Target::Preview) << false;
    QTest::newRow("preview, one column") << int(Target::Preview) << true;
}

void tst_PrintLayout::stateIsReturnedNotWritten()
{
    QFETCH(int, target);
    QFETCH(bool, singleColumn);
    loadCrossword(latticePicture(15, 4), numberedClue);
    print_properties::single_column = singleColumn;
    FixedMeasure measure;
    const PageArea area{540, 400};
    const Destination destination{Target(target), 3, 2};
    using print_layout::PageState;

    PageState stale;
    stale.columns.left_clue_start = 999;
    stale.resume = {7, 7, 7, 7, 7, 7};
    stale.another_page_needed = true;
    stale.start_y_sofar = -5;

    // Page one from the stale state, then the same through the entry point.
    print_layout::store_state(stale);
    const LaidOutPage pureOne = print_layout::lay_out_page_one(area, measure, destination, stale);
    QCOMPARE(print_layout::stored_state(), stale);
    const LaidOutPage keptOne = print_layout::lay_out_page_one(area, measure, destination);
    QCOMPARE(print_layout::stored_state(), keptOne.state);
    QCOMPARE(pureOne.state, keptOne.state);
    QCOMPARE(operationsHash(pureOne.operations), operationsHash(keptOne.operations));
    QVERIFY(keptOne.state.another_page_needed);
    QVERIFY(keptOne.state.columns.left_clue_start != 999);

    // A continuation page from page one's state while print_properties holds the stale one.
    print_layout::store_state(stale);
    const LaidOutPage pureNext =
        print_layout::lay_out_continuation_page(area, measure, destination, keptOne.state);
    QCOMPARE(print_layout::stored_state(), stale);
    print_layout::store_state(keptOne.state);
    const LaidOutPage keptNext = print_layout::lay_out_continuation_page(area, measure, destination);
    QCOMPARE(print_layout::stored_state(), keptNext.state);
    QCOMPARE(pureNext.state, keptNext.state);
    QCOMPARE(operationsHash(pureNext.operations), operationsHash(keptNext.operations));
    QVERIFY(keptNext.state.resume != keptOne.state.resume);
}

// A clue taller than the room below its list's heading on a continuation page prints the lines that fit;
// the rest go on at the top of the list's place on the following pages, not numbered again, and the list
// goes on below its last line. Every continuation page prints at least one line of each list it goes on
// with, also where none fits below a title taller than the page.
void tst_PrintLayout::tallClueGoesOnOverPages_data()
{
    QTest::addColumn<QString>("kind"); // "lines": 60 lines; "paragraph": a first paragraph of 300 words
    QTest::addColumn<QList<int>>("tall");
    QTest::addColumn<bool>("single");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("titleSize");

    const int printer = int(Target::Printer);
    const int preview = int(Target::Preview);
    // A 7 x 7 grid: Down clues 1 to 7, Across clues 8 to 14.
    QTest::newRow("60 lines, two columns, printer")
        << "lines" << QList<int>{1, 2, 3} << false << printer << 24;
    QTest::newRow("60 lines, one column, preview") << "lines" << QList<int>{1, 2, 3} << true << preview << 24;
    QTest::newRow("60 lines, later in the list") << "lines" << QList<int>{3, 5} << false << printer << 24;
    QTest::newRow("paragraph, two columns, preview")
        << "paragraph" << QList<int>{1} << false << preview << 24;
    QTest::newRow("paragraph, one column, printer")
        << "paragraph" << QList<int>{1, 2} << true << printer << 24;
    QTest::newRow("both lists, two columns") << "lines" << QList<int>{2, 8, 9} << false << printer << 24;
    QTest::newRow("both lists, one column") << "lines" << QList<int>{2, 8, 9} << true << preview << 24;
    QTest::newRow("title taller than the page, two columns")
        << "lines" << QList<int>{1, 9} << false << printer << 900;
    QTest::newRow("title taller than the page, one column")
        << "lines" << QList<int>{1, 9} << true << preview << 900;
}

void tst_PrintLayout::tallClueGoesOnOverPages()
{
    QFETCH(QString, kind);
    QFETCH(QList<int>, tall);
    QFETCH(bool, single);
    QFETCH(int, target);
    QFETCH(int, titleSize);
    const auto tallClue = [&kind](int i) {
        QStringList parts;
        if (kind == QLatin1String("lines")) {
            for (int line = 1; line <= 60; ++line)
                parts.append(QStringLiteral("p%1 line").arg(line, 3, 10, QLatin1Char('0')));
        } else {
            QStringList words;
            for (int word = 1; word <= 300; ++word)
                words.append(QStringLiteral("w%1").arg(word, 3, 10, QLatin1Char('0')));
            parts = {words.join(QLatin1Char(' ')), QStringLiteral("second paragraph of %1").arg(i),
                     QStringLiteral("third paragraph")};
        }
        return parts.join(QLatin1Char('\r'));
    };
    loadCrossword(latticePicture(7, 8),
                  [&](int i) { return tall.contains(i) ? tallClue(i) : QStringLiteral("Clue %1").arg(i); });
    QCOMPARE(Globals::total_down_words, 7);
    print_properties::single_column = single;
    print_properties::title_font_size = titleSize;
    Globals::print_title = QStringLiteral("Title");
    FontMetricsMeasure measure;
    const TextStyle style{print_properties::clues_font, print_properties::clues_font_size};
    const int step = measure.lineHeight(style);
    const PageArea page = letter;
    const Destination destination{Target(target)};

    // Page one, then each continuation page with the state it starts from.
    const PagesWithStarts laid = layOutPagesWithStarts(page, measure, destination);
    QVERIFY2(laid.ended, "the pages never end");
    const QList<LaidOutPage> &pages = laid.pages;
    const QList<print_properties::print_page_data> &starts = laid.starts;
    QVERIFY(pages.size() >= 3);

    // The lines each list prints over the pages, with a clue's number where it starts: each clue's lines
    // as the measure breaks it, once, in order.
    struct List
    {
        bool across;
        QStringList expected;
        QStringList printed;
        int linesOfClue = 0; // the lines printed so far of the clue printed last
    };
    List lists[2] = {{true, {}, {}}, {false, {}, {}}};
    for (List &list : lists) {
        const int width =
            list.across ? print_properties::left_clue_width : print_properties::right_clue_width;
        for (int i = print_layout::first_clue_index(list.across);
             i <= print_layout::last_clue_index(list.across); ++i) {
            const int number = list.across ? Globals::numbers(i - 7, 1) : Globals::numbers(1, i);
            list.expected.append(QString::number(number) + QStringLiteral(". "));
            list.expected += measure.lines(style, print_layout::clue_text(i), width);
        }
    }
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QByteArray where = "page " + QByteArray::number(p + 1);
        List *list = nullptr;
        int headingY = 0;
        int linesOnPage[2] = {0, 0};
        for (const DrawOp &op : pages.at(p).operations) {
            if (op.kind != DrawOp::Kind::Text || op.text == Globals::print_title)
                continue;
            if (op.text == QLatin1String("Across") || op.text == QLatin1String("Down")) {
                list = &lists[op.text == QLatin1String("Across") ? 0 : 1];
                headingY = op.y;
                continue;
            }
            if (!list) // page one's grid numbers
                continue;
            QVERIFY2(op.y > headingY, where + ": a clue line above its list's heading");
            if (op.text.endsWith(QLatin1String(". ")) && op.wrapWidth == 0) {
                list->printed.append(op.text);
                list->linesOfClue = 0;
                continue;
            }
            const QStringList lines = measure.lines(op.style, op.text, op.wrapWidth);
            list->printed += lines;
            list->linesOfClue += int(lines.size());
            linesOnPage[list->across ? 0 : 1] += int(lines.size());
            if (titleSize < 100)
                QVERIFY2(op.y + (lines.size() - 1) * step <= page.height,
                         where + ": below the page: " + op.text.left(40).toUtf8());
        }
        // The state after the page holds the lines of the next clue already printed.
        const print_properties::print_page_data after =
            p + 1 < starts.size() ? starts.at(p + 1) : print_properties::current_page_data();
        if (after.across_clue_start_row != 0 && after.across_lines_printed > 0)
            QCOMPARE(after.across_lines_printed, lists[0].linesOfClue);
        if (after.down_clue_start_row != 0 && after.down_lines_printed > 0)
            QCOMPARE(after.down_lines_printed, lists[1].linesOfClue);
        if (p == 0)
            continue;
        // Each list that goes on from the page before prints a line at least; in one column the Down
        // list waits below an Across list that goes on.
        const bool acrossGoesOn = starts.at(p).across_clue_start_row != 0;
        QVERIFY2(!acrossGoesOn || linesOnPage[0] > 0, where + ": no Across line");
        if (starts.at(p).down_clue_start_row != 0 && !(single && acrossGoesOn))
            QVERIFY2(linesOnPage[1] > 0, where + ": no Down line");
    }
    QCOMPARE(lists[0].printed, lists[0].expected);
    QCOMPARE(lists[1].printed, lists[1].expected);
}

// A title that wraps to many lines at its measuring width but leaves room for the grid on page one and
// for a line of each list on every continuation page lays every page out as it always has.
void tst_PrintLayout::titleLeavingRoomPrintsAsBefore_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("freeform");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("singleColumn");
    QTest::addColumn<int>("titleLength"); // 50 characters a line, 24 points each
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QByteArray>("hash");

    const int printer = int(Target::Printer);
    const int preview = int(Target::Preview);
    QTest::newRow("300 characters, 33, printer")
        << latticePicture(33, 3) << false << printer << false << 300 << 720 << 5
        << QByteArray("d8fb0408d1743d7e2ea6aa67a6f4d9bb8762777e");
    QTest::newRow("300 characters, 33, one column, preview")
        << latticePicture(33, 3) << false << preview << true << 300 << 720 << 8
        << QByteArray("c52402dea8c96ebd218b5a3538d55cfd190b938a");
    // 10 lines of title, 25 points, then 15 cells of 16: the grid's bottom on the page's bottom edge.
    QTest::newRow("grid on the bottom edge, printer")
        << latticePicture(15, 4) << false << printer << false << 500 << 505 << 3
        << QByteArray("6ff710ec4102be80aef6dcc461a2031da59ced85");
    QTest::newRow("grid on the bottom edge, one column, preview")
        << latticePicture(15, 4) << false << preview << true << 500 << 505 << 4
        << QByteArray("735984428fd41c5f980a6dd2711f5603e5c7ab21");
    // The island's box is 6 rows high in a grid of 11.
    QTest::newRow("freeform box on the bottom edge, preview")
        << GridPicture::freeformIsland() << true << preview << false << 500 << 361 << 2
        << QByteArray("7ffb04df574bfcfa5f2810da28ad2af0cadb1cd1");
}

void tst_PrintLayout::titleLeavingRoomPrintsAsBefore()
{
    QFETCH(QStringList, rows);
    QFETCH(bool, freeform);
    QFETCH(int, target);
    QFETCH(bool, singleColumn);
    QFETCH(int, titleLength);
    QFETCH(int, pageHeight);
    loadCrossword(rows, numberedClue);
    Globals::freeform = freeform;
    Globals::print_title = longTitle(titleLength);
    print_properties::single_column = singleColumn;
    FixedMeasure measure;
    int pages = 0;
    const QByteArray hash = jobHash({540, pageHeight}, measure, {Target(target), 7, 5}, pages);
    QVERIFY(!print_properties::another_page_needed);
    QTEST(pages, "pages");
    QTEST(hash, "hash");
}

// Page one: where the title's measured height leaves the grid off the page, the title gives up what is
// missing, down to the height of one line of it; its baseline stays halfway down what it keeps, plus 15.
void tst_PrintLayout::pageOneTitleGivesUpRoomForTheGrid_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("freeform");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("titleLength"); // 50 characters a line, 24 points each
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<int>("baseline"); // of the title, unscrolled
    QTest::addColumn<int>("gridTop");  // unscrolled

    const QStringList fifteen = latticePicture(15, 4); // 240 points high
    const QStringList island = GridPicture::freeformIsland();
    const int printer = int(Target::Printer);
    const int preview = int(Target::Preview);
    // 500 characters: 10 lines, 240 points measured.
    QTest::newRow("grid on the bottom edge") << fifteen << false << printer << 500 << 505 << 135 << 265;
    QTest::newRow("a point short") << fifteen << false << printer << 500 << 504 << 134 << 264;
    QTest::newRow("a point short, preview") << fifteen << false << preview << 500 << 504 << 134 << 264;
    QTest::newRow("room for more than a line") << fifteen << false << printer << 500 << 300 << 32 << 60;
    QTest::newRow("no room for a line: one line kept")
        << fifteen << false << printer << 500 << 200 << 27 << 49;
    QTest::newRow("one line on a page too short for the grid: as before")
        << fifteen << false << printer << 10 << 200 << 27 << 49;
    QTest::newRow("12,000 characters") << fifteen << false << printer << 12000 << 720 << 242 << 480;
    QTest::newRow("freeform box on the bottom edge") << island << true << printer << 500 << 361 << 135 << 265;
    QTest::newRow("freeform, a point short") << island << true << preview << 500 << 360 << 134 << 264;
}

void tst_PrintLayout::pageOneTitleGivesUpRoomForTheGrid()
{
    QFETCH(QStringList, rows);
    QFETCH(bool, freeform);
    QFETCH(int, target);
    QFETCH(int, titleLength);
    QFETCH(int, pageHeight);
    QFETCH(int, baseline);
    QFETCH(int, gridTop);
    loadCrossword(rows, numberedClue);
    Globals::freeform = freeform;
    Globals::print_title = longTitle(titleLength);
    FixedMeasure measure;
    // The preview scrolled down by 5 draws everything 5 higher and leaves the room as it is.
    const int scroll = target == int(Target::Preview) ? 5 : 0;
    const LaidOutPage page =
        print_layout::lay_out_page_one({540, pageHeight}, measure, {Target(target), 0, scroll}, {});
    const DrawOp *title = findText(page.operations, Globals::print_title);
    QVERIFY(title);
    QCOMPARE(title->y + scroll, baseline);
    int top = std::numeric_limits<int>::max();
    for (const DrawOp &op : page.operations)
        if (op.kind == DrawOp::Kind::Line || op.kind == DrawOp::Kind::Rectangle)
            top = std::min(top, op.y);
    QCOMPARE(top + scroll, gridTop);
    if (target == int(Target::Preview))
        QCOMPARE(page.state.start_y_sofar, gridTop - scroll);
}

// A continuation page: where the title's measured height leaves no room for the heading and a line of
// each list that goes on, the title gives up what is missing, down to the height of one line of it.
void tst_PrintLayout::continuationTitleGivesUpRoomForALine_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("acrossGoesOn"); // otherwise only the Down list goes on
    QTest::addColumn<int>("titleLength");   // 50 characters a line, 24 points each
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<int>("baseline"); // of the title, unscrolled
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("headingY"); // unscrolled

    const int printer = int(Target::Printer);
    const int preview = int(Target::Preview);
    // 1,500 characters: 30 lines, 720 points measured. A heading and a clue line are 12 points each; the
    // clues start 25 points below the title (the preview's 35, its title placed by one line).
    QTest::newRow("room for a line exactly")
        << printer << false << true << 1500 << 769 << 375 << "Across" << 745;
    QTest::newRow("a point short") << printer << false << true << 1500 << 768 << 374 << "Across" << 744;
    QTest::newRow("preview, room for a line exactly")
        << preview << false << true << 1500 << 779 << 27 << "Across" << 755;
    QTest::newRow("preview, a point short")
        << preview << false << true << 1500 << 778 << 27 << "Across" << 754;
    QTest::newRow("two columns, only Down goes on")
        << printer << false << false << 1500 << 720 << 350 << "Down" << 696;
    QTest::newRow("one column, Across goes on")
        << printer << true << true << 1500 << 720 << 350 << "Across" << 696;
    // Below no Across list, the Down heading is 20 points down.
    QTest::newRow("one column, only Down goes on")
        << printer << true << false << 1500 << 720 << 340 << "Down" << 696;
    QTest::newRow("one column, only Down, room exactly")
        << printer << true << false << 1500 << 789 << 375 << "Down" << 765;
    QTest::newRow("12,000 characters") << printer << false << true << 12000 << 720 << 350 << "Across" << 696;
    QTest::newRow("one line on a page too short: as before")
        << printer << false << true << 10 << 40 << 27 << "Across" << 49;
}

void tst_PrintLayout::continuationTitleGivesUpRoomForALine()
{
    QFETCH(int, target);
    QFETCH(bool, single);
    QFETCH(bool, acrossGoesOn);
    QFETCH(int, titleLength);
    QFETCH(int, pageHeight);
    QFETCH(int, baseline);
    QFETCH(QString, heading);
    QFETCH(int, headingY);
    loadCrossword(latticePicture(15, 4), numberedClue);
    print_properties::single_column = single;
    Globals::print_title = longTitle(titleLength);
    FixedMeasure measure;
    const PageArea area{540, pageHeight};
    const int scroll = target == int(Target::Preview) ? 5 : 0;
    const Destination destination{Target(target), 0, scroll};
    print_layout::PageState from = print_layout::lay_out_page_one(area, measure, destination, {}).state;
    from.resume = {};
    from.resume.next_across_clue = print_layout::first_clue_index(true);
    from.resume.across_clue_start_row = acrossGoesOn ? 1 : 0;
    from.resume.across_clue_start_col = 1;
    from.resume.next_down_clue = 1;
    from.resume.down_clue_start_row = 1;
    from.resume.down_clue_start_col = 1;
    const LaidOutPage page = print_layout::lay_out_continuation_page(area, measure, destination, from);

    const DrawOp *title = findText(page.operations, Globals::print_title);
    QVERIFY(title);
    QCOMPARE(title->y + scroll, baseline);
    // The first heading, and the first clue's line one line below it, on the page.
    qsizetype at = 0;
    const DrawingList &ops = page.operations;
    while (at < ops.size() && ops.at(at).text != QLatin1String("Across") &&
           ops.at(at).text != QLatin1String("Down"))
        ++at;
    QVERIFY(at + 1 < ops.size());
    QCOMPARE(ops.at(at).text, heading);
    QCOMPARE(ops.at(at).y + scroll, headingY);
    QVERIFY(ops.at(at + 1).text.endsWith(QLatin1String(". ")));
    QCOMPARE(ops.at(at + 1).y, ops.at(at).y + 12);
    if (titleLength > 50) // a title of one line keeps its room
        QVERIFY(ops.at(at + 1).y + scroll + 12 <= pageHeight);
}

// Titles of 1,400 to 12,000 characters, wrapped to tens or hundreds of lines at their measuring width:
// page one holds the grid, the printing ends, and every line of every clue is on a page, once, in order,
// on the page; every continuation page prints a line of each list it goes on with.
void tst_PrintLayout::tallTitleLeavesGridAndCluesOnTheSheet_data()
{
    QTest::addColumn<int>("titleLength");
    QTest::addColumn<bool>("single");
    QTest::addColumn<int>("target");

    const int printer = int(Target::Printer);
    const int preview = int(Target::Preview);
    QTest::newRow("1,400 characters, one column, printer") << 1400 << true << printer;
    QTest::newRow("1,400 characters, one column, preview") << 1400 << true << preview;
    QTest::newRow("2,000 characters, printer") << 2000 << false << printer;
    QTest::newRow("2,000 characters, preview") << 2000 << false << preview;
    QTest::newRow("12,000 characters, printer") << 12000 << false << printer;
    QTest::newRow("12,000 characters, one column, preview") << 12000 << true << preview;
}

void tst_PrintLayout::tallTitleLeavesGridAndCluesOnTheSheet()
{
    QFETCH(int, titleLength);
    QFETCH(bool, single);
    QFETCH(int, target);
    loadCrossword(latticePicture(15, 4), numberedClue);
    print_properties::single_column = single;
    Globals::print_title = longTitle(titleLength);
    FontMetricsMeasure measure;
    const TextStyle style{print_properties::clues_font, print_properties::clues_font_size};
    const int step = measure.lineHeight(style);
    const PageArea page = letter;
    const Destination destination{Target(target)};

    const PagesWithStarts laid = layOutPagesWithStarts(page, measure, destination);
    QVERIFY2(laid.ended, "the pages never end");
    const QList<LaidOutPage> &pages = laid.pages;
    const QList<print_properties::print_page_data> &starts = laid.starts;

    // Page one: the grid's lines, all on the page.
    const QList<DrawOp> gridLines = opsOfKind(pages.first().operations, DrawOp::Kind::Line);
    QCOMPARE(gridLines.size(), 2 * 16);
    for (const DrawOp &line : gridLines)
        QVERIFY2(line.y >= 0 && line.y2 <= page.height, qPrintable(placed(line)));

    // Each list's numbers and lines as they are expected, and as the pages print them.
    struct List
    {
        bool across;
        QStringList expected;
        QStringList printed;
    };
    List lists[2] = {{true, {}, {}}, {false, {}, {}}};
    const int n = Globals::CW_Size;
    for (List &list : lists) {
        const int width =
            list.across ? print_properties::left_clue_width : print_properties::right_clue_width;
        int index = print_layout::first_clue_index(list.across);
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= n; ++c) {
                const int direction = Globals::direction(r, c);
                if (list.across ? direction < 2 : direction != 1 && direction != 3)
                    continue;
                list.expected.append(QString::number(Globals::numbers(r, c)) + QStringLiteral(". "));
                list.expected += measure.lines(style, print_layout::clue_text(index++), width);
            }
    }
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QByteArray where = "page " + QByteArray::number(p + 1);
        const DrawOp *title = findText(pages.at(p).operations, Globals::print_title);
        QVERIFY2(title && title->y > 0 && title->y <= page.height, where + ": the title off the page");
        List *list = nullptr;
        int linesOnPage[2] = {0, 0};
        for (const DrawOp &op : pages.at(p).operations) {
            if (op.kind != DrawOp::Kind::Text || op.text == Globals::print_title)
                continue;
            if (op.text == QLatin1String("Across") || op.text == QLatin1String("Down")) {
                list = &lists[op.text == QLatin1String("Across") ? 0 : 1];
                continue;
            }
            if (!list) // page one's grid numbers
                continue;
            const QStringList lines =
                op.wrapWidth > 0 ? measure.lines(op.style, op.text, op.wrapWidth) : QStringList{op.text};
            QVERIFY2(op.y + lines.size() * step <= page.height,
                     where + ": below the page: " + op.text.left(40).toUtf8());
            list->printed += lines;
            if (!op.text.endsWith(QLatin1String(". ")) || op.wrapWidth > 0)
                linesOnPage[list->across ? 0 : 1] += int(lines.size());
        }
        if (p == 0)
            continue;
        const bool acrossGoesOn = starts.at(p).across_clue_start_row != 0;
        QVERIFY2(!acrossGoesOn || linesOnPage[0] > 0, where + ": no Across line");
        if (starts.at(p).down_clue_start_row != 0 && !(single && acrossGoesOn))
            QVERIFY2(linesOnPage[1] > 0, where + ": no Down line");
    }
    QCOMPARE(lists[0].printed, lists[0].expected);
    QCOMPARE(lists[1].printed, lists[1].expected);
}

QTEST_MAIN(tst_PrintLayout)
#include "tst_print_layout.moc"
