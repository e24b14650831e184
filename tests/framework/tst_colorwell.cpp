/*
 * Tests SmartColorWell, a control that shows a colour in a bevelled box and opens a colour picker
 * when clicked. init places a 54 by 26 well in an active 300 by 300 window. It replaces the well's
 * static picker and drag starter with lambdas that record each call in the test's members, so no
 * dialog or real drag runs; cleanup clears both hooks. Tests drive the well through synthetic
 * mouse events, direct calls to its Event_ handlers and drops sent straight to it. They then check
 * its colour, the signals counted by QSignalSpy, and pixels of its drawn picture.
 */
#include "framework/SmartColorWell.h"

#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

// The colour every test's well starts with; as hex it reads #E3B265.
const QColor kDesign(227, 178, 101);

// Colours compared by their pixel value, whatever model they were made in.
QColor rgb(const QColor &colour)
{
    // QColor equality also compares the colour model, so colours built in HSV are turned into
    // plain 8-bit RGB before they are compared.
    return QColor(colour.rgb());
}

QColor grey(double brightness)
{
    // An unsaturated colour whose HSV value is the brightness, such as 0.5 for the outer bevel.
    return rgb(QColor::fromHsvF(0, 0, brightness));
}

QColor darker(const QColor &colour, double by)
{
    // Lowers the HSV value by the given amount and keeps hue and saturation. kDesign's value is
    // 227/255, about 0.89, so even 0.44 darker stays above zero.
    return rgb(QColor::fromHsvF(colour.hsvHueF(), colour.hsvSaturationF(), colour.valueF() - by));
}

void move(QWidget *widget, const QPoint &at)
{
    // A move with the left button held, as during a press, but carrying no button of its own.
    QMouseEvent event(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void drop(QWidget *widget, const QString &text)
{
    QMimeData data;
    data.setText(text);
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the control: the application delivers drops only during a drag it runs itself.
    static_cast<QObject *>(widget)->event(&event);
}

} // namespace

class TestColorWell : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void marginAtOpening_data();
    void marginAtOpening();
    void hexStrings_data();
    void hexStrings();
    void integerToColour_data();
    void integerToColour();
    void droppedTextSetsTheColour();
    void setColorRaisesOnlyOnChange();
    void clickOpensThePicker();
    void handlersDoWhatTheEventsDo();
    void pressTracksTheMouseWithoutDrag();
    void dragWithOptionCarriesTheHexText();
    void pressOutsideTheColourBoxNeverDrags();
    void drawingFollowsTheAlgorithm();
    void dimming();

private:
    // Owns the window, which owns the well, so resetting it destroys both.
    std::unique_ptr<QWidget> m_window;
    SmartColorWell *m_well = nullptr;
    // How many times the picker opened.
    int m_picks = 0;
    QString m_prompt;
    // Left invalid, the picker hands back the colour it was given unchanged.
    QColor m_pickerAnswer;
    // What the picker returns: true confirms, false cancels.
    bool m_pickerConfirms = true;
    // The text handed to each drag that started.
    QStringList m_drags;
};

void TestColorWell::init()
{
    m_picks = 0;
    m_pickerAnswer = QColor();
    m_pickerConfirms = true;
    m_drags.clear();
    // The picker receives the colour to edit, the prompt and a parent widget. It counts the call,
    // keeps the prompt, writes the answer only when one is set, and returns whether the choice is
    // confirmed.
    SmartColorWell::setPicker([this](QColor &colour, const QString &prompt, QWidget *) {
        ++m_picks;
        m_prompt = prompt;
        if (m_pickerAnswer.isValid())
            colour = m_pickerAnswer;
        return m_pickerConfirms;
    });
    // Drags only record their text, so no real drag loop runs.
    SmartColorWell::setDragStarter([this](SmartColorWell *, const QString &text) { m_drags << text; });
    m_window = std::make_unique<QWidget>();
    m_window->resize(300, 300);
    m_well = new SmartColorWell(m_window.get());
    m_well->setGeometry(224, 250, 54, 26);
    m_well->setColor(kDesign);
    m_window->show();
    // The window must be active because the well dims in an inactive window, which would change
    // the drawn pixels.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestColorWell::cleanup()
{
    m_window.reset();
    SmartColorWell::setPicker(nullptr);
    // Both hooks are static and capture this test object, so they are cleared after each test.
    SmartColorWell::setDragStarter(nullptr);
}

void TestColorWell::marginAtOpening_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("design");
    QTest::addColumn<int>("margin");
    // A design margin of 0 becomes 2 at 19 pixels high and 5 at 20; a positive design margin is
    // kept and a negative one becomes 0.
    QTest::newRow("19 high") << 19 << 0 << 2;
    QTest::newRow("20 high") << 20 << 0 << 5;
    QTest::newRow("designed 3") << 26 << 3 << 3;
    QTest::newRow("negative") << 26 << -4 << 0;
}

