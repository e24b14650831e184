#pragma once

#include "platform/FileManager.h"

#include <QByteArray>

// Open resource forks: each has a reference number, the permission it was opened with and a
// position that reads and writes move on. The fork's bytes live in the file's side file
// (AppleDouble); every write replaces the side file whole, so a failed write leaves the fork as
// it was.
namespace ForkManager {

constexpr std::uint8_t fsRdPerm = 1;
constexpr std::uint8_t fsWrPerm = 2;

// The resource fork's name.
QString resourceForkName();
[[nodiscard]] FileManager::OSStatus openFork(const QByteArray &ref, const QString &forkName,
                                             std::uint8_t permission, std::int16_t &refNum);
FileManager::OSStatus forkSize(std::int16_t refNum, qint64 &size);
// Reads up to count bytes from offset (from the fork's start); the position moves past them.
[[nodiscard]] FileManager::OSStatus readFork(std::int16_t refNum, qint64 offset, qint64 count,
                                             QByteArray &bytes);
// Writes the bytes at the fork's position and moves it past them.
[[nodiscard]] FileManager::OSStatus writeFork(std::int16_t refNum, const QByteArray &bytes);
[[nodiscard]] FileManager::OSStatus closeFork(std::int16_t refNum);
[[nodiscard]] FileManager::OSStatus deleteFork(const QByteArray &ref, const QString &forkName);

} // namespace ForkManager
