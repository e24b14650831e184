// The timer check the key-watch tests rest on: a timer started again after the moment given passes, one
// left running since before it, or stopped, does not, also when the thread is held up before the check.
#include "TimerChecks.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimer>

class TestTimerChecks : public QObject
{
    Q_OBJECT

private slots:
    void restartedSince_data();
    void restartedSince();
};

void TestTimerChecks::restartedSince_data()
{
    QTest::addColumn<bool>("restart");
    QTest::addColumn<bool>("stop");
    // How long the thread is held up between the action and the check.
    QTest::addColumn<int>("heldUpMs");
    QTest::addColumn<bool>("restarted");

    QTest::newRow("started again") << true << false << 0 << true;
    QTest::newRow("started again, the check held up") << true << false << 150 << true;
    QTest::newRow("left running") << false << false << 0 << false;
    QTest::newRow("left running, the check held up") << false << false << 50 << false;
    QTest::newRow("stopped") << false << true << 0 << false;
    QTest::newRow("started again, then stopped") << true << true << 0 << false;
}

void TestTimerChecks::restartedSince()
{
    QFETCH(bool, restart);
    QFETCH(bool, stop);
    QFETCH(int, heldUpMs);
    QFETCH(bool, restarted);

    // A repeating timer, precise as the key-watch timers are, most of a period into its run; the period
    // is long enough that a busy machine does not make a timer left running look started again.
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(400);
    QElapsedTimer clock;
    clock.start();
    timer.start();
    QThread::msleep(300);
    const qint64 since = clock.elapsed();
    if (restart)
        timer.start();
    if (stop)
        timer.stop();
    QThread::msleep(ulong(heldUpMs));
    QCOMPARE(TimerChecks::restartedSince(timer, clock, since), restarted);
}

QTEST_GUILESS_MAIN(TestTimerChecks)
#include "tst_timer_checks.moc"
