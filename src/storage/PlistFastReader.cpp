#include "storage/PlistFastReader.h"

#include "storage/PlistArray.h"
#include "storage/PlistLimits.h"
#include "storage/PlistNumbers.h"
#include "storage/PlistValueText.h"
#include "storage/XMLDictionary.h"
#include "storage/XmlTree.h"

#include <QVarLengthArray>
#include <cstring>
#include <vector>

// A strict scanner of plain UTF-8 XML feeding a builder that applies the reader's rules as the elements
// go by. The scanner accepts only what it knows to be well-formed and declines the rest; it never
// decides that a text is not XML.

namespace {

using View = QByteArrayView;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Names with a colon are left to the full reader, whose rules for them are those of namespaces.
bool isNameStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

bool isPublicIdChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c != 0 && strchr(" -'()+,./:=?;!*#@$_%", c) != nullptr);
}

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Case-blind comparison with a lower-case ASCII name.
bool sameName(View name, const char *lower)
{
    qsizetype i = 0;
    for (; lower[i]; ++i) {
        if (i >= name.size())
            return false;
        char c = name[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != lower[i])
            return false;
    }
    return i == name.size();
}

enum class Kind {
    Key,
    String,
    Integer,
    Real,
    Date,
    Data,
    File,
    Color,
    True,
    False,
    Null,
    Dict,
    Array,
    Unknown
};

Kind kindOf(View name)
{
    static const std::pair<const char *, Kind> kinds[] = {
        {"string", Kind::String}, {"integer", Kind::Integer}, {"real", Kind::Real},   {"date", Kind::Date},
        {"data", Kind::Data},     {"file", Kind::File},       {"color", Kind::Color}, {"true", Kind::True},
        {"false", Kind::False},   {"null", Kind::Null},       {"dict", Kind::Dict},   {"array", Kind::Array}};
    for (const auto &[lower, kind] : kinds) {
        if (sameName(name, lower))
            return kind;
    }
    return Kind::Unknown;
}

void appendCodePoint(QString &out, char32_t c)
{
    if (c < 0x10000) {
        out.append(QChar(char16_t(c)));
    } else {
        out.append(QChar(QChar::highSurrogate(c)));
        out.append(QChar(QChar::lowSurrogate(c)));
    }
}

// The value of a reference the scanner has checked, from the character after '&' to the ';'.
char32_t referenceValue(View body)
{
    if (body == "amp")
        return '&';
    if (body == "lt")
        return '<';
    if (body == "gt")
        return '>';
    if (body == "apos")
        return '\'';
    if (body == "quot")
        return '"';
    const bool hex = body.size() > 1 && body[1] == 'x';
    char32_t value = 0;
    for (qsizetype i = hex ? 2 : 1; i < body.size(); ++i) {
        const char c = body[i];
        const char32_t digit = c <= '9' ? char32_t(c - '0') : char32_t((c | 0x20) - 'a' + 10);
        value = value * (hex ? 16 : 10) + digit;
    }
    return value;
}

// UTF-8 the scanner has checked, every character kept (QString::fromUtf8 would drop a leading U+FEFF).
void appendUtf8(QString &out, View raw)
{
    const auto *p = reinterpret_cast<const quint8 *>(raw.data());
    const auto *end = p + raw.size();
    while (p < end) {
        const quint8 b = *p;
        if (b < 0x80) {
            const auto *from = p;
            while (p < end && *p < 0x80)
                ++p;
            out.append(QLatin1String(reinterpret_cast<const char *>(from), p - from));
        } else if (b < 0xE0) {
            out.append(QChar(char16_t(((b & 0x1F) << 6) | (p[1] & 0x3F))));
            p += 2;
        } else if (b < 0xF0) {
            out.append(QChar(char16_t(((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F))));
            p += 3;
        } else {
            appendCodePoint(out, char32_t(((b & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) |
                                          (p[3] & 0x3F)));
            p += 4;
        }
    }
}

// Text the scanner has checked, with its line ends made LF and, unless it is literal (a comment, a CDATA
// section), its references resolved.
void appendDecoded(QString &out, View raw, bool literal = false)
{
    out.reserve(out.size() + raw.size());
    qsizetype run = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c != '\r' && (c != '&' || literal))
            continue;
        appendUtf8(out, raw.sliced(run, i - run));
        if (c == '\r') {
            out.append(QLatin1Char('\n'));
            if (i + 1 < raw.size() && raw[i + 1] == '\n')
                ++i;
        } else {
            const qsizetype semicolon = raw.indexOf(';', i);
            appendCodePoint(out, referenceValue(raw.sliced(i + 1, semicolon - i - 1)));
            i = semicolon;
        }
        run = i + 1;
    }
    appendUtf8(out, raw.sliced(run));
}

