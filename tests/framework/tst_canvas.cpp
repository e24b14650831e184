/*
 * Tests a Canvas widget that keeps its drawing in an off-screen picture. Each test gets a fresh 20
 * by 20 canvas drawing in red, draws through the canvas or its picture, and reads pixels back to
 * see which changed. The drawing tests list expected pixels in the row-by-row order in which
 * redPixels scans, so that order matters. The later tests show the canvas and follow the repaint
 * handler as it runs on first show, resize and refresh. They also cover the copying of the picture
 * to the screen and the press and drag handlers fed with synthetic mouse events.
 */
#include "framework/Canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QtTest>

class tst_Canvas : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void fillRectCoversItsWidth_data();
    void fillRectCoversItsWidth();
    void drawRectOutline_data();
    void drawRectOutline();
    void linesIncludeBothEnds_data();
    void linesIncludeBothEnds();
    void textStandsOnItsBaseline();
    void polygons();
    void pixelOutsideThePicture();
    void resizeReallocatesAndRepaints();
    void handlerMayResizeTheCanvas();
    void refresh();
    void firstShowRepaints();
    void paintCopiesThePicture();
    void pictureFollowsTheSize();
    void drawingOnThePictureUpdatesTheScreen();
    void dragFollowsAnAcceptedPress_data();
    void dragFollowsAnAcceptedPress();

private:
    // Recreated by init before every test function, so drawings and handlers never carry over;
    // replacing it destroys the previous widget.
    std::unique_ptr<Canvas> m_canvas;
};

namespace {

using Pixels = QList<QPoint>;

// The fore colour init sets; redPixels matches exactly this colour.
const QColor red(255, 0, 0);

// Every pixel of the canvas drawn in red.
Pixels redPixels(const Canvas &canvas)
{
    Pixels pixels;
    // Scanning rows from the top and each row from the left fixes the order of the result, which
    // every expected list must follow.
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.pixel(x, y) == red)
                pixels.append(QPoint(x, y));
    return pixels;
}

void sendMouse(QWidget &widget, QEvent::Type type, const QPoint &point)
{
    // Moves carry no button of their own but report the left button as held. Only a release
    // reports no button held, so a move sent after a release still claims the button is down.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, widget.mapToGlobal(point), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Collects the areas that paint events of a widget cover.
class PaintRecorder : public QObject
{
public:
    QRegion painted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        // Returning the base class's answer, false, lets each paint event still reach the canvas.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void tst_Canvas::init()
{
    m_canvas = std::make_unique<Canvas>();
    m_canvas->resize(20, 20);
    // Every drawing test counts red pixels, so the fore colour is set here once.
    m_canvas->setForeColor(red);
}

void tst_Canvas::fillRectCoversItsWidth_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::newRow("3 x 2") << QRect(2, 3, 3, 2);
    QTest::newRow("one pixel") << QRect(5, 5, 1, 1);
    QTest::newRow("clipped by the edge") << QRect(18, 18, 5, 5);
    QTest::newRow("empty") << QRect(4, 4, 0, 3);
}

void tst_Canvas::fillRectCoversItsWidth()
{
    QFETCH(QRect, rect);
    m_canvas->fillRect(rect.x(), rect.y(), rect.width(), rect.height());
    // The expected pixels come from the same rectangle, row by row, dropping any past the 20-pixel
    // edge. The 5 by 5 rectangle at 18,18 keeps only x and y from 18 to 19, 4 pixels, and a zero
    // width gives none.
    Pixels expected;
    for (int y = rect.top(); y < rect.y() + rect.height(); ++y)
        for (int x = rect.left(); x < rect.x() + rect.width(); ++x)
            if (x < 20 && y < 20)
                expected.append(QPoint(x, y));
    QCOMPARE(redPixels(*m_canvas), expected);
}

void tst_Canvas::drawRectOutline_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<Pixels>("pixels");

    // Width and height count pixels. The 4 by 3 outline at 1,2 runs x from 1 to 4 and y from 2 to
    // 4, leaving 2,3 and 3,3 inside unpainted.
    QTest::newRow("4 x 3") << QRect(1, 2, 4, 3) << Pixels{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {1, 3},
                                                          {4, 3}, {1, 4}, {2, 4}, {3, 4}, {4, 4}};
    // With no inside left over, a 2 by 2 outline is all four pixels.
    QTest::newRow("2 x 2 is solid") << QRect(6, 6, 2, 2) << Pixels{{6, 6}, {7, 6}, {6, 7}, {7, 7}};
    QTest::newRow("a column") << QRect(3, 3, 1, 2) << Pixels{{3, 3}, {3, 4}};
}

