#include "KilledSave.h"

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The child's whole life: a save, one byte down the pipe after each.
[[noreturn]] void saveForever(const KilledSave::Save &save, int pipe)
{
    for (unsigned n = 1;; ++n) {
        if (!save(n))
            ::_exit(2);
        const char done = 'x';
        if (::write(pipe, &done, 1) != 1)
            ::_exit(3);
    }
}

// Waits for the child to report the number of saves; false when it ended first.
bool awaitSaves(int pipe, int saves)
{
    for (int read = 0; read < saves;) {
        char byte;
        const ssize_t got = ::read(pipe, &byte, 1);
        if (got == 1)
            ++read;
        else if (got == 0 || errno != EINTR)
            return false;
    }
    return true;
}

} // namespace

namespace KilledSave {

int killDuringSave(const Save &save, int saves, quint32 stretch)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipe[0]);
        ::close(pipe[1]);
        return -1;
    }
    if (child == 0) {
        ::close(pipe[0]);
        saveForever(save, pipe[1]);
    }
    ::close(pipe[1]);
    const bool saving = awaitSaves(pipe[0], saves);
    volatile quint32 spin = stretch;
    while (spin > 0)
        spin = spin - 1;
    ::kill(child, SIGKILL);
    int status = 0;
    const bool reaped = ::waitpid(child, &status, 0) == child;
    // Saves finished during the stretch are in the pipe too.
    int finished = saves;
    char bytes[256];
    for (ssize_t got; (got = ::read(pipe[0], bytes, sizeof bytes)) != 0;) {
        if (got > 0)
            finished += int(got);
        else if (errno != EINTR)
            break;
    }
    ::close(pipe[0]);
    return saving && reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? finished : -1;
}

} // namespace KilledSave
