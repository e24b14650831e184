// The heap setting the program makes first thing in main(): the built program (bin/tavelin) on the X server
// that ctest starts for this test (xvfb-run -a), with a stand-in for glibc's mallopt() preloaded
// (support/RecordedMallopt.cpp) that writes down each call and the number of the process's threads then.
// Before its main window comes up, the program must have set the trim threshold to 256 MB and the mmap
// threshold to 64 MB while it was still a single thread, before Qt started any of its own. Where the
// allocator refuses the settings, it must say so with its warning, once, and come up all the same.
//
// The program is started and its main window is watched with the helpers the benchmarks use
// (bench/ProgramRuns.h).
#include "ProgramRuns.h"

#include "framework/HeapKeeping.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <malloc.h>

namespace {

struct Call
{
    int parameter = 0;
    int value = 0;
    int threads = 0;
};

// The calls the stand-in wrote down, one "<parameter> <value> <threads>" line each; false when a line
// is not such.
bool readCalls(const QString &path, QList<Call> &calls, QString &why)
{
    for (const QByteArray &line : bench::fileBytes(path).split('\n')) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split(' ');
        bool ok[3] = {};
        if (fields.size() == 3)
            calls.append({fields[0].toInt(&ok[0]), fields[1].toInt(&ok[1]), fields[2].toInt(&ok[2])});
        if (fields.size() != 3 || !ok[0] || !ok[1] || !ok[2]) {
            why = QStringLiteral("the record holds a line that is no call: \"%1\"")
                      .arg(QString::fromLatin1(line));
            return false;
        }
    }
    return true;
}

} // namespace

class TestHeapAtStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void setBeforeQtStarts_data();
    void setBeforeQtStarts();

private:
    QTemporaryDir m_home;
    QProcess m_program;
    bench::MapWatch m_watch;
};

void TestHeapAtStart::initTestCase()
{
    QVERIFY2(m_watch.ok(), "no X display: the test runs under xvfb-run -a");
    QVERIFY(m_home.isValid());
    QVERIFY2(QFileInfo::exists(QStringLiteral(RECORDED_MALLOPT)),
             "the stand-in for mallopt() is missing: " RECORDED_MALLOPT);
    QVERIFY2(bench::makeAccount(m_watch, bench::builtProgram("tavelin"), m_home.path()),
             "the program did not start on the X display");
}

void TestHeapAtStart::cleanup()
{
    if (m_program.state() != QProcess::NotRunning)
        bench::stop(m_program);
}

void TestHeapAtStart::setBeforeQtStarts_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("the allocator takes the settings") << false;
    QTest::newRow("the allocator refuses them") << true;
}

void TestHeapAtStart::setBeforeQtStarts()
{
    QFETCH(bool, refused);
    const QString record = m_home.filePath(QStringLiteral("mallopt-calls"));
    QFile::remove(record);
    bench::StartOptions options;
    options.extra.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(RECORDED_MALLOPT));
    options.extra.insert(QStringLiteral("TAVELIN_TEST_MALLOPT_RECORD"), record);
    if (refused)
        options.extra.insert(QStringLiteral("TAVELIN_TEST_MALLOPT_REFUSE"), QStringLiteral("1"));
    options.keepErrors = true;
    bench::MapWatch::Mapped main;
    QVERIFY2(bench::startToMainWindow(m_watch, m_program, bench::builtProgram("tavelin"), {}, m_home.path(),
                                      main, options),
             "the program's main window was not mapped");

    QList<Call> calls;
    QString why;
    QVERIFY2(readCalls(record, calls, why), qPrintable(why));
    // Each threshold set once, to its size, and while the process was one thread.
    const struct
    {
        int parameter;
        const char *name;
        int value;
    } settings[] = {{M_TRIM_THRESHOLD, "M_TRIM_THRESHOLD", 256 << 20},
                    {M_MMAP_THRESHOLD, "M_MMAP_THRESHOLD", 64 << 20}};
    for (const auto &setting : settings) {
        QList<Call> made;
        for (const Call &call : std::as_const(calls))
            if (call.parameter == setting.parameter)
                made.append(call);
        const QByteArray name = setting.name;
        QVERIFY2(made.size() == 1, (name + " was set " + QByteArray::number(made.size()) +
                                    " times before the main window came up, not once")
                                       .constData());
        QVERIFY2(made.first().value == setting.value,
                 (name + " was set to " + QByteArray::number(made.first().value) + ", not " +
                  QByteArray::number(setting.value))
                     .constData());
        QVERIFY2(made.first().threads == 1,
                 (name + " was set while the process had " + QByteArray::number(made.first().threads) +
                  " threads, not before Qt started any")
                     .constData());
    }

    // The warning, once, only where the allocator refused.
    bench::stop(m_program);
    const QList<QByteArray> lines = m_program.readAllStandardError().split('\n');
    const qsizetype warnings = lines.count(QByteArray(HeapKeeping::refused));
    QVERIFY2(warnings == (refused ? 1 : 0),
             (QByteArray("the program warned \"") + HeapKeeping::refused + "\" " +
              QByteArray::number(warnings) + " times where the allocator " +
              (refused ? "refused the settings" : "took them"))
                 .constData());
}

QTEST_MAIN(TestHeapAtStart)
#include "tst_heap_at_start.moc"
