/*
 * Writes a dictionary tree as the XML text of the plist or xmldict form through one ExportSink.
 * The sink runs in three modes: it counts bytes with no buffer, fills a buffer already sized by a
 * count, or streams through a fixed buffer to an output callback. ExportXML writes the declaration
 * and root, and ParseStorage writes a container's entries. writeValue picks each value's element,
 * and writeContainer recurses back into ParseStorage one level deeper. One visited set of
 * container addresses lasts for the whole export, so a container met again is written empty.
 */
#include "storage/XMLDictionary.h"

#include "framework/MacFileCodes.h"
#include "framework/SafeFile.h"
#include "storage/PlistNumbers.h"

#include <algorithm>
#include <cerrno>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <cstring>
#include <memory>

// The writing half of XMLDictionary: the layout is built as bytes directly, one element per line.

namespace {

constexpr char declaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
constexpr char plistDocType[] = "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">";
constexpr char xmldictDocType[] =
    "<!DOCTYPE xmldict PUBLIC \"-//Tavelin//DTD XMLDICT 1.1//EN\" \"xmldict-1.1.dtd\">";
// 45 is no multiple of 4, so a base64 group may break across lines; decodeBase64 skips the line
// ends and TABs between them.
constexpr qsizetype base64LineLength = 45;

// The Char range of XML 1.0: TAB, LF and CR, and ranges that leave out the other controls,
// surrogate code points and U+FFFE/U+FFFF.
bool allowedInXml(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Encodes one code point of at most U+10FFFF in one to four bytes with no bounds check, so the
// caller must have made room. 0xE9 gives 0xC3 0xA9.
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

// The bytes a number's text may take: "-2147483648"; a real's integer part may have 309 digits.
constexpr qsizetype integerBound = 11;
constexpr qsizetype realBound = 1 + 309 + 1 + 15;
constexpr qsizetype dateBound = 24; // yyyy-MM-ddTHH:mm:ss.zzzZ

// While counting, bound stands in for the content's length, so callers pass an empty array and
// skip formatting. Filling has no end check, so bound must be at least the longest content ever
// written here.
void simple(XMLDictionary::ExportSink &out, const char *name, qsizetype nameLength, const QByteArray &content,
            qsizetype bound)
{
    out.put('<');
    out.literal(name, nameLength);
    out.put('>');
    if (out.counting())
        out.counted(bound);
    else
        out.literal(content.constData(), content.size());
    out.literal("</");
    out.literal(name, nameLength);
    out.put('>');
}

template <qsizetype N> void openTag(XMLDictionary::ExportSink &out, const char (&name)[N])
{
    out.put('<');
    out.literal(name);
    out.put('>');
}

template <qsizetype N> void closeTag(XMLDictionary::ExportSink &out, const char (&name)[N])
{
    out.literal("</");
    out.literal(name);
    out.put('>');
}

void empty(XMLDictionary::ExportSink &out, const char *name)
{
    out.put('<');
    out.literal(name, qsizetype(std::strlen(name)));
    out.literal("/>");
}

// Base64 lines of 45 characters at the depth, and the element's closing line.
void base64Lines(XMLDictionary::ExportSink &out, const char *name, const QByteArray &bytes, int depth)
{
    const qsizetype nameLength = qsizetype(std::strlen(name));
    out.put('<');
    out.literal(name, nameLength);
    out.put('>');
    // Bytes are encoded even while counting, because the number of lines and indents depends on
    // the length. 100 bytes give 136 characters, in lines of 45, 45, 45 and 1, each indented, then
    // the closing tag on a line of its own.
    const QByteArray encoded = bytes.toBase64();
    for (qsizetype at = 0; at < encoded.size(); at += base64LineLength) {
        XMLDictionary::IndentNode(out, depth);
        out.literal(encoded.constData() + at, std::min(base64LineLength, encoded.size() - at));
    }
    XMLDictionary::IndentNode(out, depth);
    out.literal("</");
    out.literal(name, nameLength);
    out.put('>');
}

void writeContainer(XMLDictionary::ExportSink &out, const char *name, const PlistValue &value,
                    XMLDictionary::VisitedList &visited, int depth, bool plistForm)
{
    const qsizetype nameLength = qsizetype(std::strlen(name));
    out.put('<');
    out.literal(name, nameLength);
    out.put('>');
    // Children go one level deeper, and the closing tag returns to the element's depth. A
    // container already visited adds no children, which leaves the open tag, a line end and the
    // closing tag.
    XMLDictionary::ParseStorage(value, out, visited, depth + 1, plistForm);
    XMLDictionary::IndentNode(out, depth);
    out.literal("</");
    out.literal(name, nameLength);
    out.put('>');
}

void writeValue(XMLDictionary::ExportSink &out, const PlistValue &value, XMLDictionary::VisitedList &visited,
                int depth, bool plistForm)
{
    XMLDictionary::IndentNode(out, depth);
    switch (value.kind()) {
    case PlistValue::Kind::None:
        // The plist form has no null element, so no value is written as false there; in the
        // xmldict form, null reads back as no value.
        empty(out, plistForm ? "false" : "null");
        break;
    case PlistValue::Kind::Integer:
        simple(out, "integer", 7,
               out.counting() ? QByteArray() : PlistNumbers::formatInteger(value.toInteger()).toLatin1(),
               integerBound);
        break;
    case PlistValue::Kind::Real:
        simple(out, "real", 4,
               out.counting() ? QByteArray() : PlistNumbers::formatReal(value.toReal()).toLatin1(),
               realBound);
        break;
    case PlistValue::Kind::Date: {
        QByteArray text;
        if (!out.counting()) {
            const QDateTime date = value.toDate().toUTC();
            // Milliseconds are written only when they are not zero: 12:00:00.000 gives
            // "T12:00:00Z" and 12:00:00.250 gives "T12:00:00.250Z".
            const QString format = date.time().msec() == 0 ? QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")
                                                           : QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ");
            // Years beyond four digits have no text form; such a date reads back as no value.
            const bool writable = date.isValid() && date.date().year() >= 1 && date.date().year() <= 9999;
            if (writable)
                text = date.toString(format).toLatin1();
        }
        simple(out, "date", 4, text, dateBound);
        break;
    }
    case PlistValue::Kind::Text:
        openTag(out, "string");
        out.escaped(*value.textIf());
        closeTag(out, "string");
        break;
    case PlistValue::Kind::Dictionary:
        writeContainer(out, "dict", value, visited, depth, plistForm);
        break;
    case PlistValue::Kind::Data:
        base64Lines(out, "data", value.toData(), depth);
        break;
    case PlistValue::Kind::Array:
        writeContainer(out, "array", value, visited, depth, plistForm);
        break;
    case PlistValue::Kind::FileLocation:
        // The plist form has no file or colour elements. Both are written as <false/> and read
        // back as a Boolean.
        if (plistForm)
            empty(out, "false");
        else
            base64Lines(out, "file", value.toFileLocation().path.toUtf8(), depth);
        break;
    case PlistValue::Kind::Boolean:
        empty(out, value.toBool() ? "true" : "false");
        break;
    case PlistValue::Kind::Color:
        if (plistForm) {
            empty(out, "false");
        } else {
            const PlistColor c = value.toColor();
            // Each channel is masked to 8 bits and written as six uppercase hex digits after '#',
            // which is the 7 bytes bounded. 255, 128, 0 give "#FF8000" and 0, 0, 10 give
            // "#00000A".
            const quint32 rgb = quint32((c.red & 0xFF) << 16 | (c.green & 0xFF) << 8 | (c.blue & 0xFF));
            simple(out, "color", 5, '#' + QByteArray::number(rgb, 16).toUpper().rightJustified(6, '0'), 7);
        }
        break;
    }
}

bool save(const PlistDictRef &dict, const QString &path, bool plistForm, const BoundedFile::Limit &limit,
          const char *type, const char *creator, QString *reason)
{
    // A null dictionary fails before the file is touched, with the error text for EINVAL.
    if (!dict) {
        if (reason)
            *reason = SafeFile::errorText(EINVAL);
        return false;
    }
    // The text streams into the file through a small buffer, never made whole in memory.
    SafeFile file(path);
    file.setLimit(limit);
    // Opening, streaming and committing short-circuit: a failure at any step skips the rest, and
    // the replacement is committed only after the whole text was accepted.
    const bool written =
        file.open() &&
        XMLDictionary::ExportXMLTo(dict, plistForm,
                                   [&file](const char *bytes, qsizetype size) {
                                       return file.write(QByteArray::fromRawData(bytes, size));
                                   }) &&
        file.commit();
    if (!written) {
        // The whole text is built again in memory only to report its size.
        if (reason && file.error() == SafeFile::tooLarge) {
            // A refusal names the whole text's size, not that of the part offered before it.
            *reason = limit.refusal(XMLDictionary::ExportXMLString(dict, plistForm).size());
        } else if (reason) {
            *reason = file.reason();
        }
        return false;
    }
    MacFileCodes::set(path, QString::fromLatin1(type), QString::fromLatin1(creator));
    return true;
}

} // namespace

namespace XMLDictionary {

QByteArray DocTypeLine(bool plistForm)
{
    return plistForm ? QByteArray(plistDocType) : QByteArray(xmldictDocType);
}

ExportSink::ExportSink(char *buffer, qsizetype capacity, Output output)
    : m_begin(buffer), m_at(buffer), m_end(buffer + capacity), m_output(std::move(output))
{}

bool ExportSink::room(qsizetype n)
{
    // Filling (m_end null) always has room. After a failure every request is refused, so all later
    // writes are dropped.
    if (m_failed || !m_end)
        return !m_failed;
    if (m_end - m_at >= n)
        return true;
    // The buffer is sent and emptied. Because n is at most the capacity, the emptied buffer then
    // fits n. The streamed count grows even when the output refused.
    if (m_at != m_begin && !m_output(m_begin, m_at - m_begin))
        m_failed = true;
    m_streamed += m_at - m_begin;
    m_at = m_begin;
    return !m_failed;
}

bool ExportSink::finish()
{
    if (!m_end)
        return true;
    // Asking for the full capacity forces a flush of whatever is buffered; an empty buffer already
    // has that room and sends nothing.
    room(m_end - m_begin);
    return !m_failed;
}

void ExportSink::literal(const char *text, qsizetype length)
{
    if (counting()) {
        m_counted += length;
        return;
    }
    // When streaming, a text that does not fit first empties the buffer. A text longer than the
    // whole buffer then goes to the output directly.
    if (m_end && m_end - m_at < length) {
        if (!room(length > m_end - m_begin ? m_end - m_begin : length))
            return;
        if (length > m_end - m_begin) {
            // Larger than the buffer: straight to the output.
            m_failed = !m_output(text, length);
            m_streamed += length;
            return;
        }
    }
    std::memcpy(m_at, text, size_t(length));
    m_at += length;
}

void ExportSink::escaped(const QString &text)
{
    const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    if (counting()) {
        // Never less than written: "&amp;" and "&#13;" take 5 bytes for one unit.
        const qsizetype bound = 5 * n;
        m_counted += bound;
        return;
    }
    if (!m_end) {
        escapedPiece(units, n);
        return;
    }
    // Streaming: pieces that fit the buffer at 5 bytes a unit, never splitting a surrogate pair.
    const qsizetype capacityUnits = (m_end - m_begin) / 5;
    for (qsizetype at = 0; at < n;) {
        qsizetype piece = std::min(n - at, capacityUnits);
        // A piece that ends on a high surrogate with more text after it is shortened by one, so
        // the pair is encoded together. The piece > 1 test keeps every piece at least one unit
        // long.
        if (at + piece < n && piece > 1 && units[at + piece - 1] >= 0xD800 && units[at + piece - 1] <= 0xDBFF)
            --piece;
        // Five bytes a unit covers the longest output: an escape takes 5 bytes, a BMP character at
        // most 3 in UTF-8, and a surrogate pair 4 for its two units.
        if (!room(5 * piece))
            return;
        escapedPiece(units + at, piece);
        at += piece;
    }
}

void ExportSink::escapedPiece(const char16_t *units, qsizetype n)
{
    // Writes from m_at with no end check; callers have made room for 5 bytes a unit.
    char *p = m_at;
    for (qsizetype i = 0; i < n; ++i) {
#ifdef __SSE2__
        // Runs of eight plain ASCII units (no control character, no & < >) are copied eight at a time:
        // a library of clues is mostly such runs.
        while (i + 8 <= n) {
            const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + i));
            const __m128i nonAscii = _mm_and_si128(eight, _mm_set1_epi16(short(0xFF80)));
            const __m128i control = _mm_cmplt_epi16(eight, _mm_set1_epi16(0x20));
            const __m128i special = _mm_or_si128(_mm_cmpeq_epi16(eight, _mm_set1_epi16('&')),
                                                 _mm_or_si128(_mm_cmpeq_epi16(eight, _mm_set1_epi16('<')),
                                                              _mm_cmpeq_epi16(eight, _mm_set1_epi16('>'))));
            const __m128i stop =
                _mm_or_si128(_mm_cmpgt_epi16(nonAscii, _mm_setzero_si128()), _mm_or_si128(control, special));
            // A unit of 0x8000 or more reads as negative: nonAscii > 0 misses it, control catches it.
            if (_mm_movemask_epi8(stop) != 0)
                break;
            // The eight 16-bit units are narrowed to bytes, and all are below 0x80 here, so none
            // saturates; the low 8 bytes are stored.
            _mm_storel_epi64(reinterpret_cast<__m128i *>(p), _mm_packus_epi16(eight, eight));
            p += 8;
            i += 8;
        }
        if (i >= n)
            break;
#endif
        char32_t c = units[i];
        if (c >= 0x20 && c < 0x80 && c != '&' && c != '<' && c != '>') {
            *p++ = char(c);
            continue;
        }
        // A high surrogate followed by a low one becomes one code point: 0xD83D 0xDE00 gives
        // 0x1F600. A lone surrogate stays in 0xD800–0xDFFF and is dropped below.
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
        // Other controls (all but TAB and LF), lone surrogates and U+FFFE/U+FFFF are left out and
        // leave no trace.
        if (allowedInXml(c))
            p = putUtf8(p, c);
    }
    m_at = p;
}

