/*
 * Qt Test cases for the About box. They check how the version text is formatted and that it
 * matches the build's version macros. They check that about_window() shows a single instance
 * centred on the active window, and that closing it destroys it so the next call makes a new one.
 * They also cover the fixed layout and credits, the credits scrolling one step per timer tick,
 * which clicks close the box and which leave it open, and that an overlong version line does not
 * wrap.
 */
#include "framework/CreditsCanvas.h"
#include "framework/CreditsTimer.h"
#include "shell/AboutWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <algorithm>

class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    void versionLine_data();
    void versionLine();
    void buildLineUsesTheBuildsNumbers();
    void oneBoxOnly();
    void formAndCredits();
    void pressOnTheWindowCloses();
    void mouseDownHandlerClosesAndEndsThePress();
    void pressOnAControlKeepsItOpen();
    void longVersionLineStaysOneLine();
};

// Each row gives major, minor, patch and build, plus the start of the expected line. The build-0
// row shows that a zero build is still printed. The minor-10 and minor-1 rows show that the minor
// number is printed as it is, for example {1, 10, 0, 3} gives "1.10.0 (Build #3)".
void TestAbout::versionLine_data()
{
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QString>("begins");
    QTest::newRow("2.0.1 build 12") << QList<int>{2, 0, 1, 12} << "Version :- 2.0.1 (Build #12)";
    QTest::newRow("build 0") << QList<int>{1, 0, 0, 0} << "Version :- 1.0.0 (Build #0)";
    QTest::newRow("minor 10") << QList<int>{1, 10, 0, 3} << "Version :- 1.10.0 (Build #3)";
    QTest::newRow("minor 1") << QList<int>{1, 1, 0, 3} << "Version :- 1.1.0 (Build #3)";
}

void TestAbout::versionLine()
{
    QFETCH(QList<int>, numbers);
    QFETCH(QString, begins);
    const QString line = AboutWindow::versionLine(numbers[0], numbers[1], numbers[2], numbers[3]);
    // On failure the actual line is printed, so a wrong prefix is easy to see.
    QVERIFY2(line.startsWith(begins + QStringLiteral("   ")), qPrintable(line));
    // Three blanks, then a notice that is not blank.
    QVERIFY(!line.mid(begins.size() + 3, 1).trimmed().isEmpty());
}

void TestAbout::buildLineUsesTheBuildsNumbers()
{
    // Ties the shown text to the compile-time version macros rather than to fixed numbers.
    QCOMPARE(AboutWindow::buildVersionLine(),
             AboutWindow::versionLine(TAVELIN_VERSION_MAJOR, TAVELIN_VERSION_MINOR, TAVELIN_VERSION_PATCH,
                                      TAVELIN_BUILD_NUMBER));
}

void TestAbout::oneBoxOnly()
{
    // With a frame of 800x600 at (100, 100), QRect::center gives (499, 399), and the About box
    // must share that centre.
    QWidget front;
    front.setGeometry(100, 100, 800, 600);
    front.show();
    QVERIFY(QTest::qWaitForWindowExposed(&front));
    QApplication::setActiveWindow(&front);

    QPointer<AboutWindow> box = about_window();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->geometry().center(), front.geometry().center());
    // A second call while the box is open must return the same object and must not create another.
    QCOMPARE(about_window(), box.data());
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.begin(), windows.end(),
                           [](QWidget *w) { return qobject_cast<AboutWindow *>(w) && w->isVisible(); }),
             1);

    box->close();
    // The pointer is polled because destruction happens through the event loop rather than inside
    // close().
    QTRY_VERIFY(!box);
    QPointer<AboutWindow> again = about_window();
    QVERIFY(again);
    QVERIFY(again->isVisible());
    again->close();
}

void TestAbout::formAndCredits()
{
    AboutWindow box;
    QCOMPARE(box.windowTitle(), QStringLiteral("About Tavelin"));
    // Equal minimum and maximum sizes mean the box cannot be resized from 408x280.
    QCOMPARE(box.size(), QSize(408, 280));
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QVERIFY(!(box.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(box.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(box.windowFlags() & Qt::WindowCloseButtonHint);

    QCOMPARE(box.StaticText1->text(), QStringLiteral("Tavelin"));
    QCOMPARE(box.StaticText1->geometry(), QRect(20, 11, 368, 46));
    QVERIFY(box.StaticText1->font().bold());
    QCOMPARE(box.StaticText1->palette().color(QPalette::WindowText), QColor(63, 90, 187));
    QCOMPARE(box.StaticText2->geometry(), QRect(20, 107, 368, 20));
    QCOMPARE(box.StaticText2->text(), AboutWindow::buildVersionLine());
    QCOMPARE(box.CreditsCanvas1->geometry(), QRect(93, 139, 259, 121));
    // The credits are compared exactly, with \r separating the lines.
    QCOMPARE(box.CreditsCanvas1->credits(),
             QStringLiteral("-Tavelin\rA crossword construction kit\r\r-Design and programming\rThe Tavelin "
                            "authors\r\r-Built with\rQt 6 widgets\rCMake and Ninja\r\r-Word list\rThe "
                            "wamerican-huge word list\r\r-Fonts\rURW base 35 fonts\r\r-Thanks\rEveryone who "
                            "tried the early versions\rand told us what was wrong"));

    // The timer has its canvas and scrolls it from the top.
    QCOMPARE(box.CreditsTimer1->canvas(), box.CreditsCanvas1);
    QVERIFY(box.CreditsTimer1->isActive());
    QCOMPARE(box.CreditsCanvas1->offset(), 0);
    // A single manual tick moves the offset by exactly one.
    box.CreditsTimer1->tick();
    QCOMPARE(box.CreditsCanvas1->offset(), 1);
    // The credits run longer than the panel, so they have somewhere to scroll.
    QVERIFY(box.CreditsCanvas1->textHeight() > box.CreditsCanvas1->height());
}

void TestAbout::pressOnTheWindowCloses()
{
    QPointer<AboutWindow> box = about_window();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    // (10, 100) lies inside the box but left of every control, which all start at x 20 or more, so
    // the press lands on the window itself.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(10, 100));
    QTRY_VERIFY(!box);
}

// The press's handler closes the box and answers that nothing follows the press.
void TestAbout::mouseDownHandlerClosesAndEndsThePress()
{
    QPointer<AboutWindow> box = about_window();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    // The box is already hidden when the handler returns, but it is deleted only later.
    QVERIFY(!box->Event_MouseDown(10, 100));
    QVERIFY(!box->isVisible());
    QTRY_VERIFY(!box);
}

void TestAbout::pressOnAControlKeepsItOpen()
{
    QPointer<AboutWindow> box = about_window();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QTest::mouseClick(box->StaticText1, Qt::LeftButton);
    QTest::mouseClick(box->StaticText2, Qt::LeftButton);
    QTest::mouseClick(box->CreditsCanvas1, Qt::LeftButton);
    // Pending events are processed so that any queued close would have run before the checks.
    QCoreApplication::processEvents();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    box->close();
}

void TestAbout::longVersionLineStaysOneLine()
{
    AboutWindow box;
    // Six-digit numbers plus 40 extra characters make the text far wider than the label, which
    // must keep its 368 width, stay centred and not wrap.
    box.StaticText2->setText(AboutWindow::versionLine(123456, 789012, 345678, 901234) +
                             QString(40, QLatin1Char('x')));
    QVERIFY(!box.StaticText2->wordWrap());
    QCOMPARE(box.StaticText2->width(), 368);
    QVERIFY(box.StaticText2->alignment() & Qt::AlignHCenter);
}

// The moc output is included here because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
