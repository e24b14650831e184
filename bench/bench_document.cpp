// Saving and opening a filled 33 x 33 crossword document: the document built from the model and
// written, then read, checked and put back into the model. Prints the median and the slowest time of
// each step.
#include "model/GridMethods.h"
#include "storage/CrosswordDocument.h"
#include "storage/XMLDictionary.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int runs = 50;

// A 33 x 33 grid with a block in about one cell of six, every white cell lettered,
// numbered, its words extracted, every word clued, and a phrase entry for every tenth word.
void fillCrossword()
{
    using namespace Globals;
    QRandomGenerator random(33);
    CW_Size = 33;
    CW_Grid_Size = CrosswordDocument::cellSizeFor(33);
    gridMethods::clear_cells();
    for (int r = 1; r <= 33; ++r)
        for (int c = 1; c <= 33; ++c)
            filled(r, c) = random.bounded(6) == 0;
    gridMethods::clear_words_array();
    gridMethods::set_word_array();
    for (int r = 1; r <= 33; ++r)
        for (int c = 1; c <= 33; ++c)
            if (!filled(r, c))
                word_grid(r, c) = QString(QChar(u'a' + random.bounded(26)));
    gridMethods::number_the_grid();
    gridMethods::get_words();
    the_clues = QStringList(the_words.size(), QString());
    input_word_lengths = {in_wrd_lens()};
    for (qsizetype i = 1; i < the_words.size(); ++i) {
        the_clues[i] = QStringLiteral("A clue of several words for word %1, with & and <marks>").arg(i);
        if (i % 10 == 0) {
            in_wrd_lens entry;
            entry.set_word(the_words.at(i));
            entry.set_length(QString::number(the_words.at(i).size()));
            entry.set_full_word(the_words.at(i));
            input_word_lengths.append(entry);
        }
    }
}

struct Timing
{
    double median;
    double slowest;
};

Timing measure(const std::function<bool()> &step)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!step()) {
            std::fprintf(stderr, "step failed\n");
            std::exit(1);
        }
        times.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times.at(times.size() / 2), times.last()};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.tvd"));
    fillCrossword();
    std::printf("33 x 33 crossword, %lld words, %lld phrase entries\n",
                static_cast<long long>(Globals::the_words.size() - 1),
                static_cast<long long>(Globals::input_word_lengths.size() - 1));

    const Timing save =
        measure([&] { return CrosswordDocument::write(CrosswordDocument::buildDocument(), path); });
    const Timing build = measure([] { return CrosswordDocument::buildDocument() != nullptr; });
    const PlistDictRef document = CrosswordDocument::buildDocument();
    const Timing text = measure([&] { return !XMLDictionary::ExportXMLString(document, true).isEmpty(); });
    std::printf("file size: %lld bytes\n", static_cast<long long>(QFileInfo(path).size()));
    const Timing open = measure([&] {
        const auto content = CrosswordDocument::read(path);
        if (!content)
            return false;
        CrosswordDocument::applyToModel(*content);
        return true;
    });
    std::printf("save: median %.2f ms, slowest %.2f ms\n", save.median, save.slowest);
    std::printf("  of which building the document: median %.2f ms; its text: median %.2f ms\n", build.median,
                text.median);
    std::printf("open: median %.2f ms, slowest %.2f ms\n", open.median, open.slowest);
    return 0;
}
