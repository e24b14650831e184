#include "framework/MacRomanText.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr char kName[] = "macintosh";

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The line of the text that holds position `at`.
QString lineAround(QStringView text, qsizetype at)
{
    qsizetype start = at;
    while (start > 0 && !isLineEnd(text.at(start - 1)))
        --start;
    qsizetype end = at;
    while (end < text.size() && !isLineEnd(text.at(end)))
        ++end;
    return text.mid(start, end - start).toString();
}

// The encoder puts a substitute where it cannot map a character, so a round trip is the test.
bool roundTrips(QStringView text)
{
    QStringEncoder encoder(kName, QStringConverter::Flag::Stateless);
    QStringDecoder decoder(kName, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    return QString(decoder.decode(bytes)) == text;
}

// Where in text[from, to) the first character lies that MacRoman cannot hold; -1 when none does.
// Halving at line ends keeps the search to about twice the work of one encoding.
qsizetype firstUnencodable(QStringView text, qsizetype from, qsizetype to)
{
    if (roundTrips(text.mid(from, to - from)))
        return -1;
    if (to - from > 64) {
        qsizetype middle = from + (to - from) / 2;
        while (middle < to && !isLineEnd(text.at(middle)))
            ++middle;
        if (middle < to) {
            const qsizetype left = firstUnencodable(text, from, middle + 1);
            return left >= 0 ? left : firstUnencodable(text, middle + 1, to);
        }
    }
    for (qsizetype i = from; i < to; ++i) {
        // A surrogate pair is one character outside MacRoman.
        if (text.at(i).isSurrogate() || !roundTrips(text.mid(i, 1)))
            return i;
    }
    return from;
}

} // namespace

QString MacRomanText::decode(const QByteArray &bytes)
{
    QStringDecoder decoder(kName);
    return decoder.decode(bytes);
}

bool MacRomanText::readFile(const QString &path, QString &text, qint64 limit, QString *reason)
{
    const BoundedFile::Result file = BoundedFile::read(path, limit);
    if (!file.ok()) {
        if (reason)
            *reason = file.reason();
        return false;
    }
    text = decode(file.bytes);
    return true;
}

QStringList MacRomanText::splitLines(const QString &text)
{
    QStringList lines;
    lines.reserve(text.count(QLatin1Char('\r')) + text.count(QLatin1Char('\n')) + 1);
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

bool MacRomanText::readLines(const QString &path, QStringList &lines)
{
    QString text;
    if (!readFile(path, text))
        return false;
    lines = splitLines(text);
    return true;
}

bool MacRomanText::encodeMacRoman(const QString &text, QByteArray &bytes, QString *badWord)
{
    QStringEncoder encoder(kName, QStringConverter::Flag::Stateless);
    QStringDecoder decoder(kName, QStringConverter::Flag::Stateless);
    QByteArray encoded = encoder.encode(text);
    if (decoder.decode(encoded) == text) {
        bytes = encoded;
        return true;
    }
    if (badWord) {
        const qsizetype at = firstUnencodable(text, 0, text.size());
        *badWord = lineAround(text, qMax<qsizetype>(0, at));
    }
    return false;
}

bool MacRomanText::encodeLines(const QStringList &lines, QByteArray &bytes, QString *badWord)
{
    QString text;
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 1;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += QLatin1Char('\r');
    }
    return encodeMacRoman(text, bytes, badWord);
}
