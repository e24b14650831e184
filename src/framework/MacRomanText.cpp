#include "framework/MacRomanText.h"

#include <QtAlgorithms>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The characters of the bytes 0x80 to 0xFF; the bytes below are ASCII.
constexpr std::array<char16_t, 128> upperHalf = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, // 80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8, // 88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, // 90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, // 98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF, // A0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, // A8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, // B0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, // B8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, // C0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, // C8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, // D0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, // D8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, // E0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, // E8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC, // F0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7, // F8
};

constexpr std::array<char16_t, 256> makeDecodeTable()
{
    std::array<char16_t, 256> table{};
    for (std::size_t b = 0; b < 128; ++b)
        table[b] = char16_t(b);
    for (std::size_t b = 0; b < 128; ++b)
        table[128 + b] = upperHalf[b];
    return table;
}

constexpr std::array<char16_t, 256> decodeTable = makeDecodeTable();

// The upper half turned round: (character, byte) sorted by character, for a binary search.
constexpr std::array<std::pair<char16_t, unsigned char>, 128> makeEncodeTable()
{
    std::array<std::pair<char16_t, unsigned char>, 128> table{};
    for (std::size_t b = 0; b < 128; ++b)
        table[b] = {upperHalf[b], static_cast<unsigned char>(128 + b)};
    std::sort(table.begin(), table.end());
    return table;
}

constexpr std::array<std::pair<char16_t, unsigned char>, 128> encodeTable = makeEncodeTable();

// Puts the table's character for each byte from 0x80 up in [start, end) of `out`, which holds the bytes
// widened. The bytes are tested sixteen (or eight) at a time; most groups hold none.
void decodeUpperHalf(const unsigned char *in, char16_t *out, qsizetype start, qsizetype end)
{
    qsizetype i = start;
#if defined(__SSE2__)
    for (; i + 16 <= end; i += 16) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
        for (uint high = uint(_mm_movemask_epi8(sixteen)); high != 0; high &= high - 1) {
            const qsizetype k = i + qCountTrailingZeroBits(high);
            out[k] = decodeTable[in[k]];
        }
    }
#else
    constexpr quint64 highBits = 0x8080808080808080ULL;
    for (; i + 8 <= end; i += 8) {
        quint64 eight;
        std::memcpy(&eight, in + i, sizeof eight);
        for (quint64 high = qFromLittleEndian(eight) & highBits; high != 0; high &= high - 1) {
            const qsizetype k = i + qCountTrailingZeroBits(high) / 8;
            out[k] = decodeTable[in[k]];
        }
    }
#endif
    for (; i < end; ++i)
        out[i] = decodeTable[in[i]];
}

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

// Encodes text into out, which has room for text.size() bytes; the position of the first character
// that MacRoman cannot hold, or -1 when every one was encoded.
qsizetype encodeInto(QStringView text, char *out)
{
    const char16_t *units = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = units[i];
        if (c < 0x80) {
            out[i] = char(c);
            continue;
        }
        const int byte = MacRomanText::byteOf(c);
        if (byte < 0)
            return i;
        out[i] = char(byte);
    }
    return -1;
}

} // namespace

int MacRomanText::byteOf(char16_t c)
{
    if (c < 0x80)
        return c;
    const auto found = std::lower_bound(encodeTable.begin(), encodeTable.end(), c,
                                        [](const auto &entry, char16_t key) { return entry.first < key; });
    return found != encodeTable.end() && found->first == c ? found->second : -1;
}

char16_t MacRomanText::characterOf(unsigned char byte)
{
    return decodeTable[byte];
}

QString MacRomanText::decode(const QByteArray &bytes, qsizetype spare)
{
    const qsizetype n = bytes.size();
    if (n == 0)
        return QString();
    QString text;
    text.reserve(n + spare);
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.constData());
    // Bytes below 0x80 stand for themselves: each piece is widened as Latin-1 in Qt's own vector pass
    // and then, while it is still in the cache, each byte from 0x80 up is looked up in the table.
    constexpr qsizetype piece = 16384;
    for (qsizetype start = 0; start < n; start += piece) {
        const qsizetype end = std::min(n, start + piece);
        text.append(QLatin1StringView(bytes.constData() + start, end - start));
        decodeUpperHalf(in, reinterpret_cast<char16_t *>(text.data()), start, end);
    }
    return text;
}

bool MacRomanText::sameText(QByteArrayView bytes, QStringView text)
{
    const qsizetype n = bytes.size();
    if (n != text.size())
        return false;
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    const char16_t *units = text.utf16();
    // A run of bytes below 0x80 that equal their characters is compared in one plain pass; a run with
    // another byte in it goes through the table.
    constexpr qsizetype run = 64;
    qsizetype i = 0;
    for (; i + run <= n; i += run) {
        unsigned differ = 0;
        for (qsizetype k = i; k < i + run; ++k)
            differ |= (unsigned(in[k]) ^ unsigned(units[k])) | (unsigned(in[k]) & 0x80u);
        if (differ == 0)
            continue;
        for (qsizetype k = i; k < i + run; ++k)
            if (decodeTable[in[k]] != units[k])
                return false;
    }
    for (; i < n; ++i)
        if (decodeTable[in[i]] != units[i])
            return false;
    return true;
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

bool MacRomanText::encodeMacRoman(const QString &text, QByteArray &bytes, QString *badWord, qsizetype spare)
{
    QByteArray encoded;
    encoded.reserve(text.size() + spare);
    encoded.resize(text.size());
    const qsizetype bad = encodeInto(text, encoded.data());
    if (bad >= 0) {
        if (badWord)
            *badWord = lineAround(text, bad);
        return false;
    }
    bytes = std::move(encoded);
    return true;
}

bool MacRomanText::encodeLines(const QStringList &lines, QByteArray &bytes, QString *badWord)
{
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 1;
    QByteArray encoded(size, Qt::Uninitialized);
    char *out = encoded.data();
    for (const QString &line : lines) {
        if (const qsizetype bad = encodeInto(line, out); bad >= 0) {
            if (badWord)
                *badWord = lineAround(line, bad);
            return false;
        }
        out += line.size();
        *out++ = '\r';
    }
    bytes = std::move(encoded);
    return true;
}

QByteArray MacRomanText::encodeSubstituting(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int byte = byteOf(text.at(i).unicode());
        bytes[i] = byte < 0 ? '?' : char(byte);
    }
    return bytes;
}
