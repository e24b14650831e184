#include "dictionaries/WordListFile.h"

#include "framework/BoundedFile.h"
#include "framework/MacRomanText.h"
#include "framework/SafeFile.h"
#include "word_fill/WordSearch.h"

#include <QFileInfo>

namespace WordListFile {

namespace {

void setReason(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
}

} // namespace

bool readText(const QString &path, QString &text, QString *reason, qsizetype spare)
{
    const BoundedFile::Result file = BoundedFile::read(path, BoundedFile::wordListLimit);
    if (!file.ok()) {
        setReason(reason, file.reason());
        return false;
    }
    text = MacRomanText::decode(file.bytes, spare);
    return true;
}

bool readWords(const QString &path, QStringList &words, QString *reason)
{
    QString text;
    if (!readText(path, text, reason))
        return false;
    words = MacRomanText::splitLines(text);
    return true;
}

QString textOf(const QStringList &words)
{
    qsizetype size = 0;
    for (const QString &word : words)
        size += word.size() + 1;
    QString text;
    text.reserve(size);
    for (const QString &word : words) {
        text += word;
        text += QLatin1Char('\r');
    }
    return text;
}

bool encode(const QString &text, QByteArray &bytes, QString *reason)
{
    QString badWord;
    if (!MacRomanText::encodeMacRoman(text, bytes, &badWord)) {
        setReason(reason, QStringLiteral("the word '") + badWord +
                              QStringLiteral("' holds a character that cannot be stored in a word list"));
        return false;
    }
    return true;
}

bool writeBytes(const QString &path, const QByteArray &bytes, QString *reason)
{
    return SafeFile::replace(path, bytes, BoundedFile::wordList, reason);
}

bool writeText(const QString &path, const QString &text, QString *reason)
{
    QByteArray bytes;
    return encode(text, bytes, reason) && writeBytes(path, bytes, reason);
}

bool writeWords(const QString &path, const QStringList &words, QString *written, QString *reason)
{
    const QString text = textOf(words);
    if (!writeText(path, text, reason))
        return false;
    if (written)
        *written = text;
    return true;
}

Append appendWord(const QString &path, const QString &word, QString &text, QString *reason)
{
    // The file, not a copy in memory, is what grows: another window may have saved it since.
    // A missing file is made from the text in memory, as a first append creates it.
    QString current = text;
    if (QFileInfo::exists(path) && !readText(path, current, reason))
        return Append::Failed;
    if (WordSearch::containsWord(current, word)) {
        text = current;
        return Append::AlreadyThere;
    }
    if (!current.isEmpty() && !current.endsWith(QLatin1Char('\r')) && !current.endsWith(QLatin1Char('\n')))
        current += QLatin1Char('\r');
    current += word;
    current += QLatin1Char('\r');
    if (!writeText(path, current, reason))
        return Append::Failed;
    text = current;
    return Append::Added;
}

QString readFailedMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("The word list \"") + path + QStringLiteral("\" could not be read: ") + reason +
           QStringLiteral(".\rIts words are not shown, and the list will not be saved over the file.");
}

QString writeFailedMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("The word list \"") + path + QStringLiteral("\" could not be saved: ") + reason +
           QStringLiteral(".\rThe file keeps its previous words.");
}

} // namespace WordListFile