QString decoded(View raw)
{
    QString text;
    appendDecoded(text, raw);
    return text;
}

// How checked text is counted: as appendDecoded() gives it, literal or with its references resolved, and
// then escaped as element content the way XmlTree::appendEscaped() writes it.
struct Counting
{
    bool literal = false;
    bool escaped = false;
};

// The UTF-16 units of checked text as the counting makes it, or a number beyond `enough` as soon as the
// count passes it, so that a long text costs no more than what is counted.
qsizetype unitsOf(View raw, Counting counting, qsizetype enough)
{
    qsizetype units = 0;
    for (qsizetype i = 0; i < raw.size() && units <= enough;) {
        const quint8 b = quint8(raw[i]);
        char32_t c = b;
        qsizetype step = 1;
        if (b == '&' && !counting.literal) {
            const qsizetype semicolon = raw.indexOf(';', i);
            c = referenceValue(raw.sliced(i + 1, semicolon - i - 1));
            step = semicolon - i + 1;
        } else if (b == '\r') {
            c = '\n';
            step = i + 1 < raw.size() && raw[i + 1] == '\n' ? 2 : 1;
        } else if (b >= 0xF0) {
            c = 0x10000;
            step = 4;
        } else if (b >= 0xE0) {
            c = 0x800;
            step = 3;
        } else if (b >= 0x80) {
            c = 0x80;
            step = 2;
        }
        units += c >= 0x10000 ? 2 : 1;
        if (counting.escaped)
            units += c == '&' || c == '\r' ? 4 : c == '<' || c == '>' ? 3 : 0;
        i += step;
    }
    return units;
}

// The UTF-16 units of an attribute value the scanner took (no references, no white space but blanks)
// as XmlTree::appendEscaped() writes it as an attribute value.
qsizetype escapedAttributeUnits(View raw)
{
    qsizetype units = 0;
    for (const char c : raw) {
        const quint8 b = quint8(c);
        if ((b & 0xC0) == 0x80)
            continue; // a continuation byte: its character is counted at the lead byte
        units += b >= 0xF0 ? 2 : 1;
        if (c == '"')
            units += 5; // &quot;
        else if (c == '>')
            units += 3; // &gt;
    }
    return units;
}

struct Attribute
{
    View name;
    View value;
};
using Attributes = QVarLengthArray<Attribute, 4>;

// The most characters of a captured element's text: keys, numbers, texts.
qsizetype limitOf(Kind kind)
{
    switch (kind) {
    case Kind::Key:
        return PlistLimits::keyCharacters;
    case Kind::Integer:
    case Kind::Real:
    case Kind::Date:
    case Kind::Color:
        return PlistLimits::numberCharacters;
    default:
        return PlistLimits::textCharacters;
    }
}

QString reasonOf(Kind kind)
{
    static const std::pair<Kind, const char *> names[] = {
        {Kind::Key, "key"},   {Kind::String, "string"}, {Kind::Integer, "integer"}, {Kind::Real, "real"},
        {Kind::Date, "date"}, {Kind::Data, "data"},     {Kind::File, "file"},       {Kind::Color, "color"}};
    for (const auto &[each, name] : names) {
        if (each == kind)
            return PlistLimits::valueReason(QString::fromLatin1(name));
    }
    return PlistLimits::pieceReason(PlistLimits::Piece::Text);
}

// Applies the reader's rules to the elements as they are scanned.
class Builder
{
public:
    explicit Builder(const PlistDictRef &dict) : m_dict(dict) { m_frames.reserve(64); }

    // Set once the outcome is known; false before the end means the scan may stop.
    std::optional<bool> result;
    // Why the result is false when a key or a value was longer than its element allows.
    QString refusal;

    bool start(View name, const Attributes &attributes);
    void end(View name);
    void text(View raw);
    void cdata(View raw);
    void comment(View raw);

private:
    enum class Mode { PlistRoot, Container, Capture, Skip };
    struct Frame
    {
        Mode mode = Mode::Skip;
        Kind kind = Kind::Unknown;
        bool stores = false;               // the element gives its parent a value at its end
        bool root = false;                 // the caller's dictionary itself
        PlistValue container;              // Container: the dictionary or array being filled
        std::optional<QString> pendingKey; // Container
        std::optional<QString> key;        // the parent's pending key when this element began
        QString text;                      // Capture
        int nested = 0;                    // Capture, Skip: open elements inside
        bool tagOpen = false;              // Capture: a start tag still waiting for its end
        bool sawElement = false;           // PlistRoot
        double version = 0;                // PlistRoot
    };