void tst_Canvas::drawRectOutline()
{
    QFETCH(QRect, rect);
    m_canvas->drawRect(rect.x(), rect.y(), rect.width(), rect.height());
    QTEST(redPixels(*m_canvas), "pixels");
}

void tst_Canvas::linesIncludeBothEnds_data()
{
    QTest::addColumn<QLine>("line");
    QTest::addColumn<Pixels>("pixels");

    // Both end points are drawn: from x 2 to x 6 gives five pixels.
    QTest::newRow("horizontal") << QLine(2, 5, 6, 5) << Pixels{{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}};
    // Drawn backwards the line covers the same pixels, which the scan lists in the same order.
    QTest::newRow("horizontal, backwards")
        << QLine(6, 5, 2, 5) << Pixels{{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}};
    QTest::newRow("vertical") << QLine(3, 1, 3, 4) << Pixels{{3, 1}, {3, 2}, {3, 3}, {3, 4}};
    QTest::newRow("vertical, upwards") << QLine(3, 4, 3, 1) << Pixels{{3, 1}, {3, 2}, {3, 3}, {3, 4}};
    QTest::newRow("diagonal") << QLine(1, 1, 4, 4) << Pixels{{1, 1}, {2, 2}, {3, 3}, {4, 4}};
    // A line whose ends coincide still draws that one pixel.
    QTest::newRow("a point") << QLine(7, 7, 7, 7) << Pixels{{7, 7}};
}

void tst_Canvas::linesIncludeBothEnds()
{
    QFETCH(QLine, line);
    m_canvas->drawLine(line.x1(), line.y1(), line.x2(), line.y2());
    QTEST(redPixels(*m_canvas), "pixels");
}

void tst_Canvas::textStandsOnItsBaseline()
{
    m_canvas->resize(60, 60);
    m_canvas->setForeColor(Qt::black);
    m_canvas->setTextFont(QStringLiteral("Helvetica"));
    m_canvas->setTextSize(20);
    // The y given is the baseline: the ink of "H" must end on the row just above it.
    m_canvas->drawString(QStringLiteral("H"), 10, 40);
    // Starting each bound at the far extreme lets the dark pixels found pull it in.
    int top = 60, bottom = -1, left = 60;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (m_canvas->pixel(x, y).lightness() < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
            }
    // The lowest inked row is 39, just above the baseline at 40.
    QCOMPARE(bottom, 39);
    QVERIFY2(top >= 24 && top <= 28, qPrintable(QString::number(top))); // a cap height of about 14 pixels
    // A few pixels of slack after x 10 allow for the glyph's side bearing.
    QVERIFY(left >= 10 && left <= 13);
}

