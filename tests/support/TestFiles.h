#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTest>
#include <optional>

// Files for tests to set up and look at, each step reporting whether it worked.
namespace TestFiles {

// Writes the bytes as the whole file, making its folder first.
[[nodiscard]] bool writeFile(const QString &path, const QByteArray &bytes);

// The whole file; nothing when it cannot be read.
[[nodiscard]] std::optional<QByteArray> readFile(const QString &path);

// The names of the files in the folder, hidden ones included, in name order.
QStringList filesIn(const QString &folder);

// Whether the file can be read and holds the bytes somewhere.
[[nodiscard]] bool fileContains(const QString &path, const QByteArray &part);

// The file's inode number, which a replacement changes and a write in place keeps; nothing when it
// does not exist.
[[nodiscard]] std::optional<quint64> inodeOf(const QString &path);

// The file's permission bits (with set-user, set-group and sticky); nothing when it does not exist.
[[nodiscard]] std::optional<int> modeOf(const QString &path);

// Moves the file's modification time an hour back and returns it, so that a rewrite shows without
// waiting; nothing when the time could not be set.
[[nodiscard]] std::optional<QDateTime> backdate(const QString &path);

// The file's modification time; an invalid time when it does not exist.
QDateTime modified(const QString &path);

// The program's support folder within the test's own data folder.
QString supportFolder();

} // namespace TestFiles

// Lets QCOMPARE show what readFile() read, or that it read nothing.
template <> char *QTest::toString<std::optional<QByteArray>>(const std::optional<QByteArray> &bytes);
