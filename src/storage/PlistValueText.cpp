/*
 * Turns the texts of data, date, colour and file elements into values. Base64 is decoded by hand
 * so that any character outside the alphabet is skipped, and fileLocation builds on that decoding.
 */
#include "storage/PlistValueText.h"

#include "framework/HexDigit.h"

#include <QStringDecoder>

namespace {

int base64Digit(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 26;
    if (c >= u'0' && c <= u'9')
        return c - u'0' + 52;
    if (c == u'+')
        return 62;
    if (c == u'/')
        return 63;
    return -1;
}

} // namespace

namespace PlistValueText {

QByteArray decodeBase64(QStringView text)
{
    QByteArray bytes;
    // Four base64 characters carry three bytes, so 8 characters reserve 6.
    bytes.reserve(text.size() * 3 / 4);
    quint32 bits = 0;
    int count = 0;
    for (const QChar c : text) {
        const int digit = base64Digit(c.unicode());
        if (digit < 0)
            continue;
        // Each character adds six bits, and a byte is emitted once eight are held. Only the low
        // count+8 bits are read, so high bits shifted out of the 32-bit word do no harm. Two
        // leftover characters give one byte, and their last 4 bits are dropped.
        bits = (bits << 6) | quint32(digit);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.append(char((bits >> count) & 0xFF));
        }
    }
    return bytes;
}

PlistValue date(const QString &text)
{
    QDateTime date = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!date.isValid())
        return PlistValue();
    // A text with no zone parses as local time; its clock fields are kept and taken as UTC, not
    // shifted.
    if (date.timeSpec() == Qt::LocalTime)
        date.setTimeSpec(Qt::UTC);
    date = date.toUTC();
    // The text form has four-digit years; a zone can push a date beyond them.
    if (date.date().year() < 1 || date.date().year() > 9999)
        return PlistValue();
    return PlistValue(date);
}

PlistValue color(QStringView text)
{
    quint32 number = 0;
    // Starts at index 1 and skips the first character, whatever it is; reading stops at the first
    // character that gives a negative digit. "#FF8000" gives 255, 128, 0 and "#ABC" gives 0, 10,
    // 188.
    for (qsizetype i = 1; i < text.size(); ++i) {
        const int digit = hexDigit(text.at(i).unicode());
        if (digit < 0)
            break;
        number = (number << 4) | quint32(digit);
    }
    return PlistValue(PlistColor{int((number >> 16) & 0xFF), int((number >> 8) & 0xFF), int(number & 0xFF)});
}

PlistValue fileLocation(QStringView text)
{
    const QByteArray saved = decodeBase64(text);
    if (saved.isEmpty())
        return PlistValue();
    // Every character kept: QString::fromUtf8 would drop a leading U+FEFF.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return PlistValue(PlistFileLocation{decoder(saved)});
}

} // namespace PlistValueText