void tst_Canvas::polygons()
{
    const QPolygon triangle({QPoint(2, 2), QPoint(12, 2), QPoint(2, 12)});
    // The outline passes through all three corners and through 7,7 in the middle of the slanting
    // side, but leaves 4,4 inside untouched.
    m_canvas->drawPolygon(triangle);
    QCOMPARE(m_canvas->pixel(2, 2), red);
    QCOMPARE(m_canvas->pixel(12, 2), red);
    QCOMPARE(m_canvas->pixel(2, 12), red);
    QCOMPARE(m_canvas->pixel(7, 7), red);
    QVERIFY(m_canvas->pixel(4, 4) != red);

    m_canvas->setForeColor(Qt::blue);
    // Filling covers the inside and the corners. 10,10 lies beyond the slanting side: x + y is 20
    // there, more than the 14 along that side, so it stays unfilled.
    m_canvas->fillPolygon(triangle);
    QCOMPARE(m_canvas->pixel(4, 4), QColor(Qt::blue));
    QCOMPARE(m_canvas->pixel(12, 2), QColor(Qt::blue));
    QVERIFY(m_canvas->pixel(10, 10) != QColor(Qt::blue));
}

void tst_Canvas::pixelOutsideThePicture()
{
    // Outside the picture pixel() gives an invalid colour; 19,19 is the last pixel inside a 20 by
    // 20 canvas.
    QVERIFY(!m_canvas->pixel(20, 0).isValid());
    QVERIFY(!m_canvas->pixel(-1, 5).isValid());
    QVERIFY(m_canvas->pixel(19, 19).isValid());
}

void tst_Canvas::resizeReallocatesAndRepaints()
{
    int runs = 0;
    m_canvas->setRepaintHandler([&runs](Canvas &canvas) {
        ++runs;
        canvas.setForeColor(Qt::green);
        canvas.fillRect(0, 0, 2, 2);
    });
    // This red square must not survive the resize.
    m_canvas->fillRect(10, 10, 5, 5);
    m_canvas->resize(30, 25);
    // Posted events are delivered first, so anything resize() queued is handled before the canvas
    // is shown.
    QCoreApplication::sendPostedEvents();
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    QCOMPARE(m_canvas->image().size(), QSize(30, 25));
    // At least once, because showing may run the handler as well, so the exact count is not fixed
    // here.
    QVERIFY(runs >= 1);
    QCOMPARE(m_canvas->pixel(1, 1), QColor(Qt::green));
    QVERIFY(m_canvas->pixel(12, 12) != red); // erased with the old picture
    const int before = runs;
    m_canvas->resize(40, 40);
    // Once shown, a resize to a new size runs the handler again at once, with the picture already
    // at the new size.
    QCOMPARE(runs, before + 1);
    QCOMPARE(m_canvas->image().size(), QSize(40, 40));
    // Resizing to the size it already has does not run the handler.
    m_canvas->resize(40, 40);
    QCOMPARE(runs, before + 1);
}

void tst_Canvas::handlerMayResizeTheCanvas()
{
    int runs = 0;
    m_canvas->setRepaintHandler([&runs](Canvas &canvas) {
        ++runs;
        // The handler resizes the canvas from within itself; the count of 1 below shows this
        // starts no further run.
        canvas.resize(50, 50);
        canvas.setForeColor(Qt::green);
        canvas.fillRect(45, 45, 5, 5);
    });
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    QCOMPARE(runs, 1);
    QCOMPARE(m_canvas->size(), QSize(50, 50));
    // The handler's drawing lands in the new 50 by 50 picture.
    QCOMPARE(m_canvas->pixel(49, 49), QColor(Qt::green));
}

void tst_Canvas::refresh()
{
    m_canvas->setRepaintHandler([](Canvas &canvas) {
        canvas.setForeColor(Qt::green);
        canvas.fillRect(0, 0, 1, 1);
    });
    m_canvas->fillRect(5, 5, 1, 1);
    // refresh(false) keeps the picture and runs the handler over it, so the red pixel stays next
    // to the handler's green one.
    m_canvas->refresh(false);
    QCOMPARE(m_canvas->pixel(5, 5), red);
    QCOMPARE(m_canvas->pixel(0, 0), QColor(Qt::green));
    // The handler left green as the fore colour, so red is set again.
    m_canvas->setForeColor(red);
    m_canvas->fillRect(5, 5, 1, 1);
    // With its default argument, refresh() first clears the picture to the background colour of
    // the widget's palette and then runs the handler.
    m_canvas->refresh();
    QCOMPARE(m_canvas->pixel(5, 5), m_canvas->palette().color(m_canvas->backgroundRole()));
    QCOMPARE(m_canvas->pixel(0, 0), QColor(Qt::green));
}

