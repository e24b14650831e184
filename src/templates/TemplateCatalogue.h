#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The templates of the template folder as the browser steps through them: which items count as
// templates, the size pop-up's rows and the templates that pass its size filter.
namespace TemplateCatalogue {

// A name is a template's when the number it begins with is not 0 (".DS_Store", "notes.txt" and
// "0.tvt" are not). Any length of digits is read without overflow.
bool isTemplateName(const QString &name);
// The size a template's name gives: its first two characters read as a number.
int sizeOfName(const QString &name);
// The pop-up row of a grid size; none for a size without a row.
std::optional<QString> sizeRowText(int size);

struct SizeRow
{
    QString text;
    int tag = 0;
    bool operator==(const SizeRow &) const = default;
};

struct Catalogue
{
    // "All Templates" (tag 0), then a row each time the size of the templates met changes.
    QList<SizeRow> sizeRows;
    // The templates that pass the filter, as paths, in name order.
    QStringList files;
    // Every item of the folder, hidden or not, template or not.
    qsizetype itemCount = 0;
};

// The names of every item of the folder, hidden ones too, in ascending order; none for no folder.
QStringList folderItems(const QString &folder);
// Scans the folder; filter 0 keeps every template, otherwise only those of that size.
Catalogue scan(const QString &folder, int filter);
// Whether "Load a  Template" has nothing to browse: no folder, an empty one, or one holding only
// ".DS_Store".
bool nothingToBrowse(const QString &folder);

} // namespace TemplateCatalogue
