#pragma once

#include "storage/XMLDictionary.h"

#include <QTest>

// Lets QCOMPARE show a property-list value that differs: the value under "value", in the xmldict form.
inline char *toString(const PlistValue &value)
{
    const PlistDictRef holder = PlistDict::create();
    holder->insert(QStringLiteral("value"), value);
    return QTest::toString(XMLDictionary::ExportXMLString(holder, false));
}