void tst_Canvas::firstShowRepaints()
{
    int runs = 0;
    m_canvas->setRepaintHandler([&runs](Canvas &) { ++runs; });
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    // Hiding and showing again is not a first show, so the handler still ran only once.
    m_canvas->hide();
    m_canvas->show();
    QCOMPARE(runs, 1);
}

void tst_Canvas::paintCopiesThePicture()
{
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    m_canvas->fillRect(3, 4, 5, 6);
    m_canvas->drawLine(0, 19, 19, 0);
    // The grab is converted to RGB32 so both images share a format. The match shows that the
    // screen shows the picture pixel for pixel.
    const QImage shown = m_canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, m_canvas->image());
}

void tst_Canvas::pictureFollowsTheSize()
{
    // A hidden canvas gets no resize event; its picture still takes the new size before it is drawn on.
    m_canvas->resize(30, 25);
    // picture() returns a reference to the canvas's own picture, so drawing on it changes what
    // pixel() reads.
    Picture &picture = m_canvas->picture();
    QCOMPARE(picture.size(), QSize(30, 25));
    picture.fillRect(28, 23, 2, 2);
    QCOMPARE(m_canvas->pixel(29, 24), red);
    // The picture draws in the canvas's red, and drawing there leaves the canvas's fore colour as
    // it was.
    QCOMPARE(m_canvas->foreColor(), red);
}

void tst_Canvas::drawingOnThePictureUpdatesTheScreen()
{
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    // Pending events from showing are handled first, so the recorded region comes from the drawing
    // below.
    QCoreApplication::sendPostedEvents();
    PaintRecorder recorder;
    m_canvas->installEventFilter(&recorder);
    m_canvas->picture().fillRect(3, 4, 5, 6);
    // The screen update is asynchronous, so QTRY_VERIFY keeps processing events until the painted
    // region covers the filled rectangle or it times out.
    QTRY_VERIFY(recorder.painted.contains(QRect(3, 4, 5, 6)));
}

void tst_Canvas::dragFollowsAnAcceptedPress_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<Pixels>("drags");
    QTest::newRow("accepted") << true << Pixels{{4, 5}, {6, 7}};
    QTest::newRow("refused") << false << Pixels();
}

void tst_Canvas::dragFollowsAnAcceptedPress()
{
    QFETCH(bool, accept);
    Pixels presses;
    Pixels drags;
    // The press handler gets the point and the whole event and decides: returning true accepts the
    // press, so later moves go to the drag handler.
    m_canvas->setMouseDownHandler([&](const QPoint &point, const QMouseEvent &event) {
        presses.append(point);
        return accept && event.button() == Qt::LeftButton;
    });
    m_canvas->setMouseDragHandler([&](const QPoint &point) { drags.append(point); });
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));

    sendMouse(*m_canvas, QEvent::MouseButtonPress, QPoint(2, 3));
    sendMouse(*m_canvas, QEvent::MouseMove, QPoint(4, 5));
    sendMouse(*m_canvas, QEvent::MouseMove, QPoint(6, 7));
    sendMouse(*m_canvas, QEvent::MouseButtonRelease, QPoint(6, 7));
    // This move comes after the release, and though sendMouse still reports the left button held,
    // it is not a drag: the release itself ends the drag.
    sendMouse(*m_canvas, QEvent::MouseMove, QPoint(8, 9));

    // The press handler runs exactly once, whether it accepts or refuses.
    QCOMPARE(presses, Pixels{QPoint(2, 3)});
    QTEST(drags, "drags");
}

// Needs a full application object because the canvas is shown as a window.
QTEST_MAIN(tst_Canvas)
#include "tst_canvas.moc"
