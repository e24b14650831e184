#pragma once

#include "model/Globals.h"
#include "storage/PlistDict.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

// Grid templates (.tvt): a property list of the grid size, one text per row of blocks ("1" a block,
// "0" a white cell) and the word statistics of the grid when it was saved. Templates live in the
// support folder's "templates" folder, named by their size and the moment they were saved.
namespace TemplateFile {

// The template folder: "templates" in the support folder.
QString templatesFolder();

// "07", "09", then the size in decimal: the two characters every written name begins with.
QString sizePrefix(int size);
// The size prefix, the day, month, four-digit year, hour, minute and second (each without leading
// zeros), then ".tvt".
QString fileName(int size, const QDateTime &moment);
// The name itself when nothing in the folder has it, else the first free one of its stem followed by
// "-2", "-3", ... and ".tvt", so that a save never replaces another template.
QString freeName(const QString &folder, const QString &name);

// The moment of saving, in local time; tests fix it.
QDateTime now();
// Replaces the clock; null restores the system's.
void setClock(std::function<QDateTime()> clock);

// The word statistics a template keeps: counts per length 1..33 and the three totals.
struct WordStatistics
{
    Globals::LengthTotals totals_down{};
    Globals::LengthTotals totals_across{};
    int down_words = 0;
    int across_words = 0;
    int total_words = 0;

    // The crossword model's statistics as the last numbering left them.
    static WordStatistics ofModel();
    bool operator==(const WordStatistics &) const = default;
};

// What a template file holds, by the reading rules: a missing "rows" is 0, a missing row white, a
// missing count 0; only the character "1" makes a block. Blocks fill rows and columns 1..rows (at most
// the 33 the block grid holds).
struct Template
{
    int rows = 0;
    Globals::BlockGrid blocks;
    WordStatistics statistics;
};

// The dictionary of a template: "rows", "row1".."rowN", "down_words", "across_words", "total_words",
// "totals_down1".."totals_down33", "totals_across1".."totals_across33", in that order.
PlistDictRef build(int size, const Globals::BlockGrid &filled, const WordStatistics &statistics);
Template fromDictionary(const PlistDict &dict);
// Reads a template file through the bounded reader; none when it is not a regular file that can be
// read or is not a property list, with *reason saying which.
[[nodiscard]] std::optional<Template> read(const QString &path, QString *reason = nullptr);
// The line that follows "Did not load dictionary file" when a template cannot be read: the file and why.
QString unreadableDetail(const QString &path, const QString &reason);
// The reason given for a template whose grid size cannot be loaded.
QString unloadableSizeReason(int rows);

// Grid sizes a template can make the crossword's: odd, 7 to 33.
bool isLoadableSize(int size);

struct SaveResult
{
    bool ok = false;
    QString name; // the file name written
};
// Writes the crossword's grid and statistics as a new template in the folder, made when missing, under
// the free name for the moment.
[[nodiscard]] SaveResult save(const QString &folder, const QDateTime &moment);

} // namespace TemplateFile
