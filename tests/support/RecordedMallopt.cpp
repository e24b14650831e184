// Preloaded into the program, it stands in for glibc's mallopt(): each call is appended to the file that
// TAVELIN_TEST_MALLOPT_RECORD names as a line "<parameter> <value> <threads of the process>", then passed on
// to glibc's, or, with TAVELIN_TEST_MALLOPT_REFUSE set, refused as glibc refuses a setting (0). It writes
// with system calls alone, taking nothing from the heap whose settings it records.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace {

// The "Threads:" count of /proc/self/status; -1 when it cannot be read.
int threadCount()
{
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char status[8192];
    const ssize_t length = ::read(fd, status, sizeof status - 1);
    ::close(fd);
    if (length <= 0)
        return -1;
    status[length] = '\0';
    const char *field = std::strstr(status, "\nThreads:");
    return field ? std::atoi(field + std::strlen("\nThreads:")) : -1;
}

void record(int parameter, int value)
{
    const char *path = std::getenv("TAVELIN_TEST_MALLOPT_RECORD");
    if (!path)
        return;
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%d %d %d\n", parameter, value, threadCount());
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    // A short line makes the record unreadable, which the test reports.
    [[maybe_unused]] const ssize_t written = ::write(fd, line, size_t(length));
    ::close(fd);
}

} // namespace

extern "C" int mallopt(int parameter, int value) noexcept
{
    record(parameter, value);
    if (std::getenv("TAVELIN_TEST_MALLOPT_REFUSE"))
        return 0;
    using Mallopt = int (*)(int, int);
    static const auto glibc = reinterpret_cast<Mallopt>(::dlsym(RTLD_NEXT, "mallopt"));
    return glibc ? glibc(parameter, value) : 0;
}
