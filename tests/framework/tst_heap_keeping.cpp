#include "framework/HeapKeeping.h"

#include <QtTest>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

// Memory freed by one job stays in the heap for the next: a block taken and freed again and again comes
// from the heap, not from a mapping of its own, and the heap neither shrinks after each free nor grows
// with each round.
class TestHeapKeeping : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void freedBlockKept_data();
    void freedBlockKept();
};

void TestHeapKeeping::initTestCase()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer's allocator takes no glibc heap settings; the optimised build runs this test");
#endif
    QVERIFY(HeapKeeping::keepFreedMemory());
}

void TestHeapKeeping::freedBlockKept_data()
{
    QTest::addColumn<int>("megabytes");
    // Above the allocator's own mapping threshold (128 kB at start, at most 32 MB as it moves).
    QTest::newRow("a megabyte") << 1;
    QTest::newRow("a page's compressed stream, many times over") << 8;
    QTest::newRow("just under the mapping threshold") << 63;
}

void TestHeapKeeping::freedBlockKept()
{
    QFETCH(int, megabytes);
    const std::size_t size = std::size_t(megabytes) << 20;
    std::size_t heapAfterFirstFree = 0;
    for (int round = 0; round < 3; ++round) {
        const struct mallinfo2 before = mallinfo2();
        void *block = std::malloc(size);
        QVERIFY(block);
        // Touched, as a job uses what it takes.
        std::memset(block, round + 1, size);
        const struct mallinfo2 taken = mallinfo2();
        QCOMPARE(taken.hblkhd, before.hblkhd);
        std::free(block);
        const struct mallinfo2 freed = mallinfo2();
        QVERIFY2(freed.arena >= size, "the heap was given back to the system");
        QCOMPARE(freed.arena, taken.arena);
        if (round == 0)
            heapAfterFirstFree = freed.arena;
        else
            QCOMPARE(freed.arena, heapAfterFirstFree);
    }
}

QTEST_GUILESS_MAIN(TestHeapKeeping)
#include "tst_heap_keeping.moc"
