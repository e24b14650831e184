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

bool endsInLine(const QString &text)
{
    return text.isEmpty() || text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n'));
}

// A file's bytes held against a text piece by piece: a copy of a large file would cost more than the
// whole append.
class TextMatch
{
public:
    explicit TextMatch(QStringView text) : m_text(text) {}
    // Whether the piece goes on as the text does.
    bool take(QByteArrayView piece)
    {
        m_same = m_same && piece.size() <= m_text.size() - m_at &&
                 MacRomanText::sameText(piece, m_text.mid(m_at, piece.size()));
        m_at += piece.size();
        return m_same;
    }
    // Whether the pieces were the whole text.
    bool whole() const { return m_same && m_at == m_text.size(); }

private:
    QStringView m_text;
    qsizetype m_at = 0;
    bool m_same = true;
};

enum class Copy { Done, Differs, Failed };

// Replaces the file with its own bytes and one more line behind them, while those bytes are the text's:
// each piece read is held against the text and written on at once. Differs, and nothing is replaced,
// when the file does not hold exactly the text.
Copy copyWithLineAdded(const QString &path, QStringView text, const QString &line, QString *reason)
{
    QByteArray last;
    if (!encode(line + QLatin1Char('\r'), last, reason))
        return Copy::Failed;
    SafeFile file(path);
    file.setLimit(BoundedFile::wordList);
    if (!file.open()) {
        setReason(reason, file.reason());
        return Copy::Failed;
    }
    TextMatch match(text);
    bool written = true;
    const BoundedFile::Result read =
        BoundedFile::readPieces(path, BoundedFile::wordListLimit, [&](QByteArrayView piece) {
            if (!match.take(piece))
                return false;
            written = file.write(QByteArray::fromRawData(piece.data(), piece.size()));
            return written;
        });
    if (!read.ok()) {
        setReason(reason, read.reason());
        return Copy::Failed;
    }
    if (written && !match.whole())
        return Copy::Differs;
    if (!written || !file.write(last) || !file.commit()) {
        setReason(reason, file.reason());
        return Copy::Failed;
    }
    return Copy::Done;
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
    // The file, not a copy in memory, is what grows: another window may have saved it since. While it
    // holds exactly the text, the text grows in place and its kept index with it.
    if (endsInLine(text) && QFileInfo::exists(path)) {
        if (WordSearch::containsWord(text, word)) {
            TextMatch match(text);
            const BoundedFile::Result read =
                BoundedFile::readPieces(path, BoundedFile::wordListLimit,
                                        [&match](QByteArrayView piece) { return match.take(piece); });
            if (!read.ok()) {
                setReason(reason, read.reason());
                return Append::Failed;
            }
            if (match.whole())
                return Append::AlreadyThere;
        } else {
            switch (copyWithLineAdded(path, text, word, reason)) {
            case Copy::Done:
                WordSearch::insertLine(text, text.size(), word);
                return Append::Added;
            case Copy::Failed:
                return Append::Failed;
            case Copy::Differs:
                break;
            }
        }
    }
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
