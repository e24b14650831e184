#include "dictionaries/WordListStore.h"

#include "dictionaries/WordListFile.h"
#include "dictionaries/WordOrder.h"

#include <QFile>
#include <QSet>
#include <sys/stat.h>

WordListStore::WordListStore(const QString &path) : m_path(path) {}

WordListStore::Stamp WordListStore::stampOf(const QString &path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {qint64(info.st_dev), qint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

bool WordListStore::load(const QString &path, QStringList &sortedWords, QString *reason)
{
    m_path = path;
    m_words.clear();
    m_stamp = stampOf(path);
    QStringList words;
    m_readable = WordListFile::readWords(path, words, reason);
    if (!m_readable)
        return false;
    WordOrder::sort(words);
    m_words = words;
    sortedWords = words;
    return true;
}

bool WordListStore::additions(QStringList &added, QString *reason) const
{
    added.clear();
    if (stampOf(m_path) == m_stamp)
        return true;
    QStringList now;
    if (!WordListFile::readWords(m_path, now, reason))
        return false;
    QSet<QString> before;
    before.reserve(m_words.size());
    for (const QString &word : m_words)
        before.insert(word.toCaseFolded());
    for (const QString &word : now)
        if (!before.contains(word.toCaseFolded()))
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
    if (!WordListFile::writeWords(m_path, words, written, reason))
        return false;
    m_words = words;
    m_stamp = stampOf(m_path);
    return true;
}
