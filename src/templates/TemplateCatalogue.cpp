/*
 * Decides which items of the template folder count as templates and builds the browser's catalogue
 * from them. scan lists the folder through folderItems in code-unit order and skips names that
 * isTemplateName rejects. It reads each remaining name's size from its first two characters, adds
 * a pop-up row whenever that size differs from the one before, and keeps the paths that pass the
 * filter. nothingToBrowse uses the same listing to tell whether the folder holds anything at all.
 */
#include "templates/TemplateCatalogue.h"

#include "storage/PlistNumbers.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

bool isDecimalDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

namespace TemplateCatalogue {

// Answers as soon as a nonzero digit appears, so no number is built and any length of digits is
// handled. Zeros and a single point are skipped. Any other character, or reaching the end with
// only zeros, gives false. Example: "0.05x" skips '0', '.' and '0', then '5' returns true. "0.tvt"
// reaches 't' and returns false.
bool isTemplateName(const QString &name)
{
    // The leading number as the number reader takes it: blanks, a sign, digits, a point and digits.
    qsizetype i = 0;
    while (i < name.size() && name.at(i).isSpace())
        ++i;
    if (i < name.size() && (name.at(i) == QLatin1Char('-') || name.at(i) == QLatin1Char('+')))
        ++i;
    bool point = false;
    for (; i < name.size(); ++i) {
        const QChar c = name.at(i);
        // Only the first point is skipped; a second one falls through to the digit test and fails
        // it.
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if (!isDecimalDigit(c))
            return false;
        if (c != QLatin1Char('0'))
            return true;
    }
    return false;
}

int sizeOfName(const QString &name)
{
    // Only the first two characters reach the number reader, so for a written name such as "09…"
    // or "15…" the date and time digits after the prefix never affect the size.
    return PlistNumbers::toInt32(PlistNumbers::leadingNumber(QStringView(name).left(2)));
}

std::optional<QString> sizeRowText(int size)
{
    // Sizes 7, 9 and 15 have their own spacing, and the other odd sizes from 11 to 33 share one
    // pattern. Every other size, even ones included, gets no row, so its templates can still be
    // listed under "All Templates" but have no row of their own.
    switch (size) {
    case 7:
        return QStringLiteral("7 x 7  Templates");
    case 9:
        return QStringLiteral("9 x 9  Templates");
    case 15:
        return QStringLiteral("15x 15 Templates");
    case 11:
    case 13:
    case 17:
    case 19:
    case 21:
    case 23:
    case 25:
    case 27:
    case 29:
    case 31:
    case 33:
        return QStringLiteral("%1 x %1 Templates").arg(size);
    default:
        return std::nullopt;
    }
}

QStringList folderItems(const QString &folder)
{
    // Lists files, folders, hidden and system items, but not "." and "..". A folder that does not
    // exist lists nothing.
    QStringList names = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    // Code-unit order: the names the program writes sort by their size prefix.
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseSensitive) < 0; });
    return names;
}

Catalogue scan(const QString &folder, int filter)
{
    Catalogue catalogue;
    catalogue.sizeRows.append({QStringLiteral("All Templates"), 0});
    const QStringList names = folderItems(folder);
    // Counts every listed item, not just templates; get_template sizes its file list from this
    // count.
    catalogue.itemCount = names.size();
    const QDir dir(folder);
    // A row is added only when the size differs from the previous template's. Sorted names
    // therefore give one row per run of a size, and a size met again after another size gets a
    // second row.
    int previousSize = 0;
    for (const QString &name : names) {
        if (!isTemplateName(name))
            continue;
        const int size = sizeOfName(name);
        if (size != previousSize) {
            previousSize = size;
            if (const std::optional<QString> text = sizeRowText(size))
                catalogue.sizeRows.append({*text, size});
        }
        // Rows are collected before this test, so the pop-up rows are the same whatever the
        // filter. Filter 0 keeps every template, 15 keeps only size-15 names, and a negative
        // filter keeps none.
        if (filter == 0 || (filter > 0 && filter == size))
            catalogue.files.append(dir.filePath(name));
    }
    return catalogue;
}

bool nothingToBrowse(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        return true;
    const QStringList names = folderItems(folder);
    // A folder whose only item is ".DS_Store", in any letter case, counts as empty.
    return names.isEmpty() ||
           (names.size() == 1 && names.first().compare(QLatin1String(".DS_Store"), Qt::CaseInsensitive) == 0);
}

} // namespace TemplateCatalogue