void TestColorWell::marginAtOpening()
{
    QFETCH(int, height);
    QFETCH(int, design);
    QFETCH(int, margin);
    SmartColorWell well;
    well.resize(54, height);
    well.setMargin(design);
    well.setPickerPromptText(QStringLiteral("design text"));
    QSignalSpy opened(&well, &SmartColorWell::opened);
    // Called by hand on a well that was never shown. It also replaces the prompt text with "Pick a
    // color:", enables drops and emits opened once.
    well.Event_Open();
    QCOMPARE(well.margin(), margin);
    QCOMPARE(well.pickerPromptText(), QStringLiteral("Pick a color:"));
    QVERIFY(well.acceptDrops());
    QCOMPARE(opened.count(), 1);
    // m_well was shown in init and already has the margin of 5 that a 26-pixel height gives.
    QCOMPARE(m_well->margin(), 5); // the shown well opened by itself
}

void TestColorWell::hexStrings_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("hex");
    QTest::newRow("design") << kDesign << "#E3B265";
    QTest::newRow("leading zeros") << QColor(0, 10, 255) << "#000AFF";
    QTest::newRow("black") << QColor(0, 0, 0) << "#000000";
    QTest::newRow("white") << QColor(255, 255, 255) << "#FFFFFF";
}

void TestColorWell::hexStrings()
{
    QFETCH(QColor, colour);
    QFETCH(QString, hex);
    m_well->setColor(colour);
    // Hex strings are upper case with a leading # and two digits per channel.
    QCOMPARE(m_well->getColorAsHexString(), hex);
    // Set to red first, so reading the lower-case hex back must change the colour again.
    m_well->setColor(Qt::red);
    m_well->setColorFromHexString(hex.toLower());
    QCOMPARE(m_well->getColor(), colour);
}

void TestColorWell::integerToColour_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("zero") << qint64(0) << QColor(0, 0, 0);
    QTest::newRow("bytes") << qint64(0xE3B265) << kDesign;
    QTest::newRow("blue only") << qint64(0xFF) << QColor(0, 0, 255);
    // Only the low three bytes count, so 0x12E3B265 gives the same colour as 0xE3B265.
    QTest::newRow("beyond three bytes") << qint64(0x12E3B265) << kDesign;
}

void TestColorWell::integerToColour()
{
    QFETCH(qint64, n);
    QFETCH(QColor, colour);
    QCOMPARE(SmartColorWell::integer2Color(n), colour);
}

