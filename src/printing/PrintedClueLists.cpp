#include "printing/PrintedClueLists.h"

#include "model/Globals.h"
#include "printing/PrintLayout.h"
#include "printing/PrintProperties.h"
#include "printing/TextMeasure.h"
#include "printing/WordLengthSuffix.h"

#include <QHash>
#include <QPoint>
#include <algorithm>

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
    qint32 &linesPrinted;
};

ResumePoint resumePoint(bool across, print_properties::print_page_data &state)
{
    if (across)
        return {state.next_across_clue, state.across_clue_start_row, state.across_clue_start_col,
                state.across_lines_printed};
    return {state.next_down_clue, state.down_clue_start_row, state.down_clue_start_col,
            state.down_lines_printed};
}

// One clue of a list: its word's start cell and its index in the word and clue lists.
struct ListEntry
{
    int row = 0;
    int column = 0;
    int index = 0;
};

// The start cells of one direction in the designed grid, in row-major order. While the grid is shown
// freeform its designed directions are the saved ones.
QList<QPoint> designedStarts(bool across)
{
    const int n = Globals::CW_Size;
    QList<QPoint> starts;
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            const int direction = Globals::temp_direction(r, c);
            if (across ? direction == 2 || direction == 3 : direction == 1 || direction == 3)
                starts.append(QPoint(c, r));
        }
    return starts;
}

// A freeform grid keeps every complete word of the designed grid, with the same start cell and
// direction, and may hold runs of letters that were no word. Its clues are those of the designed grid,
// kept with its words in the saved lists while the grid is shown freeform: each complete designed word
// has its clue under its own start cell and direction, by its index in the saved lists.
struct FreeformIndexes
{
    QHash<int, int> ofStart; // by startKey
    int designedDown = 0;
    static int startKey(QPoint cell, bool across)
    {
        return (cell.y() * 1024 + cell.x()) * 2 + (across ? 1 : 0);
    }
};

FreeformIndexes freeformIndexes()
{
    const QStringList &designed = Globals::temp_the_words;
    const QList<QPoint> down = designedStarts(false);
    const QList<QPoint> across = designedStarts(true);
    FreeformIndexes result;
    result.designedDown = int(down.size());
    for (qsizetype i = 1; i < designed.size(); ++i) {
        if (designed.at(i).isEmpty())
            continue;
        const bool isAcross = i > down.size();
        const qsizetype at = isAcross ? i - down.size() - 1 : i - 1;
        const QList<QPoint> &starts = isAcross ? across : down;
        if (at < starts.size())
            result.ofStart.insert(FreeformIndexes::startKey(starts.at(at), isAcross), int(i));
    }
    return result;
}

// Whether the lists are the saved designed ones: the grid is shown freeform and its lists were saved
// when it was made so.
bool savedLists()
{
    return Globals::freeform && Globals::temp_the_words.size() > 1;
}

// The clue of a list entry and its word length suffix: in a freeform grid from the saved designed lists.
struct EntryParts
{
    QString clue;
    QString suffix;
};

EntryParts entryParts(int index)
{
    if (!savedLists())
        return {entry(Globals::the_clues, index), word_length(index)};
    return {Globals::temp_the_clues.value(index), word_length_of(Globals::temp_the_words.value(index))};
}

// The clue text of a list entry.
QString entryText(int index)
{
    const EntryParts parts = entryParts(index);
    return parts.clue + parts.suffix;
}

// The entries of a list in the order they are printed: the start cells of the grid shown, in
// row-major order, each with the clue of its word.
QList<ListEntry> listEntries(bool across)
{
    const int n = Globals::CW_Size;
    QList<ListEntry> entries;
    if (savedLists()) {
        const FreeformIndexes indexes = freeformIndexes();
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= n; ++c)
                if (startsList(r, c, across))
                    if (const int index =
                            indexes.ofStart.value(FreeformIndexes::startKey(QPoint(c, r), across));
                        index > 0)
                        entries.append({r, c, index});
        return entries;
    }
    const int last = last_clue_index(across);
    int index = first_clue_index(across);
    for (int r = 1; r <= n && index <= last; ++r)
        for (int c = 1; c <= n && index <= last; ++c)
            if (startsList(r, c, across))
                entries.append({r, c, index++});
    return entries;
}

} // namespace

QString clue_text(int index)
{
    return entry(Globals::the_clues, index) + word_length(index);
}

int first_clue_index(bool across)
{
    if (!across)
        return 1;
    return (savedLists() ? freeformIndexes().designedDown : Globals::total_down_words) + 1;
}

int last_clue_index(bool across)
{
    if (savedLists())
        return across ? int(Globals::temp_the_words.size()) - 1 : freeformIndexes().designedDown;
    return across ? int(Globals::the_words.size()) - 1 : Globals::total_down_words;
}

