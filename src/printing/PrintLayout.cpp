#include "printing/PrintLayout.h"

#include "model/Globals.h"
#include "model/GridLayout.h"
#include "printing/PrintProperties.h"
#include "printing/PrintedClueLists.h"
#include "printing/TextMeasure.h"

#include <cmath>

namespace print_layout {

namespace {

constexpr int titleMeasureWidth = 600;
constexpr int letterMeasureWidth = 50;
// The clue lists measure their headings at this width.
constexpr int headingMeasureWidth = 600;
// Below the title's measured height: the grid top on page one, the clue area on a continuation page
// (the preview's lies 10 points lower).
constexpr int titleGap = 25;
constexpr int previewClueGap = 35;
// In one column the Down list starts this far below the Across list.
constexpr int downListGap = 20;

bool isPreview(const Destination &destination)
{
    return destination.target == Target::Preview;
}

// The title is one paragraph: a line break in it starts no new line.
TextStyle titleTextStyle()
{
    return {print_properties::title_font, print_properties::title_font_size, false};
}

// The title is measured wrapped at 600 points but drawn on one line, so a long title measures far taller
// than it prints. Where that height would leave what must follow it off the page, it keeps only the room
// left above that, and never less than one line of its own.
int titleRoom(int measured, int oneLine, int roomLeft)
{
    return std::min(measured, std::max(roomLeft, oneLine));
}

// The box of a freeform grid's white cells; an empty box on the grid top where there is none.
GridCellSpan freeformSpan()
{
    const GridCellSpan span = white_cell_span(Globals::filled, Globals::CW_Size);
    return span.empty() ? GridCellSpan{1, 0, 1, 0} : span;
}

// The rows from the grid top to its bottom edge.
int gridRows()
{
    if (!Globals::freeform)
        return Globals::CW_Size;
    const GridCellSpan span = freeformSpan();
    return span.lastRow - span.firstRow + 1;
}

// What a continuation page needs below the top of its clue area: the heading and one line of each list
// that goes on. In one column the Down list waits below an Across list that goes on.
int roomForFirstLines(const print_properties::print_page_data &resume, TextMeasure &measure)
{
    using namespace print_properties;
    const TextStyle style{clues_font, clues_font_size};
    const auto headed = [&](const QString &heading) {
        return measure.height(style, heading, headingMeasureWidth) + measure.lineHeight(style);
    };
    const bool acrossGoesOn = resume.across_clue_start_row != 0;
    int room = acrossGoesOn ? headed(QStringLiteral("Across")) : 0;
    if (resume.down_clue_start_row != 0 && !(single_column && acrossGoesOn))
        room = std::max(room, (single_column ? downListGap : 0) + headed(QStringLiteral("Down")));
    return room;
}

// The printed grid's sizes: the cell side and the number and letter offsets of the print settings.
GridSizes printSizes(QPoint origin, int letterHeight)
{
    using namespace print_properties;
    const int c = print_cell_width;
    return {c, origin, QPoint(1 + numbers_x_offset, 1 + numbers_y_offset),
            QPoint(whole(c / 4.0 + letter_x_offset), whole(c / 2.0 + letterHeight / 2.0 + letter_y_offset))};
}

struct GridPlace
{
    GridLayout layout; // its origin: the left edge and where row 1 would lie
    int rows = 0;      // rows from the grid top to the bottom edge
};

GridPlace drawRegularGrid(int pageWidth, int top, int horizontalScroll, Target target, int letterHeight,
                          DrawingList &ops)
{
    const int n = Globals::CW_Size;
    const int c = print_properties::print_cell_width;
    const int left = whole((pageWidth - n * c) / 2.0 - horizontalScroll);
    const GridLayout layout(n, printSizes(QPoint(left, top), letterHeight));
    const int extent = layout.extent();
    for (int k = 0; k <= layout.cells(); ++k)
        ops.append(DrawOp::line(layout.columnLine(k), top, layout.columnLine(k), top + extent - 1));
    for (int k = 0; k <= layout.cells(); ++k)
        ops.append(DrawOp::line(left, layout.rowLine(k), left + extent, layout.rowLine(k)));
    for (const QRect &cell : layout.blocks(Globals::filled)) {
        // The preview keeps the cell's lines; the printer fills the whole cell.
        const QRect area = target == Target::Preview ? cell.adjusted(1, 1, 0, 0) : cell;
        ops.append(DrawOp::filledRectangle(area.x(), area.y(), area.width(), area.height()));
    }
    return {layout, layout.cells()};
}

GridPlace drawFreeformGrid(int pageWidth, int top, int horizontalScroll, int letterHeight,
                           std::optional<int> &freeformWidth, DrawingList &ops)
{
    const int n = Globals::CW_Size;
    const int c = print_properties::print_cell_width;
    const GridCellSpan span = freeformSpan();
    const int width = span.lastColumn - span.firstColumn + 1;
    const int height = span.lastRow - span.firstRow + 1;
    freeformWidth = width;
    const double gap = (pageWidth - n * c) / 2.0;
    const int shift = whole((pageWidth - width * c) / 2.0 - (gap + (span.firstColumn - 1) * c));
    const int left = whole(gap - horizontalScroll + shift);
    const int rowTop = top - (span.firstRow - 1) * c;
    const GridLayout layout(n, printSizes(QPoint(left, rowTop), letterHeight));
    for (const QRect &cell : layout.whiteCells(Globals::filled))
        ops.append(DrawOp::rectangle(cell.x(), cell.y(), c + 1, c + 1));
    return {layout, height};
}

void drawNumbers(const GridPlace &grid, DrawingList &ops)
{
    using namespace print_properties;
    const TextStyle style{numbers_font, numbers_font_size};
    for (const GridNumberPlace &number : grid.layout.numberPlaces(Globals::numbers))
        ops.append(DrawOp::textAt(number.place.x(), number.place.y(), QString::number(number.number), style));
}

// A size difference that takes the letters to 0 or below draws them at 1 point.
TextStyle letterStyle()
{
    using namespace print_properties;
    return {initial_letter_font, std::max(letter_size_for_cell(print_cell_width) + letter_size_diff, 1)};
}

void drawLetters(const GridPlace &grid, const TextStyle &style, DrawingList &ops)
{
    const int n = grid.layout.cells();
    for (int r = 1; r <= n; ++r)
        for (int k = 1; k <= n; ++k) {
            const bool lettered =
                Globals::print_solution ? !Globals::filled(r, k) : Globals::direction(r, k) != 0;
            if (lettered) {
                const QPoint place = grid.layout.letterPlace(r, k);
                ops.append(
                    DrawOp::textAt(place.x(), place.y(), Globals::word_grid(r, k).left(1).toUpper(), style));
            }
        }
}

// Page one's clue columns from the top of the clue area, from the start of both lists.
bool layOutPageOneClues(const PageArea &page, int bottom, int horizontalScroll, int &y, TextMeasure &measure,
                        PageState &state, DrawingList &ops)
{
    state.columns = compute_clue_columns(page.width, measure);
    print_properties::print_page_data &resume = state.resume;
    resume.next_across_clue = first_clue_index(true);
    resume.across_clue_start_row = 1;
    resume.across_clue_start_col = 1;
    resume.next_down_clue = 1;
    resume.down_clue_start_row = 1;
    resume.down_clue_start_col = 1;
    resume.across_lines_printed = 0;
    resume.down_lines_printed = 0;

    const int clueTop = y;
    ClueListPass pass{true, bottom, horizontalScroll, true, true};
    const ListOutcome across = lay_out_clue_list(pass, state.columns, resume, y, measure, ops);
    const bool singleColumn = print_properties::single_column;
    if (singleColumn)
        y += downListGap;
    else
        y = clueTop;
    pass.across = false;
    bool stopped = across != ListOutcome::Complete;
    // In one column the Down list never comes before the Across list it follows.
    if (!(singleColumn && across == ListOutcome::Deferred))
        stopped = lay_out_clue_list(pass, state.columns, resume, y, measure, ops) != ListOutcome::Complete ||
                  stopped;
    if (stopped)
        state.another_page_needed = true;
    return stopped;
}

} // namespace

int whole(double value)
{
    return int(std::trunc(value));
}

int letter_size_for_cell(int cellSide)
{
    struct Step
    {
        int upTo;
        int size;
    };
    static constexpr Step table[] = {{19, 12}, {20, 14}, {22, 15}, {23, 16}, {24, 17}, {28, 18},
                                     {30, 19}, {35, 21}, {40, 24}, {45, 26}, {60, 30}, {80, 36}};
    if (cellSide == 16)
        return 10;
    if (cellSide < 17)
        return 48;
    for (const Step &step : table)
        if (cellSide <= step.upTo)
            return step.size;
    return 48;
}

PageArea page_area(const QPageLayout &layout)
{
    const QRect area = layout.paintRectPoints();
    return {area.width(), area.height()};
}

PageArea current_page_area()
{
    return Globals::pageSetup ? page_area(*Globals::pageSetup) : PageArea();
}

LaidOutPage lay_out_page_one_grid(const PageArea &page, TextMeasure &measure, const Destination &destination,
                                  const PageState &from)
{
    using namespace print_properties;
    const bool preview = isPreview(destination);
    const int sh = preview ? destination.horizontal_scroll : 0;
    const int sv = preview ? destination.vertical_scroll : 0;
    LaidOutPage result;
    result.state = from;
    DrawingList &ops = result.operations;
    ops.append(DrawOp::foreColour(Qt::black));

    const TextStyle titleStyle = titleTextStyle();
    const qreal titleWidth = measure.width(titleStyle, Globals::print_title);
    const int titleHeight =
        titleRoom(measure.height(titleStyle, Globals::print_title, titleMeasureWidth),
                  measure.lineHeight(titleStyle), page.height - titleGap - gridRows() * print_cell_width);
    if (!Globals::print_title.isEmpty())
        ops.append(DrawOp::textAt(whole((page.width - titleWidth) / 2) - sh,
                                  whole(titleHeight / 2.0 + 15) - sv, Globals::print_title, titleStyle));

    const int top = titleHeight + titleGap - sv;
    if (preview)
        result.state.start_y_sofar = top;
    const bool lettered = Globals::print_solution || first_letters;
    const TextStyle letters = letterStyle();
    const int letterHeight = lettered ? measure.height(letters, QStringLiteral("W"), letterMeasureWidth) : 0;
    const GridPlace grid =
        Globals::freeform ? drawFreeformGrid(page.width, top, sh, letterHeight, result.freeform_width, ops)
                          : drawRegularGrid(page.width, top, sh, destination.target, letterHeight, ops);
    result.grid_start_x = grid.layout.origin().x();
    result.grid_size_text = print_cell_width;
    drawNumbers(grid, ops);
    if (lettered) {
        drawLetters(grid, letters, ops);
        result.letter_size = letters.size;
    }

    result.clue_top = top + grid.rows * print_cell_width + 40;
    result.y_sofar = result.clue_top;
    return result;
}

LaidOutPage lay_out_page_one_clues(const PageArea &page, TextMeasure &measure, const Destination &destination,
                                   int clueTop, const PageState &from)
{
    const bool preview = isPreview(destination);
    const int sh = preview ? destination.horizontal_scroll : 0;
    const int sv = preview ? destination.vertical_scroll : 0;
    LaidOutPage result;
    result.state = from;
    result.clue_top = clueTop;
    int y = clueTop;
    result.list_stopped =
        layOutPageOneClues(page, page.height - sv, sh, y, measure, result.state, result.operations);
    result.y_sofar = y;
    return result;
}

LaidOutPage lay_out_page_one(const PageArea &page, TextMeasure &measure, const Destination &destination,
                             const PageState &from)
{
    LaidOutPage result = lay_out_page_one_grid(page, measure, destination, from);
    const LaidOutPage clues =
        lay_out_page_one_clues(page, measure, destination, result.clue_top, result.state);
    result.operations += clues.operations;
    result.list_stopped = clues.list_stopped;
    result.y_sofar = clues.y_sofar;
    result.state = clues.state;
    return result;
}

LaidOutPage lay_out_continuation_page(const PageArea &page, TextMeasure &measure,
                                      const Destination &destination, const PageState &from)
{
    using namespace print_properties;
    const bool preview = isPreview(destination);
    const int sh = preview ? destination.horizontal_scroll : 0;
    const int sv = preview ? destination.vertical_scroll : 0;
    LaidOutPage result;
    result.state = from;
    result.state.another_page_needed = false;
    PageState &state = result.state;
    DrawingList &ops = result.operations;
    ops.append(DrawOp::foreColour(Qt::black));

    const TextStyle titleStyle = titleTextStyle();
    const QString &title = Globals::print_title;
    const int clueGap = preview ? previewClueGap : titleGap;
    const int measured = measure.height(titleStyle, title, titleMeasureWidth);
    const int firstLines = roomForFirstLines(state.resume, measure);
    const int titleHeight = firstLines > 0 ? titleRoom(measured, measure.lineHeight(titleStyle),
                                                       page.height - clueGap - firstLines)
                                           : measured;
    // The preview places the title by the height of one line, the printer by the title's own.
    const int baselineHeight =
        preview ? measure.height(titleStyle, QStringLiteral("A"), titleMeasureWidth) : titleHeight;
    if (!title.isEmpty())
        ops.append(DrawOp::textAt(whole((page.width - measure.width(titleStyle, title)) / 2) - sh,
                                  whole(baselineHeight / 2.0 + 15) - sv, title, titleStyle));
    const int clueTop = titleHeight + clueGap - sv;
    const int bottom = page.height - sv;

    int y = clueTop;
    bool acrossPrinted = false;
    ClueListPass pass{true, bottom, sh, true, false};
    if (state.resume.across_clue_start_row != 0) {
        acrossPrinted = true;
        if (lay_out_clue_list(pass, state.columns, state.resume, y, measure, ops) != ListOutcome::Complete)
            result.list_stopped = true;
    }
    if (single_column)
        y += downListGap;
    else
        y = clueTop;
    pass.across = false;
    // Below an Across list in one column, the Down list starts only with its heading and first clue.
    pass.guard_first = single_column && acrossPrinted;
    if (lay_out_clue_list(pass, state.columns, state.resume, y, measure, ops) != ListOutcome::Complete)
        result.list_stopped = true;
    state.another_page_needed = result.list_stopped;
    result.y_sofar = y;
    return result;
}

PageState stored_state()
{
    using namespace print_properties;
    PageState state;
    state.columns = {space_start,        left_number_start, left_number_width,
                     left_clue_start,    left_clue_width,   right_number_start,
                     right_number_width, right_clue_start,  right_clue_width};
    state.resume = current_page_data();
    state.another_page_needed = another_page_needed;
    state.start_y_sofar = start_y_sofar;
    return state;
}

void store_state(const PageState &state)
{
    using namespace print_properties;
    const ClueColumns &columns = state.columns;
    space_start = columns.space_start;
    left_number_start = columns.left_number_start;
    left_number_width = columns.left_number_width;
    left_clue_start = columns.left_clue_start;
    left_clue_width = columns.left_clue_width;
    right_number_start = columns.right_number_start;
    right_number_width = columns.right_number_width;
    right_clue_start = columns.right_clue_start;
    right_clue_width = columns.right_clue_width;
    set_page_data(state.resume);
    another_page_needed = state.another_page_needed;
    start_y_sofar = state.start_y_sofar;
}

namespace {

// A layout step from the state kept in print_properties, which then keeps the state after it.
template <typename Step> LaidOutPage fromStoredState(Step step)
{
    LaidOutPage result = step(stored_state());
    store_state(result.state);
    return result;
}

// Page one of a freeform grid in the preview lays out the compacted lists.
void compactForPreview(const Destination &destination)
{
    if (isPreview(destination) && Globals::freeform)
        compact_freeform_lists();
}

} // namespace

LaidOutPage lay_out_page_one(const PageArea &page, TextMeasure &measure, const Destination &destination)
{
    compactForPreview(destination);
    return fromStoredState(
        [&](const PageState &from) { return lay_out_page_one(page, measure, destination, from); });
}

LaidOutPage lay_out_page_one_grid(const PageArea &page, TextMeasure &measure, const Destination &destination)
{
    compactForPreview(destination);
    return fromStoredState(
        [&](const PageState &from) { return lay_out_page_one_grid(page, measure, destination, from); });
}

LaidOutPage lay_out_page_one_clues(const PageArea &page, TextMeasure &measure, const Destination &destination,
                                   int clueTop)
{
    return fromStoredState([&](const PageState &from) {
        return lay_out_page_one_clues(page, measure, destination, clueTop, from);
    });
}

LaidOutPage lay_out_continuation_page(const PageArea &page, TextMeasure &measure,
                                      const Destination &destination)
{
    return fromStoredState(
        [&](const PageState &from) { return lay_out_continuation_page(page, measure, destination, from); });
}

} // namespace print_layout
