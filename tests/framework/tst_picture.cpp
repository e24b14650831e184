/*
 * Checks that each Picture drawing call reports, through its changed handler, exactly one area
 * that covers every pixel it alters, that a picture of no size draws and reports nothing, and how
 * resize keeps or refills the pixels. Each data row is a Step lambda. The test runs it on a fresh
 * 20×20 white picture with a red foreground, gathers every reported rectangle into a QRegion, and
 * compares the image pixel by pixel with a copy taken before.
 */
#include "framework/Picture.h"

#include <QtTest>
#include <functional>

using Step = std::function<void(Picture &)>;
// Lets QTest::addColumn and QFETCH carry the std::function as a data column.
Q_DECLARE_METATYPE(Step)

class tst_Picture : public QObject
{
    Q_OBJECT
private slots:
    void drawingTellsWhatChanged_data();
    void drawingTellsWhatChanged();
    void resizeKeepsOrErases();
};

namespace {

// The red foreground differs from the white background, so every pixel a step draws shows up as
// changed.
const QColor red(255, 0, 0);
const QColor white(255, 255, 255);

} // namespace

void tst_Picture::drawingTellsWhatChanged_data()
{
    QTest::addColumn<Step>("step");

    QTest::newRow("fillRect") << Step([](Picture &p) { p.fillRect(2, 3, 3, 2); });
    // Covers (18,18) to (22,22), so only the 2×2 corner inside the 20×20 picture changes, and that
    // corner must still lie in the reported area.
    QTest::newRow("fillRect over the edge") << Step([](Picture &p) { p.fillRect(18, 18, 5, 5); });
    QTest::newRow("drawRect") << Step([](Picture &p) { p.drawRect(1, 2, 4, 3); });
    QTest::newRow("thin drawRect") << Step([](Picture &p) { p.drawRect(6, 6, 2, 9); });
    QTest::newRow("line") << Step([](Picture &p) { p.drawLine(2, 5, 6, 5); });
    // The same line with its ends swapped, and below it a vertical one drawn bottom to top: the
    // reported area must not depend on the order of the endpoints.
    QTest::newRow("line backwards") << Step([](Picture &p) { p.drawLine(6, 5, 2, 5); });
    QTest::newRow("line upwards") << Step([](Picture &p) { p.drawLine(3, 14, 3, 1); });
    QTest::newRow("diagonal line") << Step([](Picture &p) { p.drawLine(12, 12, 1, 1); });
    // A zero-length line must still change at least one pixel (checked by QVERIFY(changed)) and
    // report it.
    QTest::newRow("a point") << Step([](Picture &p) { p.drawLine(0, 0, 0, 0); });
    const QPolygon triangle({QPoint(2, 2), QPoint(12, 2), QPoint(2, 12)});
    QTest::newRow("polygon") << Step([triangle](Picture &p) { p.drawPolygon(triangle); });
    QTest::newRow("filled polygon") << Step([triangle](Picture &p) { p.fillPolygon(triangle); });
}

void tst_Picture::drawingTellsWhatChanged()
{
    // A canvas updates only the area it is told, so a pixel changed outside it would stay off screen.
    QFETCH(Step, step);
    // A fresh picture for each row, so every step starts from all white.
    Picture picture(QSize(20, 20), white);
    picture.setForeColor(red);
    QRegion told;
    int reports = 0;
    picture.setChangedHandler([&](const QRect &area) {
        told += area;
        ++reports;
    });
    const QImage before = picture.image();
    step(picture);

    // One report per call, even for shapes made of several parts. Reported pixels that stay
    // unchanged are allowed; only changed pixels outside the region fail.
    QCOMPARE(reports, 1);
    bool changed = false;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (picture.image().pixel(x, y) != before.pixel(x, y)) {
                changed = true;
                QVERIFY2(told.contains(QPoint(x, y)), qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
            }
    // Stops a step that draws nothing from passing with no pixel checked.
    QVERIFY(changed);

    // A picture of no size draws nothing and tells nothing.
    Picture empty;
    // Shares the counter above, so any report from the empty picture would push it past 1.
    empty.setChangedHandler([&](const QRect &) { ++reports; });
    step(empty);
    QCOMPARE(reports, 1);
    QVERIFY(empty.image().isNull());
    QVERIFY(!empty.pixel(0, 0).isValid());
}

void tst_Picture::resizeKeepsOrErases()
{
    Picture picture(QSize(10, 10), white);
    int reports = 0;
    picture.setChangedHandler([&](const QRect &) { ++reports; });
    picture.setForeColor(red);
    picture.fillRect(0, 0, 10, 10);
    QCOMPARE(reports, 1);

    // Resizing to the current size returns false and keeps the red pixels; the blue is not
    // applied.
    QVERIFY(!picture.resize(QSize(10, 10), Qt::blue));
    QCOMPARE(picture.pixel(9, 9), red);

    // A new size returns true and fills the whole picture with the given color, so (0,0), red
    // before, is now blue.
    QVERIFY(picture.resize(QSize(12, 8), Qt::blue));
    QCOMPARE(picture.size(), QSize(12, 8));
    QCOMPARE(picture.image().size(), QSize(12, 8));
    QCOMPARE(picture.pixel(0, 0), QColor(Qt::blue));
    QCOMPARE(picture.pixel(11, 7), QColor(Qt::blue));
    // Column 12 is just past the 12-wide picture, so pixel() returns an invalid color.
    QVERIFY(!picture.pixel(12, 0).isValid());
    QCOMPARE(picture.foreColor(), red);

    picture.erase(Qt::green);
    QCOMPARE(picture.pixel(5, 5), QColor(Qt::green));

    // A zero width still counts as a change, and it leaves a null image.
    QVERIFY(picture.resize(QSize(0, 5), Qt::blue));
    QVERIFY(picture.image().isNull());
    QVERIFY(!picture.pixel(0, 0).isValid());
    // Only the fillRect reported; resize and erase never called the handler.
    QCOMPARE(reports, 1);
}

QTEST_GUILESS_MAIN(tst_Picture)
#include "tst_picture.moc"
