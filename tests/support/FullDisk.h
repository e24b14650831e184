#pragma once

#include <QString>
#include <functional>
#include <sys/types.h>

// A write(2) stand-in for a disk that fills up: the first `room` bytes are written, then every write
// fails with ENOSPC, whoever runs the test (root included).
class FullDisk
{
public:
    explicit FullDisk(qint64 room) : m_left(room) {}

    // The stand-in; it counts against this object, which must outlive its use.
    std::function<ssize_t(int fd, const void *data, size_t size)> writer();
    // The file whose write failed first; empty while none has.
    QString failedFile() const { return m_failedFile; }

private:
    qint64 m_left;
    QString m_failedFile;
};
