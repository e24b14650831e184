/*
 * Wraps one open fork's reference number, passing each call to ForkManager and keeping the last
 * status for LastError.
 */
#include "platform/ForkRef.h"

#include "platform/ForkManager.h"

#include <QtEndian>

ForkRef::ForkRef(std::int16_t refNum) : pForkRefNum(refNum) {}

ForkRef::~ForkRef()
{
    // Reference number 0 marks no fork; ForkManager never hands it out.
    if (pForkRefNum != 0)
        pLastError = ForkManager::closeFork(pForkRefNum);
}

std::optional<QByteArray> ForkRef::GetSize()
{
    qint64 size = 0;
    pLastError = ForkManager::forkSize(pForkRefNum, size);
    if (pLastError != 0)
        return std::nullopt;
    // The size is written little-endian, and ReadData reads it back the same way.
    QByteArray block(8, '\0');
    qToLittleEndian<qint64>(size, block.data());
    return block;
}

int ForkRef::ReadData(qint64 offset, QByteArray *buffer)
{
    const std::optional<QByteArray> sizeBlock = GetSize();
    if (!sizeBlock)
        return -1;
    if (!buffer) {
        pLastError = 2;
        return -1;
    }
    if (offset < 0) {
        pLastError = FileManager::paramErr;
        return -1;
    }
    const qint64 size = qFromLittleEndian<qint64>(sizeBlock->constData());
    // Past the end gives 0 with no error. Otherwise at most the buffer's size is read, and only
    // the leading bytes change: size 100, offset 90 and a 64-byte buffer read 10 bytes into the
    // first 10.
    if (size <= offset || buffer->isEmpty())
        return 0;
    const qint64 count = qMin<qint64>(size - offset, buffer->size());
    QByteArray bytes;
    pLastError = ForkManager::readFork(pForkRefNum, offset, count, bytes);
    if (pLastError != 0)
        return -1;
    buffer->replace(0, bytes.size(), bytes);
    return int(bytes.size());
}

int ForkRef::WriteData(const QByteArray *buffer)
{
    if (!buffer) {
        pLastError = 2;
        return 2;
    }
    pLastError = ForkManager::writeFork(pForkRefNum, *buffer);
    return pLastError;
}
