#pragma once

#include <QString>

// The resource fork's name and the status of the last time it was asked for.
namespace CarbonFileSystem {

// The name; empty on failure, with LastError set.
QString GetResForkName();
int LastError();

} // namespace CarbonFileSystem
