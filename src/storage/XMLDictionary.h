#pragma once

#include "framework/BoundedFile.h"
#include "storage/PlistArray.h"
#include "storage/PlistDict.h"
#include "storage/PlistValue.h"
#include "storage/XmlTree.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

// Reads and writes property-list files: a dictionary of the tree in the plist form (root "plist",
// version 1.0, the entries in one "dict") or the xmldict form (root "xmldict", version 1.1, the
// entries directly in the root). Every operation returns its result and shows no message.
namespace XMLDictionary {

// The reason LoadXML gives for a file that was read but holds no property list it takes.
extern const QString notAPropertyList;

// Reading. The file's entries are added to the given dictionary; nested dictionaries already in it
// are merged with the file's. On False the dictionary is left exactly as it was. Only a regular file of
// at most limit bytes is read; *reason (when given) gets why a load failed, in words. A file holding a
// key, a value or any other piece of text longer than PlistLimits allows is refused, with that reason.
[[nodiscard]] bool LoadXML(const PlistDictRef &dict, const QString &path,
                           qint64 limit = BoundedFile::documentLimit, QString *reason = nullptr);
// The same from the bytes of a file (the encoding as the XML declaration gives it).
[[nodiscard]] bool LoadXMLData(const PlistDictRef &dict, const QByteArray &bytes, QString *reason = nullptr);
// The same from a text.
[[nodiscard]] bool LoadXMLText(const PlistDictRef &dict, const QString &text, QString *reason = nullptr);
// The same from a parsed document: checks the root and reads its entries. A reason is given only for a
// key or a value too long; any other False is notAPropertyList.
[[nodiscard]] bool LoadXML(const PlistDictRef &dict, const XmlNode &document, QString *reason = nullptr);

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
// one element per line, TAB indentation, LF line ends. The text is made in one buffer, made once.
QByteArray ExportXMLString(const PlistDictRef &dict, bool plistForm);

// Writing steps. A document goes through the same steps twice: into a sink that only counts, which
// gives the size of its buffer (never less than the text needs), then into that buffer.
class ExportSink
{
public:
    // Receives the bytes of a streamed text, a piece at a time; false stops the writing.
    using Output = std::function<bool(const char *bytes, qsizetype size)>;

    // Counts when fill is null; otherwise writes from fill on, into a buffer of the counted size.
    explicit ExportSink(char *fill = nullptr) : m_begin(fill), m_at(fill) {}
    // Streams: the bytes gather in the buffer (of at least 4096 bytes), which goes to the output
    // whenever it is full; finish() sends the rest.
    ExportSink(char *buffer, qsizetype capacity, Output output);
    bool counting() const { return m_begin == nullptr; }
    // The bytes counted or written so far.
    qsizetype size() const { return counting() ? m_counted : m_streamed + (m_at - m_begin); }
    // Streaming: sends what is left in the buffer; false when the output refused any piece.
    [[nodiscard]] bool finish();

    void literal(const char *text, qsizetype length);
    template <qsizetype N> void literal(const char (&text)[N]) { literal(text, N - 1); }
    void put(char c)
    {
        if (counting())
            ++m_counted;
        else if (m_at != m_end || room(1))
            *m_at++ = c;
    }
    // A text as element content in UTF-8: & < > escaped, CR as a reference (a parser would turn a raw
    // CR into LF), characters XML 1.0 cannot hold left out.
    void escaped(const QString &text);
    // Room for a text of at most `bound` bytes, made only when writing.
    void counted(qsizetype bound) { m_counted += bound; }

private:
    char *m_begin;
    char *m_at;
    char *m_end = nullptr; // streaming only
    qsizetype m_counted = 0;
    qsizetype m_streamed = 0;
    Output m_output;
    bool m_failed = false;

    // Streaming: makes room for n bytes in the buffer (n at most its capacity); false after a failure.
    bool room(qsizetype n);
    void escapedPiece(const char16_t *units, qsizetype n);
};

// The containers whose content was begun in one export; one met again is written empty.
using VisitedList = QSet<const void *>;

// The same text streamed to an output a piece at a time, through one small buffer; false when the
// output refused a piece.
[[nodiscard]] bool ExportXMLTo(const PlistDictRef &dict, bool plistForm, const ExportSink::Output &output);

// The whole document of the form: the XML declaration, the DOCTYPE line, the root and its entries, laid
// out one element per line.
void ExportXML(const PlistDictRef &dict, ExportSink &document, bool plistForm);
// A container's content at depth 1, with a fresh visited list.
void ParseStorage(const PlistValue &container, ExportSink &parent, bool plistForm);
// A container's content at a depth: each key and value element on its own line.
void ParseStorage(const PlistValue &container, ExportSink &parent, VisitedList &visited, int depth,
                  bool plistForm);
// The indentation of a depth: a line end and one TAB per level, before an element or its closing tag.
void IndentNode(ExportSink &parent, int depth);
// Writes the file through safe replacement, then gives it the type code "plist" and no creator.
// False when the file cannot be written whole, or when its text is larger than the limit of the file's
// reader (the file then as it was); *reason (when given) says why.
[[nodiscard]] bool SaveXML(const PlistDictRef &dict, const QString &path, bool plistForm,
                           const BoundedFile::Limit &limit, QString *reason = nullptr);
// As SaveXML for a crossword document (BoundedFile::document), with its type "tvd" and creator "Tvdc".
[[nodiscard]] bool SaveXMLTvd(const PlistDictRef &dict, const QString &path, bool plistForm,
                              QString *reason = nullptr);

// Container access by position, from 0: the number of entries or items (0 for anything else), the
// key of a dictionary entry, the value of an entry or item (no value for anything else).
qsizetype StorageCount(const PlistValue &container);
std::optional<QString> StorageKey(const PlistValue &container, qsizetype index);
PlistValue StorageValue(const PlistValue &container, qsizetype index);

// The DOCTYPE lines of the two forms.
QByteArray DocTypeLine(bool plistForm);

} // namespace XMLDictionary
