#pragma once

#include "framework/BoundedFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Text files in MacRoman, the character set of the word lists: read whole, with CR, LF and CRLF each
// taken as one line end; written with a CR after every line. A word that MacRoman cannot hold is
// refused by name, never written as "?". One table maps the 256 bytes to their characters and back.
namespace MacRomanText {

// The character of a byte.
[[nodiscard]] char16_t characterOf(unsigned char byte);
// The byte of a character, -1 when MacRoman has none for it.
[[nodiscard]] int byteOf(char16_t character);

// The text of the bytes; with room for `spare` more characters behind it, so that it can grow in place.
QString decode(const QByteArray &bytes, qsizetype spare = 0);
// Whether the bytes are the text's, character for character, without decoding them into a text.
[[nodiscard]] bool sameText(QByteArrayView bytes, QStringView text);
// Reads the whole file when it is a regular file of at most limit bytes; false when it cannot be opened
// or read, with *reason (when given) saying why.
[[nodiscard]] bool readFile(const QString &path, QString &text, qint64 limit = BoundedFile::wordListLimit,
                            QString *reason = nullptr);

// The lines of a text: CR, LF and the pair CR LF each end one line; a line end at the very end opens no
// further line, so a text of n terminated lines gives n lines, an empty text none.
QStringList splitLines(const QString &text);
// Reads a file's lines; false when it cannot be opened or read.
[[nodiscard]] bool readLines(const QString &path, QStringList &lines);

// Encodes the text; false when a character has no MacRoman code, with badWord (when given) set to the
// line of the text that holds the first such character. The bytes have room for `spare` more behind.
bool encodeMacRoman(const QString &text, QByteArray &bytes, QString *badWord = nullptr, qsizetype spare = 0);
// Every line followed by a CR, encoded; false and badWord as above.
bool encodeLines(const QStringList &lines, QByteArray &bytes, QString *badWord = nullptr);
// Encodes a short code (such as a four-character type), with "?" for each character MacRoman lacks.
QByteArray encodeSubstituting(QStringView text);

} // namespace MacRomanText
