/*
 * Converts the crossword model held in Globals to and from a property-list dictionary and its XML
 * file. buildDocument writes the grid, words, clues and phrase entries as numbered keys.
 * fromDictionary checks such a dictionary and reads it into a Content without touching the model;
 * applyToModel then copies that Content into Globals, so open leaves the model as it was when
 * reading fails. Before anything is written, write runs encode, which loads the bytes back through
 * the same steps Open uses, and only then does SafeFile::replace put them on disk.
 */
#include "storage/CrosswordDocument.h"

#include "framework/MacFileCodes.h"
#include "framework/SafeFile.h"
#include "framework/StepDelay.h"
#include "model/GridMethods.h"
#include "storage/XMLDictionary.h"

#include <algorithm>
#include <cerrno>

namespace CrosswordDocument {

namespace {

const QString defaultRow = QStringLiteral("000000000000000");

QString key(const char *prefix, int index)
{
    return QLatin1String(prefix) + QString::number(index);
}

// The text under a key, or the fallback when the key is absent.
QString textOf(const PlistDict &dict, const QString &name, const QString &fallback = {})
{
    const PlistValue value = dict.value(name);
    return value.isNone() ? fallback : value.toText();
}

qint32 integerOf(const PlistDict &dict, const QString &name, qint32 fallback)
{
    const PlistValue value = dict.value(name);
    return value.isNone() ? fallback : value.toInteger();
}

bool isWordOfCrossword(const QString &word)
{
    // Index 0 of the_words is skipped because the lists are used from 1; the comparison ignores
    // case.
    for (qsizetype i = 1; i < Globals::the_words.size(); ++i)
        if (Globals::the_words.at(i).compare(word, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

bool isValidSize(int size)
{
    // Odd sizes from 7 to 33 only: 15 passes, while 14 and 35 are refused.
    return size >= 7 && size <= 33 && size % 2 == 1;
}

int cellSizeFor(int size)
{
    // Derived from the size rather than read from a file: a grid of 25 gets 22 and a grid of 23
    // gets 30.
    return size > 23 ? 22 : 30;
}

int mostWords(int size)
{
    // The bound that fromDictionary puts on word and phrase counts. For size 15: 2 * 15 * (16 / 3)
    // = 2 * 15 * 5 = 150.
    return 2 * size * ((size + 1) / 3);
}

void delete_unwanted_words()
{
    auto &phrases = Globals::input_word_lengths;
    // Walks downward so that removeAt never shifts an entry that is still to be checked; index 0
    // is never examined or removed.
    for (qsizetype n = phrases.size() - 1; n >= 1; --n)
        if (!isWordOfCrossword(phrases.at(n).word()))
            phrases.removeAt(n);
}

PlistDictRef buildDocument()
{
    using namespace Globals;
    const PlistDictRef dict = PlistDict::create();
    const int n = gridMethods::cells_per_side();
    // the_words has an unused slot at 0, so the count is size minus 1, kept at 0 for an empty
    // list.
    const qsizetype words = std::max<qsizetype>(the_words.size() - 1, 0);
    // Three scalars, two rows per side, the word count, a word and a clue per word, the phrase
    // count, and three keys per phrase. The phrase part uses the size before
    // delete_unwanted_words, so it may reserve more than is needed.
    dict->reserve(3 + 2 * n + 1 + 2 * words + 1 + 3 * std::max<qsizetype>(input_word_lengths.size() - 1, 0));

    dict->insert(QStringLiteral("size"), CW_Size);
    dict->insert(QStringLiteral("gridsize"), CW_Grid_Size);
    dict->insert(QStringLiteral("freeform"), freeform);
    for (int i = 1; i <= n; ++i) {
        QString row(n, QLatin1Char('0'));
        for (int j = 1; j <= n; ++j)
            if (filled(i, j))
                row[j - 1] = QLatin1Char('1');
        dict->insert(key("filled_row", i), row);
    }
    for (int i = 1; i <= n; ++i) {
        QString row(n, QLatin1Char('0'));
        for (int j = 1; j <= n; ++j)
            row[j - 1] = QLatin1Char(char('0' + std::clamp(direction(i, j), 0, 9)));
        dict->insert(key("direction_row", i), row);
    }
    dict->insert(QStringLiteral("number_of_words"), int(words));
    for (int i = 1; i <= int(words); ++i) {
        dict->insert(key("word_", i), the_words.at(i));
        // A word with no clue at the same index is saved with an empty clue.
        dict->insert(key("clue_", i), i < the_clues.size() ? the_clues.at(i) : QString());
    }

    // This prunes input_word_lengths in the model itself, so building a document also changes the
    // model.
    delete_unwanted_words();
    const int phrases = int(std::max<qsizetype>(input_word_lengths.size() - 1, 0));
    // Stored as text, unlike number_of_words, which is inserted as an integer.
    dict->insert(QStringLiteral("number_input_lengths"), QString::number(phrases));
    for (int i = 1; i <= phrases; ++i) {
        const in_wrd_lens &entry = input_word_lengths.at(i);
        dict->insert(key("input_word", i), entry.word());
        dict->insert(key("input_length", i), entry.length());
        dict->insert(key("input_full_word", i), entry.full_word());
    }
    return dict;
}

std::optional<Content> fromDictionary(const PlistDict &dict, QString *problem)
{
    const auto refused = [problem](const QString &why) {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    Content content;
    // A missing size falls back to 15.
    content.size = integerOf(dict, QStringLiteral("size"), 15);
    if (!isValidSize(content.size))
        return refused(QStringLiteral("a grid of %1 x %1 cells").arg(content.size));
    const int n = content.size;
    content.gridSize = cellSizeFor(n);
    const qint32 words = integerOf(dict, QStringLiteral("number_of_words"), 0);
    const qint32 phrases = integerOf(dict, QStringLiteral("number_input_lengths"), 0);
    const auto count = [n](qint32 number, const char *what) {
        if (number < 0)
            return QStringLiteral("a negative number of %1").arg(QLatin1String(what));
        return QStringLiteral("%1 %2, more than the %3 a %4 x %4 grid can have")
            .arg(number)
            .arg(QLatin1String(what))
            .arg(mostWords(n))
            .arg(n);
    };
    // Counts are refused before any reserve or loop uses them. For example, 151 words in a 15 grid
    // exceeds the bound of 150 and is refused, as is any negative count.
    if (words < 0 || words > mostWords(n))
        return refused(count(words, "words"));
    if (phrases < 0 || phrases > mostWords(n))
        return refused(count(phrases, "phrase entries"));

    content.freeform = dict.value(QStringLiteral("freeform")).toBool();
    for (int i = 1; i <= n; ++i) {
        const QString blocks = textOf(dict, key("filled_row", i), defaultRow);
        const QString directions = textOf(dict, key("direction_row", i), defaultRow);
        for (int j = 1; j <= n; ++j) {
            // A short or missing row leaves its remaining cells unfilled. A non-digit or missing
            // character gives direction 0.
            content.filled(i, j) = j <= blocks.size() && blocks.at(j - 1) == QLatin1Char('1');
            const QChar digit = j <= directions.size() ? directions.at(j - 1) : QChar();
            content.direction(i, j) =
                digit >= QLatin1Char('0') && digit <= QLatin1Char('9') ? digit.unicode() - '0' : 0;
        }
    }

    content.words.reserve(words + 1);
    content.clues.reserve(words + 1);
    for (int i = 1; i <= words; ++i) {
        content.words.append(textOf(dict, key("word_", i)));
        content.clues.append(textOf(dict, key("clue_", i)));
    }
    content.phrases.reserve(phrases + 1);
    for (int i = 1; i <= phrases; ++i) {
        Globals::in_wrd_lens entry;
        entry.set_word(textOf(dict, key("input_word", i)));
        entry.set_length(textOf(dict, key("input_length", i)));
        entry.set_full_word(textOf(dict, key("input_full_word", i)));
        content.phrases.append(entry);
    }
    return content;
}

std::optional<Content> read(const QString &path, QString *reason)
{
    const PlistDictRef dict = PlistDict::create();
    QString why;
    std::optional<Content> content;
    // A file that is not a property list, or that fromDictionary refuses, is reported as
    // notACrossword; any other load failure keeps the loader's own reason.
    if (!XMLDictionary::LoadXML(dict, path, BoundedFile::documentLimit, &why)) {
        if (why == XMLDictionary::notAPropertyList)
            why = notACrossword;
    } else {
        content = fromDictionary(*dict);
        if (!content)
            why = notACrossword;
    }
    // On success, why is still empty, so *reason is cleared.
    if (reason)
        *reason = why;
    return content;
}

void applyToModel(const Content &content)
{
    using namespace Globals;
    CW_Size = content.size;
    CW_Grid_Size = content.gridSize;
    // Also the ring cells a larger grid left beyond the new border.
    filled.fill(false);
    gridMethods::clear_cells();
    gridMethods::clear_lengths();
    gridMethods::clear_numbers();
    gridMethods::set_edges_filled();
    const int n = gridMethods::cells_per_side();
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            filled(i, j) = content.filled(i, j);
    freeform = content.freeform;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            direction(i, j) = content.direction(i, j);
    the_words = content.words;
    the_clues = content.clues;
    input_word_lengths = content.phrases;
}

bool open(const QString &path, QString *reason)
{
    const std::optional<Content> content = read(path, reason);
    // The model changes only after the whole file has been read and checked.
    if (content)
        applyToModel(*content);
    return content.has_value();
}

std::optional<QByteArray> encode(const PlistDictRef &document, QString *reason)
{
    const auto refused = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return std::nullopt;
    };
    // A null document is refused with the EINVAL text.
    if (!document)
        return refused(SafeFile::errorText(EINVAL));
    // Never a file that Open would refuse: the bytes go through Open's own steps first, its limit on the
    // file's size among them.
    QByteArray bytes = XMLDictionary::ExportXMLString(document, true);
    // The size limit is checked before parsing back, so bytes over the document limit are refused
    // with that limit's own refusal text.
    if (!BoundedFile::document.takes(bytes.size()))
        return refused(BoundedFile::document.refusal(bytes.size()));
    const PlistDictRef back = PlistDict::create();
    QString why;
    if (!XMLDictionary::LoadXMLData(back, bytes, &why))
        return refused(QStringLiteral("it would not open again: ") +
                       (why.isEmpty() || why == XMLDictionary::notAPropertyList ? notACrossword : why));
    if (!fromDictionary(*back, &why))
        return refused(QStringLiteral("it would not open again: ") + why);
    return bytes;
}

bool write(const PlistDictRef &document, const QString &path, QString *reason)
{
#ifdef TAVELIN_DELAY_SAVE
    StepDelay::spin(TAVELIN_DELAY_SAVE);
#endif
    // An empty path is refused with the ENOENT text before any encoding is done.
    if (path.isEmpty()) {
        if (reason)
            *reason = SafeFile::errorText(ENOENT);
        return false;
    }
    const std::optional<QByteArray> bytes = encode(document, reason);
    if (!bytes || !SafeFile::replace(path, *bytes, BoundedFile::document, reason))
        return false;
    // File systems without extended attributes keep no codes; the document is whole without them.
    MacFileCodes::set(path, QStringLiteral("tvd"), QStringLiteral("Tvdc"));
    return true;
}

} // namespace CrosswordDocument
