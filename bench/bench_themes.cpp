// Themes on the 450,331-word main list: marking a 10,000-word theme against the main dictionary text
// (a case-folded set of its lines, kept with the text) against looking the same words up in a prebuilt
// QSet<QString>; harvesting a 1 MB dropped text into the list against sorting that list once. Each side
// and its floor taken in turn: min, median and max, the same result checked, and a verdict (within 2 x
// the floor).
#include "BenchSupport.h"

#include "dictionaries/MismatchCheck.h"
#include "dictionaries/WordHarvest.h"
#include "dictionaries/WordOrder.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int runs = 15;

// A theme of 10,000 words: every 45th main word, one in four of them in capitals, and one in five
// changed so that the main dictionary lacks it.
QStringList themeOf(const QStringList &words)
{
    QStringList theme;
    for (qsizetype i = 0; i < words.size() && theme.size() < 10000; i += 45) {
        QString word = words.at(i);
        if (theme.size() % 5 == 0)
            word += QStringLiteral("qx");
        if (theme.size() % 4 == 0)
            word = word.toUpper();
        theme.append(word);
    }
    return theme;
}

void benchMarking(const QStringList &words, const QString &text)
{
    std::printf("\nmarking a 10,000-word theme against the main dictionary\n");
    const QStringList theme = themeOf(words);
    const QList<double> build = bench::samplesMs(
        [&] {
            // A copy in another buffer is a new text: the set is built again.
            const QString fresh(text.constData(), text.size());
            MismatchCheck::missing(QStringList{}, fresh);
        },
        5);
    bench::printRow("building the set of the main text (once per text)", build);
    MismatchCheck::missing(QStringList{}, text);

    QSet<QString> prebuilt;
    prebuilt.reserve(words.size());
    for (const QString &word : words)
        prebuilt.insert(word);
    std::vector<bool> ours;
    std::vector<bool> floor;
    const bench::InTurn marking = bench::inTurn(
        [&] {
            floor.clear();
            floor.reserve(std::size_t(theme.size()));
            for (const QString &word : theme)
                floor.push_back(!prebuilt.contains(word.toLower()));
        },
        [&] { ours = MismatchCheck::missing(theme, text); }, runs);
    const auto red = std::count(ours.begin(), ours.end(), true);
    std::printf("  %lld of %lld words marked\n", static_cast<long long>(red),
                static_cast<long long>(theme.size()));
    bench::printBeside("marking (set kept with the text)",
                       "floor: the same words looked up in a prebuilt QSet", marking, ours == floor,
                       bench::Goal{2.0, 0});
}

// About 1 MB of prose from the main words: capitals, punctuation, numbers and repeats, with one word
// in fifty made up.
QString dropTextOf(const QStringList &words)
{
    QRandomGenerator random(18);
    QString text;
    text.reserve(1 << 20);
    const QStringList marks{",", ".", "!", "?", "", "", "", ""};
    int n = 0;
    while (text.size() < (1 << 20)) {
        QString word = words.at(random.bounded(int(words.size())));
        if (++n % 50 == 0)
            word += QStringLiteral("zq");
        if (n % 7 == 0)
            word[0] = word.at(0).toUpper();
        if (n % 23 == 0)
            word = QString::number(random.bounded(2000));
        text +=
            word + marks.at(n % marks.size()) + (n % 13 == 0 ? QStringLiteral("\r\n") : QStringLiteral(" "));
    }
    return text;
}

void benchHarvest(const QStringList &words)
{
    std::printf("\nharvesting a 1 MB dropped text into the main list\n");
    const QString text = dropTextOf(words);
    const auto less = [](const QString &a, const QString &b) { return WordOrder::compare(a, b) < 0; };

    // The floor: the list with the new words appended, sorted once.
    QStringList ours;
    int added = 0;
    {
        QStringList rows = words;
        added = WordHarvest::addTo(rows, text);
        ours = rows;
    }
    QStringList appended = words;
    for (const QString &word : ours)
        if (!std::binary_search(words.cbegin(), words.cend(), word, less))
            appended.append(word);
    // Each run works on fresh copies, made before the clock starts; which side goes first changes from
    // run to run.
    bench::InTurn samples;
    bool same = true;
    for (int i = 0; i < runs; ++i) {
        QStringList harvested = words;
        harvested.detach();
        QStringList sorted = appended;
        sorted.detach();
        const auto harvest = [&] { WordHarvest::addTo(harvested, text); };
        const auto sort = [&] { std::stable_sort(sorted.begin(), sorted.end(), less); };
        if (i % 2 == 0) {
            samples.floor += bench::samplesMs(sort, 1);
            samples.ours += bench::samplesMs(harvest, 1);
        } else {
            samples.ours += bench::samplesMs(harvest, 1);
            samples.floor += bench::samplesMs(sort, 1);
        }
        same = same && harvested == ours && sorted == ours;
    }
    std::printf("  %lld characters, %d words added\n", static_cast<long long>(text.size()), added);
    bench::printBeside("harvest (cut, look up, add, keep the list sorted)", "floor: sorting the list once",
                       samples, same, bench::Goal{2.0, 0});
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList words = bench::insaneWords();
    if (words.isEmpty()) {
        bench::sayInsaneMissing();
        return 1;
    }
    QString text;
    for (const QString &word : words)
        text += word + QLatin1Char('\r');
    std::printf("main list: %lld words, %d runs of each side\n", static_cast<long long>(words.size()), runs);
    bench::printLoad("at the start");
    benchMarking(words, text);
    benchHarvest(words);
    return bench::finishReporting();
}