    PlistDictRef m_dict;
    std::vector<Frame> m_frames;

    PlistValue valueOf(Frame &frame) const;
    // A section kept as written inside a captured text, between its open and close marks; the marks
    // count against the text's limit when `marksCount` is set.
    void literal(View raw, QLatin1String open, QLatin1String close, bool marksCount);
    // Whether the captured text has room for `units` more; otherwise the result becomes false.
    bool room(Frame &top, qsizetype units);
    // The same for `extra` units and checked text counted that way, counting no further than needed.
    bool roomFor(Frame &top, qsizetype extra, View raw, Counting counting);
};

bool Builder::room(Frame &top, qsizetype units)
{
    if (top.text.size() + units <= limitOf(top.kind))
        return true;
    result = false;
    refusal = reasonOf(top.kind);
    return false;
}

bool Builder::roomFor(Frame &top, qsizetype extra, View raw, Counting counting)
{
    const qsizetype left = limitOf(top.kind) - top.text.size() - extra;
    // Every byte gives at most one unit, or five once escaped: only a long text needs counting.
    if (left >= 0 && raw.size() * (counting.escaped ? 5 : 1) <= left)
        return true;
    return room(top, extra + unitsOf(raw, counting, std::max<qsizetype>(left, 0)));
}

bool Builder::start(View name, const Attributes &attributes)
{
    if (m_frames.empty()) {
        double version = 0;
        for (const Attribute &a : attributes) {
            if (a.name == "version")
                version = PlistNumbers::leadingNumber(decoded(a.value));
        }
        Frame root;
        root.version = version;
        if (sameName(name, "plist")) {
            root.mode = Mode::PlistRoot;
        } else {
            if (version > 1.1) {
                result = false;
                return false;
            }
            root.mode = Mode::Container;
            root.root = true;
            root.container = PlistValue(m_dict);
        }
        m_frames.push_back(std::move(root));
        return true;
    }

    Frame &top = m_frames.back();
    Frame child;
    switch (top.mode) {
    case Mode::PlistRoot:
        if (top.sawElement)
            break; // later children of plist are not read
        top.sawElement = true;
        if (!sameName(name, "dict") || top.version > 1.0) {
            result = false;
            return false;
        }
        child.mode = Mode::Container;
        child.root = true;
        child.container = PlistValue(m_dict);
        break;
    case Mode::Skip:
        ++top.nested;
        return true;
    case Mode::Capture: {
        // The tag as XmlNode::toXml writes it: <name name="value"...
        qsizetype units = (top.tagOpen ? 1 : 0) + 1 + name.size();
        for (const Attribute &a : attributes)
            units += 1 + a.name.size() + 2 + escapedAttributeUnits(a.value) + 1;
        if (!room(top, units))
            return false;
        if (top.tagOpen)
            top.text.append(QLatin1Char('>'));
        top.text.append(QLatin1Char('<')).append(QLatin1String(name.data(), name.size()));
        for (const Attribute &a : attributes) {
            top.text.append(QLatin1Char(' '))
                .append(QLatin1String(a.name.data(), a.name.size()))
                .append(QLatin1String("=\""));
            XmlTree::appendEscaped(top.text, decoded(a.value), true);
            top.text.append(QLatin1Char('"'));
        }
        top.tagOpen = true;
        ++top.nested;
        return true;
    }
    case Mode::Container:
        if (!top.pendingKey && sameName(name, "key")) {
            child.mode = Mode::Capture;
            child.kind = Kind::Key;
            break;
        }
        child.kind = kindOf(name);
        child.key = top.pendingKey;
        child.stores = child.kind != Kind::Unknown;
        switch (child.kind) {
        case Kind::Dict: {
            // A dictionary already under the key is filled, not replaced: loading merges.
            PlistDictRef dict =
                child.key ? XMLDictionary::StorageByKey(top.container, *child.key).toDict() : PlistDictRef();
            child.mode = Mode::Container;
            child.container = PlistValue(dict ? dict : PlistDict::create());
            break;
        }
        case Kind::Array:
            child.mode = Mode::Container;
            child.container = PlistValue(PlistArray::create());
            break;
        case Kind::True:
        case Kind::False:
        case Kind::Null:
        case Kind::Unknown:
            child.mode = Mode::Skip;
            break;
        default:
            child.mode = Mode::Capture;
        }
        break;
    }
    m_frames.push_back(std::move(child));
    return true;
}