void TestColorWell::droppedTextSetsTheColour()
{
    QSignalSpy changes(m_well, &SmartColorWell::colorChange);
    drop(m_well, QStringLiteral("#00ff00"));
    QCOMPARE(m_well->getColor(), QColor(0, 255, 0));
    QCOMPARE(changes.count(), 1);
    // Dropping the same text again sets the same colour and raises no second change.
    drop(m_well, QStringLiteral("#00ff00"));
    QCOMPARE(changes.count(), 1);
    m_well->setColor(Qt::blue);
    drop(m_well, QStringLiteral("00FF00"));
    QCOMPARE(m_well->getColor(), QColor(0, 255, 0));
    // Text with no hex digits gives black. In "12zz" reading stops at the first non-hex character,
    // so 0x12 becomes blue alone.
    drop(m_well, QStringLiteral("xyz"));
    QCOMPARE(m_well->getColor(), QColor(0, 0, 0));
    drop(m_well, QStringLiteral("12zz"));
    QCOMPARE(m_well->getColor(), QColor(0, 0, 0x12));
    // Beyond six digits the number's low three bytes give the colour, as start-up reads it.
    drop(m_well, QStringLiteral("#E3B2651"));
    // "#E3B2651" is 0xE3B2651, whose low three bytes 0x3B2651 give red 0x3B, green 0x26 and blue
    // 0x51.
    QCOMPARE(m_well->getColor(), QColor(0x3B, 0x26, 0x51));
    drop(m_well, QStringLiteral("#123456789ABCDEF0"));
    // Sixteen digits keep only 0xBCDEF0.
    QCOMPARE(m_well->getColor(), QColor(0xBC, 0xDE, 0xF0));
    // Setting a colour another way lets the same text apply again.
    m_well->setColor(Qt::blue);
    m_well->setColorFromHexString(QStringLiteral("12zz"));
    QCOMPARE(m_well->getColor(), QColor(0, 0, 0x12));
}

void TestColorWell::setColorRaisesOnlyOnChange()
{
    QSignalSpy changes(m_well, &SmartColorWell::colorChange);
    // Setting the colour it already has raises nothing.
    m_well->setColor(kDesign);
    QCOMPARE(changes.count(), 0);
    m_well->setColor(Qt::cyan);
    QCOMPARE(changes.count(), 1);
}

// The named handlers, called as the events call them.
void TestColorWell::handlersDoWhatTheEventsDo()
{
    QSignalSpy downs(m_well, &SmartColorWell::mouseDown);
    QSignalSpy ups(m_well, &SmartColorWell::mouseUp);
    QSignalSpy paints(m_well, &SmartColorWell::paint);
    // Event_MouseDown returns true when it takes the press and shows the well pressed. Dragging to
    // x 60, past the 54-pixel width, clears the pressed look, and coming back restores it.
    QVERIFY(m_well->Event_MouseDown(20, 10, Qt::NoModifier));
    QVERIFY(m_well->isShownPressed());
    m_well->Event_MouseDrag(60, 10);
    QVERIFY(!m_well->isShownPressed());
    m_well->Event_MouseDrag(20, 10);
    QVERIFY(m_well->isShownPressed());
    m_pickerAnswer = QColor(10, 20, 30);
    // Releasing inside opens the picker, and its answer becomes the colour.
    m_well->Event_MouseUp(20, 10);
    QVERIFY(!m_well->isShownPressed());
    QCOMPARE(m_picks, 1);
    QCOMPARE(m_well->getColor(), QColor(10, 20, 30));
    QCOMPARE(downs.count(), 1);
    QCOMPARE(ups.count(), 1);

    QMimeData text;
    text.setText(QStringLiteral("#405060"));
    // Dropped text holding a hex colour sets that colour; data carrying only an image leaves the
    // colour as it was.
    m_well->Event_DropObject(&text);
    QCOMPARE(m_well->getColor(), QColor(0x40, 0x50, 0x60));
    QMimeData picture;
    picture.setImageData(QImage(2, 2, QImage::Format_RGB32));
    m_well->Event_DropObject(&picture);
    QCOMPARE(m_well->getColor(), QColor(0x40, 0x50, 0x60));

    // Event_Paint draws into whatever painter it is given. Drawn into an image of the well's size
    // it must match rendered() and emit paint once.
    QImage drawn(m_well->size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter g(&drawn);
        m_well->Event_Paint(g);
    }
    QCOMPARE(drawn, m_well->rendered());
    QCOMPARE(paints.count(), 1);
}

