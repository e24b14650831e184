/*
 * Assembles property-list file bytes from fixed pieces: each builder joins declaration(),
 * docType() where wanted, and the plist and dict tags around entries passed through unchanged.
 */
#include "PlistFiles.h"

namespace PlistFiles {

QByteArray declaration()
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
}

QByteArray docType()
{
    return QByteArrayLiteral("<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                             "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n");
}

QByteArray written(const QByteArray &entries)
{
    // The entries sit between the dict tags exactly as given, so they must carry their own
    // indentation and line ends.
    return declaration() + docType() + "<plist version=\"1.0\">\n<dict>\n" + entries + "</dict>\n</plist>\n";
}

QByteArray writtenLines(const QList<QByteArray> &lines)
{
    QByteArray entries;
    for (const QByteArray &line : lines)
        entries += line + '\n';
    return written(entries);
}

QByteArray withoutDocType(const QByteArray &entries)
{
    return declaration() + "<plist version=\"1.0\">\n<dict>\n" + entries + "</dict>\n</plist>\n";
}

QByteArray oneLine(const QByteArray &entries)
{
    return declaration() + "<plist version=\"1.0\"><dict>" + entries + "</dict></plist>";
}

} // namespace PlistFiles
