// libFuzzer target for the property-list reader. The quick reader, whenever it does not decline, must
// agree with the full reader (also when merging into a dictionary that holds entries); whatever is
// read must be written out as text that reads back; and writing that again must give the same bytes.
#include "storage/PlistFastReader.h"
#include "storage/XMLDictionary.h"

#include <cstdint>
#include <cstdlib>

namespace {

PlistDictRef startingDictionary(bool empty)
{
    const PlistDictRef dict = PlistDict::create();
    if (!empty) {
        const PlistDictRef inner = PlistDict::create();
        inner->insert(QStringLiteral("a"), PlistValue(1));
        dict->insert(QStringLiteral("k"), PlistValue(inner));
        dict->insert(QStringLiteral("a"), PlistValue("x"));
    }
    return dict;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<XmlNode> document = XmlTree::parse(bytes);

    for (const bool empty : {true, false}) {
        const PlistDictRef full = startingDictionary(empty);
        const bool fullResult = document && XMLDictionary::LoadXML(full, *document);
        const PlistDictRef quick = startingDictionary(empty);
        if (const std::optional<bool> quickResult = PlistFastReader::load(quick, bytes)) {
            if (*quickResult != fullResult || !(PlistValue(quick) == PlistValue(full)))
                std::abort();
        }
    }

    const PlistDictRef dict = PlistDict::create();
    if (!XMLDictionary::LoadXMLData(dict, bytes))
        return 0;
    // The xmldict form keeps every kind and nests no deeper than what was read.
    const QByteArray once = XMLDictionary::ExportXMLString(dict, false);
    const PlistDictRef again = PlistDict::create();
    if (!XMLDictionary::LoadXMLData(again, once))
        std::abort();
    if (XMLDictionary::ExportXMLString(again, false) != once)
        std::abort();
    XMLDictionary::ExportXMLString(dict, true);
    return 0;
}
