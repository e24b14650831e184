/*
 * Writes and reads grid templates as property-list dictionaries. save creates the folder, picks a
 * name from the grid size and the moment through fileName and freeName, builds the dictionary from
 * the crossword model's globals with build, and writes it with XMLDictionary::SaveXML. read loads
 * a file with XMLDictionary::LoadXML under the bounded document limit and turns the dictionary
 * back into a Template with fromDictionary. now reads one shared static clock, which setClock
 * replaces.
 */
#include "templates/TemplateFile.h"

#include "framework/BoundedFile.h"

#include "storage/XMLDictionary.h"
#include "word_fill/ThemeFiles.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString templateExtension = QStringLiteral(".tvt");
constexpr int lengthKeys = 33;

// The clock is a function-local static, so it exists on first use; while it is empty, now falls
// back to the system time.
std::function<QDateTime()> &templateClock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

QString numbered(const char *key, int k)
{
    return QLatin1String(key) + QString::number(k);
}

int integerOf(const PlistDict &dict, const QString &key)
{
    const PlistValue value = dict.value(key);
    // A missing key reads as 0, so an incomplete template still loads with zero counts.
    return value.isNone() ? 0 : value.toInteger();
}

bool nameTaken(const QString &path)
{
    const QFileInfo info(path);
    // QFileInfo::exists follows links, so a dangling symbolic link reports false. isSymLink is
    // checked too so that such a name still counts as taken.
    return info.exists() || info.isSymLink();
}

} // namespace

