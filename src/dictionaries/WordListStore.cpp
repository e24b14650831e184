/*
 * Holds the bytes of one word-list file and a stamp of its device, inode, size and change time, to
 * tell whether the file changed since this store last read or wrote it. load reads the bytes.
 * adopt instead takes an already decoded text, and knowBytes re-encodes it later, but only while
 * the stamp still matches. insertLine and removeLine edit the kept bytes at a byte offset and
 * rewrite the whole file, putting the bytes back when the write fails. save replaces everything.
 * Each successful write takes a fresh stamp.
 */
#include "dictionaries/WordListStore.h"

#include "dictionaries/WordListFile.h"
#include "dictionaries/WordOrder.h"
#include "framework/BoundedFile.h"
#include "framework/MacRomanText.h"

#include <QFile>
#include <QSet>
#include <sys/stat.h>

WordListStore::WordListStore(const QString &path) : m_path(path) {}

// A failed stat gives the empty Stamp. The change time is in nanoseconds: 5 s and 20 ns give
// 5000000020.
WordListStore::Stamp WordListStore::stampOf(const QString &path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {qint64(info.st_dev), qint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
}

bool WordListStore::load(const QString &path, TextLines &sortedWords, QString *reason, QString *text,
                         bool *textIsRows)
{
    m_path = path;
    m_bytes.clear();
    m_adoptedText = QString();
    m_bytesKnown = true;
    // The stamp is taken before the read, so a write landing between the two leaves a stamp that
    // no longer matches, and the change is seen later.
    m_stamp = stampOf(path);
    const BoundedFile::Result file = BoundedFile::read(path, BoundedFile::wordListLimit);
    // An unreadable file leaves the store empty and makes save refuse, so a file that could not be
    // read is never written over.
    m_readable = file.ok();
    if (!m_readable) {
        if (reason)
            *reason = file.reason();
        return false;
    }
    m_bytes = file.bytes;
    const QString read = MacRomanText::decode(m_bytes);
    sortedWords = WordOrder::sortedLines(read, textIsRows);
    if (text)
        *text = read;
    return true;
}

void WordListStore::adopt(const QString &path, const QString &text, const Stamp &stamp)
{
    m_path = path;
    m_readable = true;
    m_stamp = stamp;
    m_bytes.clear();
    m_adoptedText = text;
    m_bytesKnown = false;
}

bool WordListStore::knowBytes()
{
    if (m_bytesKnown)
        return true;
    // If the file changed since the stamp, the adopted text no longer stands for its bytes.
    if (stampOf(m_path) != m_stamp)
        return false;
    // The text was decoded from the file's bytes, and every byte has a character of its own: encoding
    // gives the bytes back. Room behind them lets the words added later go in without moving them.
    QByteArray bytes;
    if (!MacRomanText::encodeMacRoman(m_adoptedText, bytes, nullptr, spareBytes))
        return false;
    m_bytes = bytes;
    m_adoptedText = QString();
    m_bytesKnown = true;
    return true;
}

// This reports words of the file now whose case-folded form was not among the kept lines, in file
// order. Removed words are not reported. Example: with "cat" and "Dog" kept and a file of "cat",
// "DOG" and "emu", the answer is "emu".
bool WordListStore::additions(QStringList &added, QString *reason)
{
    added.clear();
    if (stampOf(m_path) == m_stamp)
        return true;
    QStringList now;
    if (!WordListFile::readWords(m_path, now, reason))
        return false;
    QSet<QString> beforeWords;
    const QString before = m_bytesKnown ? MacRomanText::decode(m_bytes) : m_adoptedText;
    for (const QString &word : MacRomanText::splitLines(before))
        beforeWords.insert(word.toCaseFolded());
    for (const QString &word : now)
        if (!beforeWords.contains(word.toCaseFolded()))
            added.append(word);
    return true;
}

bool WordListStore::save(const QStringList &words, QString *written, QString *reason)
{
    if (!m_readable) {
        if (reason)
            *reason = QStringLiteral("it could not be read");
        return false;
    }
    const QString text = WordListFile::textOf(words);
    QByteArray bytes;
    if (!WordListFile::encode(text, bytes, reason) || !WordListFile::writeBytes(m_path, bytes, reason))
        return false;
    m_bytes = bytes;
    m_adoptedText = QString();
    m_bytesKnown = true;
    m_stamp = stampOf(m_path);
    if (written)
        *written = text;
    return true;
}

// knowBytes may encode the adopted text here. Size is the byte count the caller expects the file
// to have.
bool WordListStore::unchangedOnDisk(qsizetype size)
{
    return m_readable && knowBytes() && m_bytes.size() == size && stampOf(m_path) == m_stamp;
}

// at is a byte offset into the kept bytes. The line is the word's MacRoman bytes plus one CR.
bool WordListStore::insertLine(qsizetype at, const QString &word, QString *reason)
{
    QByteArray line;
    if (!WordListFile::encode(word, line, reason))
        return false;
    line += '\r';
    m_bytes.insert(at, line);
    if (!WordListFile::writeBytes(m_path, m_bytes, reason)) {
        m_bytes.remove(at, line.size());
        return false;
    }
    m_stamp = stampOf(m_path);
    return true;
}

bool WordListStore::removeLine(qsizetype at, qsizetype length, QString *reason)
{
    // length + 1 takes the line's single CR byte with it.
    const QByteArray line = m_bytes.sliced(at, length + 1);
    m_bytes.remove(at, length + 1);
    if (!WordListFile::writeBytes(m_path, m_bytes, reason)) {
        m_bytes.insert(at, line);
        return false;
    }
    m_stamp = stampOf(m_path);
    return true;
}
