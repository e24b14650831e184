/*
 * Compares the run-time and build-time Qt version strings once, then caches the answer.
 */
#include "framework/BuiltQt.h"

#include <QtGlobal>

bool BuiltQt::isRunning()
{
    static const bool same = qstrcmp(qVersion(), QT_VERSION_STR) == 0;
    return same;
}