namespace TemplateFile {

QString templatesFolder()
{
    return ThemeFiles::supportFolder() + QStringLiteral("/templates");
}

QString sizePrefix(int size)
{
    // A size below 10 gets a leading zero, so every name begins with exactly two size characters:
    // 7 becomes "07" and 15 stays "15".
    return size < 10 ? QStringLiteral("0") + QString::number(size) : QString::number(size);
}

QString fileName(int size, const QDateTime &moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    // The fields are not padded, so different moments can produce the same text: day 1 of month 12
    // and day 11 of month 2 both write "112". freeName then adds a suffix.
    return sizePrefix(size) + QString::number(date.day()) + QString::number(date.month()) +
           QString::number(date.year()) + QString::number(time.hour()) + QString::number(time.minute()) +
           QString::number(time.second()) + templateExtension;
}

QString freeName(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    if (!nameTaken(dir.filePath(name)))
        return name;
    // ".tvt" is removed only when present. If "a.tvt" is taken, "a-2.tvt" is tried, then
    // "a-3.tvt". A name without the extension gains ".tvt" on its numbered forms.
    const QString stem = name.endsWith(templateExtension) ? name.chopped(templateExtension.size()) : name;
    for (int n = 2;; ++n) {
        const QString candidate = stem + QLatin1Char('-') + QString::number(n) + templateExtension;
        if (!nameTaken(dir.filePath(candidate)))
            return candidate;
    }
}

QDateTime now()
{
    // An empty replacement clock means the current local time.
    return templateClock() ? templateClock()() : QDateTime::currentDateTime();
}

void setClock(std::function<QDateTime()> replacement)
{
    templateClock() = std::move(replacement);
}

WordStatistics WordStatistics::ofModel()
{
    WordStatistics statistics;
    statistics.totals_down = Globals::totals_down;
    statistics.totals_across = Globals::totals_across;
    statistics.down_words = Globals::total_down_words;
    statistics.across_words = Globals::total_across_words;
    statistics.total_words = Globals::total_words_in_cw;
    return statistics;
}

PlistDictRef build(int size, const Globals::BlockGrid &filled, const WordStatistics &statistics)
{
    const PlistDictRef dict = PlistDict::create();
    // The rows written are clamped to 0..upper-1, while "rows" records the size exactly as given.
    const int n = std::clamp(size, 0, Globals::BlockGrid::upper - 1);
    dict->insert(QStringLiteral("rows"), size);
    for (int k = 1; k <= n; ++k) {
        // Each row starts as all "0" and gets a "1" for each block. Grid column c is 1-based and
        // maps to string position c-1.
        QString row(n, QLatin1Char('0'));
        for (int c = 1; c <= n; ++c)
            if (filled(k, c))
                row[c - 1] = QLatin1Char('1');
        dict->insert(numbered("row", k), row);
    }
    dict->insert(QStringLiteral("down_words"), statistics.down_words);
    dict->insert(QStringLiteral("across_words"), statistics.across_words);
    dict->insert(QStringLiteral("total_words"), statistics.total_words);
    // The keys "totals_down1" to "totals_down33" take totals indices 1 to 33; index 0 of the
    // totals is never written.
    for (int k = 1; k <= lengthKeys; ++k)
        dict->insert(numbered("totals_down", k), statistics.totals_down[std::size_t(k)]);
    for (int k = 1; k <= lengthKeys; ++k)
        dict->insert(numbered("totals_across", k), statistics.totals_across[std::size_t(k)]);
    return dict;
}

Template fromDictionary(const PlistDict &dict)
{
    Template result;
    result.rows = integerOf(dict, QStringLiteral("rows"));
    // Uses the same clamp as build, so a large or negative "rows" cannot index past the block
    // grid.
    const int n = std::clamp(result.rows, 0, Globals::BlockGrid::upper - 1);
    for (int k = 1; k <= n; ++k) {
        const PlistValue value = dict.value(numbered("row", k));
        // A missing row reads as the text "Nothing", which contains no "1", so the whole row is
        // white. A row shorter than the grid leaves its remaining columns white.
        const QString row = value.isNone() ? QStringLiteral("Nothing") : value.toText();
        for (int c = 1; c <= n; ++c)
            result.blocks(k, c) = c <= row.size() && row.at(c - 1) == QLatin1Char('1');
    }
    WordStatistics &statistics = result.statistics;
    for (int k = 1; k <= lengthKeys; ++k) {
        statistics.totals_down[std::size_t(k)] = integerOf(dict, numbered("totals_down", k));
        statistics.totals_across[std::size_t(k)] = integerOf(dict, numbered("totals_across", k));
    }
    statistics.down_words = integerOf(dict, QStringLiteral("down_words"));
    statistics.across_words = integerOf(dict, QStringLiteral("across_words"));
    statistics.total_words = integerOf(dict, QStringLiteral("total_words"));
    return result;
}

std::optional<Template> read(const QString &path, QString *reason)
{
    QString why;
    const PlistDictRef dict = PlistDict::create();
    // The dictionary starts empty and is filled by LoadXML. On failure the reason is copied out
    // only when the caller asked for it.
    if (XMLDictionary::LoadXML(dict, path, BoundedFile::documentLimit, &why))
        return fromDictionary(*dict);
    if (reason)
        *reason = why;
    return std::nullopt;
}

QString unloadableSizeReason(int rows)
{
    return QStringLiteral("a grid of %1 rows cannot be loaded").arg(rows);
}

QString unreadableDetail(const QString &path, const QString &reason)
{
    // The detail starts with a carriage return, which separates it from the message it is appended
    // to in load_template.
    return QStringLiteral("\r") + path + QStringLiteral(": ") + reason;
}

bool isLoadableSize(int size)
{
    // Accepts 7, 9, …, 33. For example, 8 fails the odd test and 35 fails the upper bound.
    return size >= 7 && size <= 33 && size % 2 == 1;
}

SaveResult save(const QString &folder, const QDateTime &moment)
{
    SaveResult result;
    // mkpath also succeeds when the folder already exists. If it fails, the result has ok false
    // and an empty name.
    if (!QDir().mkpath(folder))
        return result;
    // The name is chosen before writing, so two saves of one size within the same second get "-2"
    // instead of replacing each other.
    result.name = freeName(folder, fileName(Globals::CW_Size, moment));
    const PlistDictRef dict = build(Globals::CW_Size, Globals::filled, WordStatistics::ofModel());
    result.ok =
        XMLDictionary::SaveXML(dict, QDir(folder).filePath(result.name), true, BoundedFile::templateFile);
    return result;
}

} // namespace TemplateFile
