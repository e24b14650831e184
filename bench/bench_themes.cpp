// Themes on the 450,331-word main list: marking a 10,000-word theme against the main dictionary text
// (a case-folded set of its lines, kept with the text) against looking the same words up in a prebuilt
// QSet<QString>; harvesting a 1 MB dropped text into the list against sorting that list once.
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

void verdict(const bench::Figures &ours, const bench::Figures &floor, double allowed)
{
    std::printf("  %-58s %.2fx of the floor (median), allowed %.1fx: %s\n", "", ours.median / floor.median,
                allowed, ours.median <= allowed * floor.median ? "ok" : "TOO SLOW");
}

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
    const bench::Figures build = bench::timedMs(
        [&] {
            // A copy in another buffer is a new text: the set is built again.
            const QString fresh(text.constData(), text.size());
            MismatchCheck::missing(QStringList{}, fresh);
        },
        5);
    bench::printFigures("building the set of the main text (once per text)", build);
    MismatchCheck::missing(QStringList{}, text);

    std::vector<bool> ours;
    const bench::Figures marked = bench::timedMs([&] { ours = MismatchCheck::missing(theme, text); }, runs);

    QSet<QString> prebuilt;
    prebuilt.reserve(words.size());
    for (const QString &word : words)
        prebuilt.insert(word);
    std::vector<bool> floor;
    const bench::Figures lookedUp = bench::timedMs(
        [&] {
            floor.clear();
            floor.reserve(std::size_t(theme.size()));
            for (const QString &word : theme)
                floor.push_back(!prebuilt.contains(word.toLower()));
        },
        runs);
    bench::printFigures("marking (set kept with the text)", marked);
    bench::printFigures("  floor: the same words looked up in a prebuilt QSet", lookedUp);
    verdict(marked, lookedUp, 2.0);
    const auto red = std::count(ours.begin(), ours.end(), true);
    std::printf("  %lld of %lld words marked; %s\n", static_cast<long long>(red),
                static_cast<long long>(theme.size()), ours == floor ? "same marks" : "MARKS DIFFER");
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

    QStringList ours;
    int added = 0;
    QList<double> oursSamples;
    for (int i = 0; i < runs; ++i) {
        QStringList rows = words;
        rows.detach();
        oursSamples += bench::samplesMs([&] { added = WordHarvest::addTo(rows, text); }, 1);
        ours = rows;
    }

    // The floor: the list with the new words appended, sorted once.
    QStringList appended = words;
    for (const QString &word : ours)
        if (!std::binary_search(words.cbegin(), words.cend(), word, less))
            appended.append(word);
    QStringList floor;
    QList<double> floorSamples;
    for (int i = 0; i < runs; ++i) {
        QStringList rows = appended;
        rows.detach();
        floorSamples += bench::samplesMs([&] { std::stable_sort(rows.begin(), rows.end(), less); }, 1);
        floor = rows;
    }
    const bench::Figures harvest = bench::figures(oursSamples);
    const bench::Figures sorting = bench::figures(floorSamples);
    std::printf("  %lld characters, %d words added\n", static_cast<long long>(text.size()), added);
    bench::printFigures("harvest (cut, look up, add, keep the list sorted)", harvest);
    bench::printFigures("  floor: sorting the list once", sorting);
    verdict(harvest, sorting, 2.0);
    std::printf("  %s\n", ours == floor ? "same rows" : "ROWS DIFFER");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList words = bench::insaneWords();
    if (words.isEmpty()) {
        bench::sayInsaneMissing();
        return 0;
    }
    QString text;
    for (const QString &word : words)
        text += word + QLatin1Char('\r');
    std::printf("main list: %lld words\n", static_cast<long long>(words.size()));
    benchMarking(words, text);
    benchHarvest(words);
    return 0;
}
