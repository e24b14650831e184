#include "storage/XMLDictionary.h"

#include "storage/PlistFastReader.h"
#include "storage/PlistLimits.h"
#include "storage/PlistNumbers.h"
#include "storage/PlistValueText.h"

// The reading half; the writing half is in XMLDictionaryExport.cpp.

namespace {

bool hasName(const XmlNode &node, const char *name)
{
    return node.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The value of a value element; no value made for names that are not value elements.
std::optional<PlistValue> makeValue(const XmlNode &element, const PlistValue &container,
                                    const std::optional<QString> &key)
{
    using namespace XMLDictionary;
    if (hasName(element, "string"))
        return PlistValue(NodeContents(element));
    if (hasName(element, "integer"))
        return PlistValue(PlistNumbers::toInt32(PlistNumbers::leadingNumber(NodeContents(element))));
    if (hasName(element, "real"))
        return PlistValue(PlistNumbers::realNumber(NodeContents(element)));
    if (hasName(element, "true"))
        return PlistValue(true);
    if (hasName(element, "false"))
        return PlistValue(false);
    if (hasName(element, "dict")) {
        // A dictionary already under the key is filled, not replaced: loading merges.
        PlistDictRef dict = key ? StorageByKey(container, *key).toDict() : PlistDictRef();
        if (!dict)
            dict = PlistDict::create();
        ParseXML(element, PlistValue(dict));
        return PlistValue(dict);
    }
    if (hasName(element, "array")) {
        const PlistArrayRef array = PlistArray::create();
        ParseXML(element, PlistValue(array));
        return PlistValue(array);
    }
    if (hasName(element, "data"))
        return PlistValue(PlistValueText::decodeBase64(NodeContents(element)));
    if (hasName(element, "date"))
        return PlistValueText::date(NodeContents(element));
    if (hasName(element, "null"))
        return PlistValue();
    if (hasName(element, "file"))
        return PlistValueText::fileLocation(NodeContents(element));
    if (hasName(element, "color"))
        return PlistValueText::color(NodeContents(element));
    return std::nullopt;
}

// The characters of CDATA marks ("<![CDATA[" and "]]>") in an element's contents that do not count
// against its limit, as the quick reader counts them: those of a section that ends the contents, so that a
// text of the longest length read stays readable when written as one section. The marks of every other
// section are counted, so that no text reads longer than the limit and one section's marks.
qsizetype cdataMarks(const XmlNode &element)
{
    return !element.children.empty() && element.children.back().type == XmlNode::Type::CData ? 12 : 0;
}

// Why the entries of a container cannot be read: the first key or value, in the order they are read,
// whose text is longer than its element allows; empty when there is none. Found before any entry is
// stored, so that a refused file leaves the dictionary as it was.
QString tooLong(const XmlNode &element)
{
    bool pendingKey = false;
    for (const XmlNode &child : element.children) {
        if (child.type != XmlNode::Type::Element)
            continue;
        const bool isKey = !pendingKey && hasName(child, "key");
        pendingKey = isKey;
        if (hasName(child, "dict") || hasName(child, "array")) {
            if (const QString reason = tooLong(child); !reason.isEmpty())
                return reason;
            continue;
        }
        // A key where a value belongs is a value of no known kind, whose text is not read.
        if (!isKey && hasName(child, "key"))
            continue;
        const qsizetype limit = PlistLimits::valueCharacters(child.name);
        if (limit >= 0 && XMLDictionary::NodeContents(child).size() - cdataMarks(child) > limit)
            return PlistLimits::valueReason(child.name);
    }
    return QString();
}

} // namespace

namespace XMLDictionary {

const QString notAPropertyList = QStringLiteral("not a property list");

bool LoadXML(const PlistDictRef &dict, const QString &path, qint64 limit, QString *reason)
{
    if (!dict)
        return false;
    const BoundedFile::Result file = BoundedFile::read(path, limit);
    if (!file.ok()) {
        if (reason)
            *reason = file.reason();
        return false;
    }
    return LoadXMLData(dict, file.bytes, reason);
}

bool LoadXMLData(const PlistDictRef &dict, const QByteArray &bytes, QString *reason)
{
    if (!dict)
        return false;
    QString why;
    std::optional<bool> result = PlistFastReader::load(dict, bytes, &why);
    if (!result) {
        why.clear();
        const std::optional<XmlNode> document = XmlTree::parse(bytes, &why);
        result = document && LoadXML(dict, *document, &why);
    }
    if (!*result && reason)
        *reason = why.isEmpty() ? notAPropertyList : why;
    return *result;
}

bool LoadXMLText(const PlistDictRef &dict, const QString &text, QString *reason)
{
    if (!dict)
        return false;
    QString why;
    const std::optional<XmlNode> document = XmlTree::parse(text, &why);
    const bool result = document && LoadXML(dict, *document, &why);
    if (!result && reason)
        *reason = why.isEmpty() ? notAPropertyList : why;
    return result;
}

bool LoadXML(const PlistDictRef &dict, const XmlNode &document, QString *reason)
{
    const XmlNode *root = document.documentElement();
    if (!dict || !root)
        return false;
    const double version = PlistNumbers::leadingNumber(root->attribute(QStringLiteral("version")));
    const XmlNode *entries = root;
    if (hasName(*root, "plist")) {
        // The dict test comes before the version test.
        entries = root->documentElement();
        if (!entries || !hasName(*entries, "dict"))
            return false;
        if (version > 1.0)
            return false;
    } else if (version > 1.1) {
        return false;
    }
    if (const QString why = tooLong(*entries); !why.isEmpty()) {
        if (reason)
            *reason = why;
        return false;
    }
    ParseXML(*entries, PlistValue(dict));
    return true;
}

void ParseXML(const XmlNode &element, const PlistValue &container)
{
    std::optional<QString> pendingKey;
    for (const XmlNode &child : element.children) {
        if (child.type != XmlNode::Type::Element)
            continue;
        if (!pendingKey && hasName(child, "key")) {
            pendingKey = NodeContents(child);
            continue;
        }
        // A key after a key is no value element: both keys are lost.
        if (const std::optional<PlistValue> value = makeValue(child, container, pendingKey))
            StoreValue(pendingKey, *value, container);
        pendingKey.reset();
    }
}

QString NodeContents(const XmlNode &node)
{
    if (node.children.size() == 1 && node.children.front().type == XmlNode::Type::Text)
        return node.children.front().value;
    QString text;
    for (const XmlNode &child : node.children)
        text += child.type == XmlNode::Type::Text ? child.value : child.toXml();
    return text;
}

void StoreValue(const std::optional<QString> &key, const PlistValue &value, const PlistValue &container)
{
    if (const PlistDictRef dict = container.toDict()) {
        if (key)
            dict->insert(*key, value);
    } else if (const PlistArrayRef array = container.toArray()) {
        array->append(value);
    }
}

PlistValue StorageByKey(const PlistValue &container, const QString &key)
{
    const PlistDictRef dict = container.toDict();
    return dict ? dict->value(key) : PlistValue();
}

qsizetype StorageCount(const PlistValue &container)
{
    if (const PlistDictRef dict = container.toDict())
        return dict->count();
    if (const PlistArrayRef array = container.toArray())
        return array->count();
    return 0;
}

std::optional<QString> StorageKey(const PlistValue &container, qsizetype index)
{
    const PlistDictRef dict = container.toDict();
    if (!dict || index < 0 || index >= dict->count())
        return std::nullopt;
    return dict->keyAt(index);
}

PlistValue StorageValue(const PlistValue &container, qsizetype index)
{
    if (index < 0)
        return PlistValue();
    if (const PlistDictRef dict = container.toDict())
        return index < dict->count() ? dict->valueAt(index) : PlistValue();
    if (const PlistArrayRef array = container.toArray())
        return index < array->count() ? array->at(index) : PlistValue();
    return PlistValue();
}

} // namespace XMLDictionary