void Builder::end(View name)
{
    Frame &top = m_frames.back();
    if (top.mode == Mode::Capture && top.nested > 0) {
        if (!room(top, top.tagOpen ? 2 : 3 + name.size()))
            return;
        if (top.tagOpen)
            top.text.append(QLatin1String("/>"));
        else
            top.text.append(QLatin1String("</"))
                .append(QLatin1String(name.data(), name.size()))
                .append(QLatin1Char('>'));
        top.tagOpen = false;
        --top.nested;
        return;
    }
    if (top.mode == Mode::Skip && top.nested > 0) {
        --top.nested;
        return;
    }
    Frame frame = std::move(top);
    m_frames.pop_back();
    if (m_frames.empty()) {
        // The scan goes on to the end of the text, which must still be well-formed.
        result = frame.mode != Mode::PlistRoot || frame.sawElement;
        return;
    }
    Frame &parent = m_frames.back();
    if (frame.root)
        return;
    if (frame.kind == Kind::Key) {
        parent.pendingKey = std::move(frame.text);
        return;
    }
    if (parent.mode != Mode::Container)
        return;
    if (frame.stores)
        XMLDictionary::StoreValue(frame.key, valueOf(frame), parent.container);
    parent.pendingKey.reset();
}

void Builder::text(View raw)
{
    if (m_frames.empty() || m_frames.back().mode != Mode::Capture)
        return;
    Frame &top = m_frames.back();
    if (top.nested == 0) {
        if (roomFor(top, 0, raw, {}))
            appendDecoded(top.text, raw);
        return;
    }
    if (!roomFor(top, top.tagOpen ? 1 : 0, raw, {false, true}))
        return;
    if (top.tagOpen) {
        top.text.append(QLatin1Char('>'));
        top.tagOpen = false;
    }
    XmlTree::appendEscaped(top.text, decoded(raw), false);
}

// A CDATA section's marks are not part of the text it holds: a text of the longest length read stays
// readable when it is written as one section.
void Builder::cdata(View raw)
{
    literal(raw, QLatin1String("<![CDATA["), QLatin1String("]]>"), false);
}

void Builder::comment(View raw)
{
    literal(raw, QLatin1String("<!--"), QLatin1String("-->"), true);
}

void Builder::literal(View raw, QLatin1String open, QLatin1String close, bool marksCount)
{
    if (m_frames.empty() || m_frames.back().mode != Mode::Capture)
        return;
    Frame &top = m_frames.back();
    // As XmlNode::toXml writes the section, its line ends made LF (a comment has none: the scanner
    // declines a CR in one).
    const qsizetype marks = marksCount ? open.size() + close.size() : 0;
    if (!roomFor(top, (top.tagOpen ? 1 : 0) + marks, raw, {true, false}))
        return;
    if (top.tagOpen) {
        top.text.append(QLatin1Char('>'));
        top.tagOpen = false;
    }
    top.text.append(open);
    appendDecoded(top.text, raw, true);
    top.text.append(close);
}

PlistValue Builder::valueOf(Frame &frame) const
{
    switch (frame.kind) {
    case Kind::String:
        return PlistValue(std::move(frame.text));
    case Kind::Integer:
        return PlistValue(PlistNumbers::toInt32(PlistNumbers::leadingNumber(frame.text)));
    case Kind::Real:
        return PlistValue(PlistNumbers::realNumber(frame.text));
    case Kind::Date:
        return PlistValueText::date(frame.text);
    case Kind::Data:
        return PlistValue(PlistValueText::decodeBase64(frame.text));
    case Kind::File:
        return PlistValueText::fileLocation(frame.text);
    case Kind::Color:
        return PlistValueText::color(frame.text);
    case Kind::True:
        return PlistValue(true);
    case Kind::False:
        return PlistValue(false);
    case Kind::Dict:
    case Kind::Array:
        return frame.container;
    default:
        return PlistValue();
    }
}

// Bytes of character data that need no closer look: printable ASCII but the markup characters, TAB and
// LF. A CR counts with the LF after it.
struct PlainBytes
{
    bool text[256] = {};
    bool comment[256] = {};
    constexpr PlainBytes()
    {
        for (int b = 0x20; b < 0x80; ++b) {
            text[b] = b != '<' && b != '&' && b != ']';
            comment[b] = b != '-';
        }
        text[int('\t')] = text[int('\n')] = comment[int('\t')] = comment[int('\n')] = true;
    }
};
constexpr PlainBytes plainBytes;

