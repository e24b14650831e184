#include "model/GridMethods.h"

#include "framework/ARListBox.h"
#include "framework/Canvas.h"
#include "model/GridControls.h"

#include <QLabel>
#include <algorithm>

namespace gridMethods {

namespace {

// Number style by cell size: text size and the offset of the baseline start within the cell.
struct NumberStyle
{
    int textSize;
    int x;
    int y;
};

NumberStyle numberStyle(int cell)
{
    return cell == 30 ? NumberStyle{9, 4, 10} : NumberStyle{8, 3, 9};
}

void drawNumbers(int n)
{
    Canvas *canvas = controls().edit_grid_canvas;
    if (!canvas)
        return;
    const int cell = Globals::CW_Grid_Size;
    const NumberStyle style = numberStyle(cell);
    canvas->setForeColor(Qt::black);
    canvas->setTextSize(style.textSize);
    canvas->setTextFont(QStringLiteral("helvetica"));
    for (int k = 1; k <= n; ++k)
        for (int l = 1; l <= n; ++l)
            if (Globals::numbers(k, l) > 0)
                canvas->drawString(QString::number(Globals::numbers(k, l)), (l - 1) * cell + style.x,
                                   (k - 1) * cell + style.y);
}

void fillLengthList(ARListBox *list, const Globals::LengthTotals &totals, int n)
{
    if (!list)
        return;
    QStringList rows;
    for (int length = 1; length <= n; ++length)
        if (totals[std::size_t(length)] > 0)
            rows.append(length_row_text(totals[std::size_t(length)], length));
    list->setRows(rows);
}

void setLabel(QLabel *label, const QString &text)
{
    if (label)
        label->setText(text);
}

} // namespace

int cells_per_side()
{
    return std::clamp(Globals::CW_Size, 1, Globals::IntegerGrid::upper);
}

QString length_row_text(int count, int length)
{
    return QString::number(count) + QStringLiteral(" words of ") + QString::number(length) +
           QStringLiteral(" characters");
}

void clear_numbers()
{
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

void number_the_grid()
{
    using namespace Globals;
    clear_numbers();
    clear_lengths();
    const int n = cells_per_side();
    if (Canvas *canvas = controls().edit_grid_canvas)
        canvas->setForeColor(Qt::black);

    // Runs end at the first block, and at the grid's edge should the border ring be missing.
    const auto whiteRun = [n](int row, int column, int rowStep, int columnStep) {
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
            if (filled(k - 1, l) && !filled(k + 1, l)) {
                numbers(k, l) = number;
                direction(k, l) = 1;
                length_down_word_grid(k, l) = whiteRun(k, l, 1, 0);
                starts = true;
            }
            if (filled(k, l - 1) && !filled(k, l + 1)) {
                numbers(k, l) = number;
                direction(k, l) += 2;
                length_across_word_grid(k, l) = whiteRun(k, l, 0, 1);
                starts = true;
            }
            if (starts)
                ++number;
        }

    drawNumbers(n);

    for (int length = 1; length <= n; ++length) {
        totals_down[std::size_t(length)] = 0;
        totals_across[std::size_t(length)] = 0;
    }
    for (int k = 1; k <= n; ++k)
        for (int l = 1; l <= n; ++l) {
            if (const int down = length_down_word_grid(k, l); down > 0)
                ++totals_down[std::size_t(down)];
            if (const int across = length_across_word_grid(k, l); across > 0)
                ++totals_across[std::size_t(across)];
        }
    total_down_words = 0;
    total_across_words = 0;
    for (int length = 1; length <= n; ++length) {
        total_down_words += totals_down[std::size_t(length)];
        total_across_words += totals_across[std::size_t(length)];
    }
    total_words_in_cw = total_down_words + total_across_words;

    const QString size = QString::number(n);
    setLabel(controls().total_words_text, QStringLiteral("There are ") + QString::number(total_words_in_cw) +
                                              QStringLiteral(" words in this ") + size +
                                              QStringLiteral(" x ") + size + QStringLiteral(" crossword"));
    setLabel(controls().down_words_text, QStringLiteral("There are ") + QString::number(total_down_words) +
                                             QStringLiteral(" down words"));
    setLabel(controls().across_words_text, QStringLiteral("There are ") +
                                               QString::number(total_across_words) +
                                               QStringLiteral(" across words"));
    fillLengthList(controls().Listbox_down, totals_down, n);
    fillLengthList(controls().Listbox_across, totals_across, n);

    crossword_numbered = true;
}

} // namespace gridMethods
