/*
 * Qt Test cases for four widgets: the up/down arrow control, the image well, the search field and
 * the scrolled label. Each slot builds its widget fresh and drives it with QTest mouse and key
 * events or direct calls. Results are checked through QSignalSpy counts, grabbed pixels, geometry
 * and the accessibility interface. Data-driven slots pair with a _data function whose rows QFETCH
 * reads by column name, so each column name and type must match the QFETCH that reads it. Slots
 * that send input first show the widget and wait until it is exposed or active, so the events go
 * to a mapped window.
 */
#include "framework/ImageWell.h"
#include "framework/ScrolledLabel.h"
#include "framework/SearchField.h"
#include "framework/UpDownArrows.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

// Each private slot is a test case that QTEST_MAIN runs in declaration order; a slot named X_data
// supplies the data rows for slot X.
class TestControls : public QObject
{
    Q_OBJECT

private slots:
    void arrowsReportOnePressEach_data();
    void arrowsReportOnePressEach();
    void arrowsTakeNoFocus();

    void imageWellReportsThePress();
    void imageWellShowsItsPicture();

    void searchFieldParts();
    void searchFieldCancelEmptiesIt();
    void searchFieldReportsUserChangesOnly();
    void searchFieldButtonsAreNamed();
    void firstRowBeginning_data();
    void firstRowBeginning();

    void scrolledLabelGrowsToItsText_data();
    void scrolledLabelGrowsToItsText();
    void scrolledLabelReadsAsItsText();
};

// The rows straddle the split of the 23-pixel-high control: y=10 still counts as the upper arrow
// and y=11 as the lower, so the boundary lies between rows 10 and 11; x=6 is the middle column of
// the 13-pixel width.
void TestControls::arrowsReportOnePressEach_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<int>("ups");
    QTest::addColumn<int>("downs");
    QTest::newRow("upper half") << QPoint(6, 3) << 1 << 0;
    QTest::newRow("last row of the upper half") << QPoint(6, 10) << 1 << 0;
    QTest::newRow("first row of the lower half") << QPoint(6, 11) << 0 << 1;
    QTest::newRow("lower half") << QPoint(6, 20) << 0 << 1;
}

void TestControls::arrowsReportOnePressEach()
{
    QFETCH(QPoint, press);
    QFETCH(int, ups);
    QFETCH(int, downs);
    UpDownArrows arrows;
    arrows.show();
    QVERIFY(QTest::qWaitForWindowExposed(&arrows));
    // The control must take its 13×23 size without any resize call, and the press points in the
    // data rows depend on it.
    QCOMPARE(arrows.size(), QSize(13, 23));
    QSignalSpy up(&arrows, &UpDownArrows::up);
    QSignalSpy down(&arrows, &UpDownArrows::down);
    // pressedPart is set by the press and cleared by the release; the signal counts are read only
    // after the release.
    QTest::mousePress(&arrows, Qt::LeftButton, {}, press);
    QVERIFY(arrows.pressedPart() != UpDownArrows::Part::None);
    QTest::mouseRelease(&arrows, Qt::LeftButton, {}, press);
    QCOMPARE(arrows.pressedPart(), UpDownArrows::Part::None);
    QCOMPARE(up.count(), ups);
    QCOMPARE(down.count(), downs);

    // A click on the disabled control must add no signal, so the total stays at the one from the
    // enabled press.
    arrows.setEnabled(false);
    QTest::mouseClick(&arrows, Qt::LeftButton, {}, press);
    QCOMPARE(up.count() + down.count(), 1);
}

void TestControls::arrowsTakeNoFocus()
{
    UpDownArrows arrows;
    // With NoFocus, clicking the arrows leaves the keyboard focus where it was.
    QCOMPARE(arrows.focusPolicy(), Qt::NoFocus);
}