// Scans the text; false declines it. With no builder it only checks the text.
class Scanner
{
public:
    // `checked`: the text passed a scan already, so its characters and the length of its pieces need
    // no second look.
    Scanner(const QByteArray &bytes, Builder *builder, bool checked = false)
        : m_p(bytes.constData()), m_end(bytes.constData() + bytes.size()), m_builder(builder),
          m_checked(checked)
    {
        m_open.reserve(64);
    }

    bool run();
    // After a declined run: whether the text is certainly not well-formed, so that no other reader
    // need look at it (it ends inside the root element, closes an element that is not open, or opens
    // a tag with a character no name can begin with).
    bool illFormed() const { return m_illFormed; }
    // After a declined run: why the text is refused for a piece longer than a piece may be (which no
    // other reader takes either); empty otherwise.
    const QString &refusal() const { return m_refusal; }

private:
    const char *m_p;
    const char *m_end;
    Builder *m_builder;
    bool m_checked;
    std::vector<View> m_open;
    bool m_illFormed = false;
    QString m_refusal;

    bool refuse()
    {
        m_illFormed = true;
        return false;
    }
    bool tooLong(const QString &reason)
    {
        m_refusal = reason;
        return false;
    }
    // Character data longer than a piece may be, inside the innermost open element.
    bool textTooLong()
    {
        const View element = m_open.empty() ? View() : m_open.back();
        return tooLong(PlistLimits::textReason(QString::fromLatin1(element.data(), element.size())));
    }

    bool startsWith(const char *text) const
    {
        const qsizetype length = qsizetype(qstrlen(text));
        return m_end - m_p >= length && memcmp(m_p, text, size_t(length)) == 0;
    }
    bool skipSpace()
    {
        const char *from = m_p;
        while (m_p < m_end && isSpace(*m_p))
            ++m_p;
        return m_p > from;
    }
    bool stopped() const { return m_builder && m_builder->result && !*m_builder->result; }
    // Where a run of plain bytes from m_p ends at the latest: one past the bytes that would make a piece
    // of `units` so far too long, so that a long piece is refused as soon as it is too long.
    const char *runEnd(qsizetype units, const char *end) const
    {
        return m_p + std::min<qsizetype>(end - m_p, PlistLimits::pieceCharacters - units + 1);
    }
    // The next occurrence of the text from m_p on, or null.
    const char *find(const char *text) const;

    int character(bool inAttribute);
    int reference();
    bool name(View *out);
    bool quoted(View *out, bool plainOnly, PlistLimits::Piece piece);
    bool declaration();
    bool doctype();
    bool comment(bool report);
    bool cdata();
    bool startTag();
    bool endTag();
    bool text();
};

const char *Scanner::find(const char *text) const
{
    const qsizetype length = qsizetype(qstrlen(text));
    for (const char *p = m_p; m_end - p >= length;) {
        p = static_cast<const char *>(memchr(p, text[0], size_t(m_end - p - length + 1)));
        if (!p)
            return nullptr;
        if (memcmp(p, text, size_t(length)) == 0)
            return p;
        ++p;
    }
    return nullptr;
}

// One character of text at m_p, checked: valid UTF-8 of a character XML holds. The UTF-16 units it
// takes, 0 when it is refused.
int Scanner::character(bool inAttribute)
{
    const auto byte = [this](qsizetype i) { return quint8(m_p[i]); };
    const quint8 b = byte(0);
    if (b < 0x80) {
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r')
            return 0;
        if (inAttribute && (b == '\t' || b == '\n' || b == '\r' || b == '<' || b == '&'))
            return 0; // attribute values needing normalization are left to the full reader
        ++m_p;
        return 1;
    }
    int length = 0;
    char32_t c = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        c = b & 0x07;
    } else {
        return 0;
    }
    if (m_end - m_p < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (c < smallest || !isXmlChar(c))
        return 0;
    m_p += length;
    return length == 4 ? 2 : 1;
}