ListOutcome lay_out_clue_list(const ClueListPass &pass, const ClueColumns &columns,
                              print_properties::print_page_data &pagination, int &y, TextMeasure &measure,
                              DrawingList &operations)
{
    const TextStyle style{print_properties::clues_font, print_properties::clues_font_size};
    const QString heading = pass.across ? QStringLiteral("Across") : QStringLiteral("Down");
    const int numberStart =
        (pass.across ? columns.left_number_start : columns.right_number_start) - pass.horizontal_scroll;
    const int clueStart =
        (pass.across ? columns.left_clue_start : columns.right_clue_start) - pass.horizontal_scroll;
    const int clueWidth = pass.across ? columns.left_clue_width : columns.right_clue_width;
    const QList<ListEntry> entries = listEntries(pass.across);
    ResumePoint resume = resumePoint(pass.across, pagination);
    // The list resumes at the entry of its next clue.
    qsizetype at = 0;
    while (at < entries.size() && entries.at(at).index < resume.next)
        ++at;
    const bool hasClues = resume.row != 0 && at < entries.size();
    // The lines of the first clue that earlier pages printed.
    const qsizetype printedBefore =
        hasClues && entries.at(at).index == resume.next ? std::max(resume.linesPrinted, 0) : 0;
    // The lines of the first clue, of which the first printedBefore are on earlier pages.
    const auto firstLines = [&] {
        const EntryParts parts = entryParts(entries.at(at).index);
        return measure.joinedLines(style, parts.clue, parts.suffix, clueWidth);
    };
    const int lineHeight = measure.lineHeight(style);

    if (pass.guard_first && hasClues) {
        const int first = printedBefore > 0
                              ? int(firstLines().size() - printedBefore) * lineHeight
                              : measure.height(style, entryText(entries.at(at).index), clueWidth);
        if (y + measure.height(style, heading, headingMeasureWidth) + first > pass.bottom)
            return ListOutcome::Deferred;
    }
    resume.linesPrinted = 0;
    if (pass.draw_heading) {
        operations.append(DrawOp::textAt(numberStart, y, heading, style));
        y += measure.height(style, heading, headingMeasureWidth);
    }
    if (!hasClues) {
        resume.row = 0;
        return ListOutcome::Complete;
    }

    // The first clue is drawn without the page-bottom test of the others. Where it does not fit, the
    // lines that fit are drawn, at least one, and the rest go on at the top of the list's place on the
    // next page, without the number. A clue that fits is drawn whole, as every other clue.
    if (printedBefore > 0 || !pass.guard_first) {
        const ListEntry &first = entries.at(at);
        const QStringList lines = firstLines();
        const qsizetype left = std::max<qsizetype>(lines.size() - printedBefore, 0);
        const qsizetype room = std::max<qsizetype>((pass.bottom - y) / lineHeight, 1);
        if (printedBefore > 0 || left > room) {
            const qsizetype shown = std::min(left, room);
            if (printedBefore == 0)
                operations.append(DrawOp::textAt(numberStart, y,
                                                 QString::number(Globals::numbers(first.row, first.column)) +
                                                     QStringLiteral(". "),
                                                 style));
            for (qsizetype i = printedBefore; i < printedBefore + shown; ++i) {
                operations.append(DrawOp::textAt(clueStart, y, lines.at(i), style));
                y += lineHeight;
            }
            if (shown < left) {
                resume.next = first.index;
                resume.row = first.row;
                resume.column = first.column;
                resume.linesPrinted = qint32(printedBefore + shown);
                return ListOutcome::Stopped;
            }
            if (at + 1 == entries.size()) {
                resume.row = 0;
                return ListOutcome::Complete;
            }
            const int next = entries.at(at + 1).index;
            if (y + measure.height(style, entryText(next), clueWidth) > pass.bottom) {
                resume.next = next;
                resume.row = first.row;
                resume.column = first.column + 1;
                return ListOutcome::Stopped;
            }
            ++at;
        }
    }

    for (; at < entries.size(); ++at) {
        const ListEntry &entry = entries.at(at);
        operations.append(DrawOp::textAt(
            numberStart, y, QString::number(Globals::numbers(entry.row, entry.column)) + QStringLiteral(". "),
            style));
        const QString text = entryText(entry.index);
        operations.append(DrawOp::textAt(clueStart, y, text, style, clueWidth));
        y += measure.height(style, text, clueWidth);
        if (at + 1 == entries.size())
            break;
        const int next = entries.at(at + 1).index;
        if (y + measure.height(style, entryText(next), clueWidth) > pass.bottom) {
            resume.next = next;
            resume.row = entry.row;
            resume.column = entry.column + 1;
            return ListOutcome::Stopped;
        }
    }
    resume.row = 0;
    return ListOutcome::Complete;
}

ClueColumns compute_clue_columns(int pageWidth, TextMeasure &measure)
{
    using print_properties::left_blank;
    const TextStyle style{print_properties::clues_font, print_properties::clues_font_size};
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

    ClueColumns columns;
    columns.left_number_start = left_blank;
    if (print_properties::single_column) {
        columns.space_start = pageWidth;
        columns.left_number_width = numberWidth(lastDown);
        columns.left_clue_start = left_blank + columns.left_number_width;
        columns.left_clue_width = pageWidth - columns.left_clue_start - left_blank;
        columns.right_number_start = columns.left_number_start;
        columns.right_number_width = columns.left_number_width;
        columns.right_clue_start = columns.left_clue_start;
        columns.right_clue_width = columns.left_clue_width;
        return columns;
    }
    columns.space_start = whole((pageWidth - print_properties::space_width) / 2.0);
    columns.left_number_width = numberWidth(lastAcross);
    columns.left_clue_start = left_blank + columns.left_number_width;
    columns.left_clue_width = columns.space_start - columns.left_clue_start;
    columns.right_number_start = columns.space_start + print_properties::space_width;
    columns.right_number_width = numberWidth(lastDown);
    columns.right_clue_start = columns.right_number_start + columns.right_number_width;
    columns.right_clue_width = pageWidth - columns.right_clue_start - left_blank;
    return columns;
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