void IndentNode(ExportSink &parent, int depth)
{
    parent.put('\n');
    for (int i = 0; i < depth; ++i)
        parent.put('\t');
}

void ParseStorage(const PlistValue &container, ExportSink &parent, bool plistForm)
{
    VisitedList visited;
    // At depth 1 the entries sit one TAB inside the root, or inside the dict of the plist form.
    ParseStorage(container, parent, visited, 1, plistForm);
}

void ParseStorage(const PlistValue &container, ExportSink &parent, VisitedList &visited, int depth,
                  bool plistForm)
{
    const PlistDictRef dict = container.toDict();
    // A dictionary is taken first. A value that is neither has no identity and writes nothing.
    const PlistArrayRef array = dict ? PlistArrayRef() : container.toArray();
    const void *identity =
        dict ? static_cast<const void *>(dict.get()) : static_cast<const void *>(array.get());
    if (!identity || visited.contains(identity))
        return;
    // The address stays in the set for the rest of the export. A container shared by two places is
    // therefore written in full at the first and empty at the second, and not only when it
    // contains itself.
    visited.insert(identity);
    if (dict) {
        // Every key and text lies in a block of its own on the heap: asking for those a few entries
        // ahead lets the memory fetch them while the current entry is written.
        constexpr qsizetype ahead = 8;
        const auto prefetch = [](const QString *text) {
            if (!text)
                return;
            __builtin_prefetch(text->constData());
            // A text of more than 32 units spans a second cache line.
            if (text->size() > 32)
                __builtin_prefetch(text->constData() + 32);
        };
        for (qsizetype i = 0; i < dict->count(); ++i) {
            if (i + ahead < dict->count()) {
                prefetch(&dict->keyAt(i + ahead));
                prefetch(dict->valueAt(i + ahead).textIf());
            }
            IndentNode(parent, depth);
            openTag(parent, "key");
            parent.escaped(dict->keyAt(i));
            closeTag(parent, "key");
            writeValue(parent, dict->valueAt(i), visited, depth, plistForm);
        }
    } else {
        for (const PlistValue &item : array->items())
            writeValue(parent, item, visited, depth, plistForm);
    }
}

