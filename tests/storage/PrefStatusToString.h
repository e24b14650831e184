/*
 * Gives QTest a printable PrefStatus, so that a failing QCOMPARE shows its error, key, kind and
 * detail.
 */
#pragma once

#include "storage/XMLPreferences.h"

#include <QTest>

namespace XMLPreferences {

// Lets QCOMPARE show a status that differs.
inline char *toString(const PrefStatus &status)
{
    // QTest::toString returns a newly allocated string, which QTest frees after printing.
    return QTest::toString(QStringLiteral("error %1, key \"%2\", kind %3, detail \"%4\"")
                               .arg(int(status.error))
                               .arg(status.key)
                               .arg(status.kindCode)
                               .arg(status.detail));
}

} // namespace XMLPreferences
