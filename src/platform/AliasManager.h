#pragma once

#include "platform/FileManager.h"

#include <QByteArray>

#include <cstdint>

// Alias records and the handles that hold them. A record keeps the target's path, device and inode,
// those of the folder holding it, and the target's path relative to the folder of the file it was
// made from (when one was given). A handle is a number naming a block of bytes in this layer.
namespace AliasManager {

using Handle = std::uint32_t; // 0 is no handle

Handle NewHandle(const QByteArray &bytes);
// The bytes the handle holds, or null for a handle that is not (or no longer) there.
QByteArray *HandleBytes(Handle handle);
void DisposeHandle(Handle handle);

// A record of the target (a reference block), relative to fromFile's folder when fromFile is given.
FileManager::OSStatus FSNewAlias(const QByteArray *fromFile, const QByteArray &target, Handle &alias);
FileManager::OSStatus FSNewAliasMinimal(const QByteArray &target, Handle &alias);
// Finds the target: by its path relative to fromFile's folder (when both are there), then by its
// recorded path, then by its inode within its recorded folder (renamed there). A record whose
// target was found elsewhere than recorded is brought up to date and wasChanged set.
FileManager::OSStatus FSResolveAlias(const QByteArray *fromFile, Handle alias, QByteArray &target,
                                     bool &wasChanged);

} // namespace AliasManager
