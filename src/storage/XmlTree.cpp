/*
 * Turns XML, given as bytes or as text, into a tree of XmlNode values, and writes such a tree back
 * out as XML text. For bytes, passesCheck reads the whole input once and keeps nothing; build then
 * reads it again from the start and keeps the tree. For text, build runs alone. Both passes refuse
 * the same inputs: an internal subset or declarations in the document type, an entity reference
 * that is not predefined, nesting past XmlTree::maxDepth, no root element, or a piece too long.
 * Output goes through appendXml, which escapes text and attribute values with appendEscaped.
 */
#include "storage/XmlTree.h"

#include "storage/PlistLimits.h"

#include <QBuffer>
#include <QXmlStreamReader>

namespace {

// Recursive: a Document node writes only its children, and each Element writes its attributes in
// stored order before its children.
void appendXml(QString &out, const XmlNode &node)
{
    switch (node.type) {
    case XmlNode::Type::Document:
        for (const XmlNode &child : node.children)
            appendXml(out, child);
        break;
    case XmlNode::Type::Element:
        out += QLatin1Char('<') + node.name;
        for (const auto &[name, value] : node.attributes) {
            out += QLatin1Char(' ') + name + QLatin1String("=\"");
            XmlTree::appendEscaped(out, value, true);
            out += QLatin1Char('"');
        }
        // An element with no children is written self-closing, so "<a></a>" read in comes back out
        // as "<a/>".
        if (node.children.empty()) {
            out += QLatin1String("/>");
            break;
        }
        out += QLatin1Char('>');
        for (const XmlNode &child : node.children)
            appendXml(out, child);
        out += QLatin1String("</") + node.name + QLatin1Char('>');
        break;
    case XmlNode::Type::Text:
        XmlTree::appendEscaped(out, node.value, false);
        break;
    case XmlNode::Type::CData:
        // CDATA and comment values are written as they stand, with no escaping.
        out += QLatin1String("<![CDATA[") + node.value + QLatin1String("]]>");
        break;
    case XmlNode::Type::Comment:
        out += QLatin1String("<!--") + node.value + QLatin1String("-->");
        break;
    case XmlNode::Type::ProcessingInstruction:
        out += QLatin1String("<?") + node.name;
        if (!node.value.isEmpty())
            out += QLatin1Char(' ') + node.value;
        out += QLatin1String("?>");
        break;
    }
}

// Whether a document type opens an internal subset: a "[" outside its quoted identifiers.
bool hasInternalSubset(QStringView doctype)
{
    // Holds the quote character while inside a quoted identifier and is null outside one, so "["
    // in SYSTEM "x[y" is not taken as an opening bracket.
    QChar quote;
    for (const QChar c : doctype) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            return true;
        }
    }
    return false;
}

// Why the token the reader stands on holds a piece longer than a piece may be; empty when it does not.
// Character data counts inside the root element only (the white space around it is no piece), and is
// named by the innermost open element. Names longer than Qt's parser takes never come this far.
QString longPiece(const QXmlStreamReader &reader, const QString *element)
{
    using PlistLimits::Piece;
    // Sizes are counted in UTF-16 code units, as QStringView::size gives them.
    const auto tooLong = [](QStringView text) { return text.size() > PlistLimits::pieceCharacters; };
    switch (reader.tokenType()) {
    case QXmlStreamReader::StartElement:
        for (const QXmlStreamAttribute &a : reader.attributes()) {
            if (tooLong(a.value()))
                return PlistLimits::pieceReason(Piece::AttributeValue);
        }
        break;
    case QXmlStreamReader::Characters:
        // A null element means the reader is outside the root, where character data is only the
        // white space around it.
        if (element && tooLong(reader.text()))
            return PlistLimits::textReason(*element);
        break;
    case QXmlStreamReader::Comment:
        if (tooLong(reader.text()))
            return PlistLimits::pieceReason(Piece::Comment);
        break;
    case QXmlStreamReader::ProcessingInstruction:
        if (tooLong(reader.processingInstructionData()))
            return PlistLimits::pieceReason(Piece::ProcessingInstruction);
        break;
    case QXmlStreamReader::DTD:
        if (tooLong(reader.dtdPublicId()) || tooLong(reader.dtdSystemId()))
            return PlistLimits::pieceReason(Piece::DocumentType);
        break;
    default:
        break;
    }
    return QString();
}