// A reference at m_p ('&'): a predefined entity or a character reference to a character XML holds. The
// UTF-16 units of the character, 0 when it is refused.
int Scanner::reference()
{
    const char *semicolon =
        static_cast<const char *>(memchr(m_p, ';', size_t(qMin<qsizetype>(m_end - m_p, 12))));
    if (!semicolon)
        return 0;
    const View body(m_p + 1, semicolon - m_p - 1);
    if (body == "amp" || body == "lt" || body == "gt" || body == "apos" || body == "quot") {
        m_p = semicolon + 1;
        return 1;
    }
    if (body.size() < 2 || body[0] != '#')
        return 0;
    const bool hex = body[1] == 'x';
    const qsizetype first = hex ? 2 : 1;
    if (body.size() <= first || body.size() - first > 7)
        return 0;
    for (qsizetype i = first; i < body.size(); ++i) {
        const char c = body[i];
        const bool digit = c >= '0' && c <= '9';
        const bool hexLetter = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!digit && !(hex && hexLetter))
            return 0;
    }
    const char32_t value = referenceValue(body);
    if (!isXmlChar(value))
        return 0;
    m_p = semicolon + 1;
    return value >= 0x10000 ? 2 : 1;
}

bool Scanner::name(View *out)
{
    const char *from = m_p;
    if (m_p >= m_end || !isNameStart(*m_p))
        return false;
    while (m_p < m_end && isNameChar(*m_p))
        ++m_p;
    *out = View(from, m_p - from);
    // Names are ASCII: one unit a byte. The full reader refuses a longer one as not well-formed.
    if (!m_checked && out->size() > PlistLimits::nameCharacters)
        return tooLong(PlistLimits::pieceReason(PlistLimits::Piece::Name));
    return true;
}

// A quoted literal; plainOnly limits it to the characters of a public identifier.
bool Scanner::quoted(View *out, bool plainOnly, PlistLimits::Piece piece)
{
    if (m_p >= m_end || (*m_p != '"' && *m_p != '\''))
        return false;
    const char quote = *m_p++;
    const char *from = m_p;
    if (m_checked) {
        m_p = static_cast<const char *>(memchr(m_p, quote, size_t(m_end - m_p)));
    } else {
        qsizetype units = 0;
        while (m_p < m_end && *m_p != quote) {
            if (plainOnly && !isPublicIdChar(*m_p))
                return false;
            const int taken = character(true);
            if (taken == 0)
                return false;
            units += taken;
            if (units > PlistLimits::pieceCharacters)
                return tooLong(PlistLimits::pieceReason(piece));
        }
    }
    if (!m_p || m_p >= m_end)
        return false;
    *out = View(from, m_p - from);
    ++m_p;
    return true;
}

bool Scanner::declaration()
{
    m_p += 5; // "<?xml"
    View value;
    skipSpace();
    if (!startsWith("version"))
        return false;
    m_p += 7;
    skipSpace();
    if (m_p >= m_end || *m_p++ != '=')
        return false;
    skipSpace();
    if (!quoted(&value, false, PlistLimits::Piece::AttributeValue) || value != "1.0")
        return false;
    bool space = skipSpace();
    if (space && startsWith("encoding")) {
        m_p += 8;
        skipSpace();
        if (m_p >= m_end || *m_p++ != '=')
            return false;
        skipSpace();
        if (!quoted(&value, false, PlistLimits::Piece::AttributeValue) || !sameName(value, "utf-8"))
            return false;
        space = skipSpace();
    }
    if (space && startsWith("standalone")) {
        m_p += 10;
        skipSpace();
        if (m_p >= m_end || *m_p++ != '=')
            return false;
        skipSpace();
        if (!quoted(&value, false, PlistLimits::Piece::AttributeValue) || (value != "yes" && value != "no"))
            return false;
        skipSpace();
    }
    if (!startsWith("?>"))
        return false;
    m_p += 2;
    return true;
}

// A document type without an internal subset: it is never looked at.
bool Scanner::doctype()
{
    using PlistLimits::Piece;
    m_p += 9; // "<!DOCTYPE"
    View value;
    if (!skipSpace() || !name(&value))
        return false;
    if (skipSpace()) {
        if (startsWith("SYSTEM")) {
            m_p += 6;
            if (!skipSpace() || !quoted(&value, false, Piece::DocumentType))
                return false;
        } else if (startsWith("PUBLIC")) {
            m_p += 6;
            if (!skipSpace() || !quoted(&value, true, Piece::DocumentType) || !skipSpace() ||
                !quoted(&value, false, Piece::DocumentType))
                return false;
        }
        skipSpace();
    }
    if (m_p >= m_end || *m_p != '>')
        return false;
    ++m_p;
    return true;
}

