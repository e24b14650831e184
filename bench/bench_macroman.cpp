// Word-list files of the size of the main dictionary: decoding, splitting into lines and encoding.
#include "framework/MacRomanText.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <cstdio>

int main()
{
    QStringList words;
    QFile source(QStringLiteral("/usr/share/dict/american-english-huge"));
    if (source.open(QIODevice::ReadOnly))
        words = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Pad to half a million words with accented ones, which take MacRoman's upper half.
    for (int i = 0; words.size() < 500000; ++i)
        words << QStringLiteral("café%1").arg(i);
    std::printf("%lld words\n", static_cast<long long>(words.size()));

    QElapsedTimer timer;
    QByteArray bytes;
    QString bad;
    timer.start();
    const bool encoded = MacRomanText::encodeLines(words, bytes, &bad);
    std::printf("encode lines:  %lld ms (%s, %lld bytes)\n", static_cast<long long>(timer.elapsed()),
                encoded ? "ok" : "refused", static_cast<long long>(bytes.size()));

    timer.restart();
    const QString text = MacRomanText::decode(bytes);
    std::printf("decode:        %lld ms\n", static_cast<long long>(timer.elapsed()));

    timer.restart();
    const QStringList lines = MacRomanText::splitLines(text);
    std::printf("split lines:   %lld ms (%lld lines)\n", static_cast<long long>(timer.elapsed()),
                static_cast<long long>(lines.size()));

    // The slow path: one word that MacRoman cannot hold, at the very end.
    words << QStringLiteral("жук");
    timer.restart();
    const bool refused = !MacRomanText::encodeLines(words, bytes, &bad);
    std::printf("refuse last:   %lld ms (%s)\n", static_cast<long long>(timer.elapsed()),
                refused ? "refused" : "accepted");
    return 0;
}