// Whether the token holds a piece too long, giving the reason.
bool refusePiece(const QXmlStreamReader &reader, const QString *element, QString *refusal)
{
    const QString reason = longPiece(reader, element);
    if (!reason.isEmpty() && refusal)
        *refusal = reason;
    return !reason.isEmpty();
}

// Reads the whole text as build() does but keeps nothing: false where build() would refuse it for
// what it is (not well-formed, an internal subset, an entity reference, too deep, no root, a piece too
// long).
bool passesCheck(QXmlStreamReader &reader, QString *refusal)
{
    // Without namespace processing, names are taken as written, prefix included, in both passes.
    reader.setNamespaceProcessing(false);
    std::vector<QString> open;
    bool sawRoot = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (refusePiece(reader, open.empty() ? nullptr : &open.back(), refusal))
            return false;
        switch (reader.tokenType()) {
        case QXmlStreamReader::DTD:
            if (!reader.entityDeclarations().isEmpty() || !reader.notationDeclarations().isEmpty() ||
                hasInternalSubset(reader.text()))
                return false;
            break;
        case QXmlStreamReader::StartElement:
            // open holds only elements here, so the limit matches build, where open also holds the
            // document: with maxDepth 3 and three elements open, both passes refuse the fourth.
            if (int(open.size()) >= XmlTree::maxDepth)
                return false;
            open.push_back(reader.qualifiedName().toString());
            sawRoot = true;
            break;
        case QXmlStreamReader::EndElement:
            // The reader reports a mismatched end tag as Invalid rather than EndElement, so open
            // is never empty here.
            open.pop_back();
            break;
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::Invalid:
            return false;
        default:
            break;
        }
    }
    // A text with no element at all, for example only comments, fails through sawRoot.
    return !reader.hasError() && sawRoot;
}

std::optional<XmlNode> build(QXmlStreamReader &reader, QString *refusal)
{
    reader.setNamespaceProcessing(false);
    XmlNode document;
    // Each pointer in open is to a node in its parent's children vector. Only the innermost node's
    // vector grows while it is open, and that growth does not move the node itself, so every
    // pointer in open stays valid.
    std::vector<XmlNode *> open{&document};
    auto addChild = [&](XmlNode &&node) -> XmlNode & {
        open.back()->children.push_back(std::move(node));
        return open.back()->children.back();
    };
    while (!reader.atEnd()) {
        reader.readNext();
        // More than one entry in open means the reader is inside the root; character data is then
        // named by the innermost element.
        if (refusePiece(reader, open.size() > 1 ? &open.back()->name : nullptr, refusal))
            return std::nullopt;
        switch (reader.tokenType()) {
        case QXmlStreamReader::DTD:
            // A document type with an internal subset could declare entities; none is accepted.
            if (!reader.entityDeclarations().isEmpty() || !reader.notationDeclarations().isEmpty() ||
                hasInternalSubset(reader.text()))
                return std::nullopt;
            break;
        case QXmlStreamReader::StartElement: {
            if (int(open.size()) > XmlTree::maxDepth)
                return std::nullopt;
            XmlNode element;
            element.type = XmlNode::Type::Element;
            element.name = reader.qualifiedName().toString();
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute &a : attributes)
                element.attributes.append({a.qualifiedName().toString(), a.value().toString()});
            XmlNode &added = addChild(std::move(element));
            open.push_back(&added);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters: {
            if (open.size() == 1)
                break; // white space around the root element
            const bool cdata = reader.isCDATA();
            std::vector<XmlNode> &siblings = open.back()->children;
            // The reader may report one run of text in several pieces, for example around "&amp;".
            // Pieces that are not CDATA and follow a Text node are appended to it, so "a &amp; b"
            // becomes one node.
            if (!cdata && !siblings.empty() && siblings.back().type == XmlNode::Type::Text) {
                siblings.back().value += reader.text();
                break;
            }
            XmlNode text;
            text.type = cdata ? XmlNode::Type::CData : XmlNode::Type::Text;
            text.value = reader.text().toString();
            addChild(std::move(text));
            break;
        }
        case QXmlStreamReader::Comment: {
            XmlNode comment;
            comment.type = XmlNode::Type::Comment;
            comment.value = reader.text().toString();
            addChild(std::move(comment));
            break;
        }
        case QXmlStreamReader::ProcessingInstruction: {
            XmlNode instruction;
            instruction.type = XmlNode::Type::ProcessingInstruction;
            instruction.name = reader.processingInstructionTarget().toString();
            instruction.value = reader.processingInstructionData().toString();
            addChild(std::move(instruction));
            break;
        }
        case QXmlStreamReader::EntityReference:
            // An entity that is not predefined: its replacement would have to come from outside.
            return std::nullopt;
        case QXmlStreamReader::Invalid:
            return std::nullopt;
        // StartDocument and EndDocument arrive here, so the XML declaration is not kept in the
        // tree and toXml does not write one.
        default:
            break;
        }
    }
    // The reader's error also covers text that ends before the root is closed.
    if (reader.hasError() || !document.documentElement())
        return std::nullopt;
    return document;
}

} // namespace