bool Scanner::comment(bool report)
{
    m_p += 4; // "<!--"
    const char *from = m_p;
    if (m_checked) {
        // Checked: the first "--" ends it.
        const char *dashes = find("--");
        if (!dashes)
            return false;
        m_p = dashes;
    } else {
        qsizetype units = 0;
        for (;;) {
            const char *run = m_p;
            const char *stop = runEnd(units, m_end);
            while (m_p < stop && plainBytes.comment[quint8(*m_p)])
                ++m_p;
            units += m_p - run;
            if (units > PlistLimits::pieceCharacters)
                return tooLong(PlistLimits::pieceReason(PlistLimits::Piece::Comment));
            if (m_p >= m_end)
                return false;
            if (*m_p == '-' && m_end - m_p >= 2 && m_p[1] == '-')
                break;
            if (*m_p == '-') {
                ++m_p;
                ++units;
            } else {
                const int taken = *m_p == '\r' ? 0 : character(false);
                if (taken == 0)
                    return false;
                units += taken;
            }
            if (units > PlistLimits::pieceCharacters)
                return tooLong(PlistLimits::pieceReason(PlistLimits::Piece::Comment));
        }
    }
    if (m_end - m_p < 3 || m_p[2] != '>')
        return false;
    if (report && m_builder)
        m_builder->comment(View(from, m_p - from));
    m_p += 3;
    return true;
}

// A CDATA section at m_p.
bool Scanner::cdata()
{
    m_p += 9; // "<![CDATA["
    const char *from = m_p;
    const char *close = find("]]>");
    if (!close)
        return false;
    if (!m_checked) {
        qsizetype units = 0;
        while (m_p < close) {
            const char *run = m_p;
            const char *stop = runEnd(units, close);
            while (m_p < stop && plainBytes.text[quint8(*m_p)])
                ++m_p;
            units += m_p - run;
            if (units > PlistLimits::pieceCharacters)
                return textTooLong();
            if (m_p < close) {
                if (*m_p == '<' || *m_p == '&' || *m_p == ']') {
                    ++m_p;
                    ++units;
                } else if (*m_p == '\r') {
                    // CR LF and a lone CR are one line end.
                    m_p += m_p + 1 < close && m_p[1] == '\n' ? 2 : 1;
                    ++units;
                } else {
                    const int taken = character(false);
                    if (taken == 0 || m_p > close)
                        return false;
                    units += taken;
                }
            }
            if (units > PlistLimits::pieceCharacters)
                return textTooLong();
        }
    }
    if (m_builder)
        m_builder->cdata(View(from, close - from));
    m_p = close + 3;
    return true;
}

bool Scanner::startTag()
{
    ++m_p; // '<'
    View element;
    if (!name(&element))
        return false;
    Attributes attributes;
    bool empty = false;
    for (;;) {
        const bool space = skipSpace();
        if (m_p >= m_end)
            return false;
        if (*m_p == '>') {
            ++m_p;
            break;
        }
        if (*m_p == '/') {
            if (m_end - m_p < 2 || m_p[1] != '>')
                return false;
            m_p += 2;
            empty = true;
            break;
        }
        Attribute attribute;
        if (!space || !name(&attribute.name))
            return false;
        skipSpace();
        if (m_p >= m_end || *m_p++ != '=')
            return false;
        skipSpace();
        if (!quoted(&attribute.value, false, PlistLimits::Piece::AttributeValue))
            return false;
        for (const Attribute &other : attributes) {
            if (other.name == attribute.name)
                return false;
        }
        attributes.append(attribute);
    }
    if (int(m_open.size()) >= XmlTree::maxDepth)
        return false;
    m_open.push_back(element);
    if (m_builder && !m_builder->start(element, attributes))
        return true; // decided: the caller stops
    if (empty) {
        m_open.pop_back();
        if (m_builder)
            m_builder->end(element);
    }
    return true;
}

bool Scanner::endTag()
{
    m_p += 2; // "</"
    View element;
    if (!name(&element))
        return false;
    skipSpace();
    if (m_p >= m_end || *m_p != '>' || m_open.empty())
        return false;
    if (m_open.back() != element)
        return refuse();
    ++m_p;
    m_open.pop_back();
    if (m_builder)
        m_builder->end(element);
    return true;
}

