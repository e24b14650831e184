// The windows whose forms are larger than a small screen, on a 1024 x 768 screen (ctest gives the offscreen
// platform one of that size): each opens wholly within the screen's free area, every control can be
// scrolled into view, and the keyboard focus brings each control it reaches into view.
#include "MainWindowFixture.h"
#include "framework/ScrolledForm.h"
#include "main_window/MainWindow.h"
#include "model/Globals.h"
#include "printing/PrintWindow.h"

#include <QAbstractScrollArea>
#include <QPageLayout>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

namespace {

using Opener = QWidget *(*)();

const QStringList crossword{"...#...", "...#...", ".......", "###.###", ".......", "...#...", "...#..."};

QWidget *designPage()
{
    MainWindowFixture::newCrossword();
    return main_window();
}

QWidget *fillPage()
{
    MainWindow *window = main_window();
    window->TabPanel1->setCurrentIndex(1);
    MainWindowFixture::loadFillPage(crossword);
    return window;
}

QWidget *printingDetails(QPageLayout::Orientation orientation)
{
    MainWindowFixture::fillCrossword(crossword);
    Globals::pageSetup =
        QPageLayout(QPageSize(QPageSize::Letter), orientation, QMarginsF(18, 29, 18, 29), QPageLayout::Point);
    return print_window();
}

QWidget *printingDetailsPortrait()
{
    return printingDetails(QPageLayout::Portrait);
}

QWidget *printingDetailsLandscape()
{
    return printingDetails(QPageLayout::Landscape);
}

// The controls of the form: named widgets that no other scrolled view (a list, a scrolled text) holds.
QList<QWidget *> controlsOf(const ScrolledForm *area)
{
    QList<QWidget *> controls;
    for (QWidget *widget : area->form()->findChildren<QWidget *>()) {
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")) ||
            !widget->isVisibleTo(area->form()))
            continue;
        const QWidget *holder = widget->parentWidget();
        while (holder != area->form() && !qobject_cast<const QAbstractScrollArea *>(holder))
            holder = holder->parentWidget();
        if (holder == area->form())
            controls << widget;
    }
    return controls;
}

// Whether the view shows as much of the control as it can: all of it, or a view's full size of it.
bool inView(const ScrolledForm *area, const QWidget *control)
{
    const QRect view = area->viewport()->rect();
    const QRect place(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
    return view.intersected(place).size() == place.size().boundedTo(view.size());
}

QString describe(const QWidget *control)
{
    return control->objectName() + QStringLiteral(" (") +
           QString::fromLatin1(control->metaObject()->className()) + QLatin1Char(')');
}

} // namespace

class TestSmallScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void windowLiesOnTheScreen_data();
    void windowLiesOnTheScreen();
    void everyControlScrollsIntoView_data();
    void everyControlScrollsIntoView();
    void focusBringsEachControlIntoView_data();
    void focusBringsEachControlIntoView();

private:
    // The window of the row, shown and active, and its scrolled form; null when it did not show.
    QWidget *openRow();
    ScrolledForm *m_area = nullptr;
};

void TestSmallScreen::initTestCase()
{
    // The screen the windows are meant to fit down to.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
    QVERIFY(MainWindowFixture::startApp());
}

void TestSmallScreen::init()
{
    QVERIFY(MainWindowFixture::useFreshPreferences());
    MainWindowFixture::resetState();
}

void TestSmallScreen::cleanup()
{
    MainWindowFixture::closeOtherWindows();
}

void TestSmallScreen::cleanupTestCase()
{
    QVERIFY(MainWindowFixture::closeAll());
}

namespace {

void addWindowRows()
{
    QTest::addColumn<Opener>("opener");
    QTest::newRow("main window, design page") << Opener(designPage);
    QTest::newRow("main window, fill page") << Opener(fillPage);
    QTest::newRow("Printing Details, portrait") << Opener(printingDetailsPortrait);
    QTest::newRow("Printing Details, landscape") << Opener(printingDetailsLandscape);
}

} // namespace

QWidget *TestSmallScreen::openRow()
{
    QFETCH(Opener, opener);
    QWidget *window = opener();
    if (!window)
        return nullptr;
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    m_area = window->findChild<ScrolledForm *>();
    return window;
}

void TestSmallScreen::windowLiesOnTheScreen_data()
{
    addWindowRows();
}

void TestSmallScreen::windowLiesOnTheScreen()
{
    QWidget *window = openRow();
    QVERIFY(window);
    const QRect free = window->screen()->availableGeometry();
    // The window settles once it knows its frame.
    QTRY_VERIFY2(free.contains(window->frameGeometry()), qPrintable(QStringLiteral("%1 x %2 at %3, %4")
                                                                        .arg(window->frameGeometry().width())
                                                                        .arg(window->frameGeometry().height())
                                                                        .arg(window->frameGeometry().x())
                                                                        .arg(window->frameGeometry().y())));
}

void TestSmallScreen::everyControlScrollsIntoView_data()
{
    addWindowRows();
}

void TestSmallScreen::everyControlScrollsIntoView()
{
    QVERIFY(openRow());
    QVERIFY(m_area);
    const QList<QWidget *> controls = controlsOf(m_area);
    QVERIFY(!controls.isEmpty());
    for (QWidget *control : controls) {
        m_area->ensureWidgetVisible(control, 0, 0);
        QVERIFY2(inView(m_area, control), qPrintable(describe(control)));
    }
}

void TestSmallScreen::focusBringsEachControlIntoView_data()
{
    addWindowRows();
}

void TestSmallScreen::focusBringsEachControlIntoView()
{
    QVERIFY(openRow());
    QVERIFY(m_area);
    QList<QWidget *> reached;
    for (QWidget *control : controlsOf(m_area))
        if ((control->focusPolicy() & Qt::TabFocus) && control->isEnabled())
            reached << control;
    QVERIFY(!reached.isEmpty());
    // Each control the keyboard reaches, given the focus from another control of the window while the view
    // shows the far side of the form: the part that takes the focus comes into view.
    const QSize form = m_area->form()->size();
    for (qsizetype i = 0; i < reached.size(); ++i) {
        QWidget *control = reached.at(i);
        reached.at((i + 1) % reached.size())->setFocus(Qt::TabFocusReason);
        const QPoint centre = control->mapTo(m_area->form(), control->rect().center());
        QScrollBar *across = m_area->horizontalScrollBar();
        QScrollBar *down = m_area->verticalScrollBar();
        across->setValue(centre.x() < form.width() / 2 ? across->maximum() : 0);
        down->setValue(centre.y() < form.height() / 2 ? down->maximum() : 0);
        control->setFocus(Qt::TabFocusReason);
        QWidget *focused = QApplication::focusWidget();
        QVERIFY2(focused && (focused == control || control->isAncestorOf(focused)),
                 qPrintable(describe(control)));
        QVERIFY2(inView(m_area, focused), qPrintable(describe(control)));
    }
}

QTEST_MAIN(TestSmallScreen)
#include "tst_small_screen.moc"