void TestControls::imageWellReportsThePress()
{
    ImageWell well;
    well.resize(100, 100);
    well.show();
    QVERIFY(QTest::qWaitForWindowExposed(&well));
    QSignalSpy down(&well, &ImageWell::mouseDown);
    QTest::mousePress(&well, Qt::LeftButton, {}, QPoint(30, 40));
    QCOMPARE(down.count(), 1); // on the press, before any release
    // The signal's first two arguments carry the press position in widget coordinates, here (30,
    // 40).
    QCOMPARE(down.at(0).at(0).toInt(), 30);
    QCOMPARE(down.at(0).at(1).toInt(), 40);
    QTest::mouseRelease(&well, Qt::LeftButton, {}, QPoint(30, 40));
    // The release must not emit a second signal.
    QCOMPARE(down.count(), 1);
}

void TestControls::imageWellShowsItsPicture()
{
    ImageWell well;
    well.resize(100, 100);
    // The centre pixel (50,50) shows the 50×50 picture's colour and (10,10) does not, so the
    // picture is neither stretched to the 100×100 well nor drawn from its top-left corner.
    QImage picture(50, 50, QImage::Format_RGB32);
    picture.fill(QColor(200, 10, 10));
    well.setImage(picture);
    const QImage shown = well.grab().toImage();
    QCOMPARE(QColor(shown.pixel(50, 50)), QColor(200, 10, 10));
    QVERIFY(QColor(shown.pixel(10, 10)) != QColor(200, 10, 10)); // small pictures are not blown up

    // A large picture is scaled down to fit inside the bevel.
    QImage large(400, 400, QImage::Format_RGB32);
    large.fill(QColor(10, 200, 10));
    well.setImage(large);
    const QImage fitted = well.grab().toImage();
    // Pixel (5,50) is 5 pixels from the left edge, so the 400×400 picture has to be scaled down to
    // nearly the full width of the well to cover it.
    QCOMPARE(QColor(fitted.pixel(5, 50)), QColor(10, 200, 10));
    // A failed load returns false and leaves the well with a null image, which also drops the
    // green picture set before it.
    QVERIFY(!well.loadImage(QStringLiteral("/nonexistent/alternate1.jpg")));
    QVERIFY(well.image().isNull());
}

void TestControls::searchFieldParts()
{
    // A new field has no icon, no cancel button and no descriptive text, and the descriptive text
    // later shows up as the placeholder text.
    SearchField field;
    QVERIFY(!field.hasSearchIcon());
    QVERIFY(!field.hasCancelButton());
    QVERIFY(field.descriptiveText().isEmpty());
    field.setCancelButton(true);
    field.setDescriptiveText(QStringLiteral("Type in a word"));
    field.setSearchIcon(true);
    QVERIFY(field.hasSearchIcon());
    QCOMPARE(field.placeholderText(), QStringLiteral("Type in a word"));
    // The cancel button shows only while there is text.
    QVERIFY(!field.actions().contains(field.cancelAction()));
    field.setText(QStringLiteral("app"));
    QVERIFY(field.actions().contains(field.cancelAction()));
    // Turning the option off removes the cancel action even while the field still holds text.
    field.setCancelButton(false);
    QVERIFY(!field.actions().contains(field.cancelAction()));
    field.setSearchIcon(false);
    QVERIFY(!field.hasSearchIcon());
}

void TestControls::searchFieldCancelEmptiesIt()
{
    SearchField field;
    field.setCancelButton(true);
    field.setText(QStringLiteral("apple"));
    QSignalSpy cancelled(&field, &SearchField::cancelled);
    // Triggering the action emits cancelled once and empties the text, and with the text gone the
    // action leaves the field's actions.
    field.cancelAction()->trigger();
    QCOMPARE(cancelled.count(), 1);
    QVERIFY(field.text().isEmpty());
    QVERIFY(!field.actions().contains(field.cancelAction()));
}

