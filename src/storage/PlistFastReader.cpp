#include "storage/PlistFastReader.h"

#include "storage/PlistArray.h"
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

// Text the scanner has checked, with its references resolved and its line ends made LF.
void appendDecoded(QString &out, View raw)
{
    out.reserve(out.size() + raw.size());
    qsizetype run = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c != '&' && c != '\r')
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

struct Attribute
{
    View name;
    View value;
};
using Attributes = QVarLengthArray<Attribute, 4>;

// Applies the reader's rules to the elements as they are scanned.
class Builder
{
public:
    explicit Builder(const PlistDictRef &dict) : m_dict(dict) { m_frames.reserve(64); }

    // Set once the outcome is known; false before the end means the scan may stop.
    std::optional<bool> result;

    bool start(View name, const Attributes &attributes);
    void end(View name);
    void text(View raw);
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
};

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
    case Mode::Capture:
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
        appendDecoded(top.text, raw);
        return;
    }
    if (top.tagOpen) {
        top.text.append(QLatin1Char('>'));
        top.tagOpen = false;
    }
    XmlTree::appendEscaped(top.text, decoded(raw), false);
}

void Builder::comment(View raw)
{
    if (m_frames.empty() || m_frames.back().mode != Mode::Capture)
        return;
    Frame &top = m_frames.back();
    if (top.tagOpen) {
        top.text.append(QLatin1Char('>'));
        top.tagOpen = false;
    }
    top.text.append(QLatin1String("<!--"));
    appendUtf8(top.text, raw);
    top.text.append(QLatin1String("-->"));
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

// Scans the text; false declines it. With no builder it only checks the text.
class Scanner
{
public:
    Scanner(const QByteArray &bytes, Builder *builder)
        : m_p(bytes.constData()), m_end(bytes.constData() + bytes.size()), m_builder(builder)
    {
        m_open.reserve(64);
    }

    bool run();
    // After a declined run: whether the text is certainly not well-formed, so that no other reader
    // need look at it (it ends inside the root element, closes an element that is not open, or opens
    // a tag with a character no name can begin with).
    bool illFormed() const { return m_illFormed; }

private:
    const char *m_p;
    const char *m_end;
    Builder *m_builder;
    std::vector<View> m_open;
    bool m_illFormed = false;

    bool refuse()
    {
        m_illFormed = true;
        return false;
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

    bool character(bool inAttribute);
    bool reference();
    bool name(View *out);
    bool quoted(View *out, bool plainOnly);
    bool declaration();
    bool doctype();
    bool comment(bool report);
    bool startTag();
    bool endTag();
    bool text();
};

// One character of text at m_p, checked: valid UTF-8 of a character XML holds.
bool Scanner::character(bool inAttribute)
{
    const auto byte = [this](qsizetype i) { return quint8(m_p[i]); };
    const quint8 b = byte(0);
    if (b < 0x80) {
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r')
            return false;
        if (inAttribute && (b == '\t' || b == '\n' || b == '\r' || b == '<' || b == '&'))
            return false; // attribute values needing normalization are left to the full reader
        ++m_p;
        return true;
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
        return false;
    }
    if (m_end - m_p < length)
        return false;
    for (int i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return false;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (c < smallest || !isXmlChar(c))
        return false;
    m_p += length;
    return true;
}

// A reference at m_p ('&'): a predefined entity or a character reference to a character XML holds.
bool Scanner::reference()
{
    const char *semicolon =
        static_cast<const char *>(memchr(m_p, ';', size_t(qMin<qsizetype>(m_end - m_p, 12))));
    if (!semicolon)
        return false;
    const View body(m_p + 1, semicolon - m_p - 1);
    if (body == "amp" || body == "lt" || body == "gt" || body == "apos" || body == "quot") {
        m_p = semicolon + 1;
        return true;
    }
    if (body.size() < 2 || body[0] != '#')
        return false;
    const bool hex = body[1] == 'x';
    const qsizetype first = hex ? 2 : 1;
    if (body.size() <= first || body.size() - first > 7)
        return false;
    for (qsizetype i = first; i < body.size(); ++i) {
        const char c = body[i];
        const bool digit = c >= '0' && c <= '9';
        const bool hexLetter = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!digit && !(hex && hexLetter))
            return false;
    }
    if (!isXmlChar(referenceValue(body)))
        return false;
    m_p = semicolon + 1;
    return true;
}

bool Scanner::name(View *out)
{
    const char *from = m_p;
    if (m_p >= m_end || !isNameStart(*m_p))
        return false;
    while (m_p < m_end && isNameChar(*m_p))
        ++m_p;
    *out = View(from, m_p - from);
    return true;
}

// A quoted literal; plainOnly limits it to the characters of a public identifier.
bool Scanner::quoted(View *out, bool plainOnly)
{
    if (m_p >= m_end || (*m_p != '"' && *m_p != '\''))
        return false;
    const char quote = *m_p++;
    const char *from = m_p;
    while (m_p < m_end && *m_p != quote) {
        if (plainOnly && !isPublicIdChar(*m_p))
            return false;
        if (!character(true))
            return false;
    }
    if (m_p >= m_end)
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
    if (!quoted(&value, false) || value != "1.0")
        return false;
    bool space = skipSpace();
    if (space && startsWith("encoding")) {
        m_p += 8;
        skipSpace();
        if (m_p >= m_end || *m_p++ != '=')
            return false;
        skipSpace();
        if (!quoted(&value, false) || !sameName(value, "utf-8"))
            return false;
        space = skipSpace();
    }
    if (space && startsWith("standalone")) {
        m_p += 10;
        skipSpace();
        if (m_p >= m_end || *m_p++ != '=')
            return false;
        skipSpace();
        if (!quoted(&value, false) || (value != "yes" && value != "no"))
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
    m_p += 9; // "<!DOCTYPE"
    View value;
    if (!skipSpace() || !name(&value))
        return false;
    if (skipSpace()) {
        if (startsWith("SYSTEM")) {
            m_p += 6;
            if (!skipSpace() || !quoted(&value, false))
                return false;
        } else if (startsWith("PUBLIC")) {
            m_p += 6;
            if (!skipSpace() || !quoted(&value, true) || !skipSpace() || !quoted(&value, false))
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
    while (m_p < m_end) {
        if (*m_p == '-' && m_end - m_p >= 2 && m_p[1] == '-') {
            if (m_end - m_p < 3 || m_p[2] != '>')
                return false;
            if (report && m_builder)
                m_builder->comment(View(from, m_p - from));
            m_p += 3;
            return true;
        }
        if (*m_p == '\r' || !character(false))
            return false;
    }
    return false;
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
        if (!quoted(&attribute.value, false))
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
    while (m_p < m_end && *m_p != '<') {
        if (*m_p == '&') {
            if (!reference())
                return false;
        } else if (*m_p == ']' && m_end - m_p >= 3 && m_p[1] == ']' && m_p[2] == '>') {
            return false;
        } else if (!character(false)) {
            return false;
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
        else if (m_end - m_p > 1 && isNameStart(m_p[1]))
            ok = startTag();
        else if (m_end - m_p > 1 && quint8(m_p[1]) < 0x80 && m_p[1] != '!' && m_p[1] != '?' && m_p[1] != ':')
            ok = refuse(); // no name begins with this character
        else
            ok = false; // CDATA, processing instructions and the like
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

std::optional<bool> load(const PlistDictRef &dict, const QByteArray &bytes)
{
    if (!dict)
        return false;
    // A large text is checked whole before anything is built, so that junk which is declined only near
    // its end costs one scan rather than a dictionary of everything before that point.
    constexpr qsizetype checkedFirstFrom = 1 << 20;
    if (dict->isEmpty() && bytes.size() < checkedFirstFrom) {
        // Read at once; what a declined read added is cleared again.
        Builder builder(dict);
        Scanner scanner(bytes, &builder);
        if (!scanner.run() || !builder.result) {
            dict->clear();
            return scanner.illFormed() ? std::optional<bool>(false) : std::nullopt;
        }
        if (!*builder.result)
            dict->clear();
        return builder.result;
    }
    // Entries merge into what the dictionary holds: the whole text is checked before any is added.
    Scanner check(bytes, nullptr);
    if (!check.run())
        return check.illFormed() ? std::optional<bool>(false) : std::nullopt;
    Builder builder(dict);
    Scanner scanner(bytes, &builder);
    if (!scanner.run() || !builder.result)
        return std::nullopt;
    return builder.result;
}

} // namespace PlistFastReader
