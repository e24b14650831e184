/*
 * Wraps the value in a one-entry dictionary so the dictionary exporter can render it for QCOMPARE.
 */
#include "PlistToString.h"

#include "storage/PlistDict.h"
#include "storage/XMLDictionary.h"

#include <QTest>

char *toString(const PlistValue &value)
{
    const PlistDictRef holder = PlistDict::create();
    holder->insert(QStringLiteral("value"), value);
    return QTest::toString(XMLDictionary::ExportXMLString(holder, false));
}