void TestControls::searchFieldReportsUserChangesOnly()
{
    SearchField field;
    field.show();
    QVERIFY(QTest::qWaitForWindowActive(&field));
    QSignalSpy changed(&field, &SearchField::textChangedByUser);
    // A change made from code emits nothing, and clear() counts as one too, since two typed
    // characters give a count of exactly 2.
    field.setText(QStringLiteral("set by code"));
    QCOMPARE(changed.count(), 0);
    field.clear();
    QTest::keyClicks(&field, QStringLiteral("ap"));
    QCOMPARE(changed.count(), 2);
    // Backspace counts as a user change, and the signal carries the text after the change: "a",
    // then "ap", then "a" again.
    QTest::keyClick(&field, Qt::Key_Backspace);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.last().at(0).toString(), QStringLiteral("a"));
}

// The field's icon and cancel button are buttons to a screen reader: they carry names, also the cancel
// button made anew each time text comes back, and the field's name with them, since a window may hold
// two search fields.
void TestControls::searchFieldButtonsAreNamed()
{
    SearchField field;
    field.setAccessibleName(QStringLiteral("Find a Word"));
    field.setCancelButton(true);
    field.setSearchIcon(true);
    field.show();
    QVERIFY(QTest::qWaitForWindowActive(&field));
    // The lambda collects the accessible names of the field's visible child widgets that report
    // the PushButton role, sorted so that the order of the children does not matter.
    const auto buttonNames = [&field] {
        QStringList names;
        for (QWidget *button : field.findChildren<QWidget *>())
            if (button->isVisibleTo(&field))
                if (QAccessibleInterface *read = QAccessible::queryAccessibleInterface(button);
                    read && read->role() == QAccessible::PushButton)
                    names << read->text(QAccessible::Name);
        names.sort();
        return names;
    };
    QCOMPARE(buttonNames(), QStringList{"Search (Find a Word)"});
    // Typing and then cancelling twice shows the clear button appearing only while there is text
    // and going away on cancel, each time with its name.
    for (int round = 0; round < 2; ++round) {
        QTest::keyClicks(&field, QStringLiteral("ap"));
        QCOMPARE(buttonNames(), (QStringList{"Clear (Find a Word)", "Search (Find a Word)"}));
        field.cancelAction()->trigger();
        QCOMPARE(buttonNames(), QStringList{"Search (Find a Word)"});
    }
    // The field's own name stays plain; only its buttons add it in parentheses.
    QCOMPARE(QAccessible::queryAccessibleInterface(&field)->text(QAccessible::Name),
             QStringLiteral("Find a Word"));
}

// firstRowBeginning takes the text, a row count and a getter for row i, and returns the first row
// that starts with the text regardless of letter case, or -1. An empty text matches row 0, a text
// longer than every row matches none, and "." is matched literally, so "a." skips "ab" and gives
// row 1.
void TestControls::firstRowBeginning_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("row");
    const QStringList words{"aardvark", "apple", "apply", "banana"};
    QTest::newRow("prefix") << "app" << words << 1;
    QTest::newRow("capitals") << "APP" << words << 1;
    QTest::newRow("whole word") << "apply" << words << 2;
    QTest::newRow("longer than any word") << "apples" << words << -1;
    QTest::newRow("empty text") << "" << words << 0;
    QTest::newRow("empty list") << "a" << QStringList{} << -1;
    QTest::newRow("no such beginning") << "z" << words << -1;
    QTest::newRow("pattern characters are plain") << "a." << QStringList{"ab", "a."} << 1;
}

void TestControls::firstRowBeginning()
{
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    QFETCH(int, row);
    // The lambda captures rows by reference, which holds because firstRowBeginning returns before
    // rows goes out of scope.
    QCOMPARE(SearchField::firstRowBeginning(text, int(rows.size()), [&rows](int i) { return rows.at(i); }),
             row);
}

// areaLines sets the area's height in font lines and the tallest text has lines lines, so the
// expected growth is max(0, lines - areaLines) lines: 1 in 2 and 2 in 2 grow by none, 3 in 2 by
// one line, 5 in 1 by four.
void TestControls::scrolledLabelGrowsToItsText_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("areaLines");
    QTest::newRow("one line in a two-line place") << 1 << 2;
    QTest::newRow("two lines in a two-line place") << 2 << 2;
    QTest::newRow("three lines in a two-line place") << 3 << 2;
    QTest::newRow("five lines in a one-line place") << 5 << 1;
}

