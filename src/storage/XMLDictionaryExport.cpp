#include "storage/XMLDictionary.h"

#include "framework/MacFileCodes.h"
#include "framework/SafeFile.h"
#include "storage/PlistNumbers.h"

#include <QSet>

// The writing half of XMLDictionary: the layout is built as bytes directly, one element per line.

namespace {

constexpr char declaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
constexpr char plistDocType[] = "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">";
constexpr char xmldictDocType[] =
    "<!DOCTYPE xmldict PUBLIC \"-//Tavelin//DTD XMLDICT 1.1//EN\" \"xmldict-1.1.dtd\">";
constexpr qsizetype base64LineLength = 45;

bool allowedInXml(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

char *putUtf8(char *p, char32_t c)
{
    if (c < 0x80) {
        *p++ = char(c);
    } else if (c < 0x800) {
        *p++ = char(0xC0 | (c >> 6));
        *p++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *p++ = char(0xE0 | (c >> 12));
        *p++ = char(0x80 | ((c >> 6) & 0x3F));
        *p++ = char(0x80 | (c & 0x3F));
    } else {
        *p++ = char(0xF0 | (c >> 18));
        *p++ = char(0x80 | ((c >> 12) & 0x3F));
        *p++ = char(0x80 | ((c >> 6) & 0x3F));
        *p++ = char(0x80 | (c & 0x3F));
    }
    return p;
}

char *putLiteral(char *p, const char *text)
{
    while (*text)
        *p++ = *text++;
    return p;
}

// A text as element content in UTF-8: & < > escaped, CR as a reference (a parser would turn a raw CR
// into LF), characters XML 1.0 cannot hold left out. Written straight into the buffer: a library of
// half a million clues is mostly plain letters.
void appendEscaped(QByteArray &out, const QString &text)
{
    const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    const qsizetype start = out.size();
    // At most five bytes per unit ("&amp;", "&#13;"); a surrogate pair takes four for two units.
    out.resize(start + 5 * n);
    char *const begin = out.data();
    char *p = begin + start;
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = units[i];
        if (c >= 0x20 && c < 0x80 && c != '&' && c != '<' && c != '>') {
            *p++ = char(c);
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        switch (c) {
        case '&':
            p = putLiteral(p, "&amp;");
            continue;
        case '<':
            p = putLiteral(p, "&lt;");
            continue;
        case '>':
            p = putLiteral(p, "&gt;");
            continue;
        case '\r':
            p = putLiteral(p, "&#13;");
            continue;
        default:
            break;
        }
        if (allowedInXml(c))
            p = putUtf8(p, c);
    }
    out.resize(p - begin);
}

class Writer
{
public:
    Writer(QByteArray &out, bool plistForm) : m_out(out), m_plist(plistForm) {}

    // The content of a container at depth d; a container met again is written empty.
    void writeContent(const PlistValue &container, int depth)
    {
        const void *identity = container.kind() == PlistValue::Kind::Dictionary
                                   ? static_cast<const void *>(container.toDict().get())
                                   : static_cast<const void *>(container.toArray().get());
        if (m_visited.contains(identity))
            return;
        m_visited.insert(identity);
        const qsizetype count = XMLDictionary::StorageCount(container);
        for (qsizetype i = 0; i < count; ++i) {
            if (const std::optional<QString> key = XMLDictionary::StorageKey(container, i)) {
                indent(depth);
                m_out.append("<key>");
                appendEscaped(m_out, *key);
                m_out.append("</key>");
            }
            writeValue(XMLDictionary::StorageValue(container, i), depth);
        }
    }

private:
    QByteArray &m_out;
    bool m_plist;
    QSet<const void *> m_visited;

    void indent(int depth)
    {
        m_out.append('\n');
        for (int i = 0; i < depth; ++i)
            m_out.append('\t');
    }

    void simple(const char *name, const QByteArray &content)
    {
        m_out.append('<').append(name).append('>').append(content).append("</").append(name).append('>');
    }

    void empty(const char *name) { m_out.append('<').append(name).append("/>"); }

    void container(const char *name, const PlistValue &value, int depth)
    {
        m_out.append('<').append(name).append('>');
        writeContent(value, depth + 1);
        indent(depth);
        m_out.append("</").append(name).append('>');
    }

    void base64Lines(const char *name, const QByteArray &bytes, int depth)
    {
        m_out.append('<').append(name).append('>');
        const QByteArray encoded = bytes.toBase64();
        for (qsizetype at = 0; at < encoded.size(); at += base64LineLength) {
            indent(depth);
            m_out.append(encoded.mid(at, base64LineLength));
        }
        indent(depth);
        m_out.append("</").append(name).append('>');
    }

    void writeValue(const PlistValue &value, int depth)
    {
        indent(depth);
        switch (value.kind()) {
        case PlistValue::Kind::None:
            empty(m_plist ? "false" : "null");
            break;
        case PlistValue::Kind::Integer:
            simple("integer", PlistNumbers::formatInteger(value.toInteger()).toLatin1());
            break;
        case PlistValue::Kind::Real:
            simple("real", PlistNumbers::formatReal(value.toReal()).toLatin1());
            break;
        case PlistValue::Kind::Date: {
            const QDateTime date = value.toDate().toUTC();
            const QString format = date.time().msec() == 0 ? QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")
                                                           : QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ");
            // Years beyond four digits have no text form; such a date reads back as no value.
            const bool writable = date.isValid() && date.date().year() >= 1 && date.date().year() <= 9999;
            simple("date", writable ? date.toString(format).toLatin1() : QByteArray());
            break;
        }
        case PlistValue::Kind::Text:
            m_out.append("<string>");
            appendEscaped(m_out, value.toText());
            m_out.append("</string>");
            break;
        case PlistValue::Kind::Dictionary:
            container("dict", value, depth);
            break;
        case PlistValue::Kind::Data:
            base64Lines("data", value.toData(), depth);
            break;
        case PlistValue::Kind::Array:
            container("array", value, depth);
            break;
        case PlistValue::Kind::FileLocation:
            if (m_plist)
                empty("false");
            else
                base64Lines("file", value.toFileLocation().path.toUtf8(), depth);
            break;
        case PlistValue::Kind::Boolean:
            empty(value.toBool() ? "true" : "false");
            break;
        case PlistValue::Kind::Color:
            if (m_plist) {
                empty("false");
            } else {
                const PlistColor c = value.toColor();
                const quint32 rgb = quint32((c.red & 0xFF) << 16 | (c.green & 0xFF) << 8 | (c.blue & 0xFF));
                simple("color", '#' + QByteArray::number(rgb, 16).toUpper().rightJustified(6, '0'));
            }
            break;
        }
    }
};

bool save(const PlistDictRef &dict, const QString &path, bool plistForm, const char *type,
          const char *creator, int *error)
{
    if (error)
        *error = 0;
    if (!dict || !SafeFile::replace(path, XMLDictionary::ExportXMLString(dict, plistForm), error))
        return false;
    MacFileCodes::set(path, QString::fromLatin1(type), QString::fromLatin1(creator));
    return true;
}

} // namespace

namespace XMLDictionary {

QByteArray DocTypeLine(bool plistForm)
{
    return plistForm ? QByteArray(plistDocType) : QByteArray(xmldictDocType);
}

QByteArray ExportXMLString(const PlistDictRef &dict, bool plistForm)
{
    QByteArray out;
    out.reserve(4096);
    out.append(declaration).append('\n').append(DocTypeLine(plistForm)).append('\n');
    Writer writer(out, plistForm);
    if (plistForm) {
        out.append("<plist version=\"1.0\">\n<dict>");
        if (dict)
            writer.writeContent(PlistValue(dict), 1);
        out.append("\n</dict>\n</plist>\n");
    } else {
        out.append("<xmldict version=\"1.1\">");
        if (dict)
            writer.writeContent(PlistValue(dict), 1);
        out.append("\n</xmldict>\n");
    }
    return out;
}

bool SaveXML(const PlistDictRef &dict, const QString &path, bool plistForm, int *error)
{
    return save(dict, path, plistForm, "plist", "", error);
}

bool SaveXMLTvd(const PlistDictRef &dict, const QString &path, bool plistForm, int *error)
{
    return save(dict, path, plistForm, "tvd", "Tvdc", error);
}

} // namespace XMLDictionary
