#pragma once
// The fuzz input as a file the program reads: the readers take paths, so every input goes through the
// same bounded file read as the program's own files.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace FuzzFiles {

// A folder of this process's own, gone at exit.
inline const QString &folder()
{
    // In memory where the system offers it: the writers sync every file they replace.
    const QString base =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static QTemporaryDir dir(base + QStringLiteral("/tavelin-fuzz-XXXXXX"));
    if (!dir.isValid())
        std::abort();
    static const QString path = dir.path();
    return path;
}

inline QString path(const QString &name)
{
    return folder() + QLatin1Char('/') + name;
}

// Writes the bytes as the named file in the folder, replacing what was there.
inline void write(const QString &file, const QByteArray &bytes)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        std::abort();
}

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input written as the named file of the folder; its path.
inline QString input(const QString &name, const uint8_t *data, size_t size)
{
    const QString file = path(name);
    write(file, bytesOf(data, size));
    return file;
}

} // namespace FuzzFiles