void ExportXML(const PlistDictRef &dict, ExportSink &document, bool plistForm)
{
    document.literal(declaration);
    document.put('\n');
    if (plistForm)
        document.literal(plistDocType);
    else
        document.literal(xmldictDocType);
    if (plistForm) {
        // The plist form wraps the entries in a dict under the root, while the xmldict form puts
        // them in the root itself. A null dictionary gives a root with no entries.
        document.literal("\n<plist version=\"1.0\">\n<dict>");
        if (dict)
            ParseStorage(PlistValue(dict), document, plistForm);
        document.literal("\n</dict>\n</plist>\n");
    } else {
        document.literal("\n<xmldict version=\"1.1\">");
        if (dict)
            ParseStorage(PlistValue(dict), document, plistForm);
        document.literal("\n</xmldict>\n");
    }
}

QByteArray ExportXMLString(const PlistDictRef &dict, bool plistForm)
{
    ExportSink counter;
    ExportXML(dict, counter, plistForm);
    // The count is never below what is written, so filling stays inside the buffer; the slack from
    // the bounds is cut off after. An integer 5 counts 11 bytes and writes 1. The tree must not
    // change between the two passes.
    QByteArray out(counter.size(), Qt::Uninitialized);
    ExportSink writer(out.data());
    ExportXML(dict, writer, plistForm);
    out.truncate(writer.size());
    return out;
}

bool ExportXMLTo(const PlistDictRef &dict, bool plistForm, const ExportSink::Output &output)
{
    // Small enough to stay in the cache, large enough that the output is called seldom.
    constexpr qsizetype bufferSize = 128 * 1024;
    // One 128 KiB buffer serves the whole document. The output is called each time the buffer
    // fills and once in finish.
    const std::unique_ptr<char[]> buffer(new char[bufferSize]);
    ExportSink sink(buffer.get(), bufferSize, output);
    ExportXML(dict, sink, plistForm);
    // False when any call to the output returned false; everything written after that point is
    // dropped.
    return sink.finish();
}

bool SaveXML(const PlistDictRef &dict, const QString &path, bool plistForm, const BoundedFile::Limit &limit,
             QString *reason)
{
    return save(dict, path, plistForm, limit, "plist", "", reason);
}

bool SaveXMLTvd(const PlistDictRef &dict, const QString &path, bool plistForm, QString *reason)
{
    return save(dict, path, plistForm, BoundedFile::document, "tvd", "Tvdc", reason);
}

} // namespace XMLDictionary
