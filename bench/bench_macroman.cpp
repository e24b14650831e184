// Word-list files of the size of the main dictionary: decoding, splitting into lines and encoding, each
// timed over repetitions.
#include "BenchSupport.h"
#include "framework/MacRomanText.h"

#include <QFile>
#include <cstdio>

int main()
{
    constexpr int runs = 9;
    QStringList words;
    QFile source(QStringLiteral("/usr/share/dict/american-english-huge"));
    if (source.open(QIODevice::ReadOnly))
        words = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    else
        std::printf("MISSING: /usr/share/dict/american-english-huge; padding words only\n");
    // Pad to half a million words with accented ones, which take MacRoman's upper half.
    for (int i = 0; words.size() < 500000; ++i)
        words << QStringLiteral("café%1").arg(i);
    std::printf("%lld words, %d runs each\n", static_cast<long long>(words.size()), runs);

    QByteArray bytes;
    QString bad;
    bool encoded = false;
    bench::printFigures(
        "encode lines",
        bench::timedMs([&] { encoded = MacRomanText::encodeLines(words, bytes, &bad); }, runs));
    std::printf("  (%s, %lld bytes)\n", encoded ? "ok" : "refused", static_cast<long long>(bytes.size()));

    QString text;
    bench::printFigures("decode", bench::timedMs([&] { text = MacRomanText::decode(bytes); }, runs));

    QStringList lines;
    bench::printFigures("split lines", bench::timedMs([&] { lines = MacRomanText::splitLines(text); }, runs));
    std::printf("  (%lld lines)\n", static_cast<long long>(lines.size()));

    // The slow path: one word that MacRoman cannot hold, at the very end.
    words << QStringLiteral("жук");
    bool refused = false;
    bench::printFigures(
        "refuse last",
        bench::timedMs([&] { refused = !MacRomanText::encodeLines(words, bytes, &bad); }, runs));
    std::printf("  (%s)\n", refused ? "refused" : "accepted");
    return 0;
}
