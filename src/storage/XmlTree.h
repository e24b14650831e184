#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

// A parsed XML document as the property-list reader walks it: elements, text (white space kept),
// CDATA sections, comments and processing instructions, in document order.
struct XmlNode
{
    enum class Type { Document, Element, Text, CData, Comment, ProcessingInstruction };

    Type type = Type::Document;
    QString name;  // element name as written, or the target of a processing instruction
    QString value; // text with its references resolved, or the content of the other node types
    QList<std::pair<QString, QString>> attributes;
    std::vector<XmlNode> children;

    // The attribute's value; empty when it is absent.
    QString attribute(const QString &name) const;
    // The first element child, or null.
    const XmlNode *documentElement() const;
    // The node written back as XML text.
    QString toXml() const;
};

namespace XmlTree {

// Deepest element nesting that is read; deeper documents are refused.
constexpr int maxDepth = 512;

// Parses well-formed XML. Refuses (no value) anything not well-formed, an internal DTD subset (entity
// declarations), references to entities that are not predefined, and nesting beyond maxDepth. Never
// loads anything from outside the text; names longer than PlistLimits::nameCharacters are not
// well-formed to Qt's parser. Also refuses a piece of the text longer than PlistLimits::pieceCharacters
// (character data inside the root element, a CDATA section, a comment, an attribute value, a processing
// instruction's data, an identifier of the document type), and then sets *refusal (when given) to the
// reason; the parser holds each piece whole, so the bytes are checked before any tree is built.
[[nodiscard]] std::optional<XmlNode> parse(const QByteArray &bytes, QString *refusal = nullptr);
[[nodiscard]] std::optional<XmlNode> parse(const QString &text, QString *refusal = nullptr);

// Appends text escaped as XmlNode::toXml writes it: as element content, or as an attribute value.
void appendEscaped(QString &out, QStringView text, bool attribute);

} // namespace XmlTree
