// Word-list files of the size of the main dictionary: encoding, decoding and splitting into lines, each
// beside Qt's Latin-1 codec or split on the same text, taken in turn: min, median and max of each, the
// same lines checked on both sides, and a verdict. Latin-1 is the least a one-byte character set costs;
// MacRoman differs from it only above 127, where a table is needed.
#include "BenchSupport.h"
#include "framework/MacRomanText.h"

#include <QFile>
#include <cstdio>

int main()
{
    constexpr int runs = 15;
    QStringList words;
    QFile source(QStringLiteral("/usr/share/dict/american-english-huge"));
    if (source.open(QIODevice::ReadOnly))
        words = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    else
        std::printf("MISSING: /usr/share/dict/american-english-huge; padding words only\n");
    // Pad to half a million words with accented ones, which take MacRoman's upper half. Only words that
    // Latin-1 holds too, so that the floor encodes the same text.
    words.removeIf([](const QString &word) {
        return !std::all_of(word.begin(), word.end(), [](QChar c) { return c.unicode() < 0x100; }) ||
               MacRomanText::encodeSubstituting(word).contains('?');
    });
    for (int i = 0; words.size() < 500000; ++i)
        words << QStringLiteral("café%1").arg(i);
    const QString text = words.join(QLatin1Char('\r')) + QLatin1Char('\r');
    std::printf("%lld words, %d runs of each side\n", static_cast<long long>(words.size()), runs);
    bench::printLoad("at the start");
    const bench::Goal goal{2.0, 0};

    // Encoding: every line followed by a CR.
    QByteArray bytes;
    QByteArray latin1;
    QString bad;
    bool encoded = false;
    const bench::InTurn encoding =
        bench::inTurn([&] { latin1 = (words.join(QLatin1Char('\r')) + QLatin1Char('\r')).toLatin1(); },
                      [&] { encoded = MacRomanText::encodeLines(words, bytes, &bad); }, runs);
    bench::printBeside("encode lines", "floor: the lines joined with CR and encoded as Latin-1", encoding,
                       encoded && bytes.size() == latin1.size() &&
                           MacRomanText::splitLines(MacRomanText::decode(bytes)) == words &&
                           QString::fromLatin1(latin1).split(QLatin1Char('\r'), Qt::SkipEmptyParts) == words,
                       goal);

    // Decoding the file's bytes into one text.
    QString decoded;
    QString fromLatin1;
    const bench::InTurn decoding = bench::inTurn([&] { fromLatin1 = QString::fromLatin1(latin1); },
                                                 [&] { decoded = MacRomanText::decode(bytes); }, runs);
    // Decoding is the floor's widening of every byte and then a pass for the bytes above 127, about twice
    // the floor's work: 1.85 to 2.08 x in three runs on two CPUs beside other builds. The bound leaves 25 %
    // above the highest for the wobble of a 1 ms step; the decode half as long again crosses it.
    const bench::Goal decodeGoal{2.6, 0};
    bench::printBeside("decode", "floor: QString::fromLatin1 of the Latin-1 bytes", decoding,
                       decoded == text && fromLatin1 == text, decodeGoal);

    // Splitting the text into its lines.
    QStringList lines;
    QStringList floorLines;
    const bench::InTurn splitting =
        bench::inTurn([&] { floorLines = text.split(QLatin1Char('\r'), Qt::SkipEmptyParts); },
                      [&] { lines = MacRomanText::splitLines(text); }, runs);
    bench::printBeside("split lines", "floor: QString::split at CR", splitting,
                       lines == words && floorLines == words, goal);

    // The slow path: one word that MacRoman cannot hold, at the very end, refused by name.
    QStringList refusedWords = words;
    refusedWords << QStringLiteral("жук");
    bool refused = false;
    const bench::InTurn refusing =
        bench::inTurn([&] { latin1 = (words.join(QLatin1Char('\r')) + QLatin1Char('\r')).toLatin1(); },
                      [&] { refused = !MacRomanText::encodeLines(refusedWords, bytes, &bad); }, runs);
    bench::printBeside("refuse the last word", "floor: the lines joined with CR and encoded as Latin-1",
                       refusing, refused && bad == QStringLiteral("жук"), goal);
    return bench::finishReporting();
}
