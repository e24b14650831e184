#pragma once

#include <QString>
#include <QStringList>

// The one reader and writer of word-list files: MacRoman, one word per line; CR, LF and CR LF are read
// as line ends and every line is written with a CR after it. Files are read as regular files of at most
// BoundedFile::wordListLimit bytes and replaced safely; a larger one is never written.
namespace WordListFile {

// The whole text of a word-list file, line ends included; false with *reason set when it cannot be read.
// The text has room for `spare` more characters, so that words put in later go in without moving it.
[[nodiscard]] bool readText(const QString &path, QString &text, QString *reason = nullptr,
                            qsizetype spare = 0);
// The words of a word-list file, one per line, in file order.
[[nodiscard]] bool readWords(const QString &path, QStringList &words, QString *reason = nullptr);

// The text a file of these words holds: every word followed by a CR.
QString textOf(const QStringList &words);
// Replaces the file with the words, each followed by a CR; *written (when given) gets the text of the
// new file. False with *reason set when a word has no MacRoman form or the file cannot be replaced,
// and the file then keeps its old content.
[[nodiscard]] bool writeWords(const QString &path, const QStringList &words, QString *written = nullptr,
                              QString *reason = nullptr);
// The MacRoman bytes of a text; false with *reason naming the first word MacRoman cannot hold.
[[nodiscard]] bool encode(const QString &text, QByteArray &bytes, QString *reason = nullptr);
// Replaces the file with the bytes; false with *reason set when it cannot or when they are more than a
// word list may have (BoundedFile::wordList), the file then as it was.
[[nodiscard]] bool writeBytes(const QString &path, const QByteArray &bytes, QString *reason = nullptr);
// Replaces the file with the text as it stands.
[[nodiscard]] bool writeText(const QString &path, const QString &text, QString *reason = nullptr);

enum class Append { Added, AlreadyThere, Failed };
// Adds the word as a new last line of the file as it stands now (behind a CR when its last line has no
// line end), unless a line already holds it (letter case ignored). *text gets the file's text after it:
// while the file held exactly the text (its bytes, read a piece at a time, are held against the text and
// copied into the new file, so that no copy of a large file is made), the word goes into the text with
// WordSearch::insertLine and its kept index follows; otherwise the text is replaced by the file's.
// On failure *reason is set and the file and the text are left as they were.
[[nodiscard]] Append appendWord(const QString &path, const QString &word, QString &text,
                                QString *reason = nullptr);

// The messages shown when a word list cannot be read or written.
QString readFailedMessage(const QString &path, const QString &reason);
QString writeFailedMessage(const QString &path, const QString &reason);

} // namespace WordListFile