void TestColorWell::clickOpensThePicker()
{
    QSignalSpy changes(m_well, &SmartColorWell::colorChange);
    QSignalSpy downs(m_well, &SmartColorWell::mouseDown);
    QSignalSpy ups(m_well, &SmartColorWell::mouseUp);
    // Confirming the same colour still counts as a change.
    QTest::mouseClick(m_well, Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(m_picks, 1);
    QCOMPARE(m_prompt, QStringLiteral("Pick a color:"));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(downs.count(), 1);
    QCOMPARE(ups.count(), 1);
    // A confirmed colour replaces the old one.
    m_pickerAnswer = QColor(10, 20, 30);
    QTest::mouseClick(m_well, Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(m_well->getColor(), QColor(10, 20, 30));
    QCOMPARE(changes.count(), 2);
    // Cancelling leaves the colour and raises nothing.
    m_pickerConfirms = false;
    m_pickerAnswer = QColor(99, 99, 99);
    QTest::mouseClick(m_well, Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(m_well->getColor(), QColor(10, 20, 30));
    QCOMPARE(changes.count(), 2);
    // The picker opened on every click, three in all, including the cancelled one.
    QCOMPARE(m_picks, 3);
}

void TestColorWell::pressTracksTheMouseWithoutDrag()
{
    QTest::mousePress(m_well, Qt::LeftButton, {}, QPoint(20, 10));
    QVERIFY(m_well->isShownPressed());
    move(m_well, QPoint(30, 10));
    QVERIFY(m_well->isShownPressed());
    move(m_well, QPoint(70, 10)); // outside the control
    QVERIFY(!m_well->isShownPressed());
    move(m_well, QPoint(30, 10));
    QVERIFY(m_well->isShownPressed());
    QTest::mouseRelease(m_well, Qt::LeftButton, {}, QPoint(30, 10));
    QVERIFY(!m_well->isShownPressed());
    // One picker after the release inside, and no drag without a modifier.
    QCOMPARE(m_picks, 1);
    QVERIFY(m_drags.isEmpty());

    // Released outside: no picker.
    QTest::mousePress(m_well, Qt::LeftButton, {}, QPoint(20, 10));
    move(m_well, QPoint(70, 10));
    QTest::mouseRelease(m_well, Qt::LeftButton, {}, QPoint(70, 10));
    QCOMPARE(m_picks, 1);
}

void TestColorWell::dragWithOptionCarriesTheHexText()
{
    QTest::mousePress(m_well, Qt::LeftButton, Qt::AltModifier, QPoint(20, 10));
    move(m_well, QPoint(23, 10)); // 3 pixels: not yet
    QVERIFY(m_drags.isEmpty());
    // At 4 pixels away the drag starts. It hands the colour's hex text to the drag starter and
    // drops the pressed look.
    move(m_well, QPoint(24, 10));
    QCOMPARE(m_drags, QStringList{QStringLiteral("#E3B265")});
    QVERIFY(!m_well->isShownPressed());
    move(m_well, QPoint(40, 10)); // one drag per press
    QCOMPARE(m_drags.size(), 1);
    QTest::mouseRelease(m_well, Qt::LeftButton, {}, QPoint(24, 10));
    // A press that turned into a drag opens no picker on release.
    QCOMPARE(m_picks, 0);

    // Command works too, and so does the switch without any key.
    QTest::mousePress(m_well, Qt::LeftButton, Qt::ControlModifier, QPoint(20, 10));
    // With Control a 5-pixel vertical move starts a drag. After setEnableColorDrag(true) a plain
    // press drags as well, here 5 pixels up.
    move(m_well, QPoint(20, 15));
    QTest::mouseRelease(m_well, Qt::LeftButton, {}, QPoint(20, 15));
    m_well->setEnableColorDrag(true);
    QTest::mousePress(m_well, Qt::LeftButton, {}, QPoint(20, 10));
    move(m_well, QPoint(20, 5));
    QTest::mouseRelease(m_well, Qt::LeftButton, {}, QPoint(20, 5));
    QCOMPARE(m_drags.size(), 3);
    QCOMPARE(m_picks, 0);
}

void TestColorWell::pressOutsideTheColourBoxNeverDrags()
{
    // With a margin of 5 on a 54 by 26 well, the colour box spans x from 5 to 49 and reaches y 21,
    // both inclusive.
    QVERIFY(!m_well->withinColorBox(4, 10));
    QVERIFY(m_well->withinColorBox(5, 10));
    QVERIFY(m_well->withinColorBox(49, 21)); // width - margin and height - margin are inside
    QVERIFY(!m_well->withinColorBox(50, 10));
    // x 3 lies in the margin, so even with Alt and a 10-pixel move no drag starts, and the release
    // inside opens the picker.
    QTest::mousePress(m_well, Qt::LeftButton, Qt::AltModifier, QPoint(3, 10));
    move(m_well, QPoint(13, 10));
    QTest::mouseRelease(m_well, Qt::LeftButton, {}, QPoint(13, 10));
    QVERIFY(m_drags.isEmpty());
    QCOMPARE(m_picks, 1);
}

void TestColorWell::drawingFollowsTheAlgorithm()
{
    // picture() draws the current state at the well's own size.
    const QImage idle = m_well->picture();
    QCOMPARE(idle.size(), QSize(54, 26));
    QCOMPARE(QColor(idle.pixel(27, 13)), kDesign);             // the colour box
    QCOMPARE(QColor(idle.pixel(3, 3)), grey(0.87));            // first band, left of the box
    QCOMPARE(QColor(idle.pixel(3, 22)), grey(1.0));            // last band
    QCOMPARE(QColor(idle.pixel(0, 13)), grey(0.5));            // outer bevel
    QCOMPARE(QColor(idle.pixel(6, 13)), darker(kDesign, 0.1)); // inner outline of the box
    const QColor outer(idle.pixel(5, 13));                     // outer outline, 0.2 darker within rounding
    const QColor expected = darker(kDesign, 0.2);
    QVERIFY(qAbs(outer.red() - expected.red()) <= 1 && qAbs(outer.green() - expected.green()) <= 1 &&
            qAbs(outer.blue() - expected.blue()) <= 1);

    QTest::mousePress(m_well, Qt::LeftButton, {}, QPoint(20, 10));
    const QImage pressed = m_well->picture();
    // While pressed, both the box and the bands are darkened by 0.44 in value.
    QCOMPARE(QColor(pressed.pixel(27, 13)), darker(kDesign, 0.44));
    QCOMPARE(QColor(pressed.pixel(3, 3)), grey(0.87 - 0.44));
    // The picker refuses on release, so the well keeps kDesign.
    m_pickerConfirms = false;
    QTest::mouseRelease(m_well, Qt::LeftButton, {}, QPoint(20, 10));
}

void TestColorWell::dimming()
{
    QVERIFY(!m_well->isDimmed());
    // Enabled in the active window, the well is not dimmed and its box shows the colour as set.
    QCOMPARE(QColor(m_well->rendered().pixel(27, 13)), kDesign);

    // Disabled in the active window: the bevel is faint, the colour box keeps its strength.
    m_well->setEnabled(false);
    QVERIFY(m_well->isDimmed());
    QImage shown = m_well->rendered();
    QCOMPARE(QColor(shown.pixel(27, 13)), kDesign);
    QVERIFY(QColor(shown.pixel(0, 13)) != grey(0.5));
    // setAlsoDimColor extends the dimming to the colour box.
    m_well->setAlsoDimColor(true);
    QVERIFY(QColor(m_well->rendered().pixel(27, 13)) != kDesign);
    m_well->setAlsoDimColor(false);

    // In an inactive window everything is at half strength.
    m_well->setEnabled(true);
    // Activating another window makes the well's window inactive, which dims it even while
    // enabled.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(m_well->isDimmed());
    shown = m_well->rendered();
    const QColor box(shown.pixel(27, 13));
    const QColor background = m_well->palette().color(QPalette::Window);
    QVERIFY(box != kDesign);
    // At half strength the box's red lies midway between the design's red and the window
    // background's, within 2 for rounding.
    QVERIFY(qAbs(box.red() - (kDesign.red() + background.red()) / 2) <= 2);
}

QTEST_MAIN(TestColorWell)
#include "tst_colorwell.moc"
