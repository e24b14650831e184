// Saving and opening a filled 33 x 33 crossword document: first the document alone (built from the model
// and written; read, checked and put back into the model), then the Save and Open commands in the main
// window. Prints the min, median and max time of each step. Writing and Save are taken in turn with their
// floor, which does the same kind of work with Qt alone: the same text made whole, read back by Qt's XML
// stream reader (as the write checks that Open reads what it writes), and a safe replacement of a file by it
// (new file, write, fsync, rename, folder fsync: the same two syncs as the write); both must leave the same
// bytes. Both sides then wait on the disk and on the processor in about the same shares, so that the ratio
// of their medians holds still when either is busy. For information, the write's own parts: the text made
// and checked, and the safe replacement with the type and creator codes beside the floor's safe replacement
// of the same bytes.
#include "BenchSupport.h"
#include "framework/MacFileCodes.h"
#include "framework/SafeFile.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "model/GridMethods.h"
#include "shell/App.h"
#include "storage/CrosswordDocument.h"
#include "storage/FileTypes1.h"
#include "storage/XMLDictionary.h"
#include "storage/XMLPreferences.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

constexpr int runs = 200;
// The ratios of the medians to the floor measured on two CPUs beside other builds (load 7 to 25, never at
// rest): Save 0.90 to 1.11 x in 28 runs, the write 0.71 to 1.01 x in 17. Each bound is about 1.2 x the
// largest; Save half as long again crosses its bound in every one of those runs, the write in all but the
// two under 0.8 x, where its bound was reported.
constexpr bench::Goal writeGoal{1.2};
constexpr bench::Goal saveGoal{1.3};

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

// A step that must succeed, as a timed step; the benchmark stops when it fails.
std::function<void()> checked(const std::function<bool()> &step)
{
    return [step] {
        if (!step()) {
            std::fprintf(stderr, "step failed\n");
            std::exit(1);
        }
    };
}

// The floor of a write of the document: its text made whole, read back by Qt's stream reader, and a safe
// replacement of the file by it. False when a step failed.
bool floorWrite(const QString &path, const PlistDictRef &document)
{
    const QByteArray text = XMLDictionary::ExportXMLString(document, true);
    return !bench::streamRead(text).isEmpty() && bench::safeReplace(path, text);
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char *argv[])
{
    bench::steadyHeap();
    QTemporaryDir dir;
    // The commands run in a real main window, drawn off screen, with settings of their own.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QString path = dir.filePath(QStringLiteral("bench.tvd"));

    FileTypes1::_Initialize();
    if (!XMLPreferences::InitPrefFile(QStringLiteral("Tavelinprefs.plist")).ok())
        return 1;
    auto *tavelin = new App(&application);
    tavelin->MenuBar1();
    tavelin->bindMenuHandlers();
    ScriptedPrompts *prompts = ScriptedPrompts::install();
    main_window();
    fillCrossword();
    main_window()->TabPanel1->setCurrentIndex(1);
    std::printf("33 x 33 crossword, %lld words, %lld phrase entries\n",
                static_cast<long long>(Globals::the_words.size() - 1),
                static_cast<long long>(Globals::input_word_lengths.size() - 1));

    bench::printLoad("at the start");
    std::printf("%d runs of each\n", runs);
    // The document alone: built and written, read and put into the model.
    bench::printRow(
        "document: build",
        bench::samplesMs(checked([] { return CrosswordDocument::buildDocument() != nullptr; }), runs));
    const PlistDictRef document = CrosswordDocument::buildDocument();
    bench::printRow(
        "document: text",
        bench::samplesMs(checked([&] { return !XMLDictionary::ExportXMLString(document, true).isEmpty(); }),
                         runs));
    if (!CrosswordDocument::write(document, path))
        return 1;
    const QByteArray bytes = contentOf(path);
    std::printf("file size: %lld bytes\n", static_cast<long long>(bytes.size()));
    const QString floorPath = dir.filePath(QStringLiteral("floor.tvd"));
    const char *const floorName = "floor: text made, read back by Qt, safe replace";
    const bench::InTurn write =
        bench::inTurn(checked([&] { return floorWrite(floorPath, document); }),
                      checked([&] { return CrosswordDocument::write(document, path); }), runs);
    bench::printBeside("document: write (text made, checked and saved)", floorName, write,
                       contentOf(path) == bytes && contentOf(floorPath) == bytes, writeGoal);
    bench::printRow(
        "(the write's text made and checked)",
        bench::samplesMs(checked([&] { return CrosswordDocument::encode(document).has_value(); }), runs));
    const bench::InTurn replacing =
        bench::inTurn(checked([&] { return bench::safeReplace(floorPath, bytes); }), checked([&] {
                          return SafeFile::replace(path, bytes) &&
                                 MacFileCodes::set(path, QStringLiteral("tvd"), QStringLiteral("Tvdc"));
                      }),
                      runs);
    bench::printPair("(the write's safe replacement and codes, no goal)", "the floor's safe replace",
                     replacing);
    bench::printRow("document: read and apply",
                    bench::samplesMs(checked([&] {
                                         const auto content = CrosswordDocument::read(path);
                                         if (!content)
                                             return false;
                                         CrosswordDocument::applyToModel(*content);
                                         return true;
                                     }),
                                     runs));

    // The commands: Save into the document's file by safe replacement, and Open with the main window's
    // refresh (grid drawn, numbered, letters written and drawn).
    prompts->paths.enqueue(path);
    if (!tavelin->save_as_general_cw())
        return 1;
    const QByteArray saved = contentOf(path);
    const PlistDictRef savedDocument = CrosswordDocument::buildDocument();
    const bench::InTurn save =
        bench::inTurn(checked([&] { return floorWrite(floorPath, savedDocument); }), checked([&] {
                          tavelin->set_gumdrop(1);
                          return tavelin->do_save() && !Globals::app_needs_saved;
                      }),
                      runs);
    bench::printBeside("Save", floorName, save, contentOf(path) == saved && contentOf(floorPath) == saved,
                       saveGoal);
    bench::printRow("Open", bench::samplesMs(checked([&] {
                                                 prompts->paths.enqueue(path);
                                                 return tavelin->doOpen() && Globals::opened_file == path;
                                             }),
                                             runs));
    for (const ScriptedPrompts::Shown &shown : std::as_const(prompts->shown)) {
        if (shown.kind == QLatin1String("message") || shown.kind == QLatin1String("caution")) {
            std::fprintf(stderr, "unexpected message: %s\n", qPrintable(shown.message));
            return 1;
        }
    }
    main_window()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return bench::finishReporting();
}
