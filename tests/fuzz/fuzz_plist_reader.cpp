// libFuzzer target for the property-list reader. Whatever the reader accepts must be written out as
// text that reads back, and writing that again must give the same bytes.
#include "storage/XMLDictionary.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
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
