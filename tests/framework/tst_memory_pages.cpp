/*
 * Checks that MemoryPages::prepareForWriting leaves every byte of a buffer as it was. It covers a
 * few bytes, several pages entered from inside one, and megabytes after the process has forked a
 * child. The start offset puts the region away from the start of the allocation. Calls with a null
 * pointer and with zero size must leave the buffer unchanged as well.
 */
#include "framework/MemoryPages.h"

#include <QtTest>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Memory made ready to be written keeps what it holds, also after the process started a child.
class TestMemoryPages : public QObject
{
    Q_OBJECT

private slots:
    void contentKept_data();
    void contentKept();
};

void TestMemoryPages::contentKept_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("afterChild");
    QTest::newRow("a few bytes") << 10 << 3 << false;
    QTest::newRow("pages, from inside one") << 5 * 4096 + 17 << 1001 << false;
    QTest::newRow("megabytes, after a child") << 8 * 1024 * 1024 << 5 << true;
}

void TestMemoryPages::contentKept()
{
    QFETCH(int, size);
    QFETCH(int, offset);
    QFETCH(bool, afterChild);
    // The buffer has offset extra bytes in front of the region, so the region starts inside the
    // allocation; the comparison at the end covers those bytes too.
    std::vector<unsigned char> bytes(std::size_t(size) + std::size_t(offset));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 1);
    const std::vector<unsigned char> before = bytes;
    if (afterChild) {
        // The child leaves at once with _exit, so it skips the test framework's shutdown; the
        // parent reaps it before the call under test.
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        QVERIFY(child > 0);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
    }
    MemoryPages::prepareForWriting(bytes.data() + offset, size);
    // The null and zero-length calls come before the comparison, so it also shows that they
    // touched nothing.
    MemoryPages::prepareForWriting(nullptr, size);
    MemoryPages::prepareForWriting(bytes.data(), 0);
    QVERIFY(bytes == before);
    // A write into the region afterwards shows it can still be written.
    bytes[std::size_t(offset)] = 0;
    QCOMPARE(bytes[std::size_t(offset)], 0);
}

QTEST_GUILESS_MAIN(TestMemoryPages)
#include "tst_memory_pages.moc"
