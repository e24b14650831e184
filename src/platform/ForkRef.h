#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

// Owns one open fork and closes it when it goes. Nothing raises: failures come back as the
// result and LastError (2 no buffer, 3 a block not made, otherwise the file system's status).
class ForkRef
{
public:
    explicit ForkRef(std::int16_t refNum);
    ~ForkRef();
    ForkRef(const ForkRef &) = delete;
    ForkRef &operator=(const ForkRef &) = delete;

    std::int16_t GetRefNum() const { return pForkRefNum; }
    // The fork's size as a 64-bit integer in 8 bytes (host byte order); none on failure.
    [[nodiscard]] std::optional<QByteArray> GetSize();
    int LastError() const { return pLastError; }
    // Fills the buffer from offset with what the fork holds there: the number of bytes read, 0 when
    // nothing is left from offset (or the buffer is empty), -1 on failure.
    int ReadData(qint64 offset, QByteArray *buffer);
    // Writes the buffer at the fork's position: 0, 2 for a null buffer, or the status.
    int WriteData(const QByteArray *buffer);

private:
    std::int16_t pForkRefNum = 0;
    int pLastError = 0;
};
