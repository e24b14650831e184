/*
 * Asks the fork manager for the resource fork's name and records 3 as the last error when the name
 * is empty, otherwise 0.
 */
#include "platform/CarbonFileSystem.h"

#include "platform/ForkManager.h"

namespace CarbonFileSystem {

namespace {
int pLastError = 0;
}

QString GetResForkName()
{
    const QString name = ForkManager::resourceForkName();
    pLastError = name.isEmpty() ? 3 : 0;
    return name;
}

int LastError()
{
    return pLastError;
}

} // namespace CarbonFileSystem
