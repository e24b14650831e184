#include "printing/PrintedClueLists.h"

#include "model/Globals.h"
#include "printing/PrintLayout.h"
#include "printing/PrintProperties.h"
#include "printing/TextMeasure.h"
#include "printing/WordLengthSuffix.h"

namespace print_layout {

namespace {

// Headings and clues are measured at this width when a line's height is wanted.
constexpr int headingMeasureWidth = 600;

bool startsList(int row, int column, bool across)
{
    const int direction = Globals::direction(row, column);
    return across ? direction == 2 || direction == 3 : direction == 1 || direction == 3;
}

QString entry(const QStringList &list, int index)
{
    return index >= 0 && index < list.size() ? list.at(index) : QString();
}

// The resume point of a list in the pagination state.
struct ResumePoint
{
    qint32 &next;
    qint32 &row;
    qint32 &column;
};

ResumePoint resumePoint(bool across)
{
    using namespace print_properties;
    if (across)
        return {next_across_clue, across_clue_start_row, across_clue_start_col};
    return {next_down_clue, down_clue_start_row, down_clue_start_col};
}

// The first start cell of the list at or after (row, column) in row-major order.
bool firstStart(bool across, int row, int column)
{
    const int n = Globals::CW_Size;
    for (int r = row; r <= n; ++r)
        for (int c = r == row ? column : 1; c <= n; ++c)
            if (startsList(r, c, across))
                return true;
    return false;
}

} // namespace

QString clue_text(int index)
{
    return entry(Globals::the_clues, index) + word_length(index);
}

int last_clue_index(bool across)
{
    return across ? int(Globals::the_words.size()) - 1 : Globals::total_down_words;
}

ListOutcome lay_out_clue_list(const ClueListPass &pass, int &y, TextMeasure &measure, DrawingList &operations)
{
    using namespace print_properties;
    const TextStyle style{clues_font, clues_font_size};
    const QString heading = pass.across ? QStringLiteral("Across") : QStringLiteral("Down");
    const int numberStart = (pass.across ? left_number_start : right_number_start) - pass.horizontal_scroll;
    const int clueStart = (pass.across ? left_clue_start : right_clue_start) - pass.horizontal_scroll;
    const int clueWidth = pass.across ? left_clue_width : right_clue_width;
    const int last = last_clue_index(pass.across);
    ResumePoint resume = resumePoint(pass.across);
    const bool hasClues =
        resume.row != 0 && resume.next <= last && firstStart(pass.across, resume.row, resume.column);

    if (pass.guard_first && hasClues) {
        const int needed = measure.height(style, heading, headingMeasureWidth) +
                           measure.height(style, clue_text(resume.next), clueWidth);
        if (y + needed > pass.bottom) {
            another_page_needed = true;
            return ListOutcome::Deferred;
        }
    }
    if (pass.draw_heading) {
        operations.append(DrawOp::textAt(numberStart, y, heading, style));
        y += measure.height(style, heading, headingMeasureWidth);
    }
    if (!hasClues) {
        resume.row = 0;
        return ListOutcome::Complete;
    }

    const int n = Globals::CW_Size;
    int k = resume.next;
    const int startRow = resume.row;
    const int startColumn = resume.column;
    for (int r = startRow; r <= n; ++r) {
        for (int c = r == startRow ? startColumn : 1; c <= n; ++c) {
            if (!startsList(r, c, pass.across))
                continue;
            operations.append(DrawOp::textAt(
                numberStart, y, QString::number(Globals::numbers(r, c)) + QStringLiteral(". "), style));
            const QString text = clue_text(k);
            operations.append(DrawOp::textAt(clueStart, y, text, style, clueWidth));
            y += measure.height(style, text, clueWidth);
            ++k;
            if (k > last) {
                resume.row = 0;
                return ListOutcome::Complete;
            }
            if (y + measure.height(style, clue_text(k), clueWidth) > pass.bottom) {
                resume.next = k;
                resume.row = r;
                resume.column = c + 1;
                another_page_needed = true;
                return ListOutcome::Stopped;
            }
        }
    }
    resume.row = 0;
    return ListOutcome::Complete;
}

void compute_clue_columns(int pageWidth, TextMeasure &measure)
{
    using namespace print_properties;
    const TextStyle style{clues_font, clues_font_size};
    const int n = Globals::CW_Size;
    int lastAcross = 0;
    int lastDown = -1;
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            if (startsList(r, c, true))
                lastAcross = Globals::numbers(r, c);
            if (startsList(r, c, false))
                lastDown = Globals::numbers(r, c);
        }
    if (lastDown < 0)
        lastDown = lastAcross;
    auto numberWidth = [&](int number) {
        return whole(measure.width(style, QString::number(number) + QStringLiteral(". ")));
    };

    left_number_start = left_blank;
    if (single_column) {
        space_start = pageWidth;
        left_number_width = numberWidth(lastDown);
        left_clue_start = left_blank + left_number_width;
        left_clue_width = pageWidth - left_clue_start - left_blank;
        right_number_start = left_number_start;
        right_number_width = left_number_width;
        right_clue_start = left_clue_start;
        right_clue_width = left_clue_width;
        return;
    }
    space_start = whole((pageWidth - space_width) / 2.0);
    left_number_width = numberWidth(lastAcross);
    left_clue_start = left_blank + left_number_width;
    left_clue_width = space_start - left_clue_start;
    right_number_start = space_start + space_width;
    right_number_width = numberWidth(lastDown);
    right_clue_start = right_number_start + right_number_width;
    right_clue_width = pageWidth - right_clue_start - left_blank;
}

void compact_freeform_lists()
{
    using namespace print_properties;
    if (!freeform_copies_taken) {
        clues_temp_array = Globals::the_clues;
        words_temp_array = Globals::the_words;
        freeform_copies_taken = true;
    }
    Globals::the_words = QStringList{QString()};
    Globals::the_clues = QStringList{QString()};
    const qsizetype upper = std::max(clues_temp_array.size(), words_temp_array.size()) - 1;
    for (qsizetype i = 1; i <= upper; ++i) {
        const QString word = entry(words_temp_array, int(i));
        if (word.isEmpty())
            continue;
        Globals::the_words.append(word);
        Globals::the_clues.append(entry(clues_temp_array, int(i)));
    }
}

} // namespace print_layout
