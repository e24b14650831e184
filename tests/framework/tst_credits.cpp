/*
 * Tests of the scrolling credits: how CreditsCanvas splits credit text into lines and headings,
 * how its offset grows by one per step and wraps back to 0, how CreditsTimer drives a canvas, and
 * what the canvas paints. The timer and the canvas are joined only through setCanvas, after which
 * each tick steps the canvas. Once its canvas is destroyed, the next tick leaves the timer
 * inactive.
 */
#include "framework/CreditsCanvas.h"
#include "framework/CreditsTimer.h"

#include <QTest>

class TestCredits : public QObject
{
    Q_OBJECT

private slots:
    void parseCredits_data();
    void parseCredits();
    void stepsUpAndStartsAgain();
    void timerMovesItsCanvas();
    void drawsOnItsBackground();
};

// Lines split at CR or at LF, and an empty line is kept as an empty entry. A leading "-" marks a
// heading and is dropped, so "--x" is a heading that reads "-x"; a dash anywhere else stays.
void TestCredits::parseCredits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<bool>>("headings");
    QTest::newRow("CR lines") << "-Design\rAnn\rBob" << QStringList{"Design", "Ann", "Bob"}
                              << QList<bool>{true, false, false};
    QTest::newRow("LF and empty") << "-Thanks\n\nall" << QStringList{"Thanks", "", "all"}
                                  << QList<bool>{true, false, false};
    QTest::newRow("dash inside") << "a - b\r--x" << QStringList{"a - b", "-x"} << QList<bool>{false, true};
}

void TestCredits::parseCredits()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(QList<bool>, headings);
    const auto parsed = CreditsCanvas::parseCredits(text);
    QStringList texts;
    QList<bool> marks;
    for (const auto &line : parsed) {
        texts << line.text;
        marks << line.heading;
    }
    QCOMPARE(texts, lines);
    QCOMPARE(marks, headings);
}

void TestCredits::stepsUpAndStartsAgain()
{
    CreditsCanvas canvas;
    canvas.resize(259, 121);
    canvas.setTextFont(QFont(QStringLiteral("Arial"), 12));
    canvas.setCredits(QStringLiteral("-Credits\rone\rtwo"));
    const int height = canvas.textHeight();
    QVERIFY(height > 0);
    QCOMPARE(canvas.offset(), 0);
    canvas.step();
    QCOMPARE(canvas.offset(), 1);
    // Starting from 1, height-1 more steps bring the offset to textHeight; the next step wraps it
    // to 0, and setCredits also resets it.
    for (int i = 1; i < height; ++i)
        canvas.step();
    QCOMPARE(canvas.offset(), height); // the last line has just left the top edge
    canvas.step();
    QCOMPARE(canvas.offset(), 0);
    canvas.step();
    canvas.setCredits(QStringLiteral("new"));
    QCOMPARE(canvas.offset(), 0);
}

void TestCredits::timerMovesItsCanvas()
{
    CreditsTimer timer;
    QCOMPARE(CreditsTimer::period, 40);
    QVERIFY(!timer.isActive());
    timer.tick(); // without a canvas a tick does nothing
    auto canvas = std::make_unique<CreditsCanvas>();
    canvas->setCredits(QStringLiteral("a\rb"));
    canvas->step();
    // setCanvas starts the timer and puts the offset back to 0, even though the canvas had already
    // stepped once.
    timer.setCanvas(canvas.get());
    QVERIFY(timer.isActive());
    QCOMPARE(canvas->offset(), 0); // a new canvas starts from the top
    timer.tick();
    timer.tick();
    QCOMPARE(canvas->offset(), 2);
    // QTRY_VERIFY runs the event loop while it waits, so the active timer must step the canvas
    // further on its own.
    QTRY_VERIFY(canvas->offset() > 2);
    canvas.reset();
    timer.tick();
    QVERIFY(!timer.isActive());
}

// The single heading line sits at the top, so the bottom-left pixel (2,110) stays background while
// some pixel in the top 30 rows has to be dark from the black text.
void TestCredits::drawsOnItsBackground()
{
    CreditsCanvas canvas;
    canvas.resize(259, 121);
    canvas.setBackgroundColour(QColor(236, 236, 236));
    canvas.setTextColour(Qt::black);
    canvas.setCredits(QStringLiteral("-WWWWWWWWWW"));
    QImage shown = canvas.grab().toImage();
    QCOMPARE(QColor(shown.pixel(2, 110)), QColor(236, 236, 236));
    bool dark = false;
    for (int x = 0; x < shown.width() && !dark; ++x)
        for (int y = 0; y < 30 && !dark; ++y)
            dark = qGray(shown.pixel(x, y)) < 100;
    QVERIFY(dark);
    // Scrolled by its own height, the text has gone.
    for (int i = 0; i < canvas.textHeight(); ++i)
        canvas.step();
    shown = canvas.grab().toImage();
    for (int x = 0; x < shown.width(); ++x)
        for (int y = 0; y < shown.height(); ++y)
            QCOMPARE(QColor(shown.pixel(x, y)), QColor(236, 236, 236));
}

QTEST_MAIN(TestCredits)
#include "tst_credits.moc"