// The first attribute with the name wins. An absent name gives an empty string, just as an empty
// value does.
QString XmlNode::attribute(const QString &attributeName) const
{
    for (const auto &[key, value] : attributes) {
        if (key == attributeName)
            return value;
    }
    return QString();
}

// Comments and processing instructions before the root are skipped; the first element child is the
// root.
const XmlNode *XmlNode::documentElement() const
{
    for (const XmlNode &child : children) {
        if (child.type == Type::Element)
            return &child;
    }
    return nullptr;
}

// Called on a Document node, this gives the whole document without an XML declaration; called on
// an element, it gives just that element.
QString XmlNode::toXml() const
{
    QString out;
    appendXml(out, *this);
    return out;
}

namespace XmlTree {

std::optional<XmlNode> parse(const QByteArray &bytes, QString *refusal)
{
    // Read from a device, the text is decoded piece by piece; the whole of it is checked before any
    // tree is built, so that refusing junk costs one pass and little memory.
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    {
        QXmlStreamReader check(&buffer);
        if (!passesCheck(check, refusal))
            return std::nullopt;
    }
    // The checking reader has read the buffer to its end, so the buffer must be rewound before the
    // second reader can decode it from the start.
    if (!buffer.seek(0))
        return std::nullopt;
    QXmlStreamReader reader(&buffer);
    return build(reader, refusal);
}

std::optional<XmlNode> parse(const QString &text, QString *refusal)
{
    // Text needs no decoding, so no checking pass runs: build refuses the same inputs, but only
    // after it has made whatever part of the tree comes before the refusal.
    QXmlStreamReader reader(text);
    return build(reader, refusal);
}

// '\r' is always written as a character reference, because XML readers turn a raw one into '\n'.
// In attribute values, '\n' and '\t' are also written as references, because attribute value
// normalization would turn raw ones into spaces. Text keeps them raw.
void appendEscaped(QString &out, QStringView text, bool attribute)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '\r':
            out += QLatin1String("&#13;");
            break;
        case '"':
            out += attribute ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        case '\n':
            out += attribute ? QLatin1String("&#10;") : QLatin1String("\n");
            break;
        case '\t':
            out += attribute ? QLatin1String("&#9;") : QLatin1String("\t");
            break;
        default:
            out += c;
        }
    }
}

} // namespace XmlTree