bool Scanner::text()
{
    const char *from = m_p;
    if (m_checked) {
        const char *lt = static_cast<const char *>(memchr(m_p, '<', size_t(m_end - m_p)));
        m_p = lt ? lt : m_end;
    } else {
        qsizetype units = 0;
        for (;;) {
            const char *run = m_p;
            const char *stop = runEnd(units, m_end);
            while (m_p < stop && plainBytes.text[quint8(*m_p)])
                ++m_p;
            units += m_p - run;
            if (units > PlistLimits::pieceCharacters)
                return textTooLong();
            if (m_p >= m_end || *m_p == '<')
                break;
            int taken = 0;
            if (*m_p == '&') {
                taken = reference();
            } else if (*m_p == '\r') {
                // CR LF and a lone CR are one line end.
                m_p += m_end - m_p >= 2 && m_p[1] == '\n' ? 2 : 1;
                taken = 1;
            } else if (*m_p == ']') {
                if (m_end - m_p >= 3 && m_p[1] == ']' && m_p[2] == '>')
                    return false;
                ++m_p;
                taken = 1;
            } else {
                taken = character(false);
            }
            if (taken == 0)
                return false;
            units += taken;
            if (units > PlistLimits::pieceCharacters)
                return textTooLong();
        }
    }
    if (m_builder)
        m_builder->text(View(from, m_p - from));
    return true;
}

bool Scanner::run()
{
    if (startsWith("\xEF\xBB\xBF"))
        m_p += 3;
    if (startsWith("<?xml") && m_end - m_p > 5 && isSpace(m_p[5]) && !declaration())
        return false;

    // Before the root: white space, comments and one document type.
    bool sawDoctype = false;
    for (;;) {
        skipSpace();
        if (startsWith("<!--")) {
            if (!comment(false))
                return false;
        } else if (startsWith("<!DOCTYPE") && !sawDoctype) {
            if (!doctype())
                return false;
            sawDoctype = true;
        } else if (m_p < m_end && *m_p == '<' && m_end - m_p > 1 && isNameStart(m_p[1])) {
            break;
        } else {
            return false;
        }
    }

    if (!startTag())
        return false;
    while (!m_open.empty()) {
        if (stopped())
            return true;
        if (m_p >= m_end)
            return refuse();
        bool ok;
        if (*m_p != '<')
            ok = text();
        else if (m_end - m_p > 1 && m_p[1] == '/')
            ok = endTag();
        else if (startsWith("<!--"))
            ok = comment(true);
        else if (startsWith("<![CDATA["))
            ok = cdata();
        else if (m_end - m_p > 1 && isNameStart(m_p[1]))
            ok = startTag();
        else if (m_end - m_p > 1 && quint8(m_p[1]) < 0x80 && m_p[1] != '!' && m_p[1] != '?' && m_p[1] != ':')
            ok = refuse(); // no name begins with this character
        else
            ok = false; // processing instructions and the like
        if (!ok)
            return false;
    }
    if (stopped())
        return true;

    // After the root: white space and comments only.
    for (;;) {
        skipSpace();
        if (m_p >= m_end)
            return true;
        if (!startsWith("<!--") || !comment(false))
            return false;
    }
}

} // namespace

namespace PlistFastReader {

std::optional<bool> load(const PlistDictRef &dict, const QByteArray &bytes, QString *refusal)
{
    if (!dict)
        return false;
    const auto refused = [refusal](const QString &reason) {
        if (refusal)
            *refusal = reason;
        return std::optional<bool>(false);
    };
    const auto declined = [&](const Scanner &scanner) {
        if (!scanner.refusal().isEmpty())
            return refused(scanner.refusal());
        return scanner.illFormed() ? std::optional<bool>(false) : std::nullopt;
    };
    // A large text is checked whole before anything is built, so that junk which is declined only near
    // its end costs one scan rather than a dictionary of everything before that point.
    constexpr qsizetype checkedFirstFrom = 1 << 20;
    const bool empty = dict->isEmpty();
    if (empty && bytes.size() < checkedFirstFrom) {
        // Read at once; what a declined read added is cleared again.
        Builder builder(dict);
        Scanner scanner(bytes, &builder);
        if (!scanner.run() || !builder.result) {
            dict->clear();
            return declined(scanner);
        }
        if (!*builder.result) {
            dict->clear();
            return refused(builder.refusal);
        }
        return true;
    }
    Scanner check(bytes, nullptr);
    if (!check.run())
        return declined(check);
    if (!empty) {
        // Entries merge into what the dictionary holds: a key or a value too long is found before any
        // entry is added.
        Builder trial(PlistDict::create());
        Scanner scanner(bytes, &trial, true);
        if (!scanner.run() || !trial.result)
            return std::nullopt;
        if (!*trial.result)
            return refused(trial.refusal);
    }
    Builder builder(dict);
    Scanner scanner(bytes, &builder, true);
    const bool ran = scanner.run() && builder.result;
    if (!ran || !*builder.result) {
        if (empty)
            dict->clear();
        return ran ? refused(builder.refusal) : std::nullopt;
    }
    return true;
}

} // namespace PlistFastReader
