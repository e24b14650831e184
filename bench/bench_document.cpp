// Saving and opening a filled 33 x 33 crossword document: first the document alone (built from the model
// and written; read, checked and put back into the model), then the Save and Open commands in the main
// window. Prints the min, median and slowest time of each step; writing and Save beside their floor, the
// safe replacement of a file by the same bytes (new file, write, fsync, rename, folder fsync), taken in
// turn in the same loop and checked to leave the same bytes.
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "model/GridMethods.h"
#include "shell/App.h"
#include "storage/CrosswordDocument.h"
#include "storage/FileTypes1.h"
#include "storage/XMLDictionary.h"
#include "storage/XMLPreferences.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <utility>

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
    double min;
    double median;
    double slowest;
};

Timing timingOf(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return {times.first(), times.at(times.size() / 2), times.last()};
}

double elapsedMs(const std::function<bool()> &step)
{
    QElapsedTimer timer;
    timer.start();
    if (!step()) {
        std::fprintf(stderr, "step failed\n");
        std::exit(1);
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

Timing measure(const std::function<bool()> &step)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i)
        times.append(elapsedMs(step));
    return timingOf(times);
}

// A step and its floor, taken in turn.
std::pair<Timing, Timing> measureBeside(const std::function<bool()> &step, const std::function<bool()> &floor)
{
    QList<double> times;
    QList<double> floorTimes;
    for (int i = 0; i < runs; ++i) {
        times.append(elapsedMs(step));
        floorTimes.append(elapsedMs(floor));
    }
    return {timingOf(times), timingOf(floorTimes)};
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// The least a safe replacement does: the bytes to a new file, synced, renamed over the target, and the
// folder synced.
bool safeReplaceFloor(const QString &target, const QByteArray &bytes)
{
    const QFileInfo info(target);
    const QByteArray temporary = QFile::encodeName(info.dir().filePath(QStringLiteral(".floor.tmp")));
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written ||
        ::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    const int folder =
        ::open(QFile::encodeName(info.dir().path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    const bool synced = ::fsync(folder) == 0;
    return ::close(folder) == 0 && synced;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char *argv[])
{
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

    // The document alone: built and written, read and put into the model.
    const Timing build = measure([] { return CrosswordDocument::buildDocument() != nullptr; });
    const PlistDictRef document = CrosswordDocument::buildDocument();
    const Timing text = measure([&] { return !XMLDictionary::ExportXMLString(document, true).isEmpty(); });
    if (!CrosswordDocument::write(document, path))
        return 1;
    const QByteArray bytes = contentOf(path);
    const QString floorPath = dir.filePath(QStringLiteral("floor.tvd"));
    const auto [write, writeFloor] = measureBeside([&] { return CrosswordDocument::write(document, path); },
                                                   [&] { return safeReplaceFloor(floorPath, bytes); });
    if (contentOf(path) != bytes || contentOf(floorPath) != bytes) {
        std::fprintf(stderr, "the document's file and the floor's differ\n");
        return 1;
    }
    std::printf("file size: %lld bytes\n", static_cast<long long>(bytes.size()));
    const Timing read = measure([&] {
        const auto content = CrosswordDocument::read(path);
        if (!content)
            return false;
        CrosswordDocument::applyToModel(*content);
        return true;
    });

    // The commands: Save into the document's file by safe replacement, and Open with the main window's
    // refresh (grid drawn, numbered, letters written and drawn).
    prompts->paths.enqueue(path);
    if (!tavelin->save_as_general_cw())
        return 1;
    const QByteArray saved = contentOf(path);
    const auto [save, saveFloor] = measureBeside(
        [&] {
            tavelin->set_gumdrop(1);
            return tavelin->do_save() && !Globals::app_needs_saved;
        },
        [&] { return safeReplaceFloor(floorPath, saved); });
    if (contentOf(path) != saved || contentOf(floorPath) != saved) {
        std::fprintf(stderr, "the saved file and the floor's differ\n");
        return 1;
    }
    const Timing open = measure([&] {
        prompts->paths.enqueue(path);
        return tavelin->doOpen() && Globals::opened_file == path;
    });
    for (const ScriptedPrompts::Shown &shown : std::as_const(prompts->shown)) {
        if (shown.kind == QLatin1String("message") || shown.kind == QLatin1String("caution")) {
            std::fprintf(stderr, "unexpected message: %s\n", qPrintable(shown.message));
            return 1;
        }
    }

    const auto print = [](const char *step, const Timing &timing) {
        std::printf("  %-28s min %8.2f ms, median %8.2f ms, slowest %8.2f ms\n", step, timing.min,
                    timing.median, timing.slowest);
    };
    std::printf("%d runs each\n", runs);
    print("document: build", build);
    print("document: text", text);
    print("document: write", write);
    print("  floor: safe replace", writeFloor);
    print("document: read and apply", read);
    print("Save", save);
    print("  floor: safe replace", saveFloor);
    print("Open", open);
    const double writeRatio = write.median / writeFloor.median;
    const double saveRatio = save.median / saveFloor.median;
    std::printf(
        "verdict: write %.2f x, Save %.2f x the safe replace of the same bytes (goal at most 2): %s\n",
        writeRatio, saveRatio, writeRatio <= 2 && saveRatio <= 2 ? "holds" : "MISSED");
    main_window()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
