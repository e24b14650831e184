#include "framework/MacRomanText.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr char kName[] = "macintosh";

// The first line of the text that holds position `at`.
QString lineAround(const QString &text, qsizetype at)
{
    auto isEnd = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    qsizetype start = at;
    while (start > 0 && !isEnd(text.at(start - 1)))
        --start;
    qsizetype end = at;
    while (end < text.size() && !isEnd(text.at(end)))
        ++end;
    return text.mid(start, end - start);
}

// The encoder puts a substitute where it cannot map a character, so a round trip is the test.
bool encodes(QChar c, QStringEncoder &encoder, QStringDecoder &decoder)
{
    if (c.isSurrogate())
        return false;
    const QByteArray one = encoder.encode(QStringView(&c, 1));
    return decoder.decode(one) == QString(c);
}

} // namespace

QString MacRomanText::decode(const QByteArray &bytes)
{
    QStringDecoder decoder(kName);
    return decoder.decode(bytes);
}

bool MacRomanText::readFile(const QString &path, QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    text = decode(bytes);
    return true;
}

QStringList MacRomanText::splitLines(const QString &text)
{
    QStringList lines;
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
    QStringEncoder single(kName, QStringConverter::Flag::Stateless);
    QStringDecoder back(kName, QStringConverter::Flag::Stateless);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!encodes(text.at(i), single, back)) {
            if (badWord)
                *badWord = lineAround(text, i);
            return false;
        }
    }
    if (badWord)
        *badWord = text;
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
