#pragma once

#include "framework/BoundedFile.h"
#include "storage/PlistArray.h"
#include "storage/PlistDict.h"
#include "storage/PlistValue.h"
#include "storage/XmlTree.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Reads and writes property-list files: a dictionary of the tree in the plist form (root "plist",
// version 1.0, the entries in one "dict") or the xmldict form (root "xmldict", version 1.1, the
// entries directly in the root). Every operation returns its result and shows no message.
namespace XMLDictionary {

// The reason LoadXML gives for a file that was read but holds no property list it takes.
extern const QString notAPropertyList;

// Reading. The file's entries are added to the given dictionary; nested dictionaries already in it
// are merged with the file's. On False the dictionary is left exactly as it was. Only a regular file of
// at most limit bytes is read; *reason (when given) gets why a load failed, in words.
[[nodiscard]] bool LoadXML(const PlistDictRef &dict, const QString &path,
                           qint64 limit = BoundedFile::documentLimit, QString *reason = nullptr);
// The same from the bytes of a file (the encoding as the XML declaration gives it).
[[nodiscard]] bool LoadXMLData(const PlistDictRef &dict, const QByteArray &bytes);
// The same from a text.
[[nodiscard]] bool LoadXMLText(const PlistDictRef &dict, const QString &text);
// The same from a parsed document: checks the root and reads its entries.
[[nodiscard]] bool LoadXML(const PlistDictRef &dict, const XmlNode &document);

// Reading steps: an element's entries or items into a container (a dictionary or an array).
void ParseXML(const XmlNode &element, const PlistValue &container);
// A node's text: its text children, and the XML text of its other children, in order.
QString NodeContents(const XmlNode &node);
// Puts a value into a container: under the key in a dictionary (nothing without a key), appended
// to an array.
void StoreValue(const std::optional<QString> &key, const PlistValue &value, const PlistValue &container);
// The value under the key of a dictionary container; no value otherwise.
PlistValue StorageByKey(const PlistValue &container, const QString &key);

// Writing. The whole text of the file, in UTF-8: the XML declaration, the DOCTYPE line of the form,
// one element per line, TAB indentation, LF line ends.
QByteArray ExportXMLString(const PlistDictRef &dict, bool plistForm);
// Writes the file through safe replacement, then gives it the type code "plist" and no creator.
// False when the file cannot be written whole.
[[nodiscard]] bool SaveXML(const PlistDictRef &dict, const QString &path, bool plistForm,
                           int *error = nullptr);
// As SaveXML, with the crossword document's type "tvd" and creator "Tvdc".
[[nodiscard]] bool SaveXMLTvd(const PlistDictRef &dict, const QString &path, bool plistForm,
                              int *error = nullptr);

// Container access by position, from 0: the number of entries or items (0 for anything else), the
// key of a dictionary entry, the value of an entry or item (no value for anything else).
qsizetype StorageCount(const PlistValue &container);
std::optional<QString> StorageKey(const PlistValue &container, qsizetype index);
PlistValue StorageValue(const PlistValue &container, qsizetype index);

// The DOCTYPE lines of the two forms.
QByteArray DocTypeLine(bool plistForm);

} // namespace XMLDictionary
