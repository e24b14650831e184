/*
 * Numbers every white cell that starts a down or across word, counts the words by length and shows
 * the result. compute_numbering works only on the grid it is given and returns a GridNumbering.
 * storeNumbering copies that result into Globals, and show_numbering draws the numbers on the grid
 * picture and passes the word statistics to the view. number_the_grid runs these three steps in
 * that order. It marks the crossword as numbered only afterwards, because clearing the numbers
 * resets that flag.
 */
#include "model/GridNumbering.h"

#include "framework/Picture.h"
#include "model/GridLayout.h"
#include "model/GridMethods.h"

#include <algorithm>

namespace gridMethods {

namespace {

void drawNumbers(Picture &picture, const Globals::IntegerGrid &numbers, int n)
{
    const int cell = Globals::CW_Grid_Size;
    picture.setForeColor(Qt::black);
    picture.setTextSize(cell == 30 ? 9 : 8);
    // Numbers always use Helvetica at 9 or 8 points, not the grid_font that the letters use.
    picture.setTextFont(QStringLiteral("helvetica"));
    for (const GridNumberPlace &number : screen_layout(n, cell).numberPlaces(numbers))
        picture.drawString(QString::number(number.number), number.place.x(), number.place.y());
}

QStringList lengthRows(const Globals::LengthTotals &totals, int n)
{
    QStringList rows;
    // Only lengths with at least one word get a row, shortest first.
    for (int length = 1; length <= std::min(n, Globals::IntegerGrid::upper); ++length)
        if (totals[std::size_t(length)] > 0)
            rows.append(length_row_text(totals[std::size_t(length)], length));
    return rows;
}

// Globals take the numbering; totals of lengths beyond count keep their values.
void storeNumbering(const GridNumbering &numbering, int n)
{
    using namespace Globals;
    // clear_numbers also sets crossword_numbered to false. Together the two clears leave every
    // cell outside the first n x n at 0.
    clear_numbers();
    clear_lengths();
    for (int k = 1; k <= n; ++k)
        for (int l = 1; l <= n; ++l) {
            numbers(k, l) = numbering.numbers(k, l);
            direction(k, l) = numbering.direction(k, l);
            length_down_word_grid(k, l) = numbering.length_down_word_grid(k, l);
            length_across_word_grid(k, l) = numbering.length_across_word_grid(k, l);
        }
    for (int length = 1; length <= n; ++length) {
        totals_down[std::size_t(length)] = numbering.totals_down[std::size_t(length)];
        totals_across[std::size_t(length)] = numbering.totals_across[std::size_t(length)];
    }
    total_down_words = numbering.total_down_words;
    total_across_words = numbering.total_across_words;
    total_words_in_cw = numbering.total_words_in_cw;
}

} // namespace

int cells_per_side()
{
    // A size of 0 becomes 1, and 40 becomes 33.
    return std::clamp(Globals::CW_Size, 1, Globals::IntegerGrid::upper);
}

// A count of 4 with length 3 gives "4 words of 3 characters".
QString length_row_text(int count, int length)
{
    return QString::number(count) + QStringLiteral(" words of ") + QString::number(length) +
           QStringLiteral(" characters");
}

void clear_numbers()
{
    // Row and column 0, the ring around the grid, are left untouched.
    for (int i = 1; i <= Globals::IntegerGrid::upper; ++i)
        for (int j = 1; j <= Globals::IntegerGrid::upper; ++j) {
            Globals::numbers(i, j) = 0;
            Globals::direction(i, j) = 0;
        }
    Globals::crossword_numbered = false;
}

void clear_lengths()
{
    for (int i = 1; i <= Globals::IntegerGrid::upper; ++i)
        for (int j = 1; j <= Globals::IntegerGrid::upper; ++j) {
            Globals::length_across_word_grid(i, j) = 0;
            Globals::length_down_word_grid(i, j) = 0;
        }
}

GridNumbering compute_numbering(const Globals::BlockGrid &filled, int count)
{
    const int n = std::clamp(count, 0, Globals::IntegerGrid::upper);
    GridNumbering result;

    // Counts white cells from the start until it reaches a block or passes the first n cells.
    // Stopping at n keeps cells beyond the crossword out of the length.
    const auto whiteRun = [&filled, n](int row, int column, int rowStep, int columnStep) {
        int length = 0;
        while (row <= n && column <= n && !filled(row, column)) {
            ++length;
            row += rowStep;
            column += columnStep;
        }
        return length;
    };

    int number = 1;
    for (int k = 1; k <= n; ++k)
        for (int l = 1; l <= n; ++l) {
            if (filled(k, l))
                continue;
            bool starts = false;
            // A down word starts at a white cell with a block above and a white cell below, so a
            // lone white cell starts no word. For row 1 this test reads row 0, so edge cells start
            // words only when the ring around the grid holds blocks.
            if (filled(k - 1, l) && !filled(k + 1, l)) {
                result.numbers(k, l) = number;
                result.direction(k, l) = 1;
                result.length_down_word_grid(k, l) = whiteRun(k, l, 1, 0);
                starts = true;
            }
            // Across works the same way with left and right. Adding 2 gives a cell that starts
            // both ways direction 3, and both words share one number.
            if (filled(k, l - 1) && !filled(k, l + 1)) {
                result.numbers(k, l) = number;
                result.direction(k, l) += 2;
                result.length_across_word_grid(k, l) = whiteRun(k, l, 0, 1);
                starts = true;
            }
            // The number advances once per starting cell. In a 3 x 3 grid with no blocks and a
            // blocked ring, (1, 1) is 1 both ways, and (1, 2) and (1, 3) are 2 and 3 down. (2, 1)
            // and (3, 1) are 4 and 5 across, giving three words of length 3 each way, six in all.
            if (starts)
                ++number;
        }

    // Each start cell adds one to the total for its word's length, and that length is at most n,
    // so it stays within 1..33.
    for (int k = 1; k <= n; ++k)
        for (int l = 1; l <= n; ++l) {
            if (const int down = result.length_down_word_grid(k, l); down > 0)
                ++result.totals_down[std::size_t(down)];
            if (const int across = result.length_across_word_grid(k, l); across > 0)
                ++result.totals_across[std::size_t(across)];
        }
    for (int length = 1; length <= n; ++length) {
        result.total_down_words += result.totals_down[std::size_t(length)];
        result.total_across_words += result.totals_across[std::size_t(length)];
    }
    result.total_words_in_cw = result.total_down_words + result.total_across_words;
    return result;
}

GridStatistics statistics_of(const GridNumbering &numbering, int count)
{
    const QString size = QString::number(count);
    GridStatistics statistics;
    // For the grid above this reads "There are 6 words in this 3 x 3 crossword".
    statistics.total_words_text = QStringLiteral("There are ") +
                                  QString::number(numbering.total_words_in_cw) +
                                  QStringLiteral(" words in this ") + size + QStringLiteral(" x ") + size +
                                  QStringLiteral(" crossword");
    statistics.down_words_text = QStringLiteral("There are ") + QString::number(numbering.total_down_words) +
                                 QStringLiteral(" down words");
    statistics.across_words_text = QStringLiteral("There are ") +
                                   QString::number(numbering.total_across_words) +
                                   QStringLiteral(" across words");
    statistics.down_rows = lengthRows(numbering.totals_down, count);
    statistics.across_rows = lengthRows(numbering.totals_across, count);
    return statistics;
}

void show_numbering(const GridNumbering &numbering, int count)
{
    // Without a view nothing is drawn or shown. Without a picture the numbers are skipped, but the
    // statistics are still shown.
    GridView *shownIn = view();
    if (!shownIn)
        return;
    if (Picture *picture = shownIn->gridPicture())
        drawNumbers(*picture, numbering.numbers, count);
    shownIn->showStatistics(statistics_of(numbering, count));
}

void number_the_grid()
{
    const int n = cells_per_side();
    const GridNumbering numbering = compute_numbering(Globals::filled, n);
    storeNumbering(numbering, n);
    show_numbering(numbering, n);
    Globals::crossword_numbered = true;
}

} // namespace gridMethods
