// The benchmarks' judging rule, through every printer of a bound: a step over its bound, not measured, or
// whose sides gave different results is a miss that fails the run; a bound that the step half as long
// again would cross is judged; only one the step stays within and that could not see that is reported.
#include "BenchSupport.h"

#include <QTemporaryFile>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <unistd.h>

namespace {

enum class Printer { Bound, Beside, BesideWithWhy, Paired, Together };

// What a printer wrote to stdout.
QByteArray printed(const std::function<void()> &print)
{
    QTemporaryFile file;
    if (!file.open())
        return "the capture file could not be made";
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(file.handle(), STDOUT_FILENO);
    print();
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    file.seek(0);
    return file.readAll();
}

QByteArray nameOf(bench::Verdict verdict)
{
    return verdict == bench::Verdict::Holds    ? "judged, holds"
           : verdict == bench::Verdict::Missed ? "missed"
                                               : "reported";
}

QList<double> threeOf(double ms)
{
    return ms < 0 ? QList<double>() : QList<double>{ms, ms, ms};
}

// Prints the bound of a step of `median` ms (-1: not measured) under `limit` ms (-1: not known) with the
// printer; the floors the printers take are 10 ms.
bench::Verdict printWith(Printer printer, double limit, double median, bool same)
{
    const char *what = "the step";
    const QByteArray figures = "the figures";
    // Beside a floor, a limit not known is a floor not measured.
    const bench::InTurn samples{threeOf(limit < 0 ? -1 : 10), threeOf(median)};
    const bench::Goal goal{limit < 0 ? 1.0 : limit / 10};
    switch (printer) {
    case Printer::Bound:
        return bench::printBound(what, limit, median, same, figures);
    case Printer::Beside:
        return bench::printBeside(what, "floor", samples, same, goal);
    case Printer::BesideWithWhy:
        return bench::printBeside(what, "floor", samples, same, goal, "the floor moves");
    case Printer::Paired:
        return bench::printPairedVerdict(what, median < 0 ? -1 : median / 10, 10, same, limit / 10);
    case Printer::Together:
        // Beside a row that is only reported, which changes nothing.
        return bench::printTogether(what, {bench::judge(100, 1, true), bench::judge(limit, median, same)},
                                    figures);
    }
    return bench::Verdict::Holds;
}

} // namespace

Q_DECLARE_METATYPE(Printer)
Q_DECLARE_METATYPE(bench::Verdict)

class TestBenchVerdicts : public QObject
{
    Q_OBJECT

private slots:
    void everyPrinterJudgesByTheRule_data();
    void everyPrinterJudgesByTheRule();
    void aConditionIsNeverReported_data();
    void aConditionIsNeverReported();
};

void TestBenchVerdicts::everyPrinterJudgesByTheRule_data()
{
    QTest::addColumn<Printer>("printer");
    QTest::addColumn<double>("limit");
    QTest::addColumn<double>("median");
    QTest::addColumn<bool>("same");
    QTest::addColumn<bench::Verdict>("verdict");

    using V = bench::Verdict;
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char *name;
        double limit;
        double median;
        bool same;
        V verdict;
    } cases[] = {
        {"within, half again crosses", 10, 8, true, V::Holds},
        {"at the limit", 10, 10, true, V::Holds},
        {"half again just crosses", 10, 6.8, true, V::Holds},
        {"half again stays just within", 10, 6.5, true, V::Reported},
        {"far within", 100, 2, true, V::Reported},
        {"just over", 10, 10.5, true, V::Missed},
        {"twice the limit", 10, 20, true, V::Missed},
        {"sides differ, far within", 100, 2, false, V::Missed},
        {"sides differ, within", 10, 8, false, V::Missed},
        {"sides differ, over", 10, 20, false, V::Missed},
        {"not measured", 10, -1, true, V::Missed},
        {"not a number", 10, notANumber, true, V::Missed},
        {"limit not known", -1, 5, true, V::Missed},
    };
    const struct
    {
        const char *name;
        Printer printer;
    } printers[] = {{"printBound", Printer::Bound},
                    {"printBeside", Printer::Beside},
                    {"printBeside with why", Printer::BesideWithWhy},
                    {"printPairedVerdict", Printer::Paired},
                    {"printTogether", Printer::Together}};
    for (const auto &printer : printers)
        for (const auto &c : cases) {
            // A figure that is not a number has no samples to put beside a floor.
            if (std::isnan(c.median) && printer.printer != Printer::Bound)
                continue;
            QTest::addRow("%s: %s", printer.name, c.name)
                << printer.printer << c.limit << c.median << c.same << c.verdict;
        }
}

void TestBenchVerdicts::everyPrinterJudgesByTheRule()
{
    QFETCH(Printer, printer);
    QFETCH(double, limit);
    QFETCH(double, median);
    QFETCH(bool, same);
    QFETCH(bench::Verdict, verdict);

    bench::missedVerdicts = 0;
    bench::heldVerdicts = 0;
    bench::reportedBounds = 0;
    bench::Verdict answered = bench::Verdict::Holds;
    int status = -1;
    const QByteArray text = printed([&] {
        answered = printWith(printer, limit, median, same);
        status = bench::finishReporting();
    });
    if (answered != verdict)
        qInfo().noquote() << "printed:\n" + text;
    QCOMPARE(nameOf(answered), nameOf(verdict));
    QCOMPARE(bench::missedVerdicts, verdict == bench::Verdict::Missed ? 1 : 0);
    QCOMPARE(bench::heldVerdicts, verdict == bench::Verdict::Holds ? 1 : 0);
    QCOMPARE(bench::reportedBounds, verdict == bench::Verdict::Reported ? 1 : 0);
    QCOMPARE(status, verdict == bench::Verdict::Missed ? 1 : 0);
    // The line says what was decided, and a miss is never printed as reported.
    QVERIFY2(text.contains("verdict, the step: MISSED") == (verdict == bench::Verdict::Missed),
             text.constData());
    QVERIFY2(text.contains("verdict, the step: holds") == (verdict == bench::Verdict::Holds),
             text.constData());
    QVERIFY2(text.contains("reported, the step:") == (verdict == bench::Verdict::Reported), text.constData());
}

void TestBenchVerdicts::aConditionIsNeverReported_data()
{
    QTest::addColumn<bool>("holds");
    QTest::addColumn<bool>("failed");

    QTest::newRow("holds") << true << false;
    QTest::newRow("missed") << false << false;
    QTest::newRow("not measured") << false << true;
}

void TestBenchVerdicts::aConditionIsNeverReported()
{
    QFETCH(bool, holds);
    QFETCH(bool, failed);

    bench::missedVerdicts = 0;
    bench::heldVerdicts = 0;
    bench::reportedBounds = 0;
    int status = -1;
    const QByteArray text = printed([&] {
        if (failed)
            bench::printFailed("the step", "no window");
        else
            bench::printVerdict("the step", holds, "memory");
        status = bench::finishReporting();
    });
    QCOMPARE(bench::missedVerdicts, holds ? 0 : 1);
    QCOMPARE(bench::heldVerdicts, holds ? 1 : 0);
    QCOMPARE(bench::reportedBounds, 0);
    QCOMPARE(status, holds ? 0 : 1);
    QVERIFY2(text.contains(holds ? "verdict, the step: holds" : "verdict, the step: MISSED"),
             text.constData());
}

QTEST_GUILESS_MAIN(TestBenchVerdicts)

#include "tst_bench_verdicts.moc"