void TestControls::scrolledLabelGrowsToItsText()
{
    QFETCH(int, lines);
    QFETCH(int, areaLines);
    QWidget form;
    form.resize(300, 300);
    const int lineHeight = form.fontMetrics().lineSpacing();
    // The button above ends at y=8, above the area's top at 10, and the one below starts 6 pixels
    // under the area, so the test can check that only controls below the area move.
    auto *above = new QPushButton(QStringLiteral("Above"), &form);
    above->setGeometry(10, 2, 80, 6);
    const QRect place(10, 10, 200, areaLines * lineHeight);
    // create makes a scroll area named "area" that holds a label named "label", both under the
    // form, at place; areaOf returns that area from the label.
    QLabel *label = ScrolledLabel::create(&form, &form, "area", "label", place, QStringLiteral("x"));
    auto *below = new QPushButton(QStringLiteral("Below"), &form);
    below->setGeometry(10, place.bottom() + 6, 80, 20);
    auto *area = form.findChild<QScrollArea *>(QStringLiteral("area"));
    QVERIFY(area);
    QCOMPARE(ScrolledLabel::areaOf(label), area);
    QCOMPARE(area->geometry(), place);

    // The texts include a one-line "short" so that the growth has to follow the tallest text in
    // the list.
    QStringList texts{QStringLiteral("short")};
    QStringList paragraph;
    for (int k = 0; k < lines; ++k)
        paragraph << QStringLiteral("line %1").arg(k + 1);
    texts << paragraph.join(QLatin1Char('\n'));
    const int growth = ScrolledLabel::growToShow(label, texts);
    // For example, 3 lines in a 2-line place with a line spacing of 15 pixels give a growth of 15.
    QCOMPARE(growth, qMax(0, lines - areaLines) * lineHeight);
    // The label keeps its text; the area shows the tallest text whole; the control below moves with it.
    QCOMPARE(label->text(), QStringLiteral("x"));
    QCOMPARE(area->geometry(), place.adjusted(0, 0, 0, growth));
    QCOMPARE(above->geometry(), QRect(10, 2, 80, 6));
    QCOMPARE(below->geometry(), QRect(10, place.bottom() + 6 + growth, 80, 20));
    // Setting the tallest text and showing the form checks that the grown area really fits it: the
    // label's height for the viewport width fits the viewport, and no vertical scroll bar is
    // shown.
    label->setText(texts.last());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(label->heightForWidth(area->viewport()->width()) <= area->viewport()->height());
    QVERIFY(!area->verticalScrollBar()->isVisible());
}

// The area takes the keyboard focus to scroll; a screen reader reads it as the text it shows, also after
// the text changes.
void TestControls::scrolledLabelReadsAsItsText()
{
    QWidget window;
    QLabel *label = ScrolledLabel::create(&window, &window, "area", "label", QRect(10, 10, 200, 30),
                                          QStringLiteral("Showing the words that fit"));
    QWidget *area = ScrolledLabel::areaOf(label);
    QVERIFY(area);
    QVERIFY(area->focusPolicy() != Qt::NoFocus);
    const auto name = [area] { return QAccessible::queryAccessibleInterface(area)->text(QAccessible::Name); };
    QCOMPARE(name(), QStringLiteral("Showing the words that fit"));
    // The change goes through ScrolledLabel::setText, and both the label's text and the area's
    // accessible name take the new text.
    ScrolledLabel::setText(label, QStringLiteral("Words of 7 letters"));
    QCOMPARE(label->text(), QStringLiteral("Words of 7 letters"));
    QCOMPARE(name(), QStringLiteral("Words of 7 letters"));
}

// QTEST_MAIN supplies main, which creates the application and runs the slots; the .moc include
// brings in the meta-object code for the class declared in this .cpp file.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
