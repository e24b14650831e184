// A second program using the clue library as another copy of the program does. Tests start it beside
// their own reads and saves of the library.
//
//     clue_library_saver <clue folder> <word> <clue 1> [<clue 2> [<clue 3> [<clue 4>]]]
//         Reads the library, gives one word new clues and saves the four files, as "Clues Maintenance"
//         does. While another program keeps the clue folder's lock past the wait, it writes "waiting"
//         on a line of its own (once) and tries again, as a user would, for up to a minute.
//         Exits with 0 once the save is on disk, 2 when the library could not be read, 3 when it could
//         not be saved.
//     clue_library_saver --read <clue folder>
//         Reads the library once, as every reader does, and writes the words of clues1.plist, one a
//         line. Exits with 0 when all four files were read, 2 (the message and why on stderr) when not.
//     clue_library_saver --hold shared|exclusive <clue folder>
//         Takes the clue folder's lock and keeps it: writes "held" on a line of its own once it has it,
//         then stops itself (SIGSTOP), as a copy stopped with Ctrl+Z or stalled on a slow disk keeps it.
//         Exits with 4 when the lock could not be had at once.
//
// Exits with 1 for wrong arguments.
#include "clue_library/ClueStore.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QString>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

// Long enough for any test's read beside the save; only a hang takes longer.
constexpr int patienceMs = 60000;

void say(const char *line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int fail(const ClueStore::Failure &failure, int code)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(failure.message), qPrintable(failure.explanation));
    return code;
}

int save(const QString &folder, const QString &word, const ClueRules::Areas &areas)
{
    const QDeadlineTimer patience(patienceMs);
    bool announced = false;
    for (;;) {
        ClueStore store;
        ClueStore::Failure failure = store.load(folder);
        const bool loaded = !failure.failed();
        if (loaded) {
            store.writeBack(word, areas);
            failure = store.save();
        }
        if (!failure.failed())
            return 0;
        // Only a lock that another program keeps is waited out; any other failure is final.
        if (!failure.explanation.contains(QLatin1String(": another program is using the clue library")) ||
            patience.hasExpired())
            return fail(failure, loaded ? 3 : 2);
        if (!announced)
            say("waiting");
        announced = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

int read(const QString &folder)
{
    const ClueStore::Library library = ClueStore::read(folder);
    if (library.failure.failed())
        return fail(library.failure, 2);
    for (const QString &word : library.dicts[1]->keys())
        say(word.toUtf8().constData());
    return 0;
}

int hold(const QString &folder, bool shared)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::flock(fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
        std::perror("clue_library_saver --hold");
        return 4;
    }
    say("held");
    // Kept until the test ends the process; a continued one goes on keeping it.
    ::raise(SIGSTOP);
    for (;;)
        ::pause();
}

} // namespace

int main(int argc, char *argv[])
{
    const QString first = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (first == QLatin1String("--read"))
        return argc == 3 ? read(QString::fromLocal8Bit(argv[2])) : 1;
    if (first == QLatin1String("--hold")) {
        const QString mode = argc == 4 ? QString::fromLocal8Bit(argv[2]) : QString();
        if (mode != QLatin1String("shared") && mode != QLatin1String("exclusive"))
            return 1;
        return hold(QString::fromLocal8Bit(argv[3]), mode == QLatin1String("shared"));
    }
    if (argc < 4 || argc > 3 + ClueLibrary::slotCount)
        return 1;
    ClueRules::Areas areas;
    for (int slot = 1; slot <= argc - 3; ++slot)
        areas[slot] = QString::fromUtf8(argv[2 + slot]);
    return save(first, QString::fromUtf8(argv[2]), areas);
}
