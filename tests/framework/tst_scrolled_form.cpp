// The scrolled form: its window keeps the form's size where the screen has the room, and stays within the
// screen's free area with the form scrolled where it has not; the keyboard focus scrolls a control into
// view.
#include "framework/ScrolledForm.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window as the program's forms make one: a line above the form (as a toolbar), the form below, sized
// by its layout.
struct FormWindow
{
    QWidget window;
    QWidget *form = nullptr;
    ScrolledForm *area = nullptr;
    QList<QPushButton *> buttons;

    explicit FormWindow(const QSize &formSize)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        auto *above = new QLabel(QStringLiteral("Above the form"), &window);
        above->setFixedHeight(40);
        layout->addWidget(above);
        form = new QWidget;
        form->setFixedSize(formSize);
        // A button in each corner and one in the middle, in the tab order they are made in.
        const int right = formSize.width() - 100;
        const int bottom = formSize.height() - 30;
        for (const QPoint &place :
             {QPoint(10, 10), QPoint(right, 10), QPoint(formSize.width() / 2, formSize.height() / 2),
              QPoint(10, bottom), QPoint(right, bottom)}) {
            auto *button = new QPushButton(QStringLiteral("Button"), form);
            button->setFocusPolicy(Qt::StrongFocus);
            button->setGeometry(QRect(place, QSize(90, 20)));
            buttons << button;
        }
        area = new ScrolledForm(form, &window);
        layout->addWidget(area);
    }
};

// The part of the control that the area's view shows, in the control's coordinates.
QRect shownPart(const ScrolledForm *area, const QWidget *control)
{
    const QRect view = area->viewport()->rect();
    const QRect place(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
    return view.intersected(place).translated(-place.topLeft());
}

bool wholeInView(const ScrolledForm *area, const QWidget *control)
{
    return shownPart(area, control) == control->rect();
}

} // namespace

class TestScrolledForm : public QObject
{
    Q_OBJECT

private slots:
    void fittedSize_data();
    void fittedSize();
    void windowFitsTheScreen_data();
    void windowFitsTheScreen();
    void focusScrollsIntoView();
    void clickGivesFocusWithoutScrolling();
};

void TestScrolledForm::fittedSize_data()
{
    QTest::addColumn<QSize>("form");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QSize>("fitted");
    const QSize form(1207, 750);
    QTest::newRow("room to spare") << form << QSize(1900, 1000) << form;
    QTest::newRow("unbounded") << form << QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) << form;
    QTest::newRow("exactly the form") << form << form << form;
    // The vertical scroll bar is added beside the form where the room allows.
    QTest::newRow("too short, wide enough for the bar") << form << QSize(1300, 700) << QSize(1222, 700);
    QTest::newRow("too short, no room for the bar") << form << QSize(1210, 700) << QSize(1210, 700);
    QTest::newRow("too narrow") << form << QSize(1020, 900) << QSize(1020, 765);
    QTest::newRow("too narrow and too short") << form << QSize(1020, 660) << QSize(1020, 660);
    // The one bar takes the room the other direction had just enough of.
    QTest::newRow("just tall enough until the bar across") << form << QSize(1020, 755) << QSize(1020, 755);
}

void TestScrolledForm::fittedSize()
{
    QFETCH(QSize, form);
    QFETCH(QSize, room);
    QFETCH(QSize, fitted);
    QCOMPARE(ScrolledForm::fittedSize(form, room, 15, 15), fitted);
}

void TestScrolledForm::windowFitsTheScreen_data()
{
    QTest::addColumn<QSize>("form");
    // Which scroll bars show: one only in a direction that scrolls.
    QTest::addColumn<bool>("across");
    QTest::addColumn<bool>("down");
    const QSize free = QGuiApplication::primaryScreen()->availableGeometry().size();
    QTest::newRow("small form") << QSize(300, 200) << false << false;
    QTest::newRow("wider than the screen") << QSize(free.width() + 200, 200) << true << false;
    QTest::newRow("taller than the screen") << QSize(300, free.height()) << false << true;
    QTest::newRow("larger than the screen") << free + QSize(400, 300) << true << true;
}

void TestScrolledForm::windowFitsTheScreen()
{
    QFETCH(QSize, form);
    QFETCH(bool, across);
    QFETCH(bool, down);
    FormWindow shown(form);
    shown.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    QTRY_VERIFY(shown.window.screen()->availableGeometry().contains(shown.window.frameGeometry()));
    QCOMPARE(shown.area->horizontalScrollBar()->isVisible(), across);
    QCOMPARE(shown.area->verticalScrollBar()->isVisible(), down);
    if (!across && !down) {
        // The window is as the form and what lies above it make it.
        QCOMPARE(shown.area->size(), form);
        QCOMPARE(shown.window.size(), form + QSize(0, 40));
    }
    // Every control can be scrolled whole into view.
    for (QPushButton *button : std::as_const(shown.buttons)) {
        shown.area->ensureWidgetVisible(button, 0, 0);
        QVERIFY2(wholeInView(shown.area, button), qPrintable(QString::number(shown.buttons.indexOf(button))));
    }
}

void TestScrolledForm::focusScrollsIntoView()
{
    const QSize free = QGuiApplication::primaryScreen()->availableGeometry().size();
    FormWindow shown(free + QSize(400, 300));
    shown.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&shown.window));
    QPushButton *last = shown.buttons.constLast();
    QVERIFY(!wholeInView(shown.area, last));
    // Focus given by the program.
    last->setFocus(Qt::OtherFocusReason);
    QVERIFY(wholeInView(shown.area, last));
    // And by the keyboard, through every control in turn.
    shown.buttons.constFirst()->setFocus(Qt::TabFocusReason);
    for (int step = 1; step < shown.buttons.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), shown.buttons.at(step));
        QVERIFY2(wholeInView(shown.area, shown.buttons.at(step)), qPrintable(QString::number(step)));
    }
}

void TestScrolledForm::clickGivesFocusWithoutScrolling()
{
    const QSize free = QGuiApplication::primaryScreen()->availableGeometry().size();
    FormWindow shown(free + QSize(400, 300));
    shown.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&shown.window));
    // A control that shows in part at the view's right edge, pressed where it shows.
    QPushButton *corner = shown.buttons.constLast();
    const QSize view = shown.area->viewport()->size();
    shown.area->horizontalScrollBar()->setValue(corner->x() - view.width() + 45);
    shown.area->verticalScrollBar()->setValue(shown.area->verticalScrollBar()->maximum());
    QVERIFY(!wholeInView(shown.area, corner));
    QVERIFY(shownPart(shown.area, corner).contains(QPoint(10, 10)));
    const int across = shown.area->horizontalScrollBar()->value();
    // Pressed as the window system sends a press, so that the application knows the button is down.
    const QPoint at = corner->mapTo(&shown.window, QPoint(10, 10));
    QTest::mousePress(shown.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(QApplication::focusWidget(), corner);
    QCOMPARE(shown.area->horizontalScrollBar()->value(), across);
    QTest::mouseRelease(shown.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

QTEST_MAIN(TestScrolledForm)
#include "tst_scrolled_form.moc"
