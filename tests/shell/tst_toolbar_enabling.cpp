// The main window's toolbar as a user meets it: every item answers from the first frame after start-up
// and after the toolbar is customised, with no menu opened and no shortcut used.
#include "MainWindowFixture.h"
#include "framework/MenuRouter.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "main_window/ToolbarItems.h"
#include "model/Globals.h"
#include "platform/PlatformToolbar.h"
#include "platform/PlatformToolbarItem.h"
#include "shell/App.h"
#include "storage/XMLPreferences.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// Finds the toolbar button whose action's object name matches the identifier that
// ToolbarItems::itemIdentifier builds from the suffix, ignoring case. It gives null when the
// window has no toolbar widget, when no action matches, or when the matching action's widget is
// not a QToolButton.
QToolButton *toolButton(MainWindow *window, const char *suffix)
{
    QToolBar *bar = GetWindowToolbarWidget(window);
    if (!bar)
        return nullptr;
    const QString identifier = ToolbarItems::itemIdentifier(QLatin1String(suffix));
    for (QAction *action : bar->actions())
        if (action->objectName().compare(identifier, Qt::CaseInsensitive) == 0)
            return qobject_cast<QToolButton *>(bar->widgetForAction(action));
    return nullptr;
}

// Unlike toolButton, this matches the object name exactly and case-sensitively, against
// kHIToolbarCustomizeIdentifier. It gives null when no action carries that name or its widget is
// not a QToolButton.
QToolButton *customizeButton(MainWindow *window)
{
    QToolBar *bar = GetWindowToolbarWidget(window);
    for (QAction *action : bar->actions())
        if (action->objectName() == kHIToolbarCustomizeIdentifier)
            return qobject_cast<QToolButton *>(bar->widgetForAction(action));
    return nullptr;
}

// Records whether each application item of the default set was enabled when it was first painted.
class FirstPaint : public QObject
{
public:
    // Keyed by suffix ("new", "open", "save", "print", "quit"). The test polls until it holds five
    // entries, which means each default item has painted at least once.
    QHash<QString, bool> enabled;

protected:
    // Only an item's first paint counts, because later paints find its suffix already present as a
    // key. An item that paints disabled and is enabled afterwards therefore stays recorded as
    // false. Buttons are recognised through their defaultAction, so a button with no action is
    // ignored. Returning false lets every paint go on unchanged.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto *button = qobject_cast<QToolButton *>(watched);
        QAction *action = button ? button->defaultAction() : nullptr;
        if (!action)
            return false;
        for (const char *suffix : {"new", "open", "save", "print", "quit"})
            if (action->objectName().compare(ToolbarItems::itemIdentifier(QLatin1String(suffix)),
                                             Qt::CaseInsensitive) == 0 &&
                !enabled.contains(QLatin1String(suffix)))
                enabled.insert(QLatin1String(suffix), button->isEnabled());
        return false;
    }
};

} // namespace

// Every row starts the application from nothing: init resets the prompts, preferences and globals,
// and cleanup discards the started application.
class tst_ToolbarEnabling : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void itemsAnswerFromTheFirstFrame_data();
    void itemsAnswerFromTheFirstFrame();

private:
    // Installed afresh by init for each row. The test clears its list of shown prompts just before
    // the click, then searches it for the prompt the item should raise.
    ScriptedPrompts *m_prompts = nullptr;
};

void tst_ToolbarEnabling::init()
{
    m_prompts = ScriptedPrompts::install();
    XMLPreferences::prefs.reset();
    XMLPreferences::prefFile.clear();
    Globals::reset();
}

void tst_ToolbarEnabling::cleanup()
{
    MainWindowFixture::discardStartedApp();
}

// Six rows: the two items, open and print, under each of three situations. An empty expected text
// accepts any message of the "open" kind, while print must raise an "alert" carrying exactly
// notComplete.
void tst_ToolbarEnabling::itemsAnswerFromTheFirstFrame_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");

    const QString notComplete = QStringLiteral("Unable to print");
    // Nothing, the customise sheet opened and closed, or another window of the program in front.
    for (const char *before : {"start", "customise", "other window"}) {
        QTest::addRow("open, %s", before) << before << QByteArray("open") << "open" << QString();
        QTest::addRow("print, %s", before) << before << QByteArray("print") << "alert" << notComplete;
    }
}

void tst_ToolbarEnabling::itemsAnswerFromTheFirstFrame()
{
    QFETCH(QString, before);
    QFETCH(QByteArray, item);
    QFETCH(QString, kind);
    QFETCH(QString, text);

    // What each item of the default set shows when it is first painted.
    FirstPaint firstPaint;
    // Installed on the application before start-up so that it sees the paint events of the very
    // first frame. It is removed once all five items have been recorded.
    qApp->installEventFilter(&firstPaint);
    QVERIFY(App::startUp());
    MainWindow *window = main_window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Keeps processing events until five items have painted, failing on timeout.
    QTRY_COMPARE(firstPaint.enabled.size(), 5);
    qApp->removeEventFilter(&firstPaint);
    // A failure names the item that first painted disabled.
    for (auto it = firstPaint.enabled.cbegin(); it != firstPaint.enabled.cend(); ++it)
        QVERIFY2(it.value(), qPrintable(it.key()));

    // Declared outside the if so that, in the "other window" rows, it stays shown and in front for
    // the rest of the test. In other rows it is never shown.
    QWidget other;
    if (before == QLatin1String("other window")) {
        other.setWindowTitle(QStringLiteral("Other"));
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    if (before == QLatin1String("customise")) {
        // The customise item opens the sheet; its Done button closes it.
        QToolButton *customize = customizeButton(window);
        QVERIFY(customize);
        QTest::mouseClick(customize, Qt::LeftButton);
        QDialog *sheet = window->findChild<QDialog *>();
        // Polls, because the sheet may only become visible after the click has returned.
        QTRY_VERIFY(sheet && sheet->isVisible());
        auto *buttons = sheet->findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        // The sheet counts as closed when it is either gone or hidden.
        QTRY_VERIFY(!window->findChild<QDialog *>() || !window->findChild<QDialog *>()->isVisible());
    }

    // Every item of the default set can be used.
    for (const char *suffix : {"new", "open", "save", "print", "quit"}) {
        QToolButton *button = toolButton(window, suffix);
        QVERIFY2(button, suffix);
        QVERIFY2(button->isEnabled(), suffix);
    }

    // A click runs the item's command.
    m_prompts->shown.clear();
    QTest::mouseClick(toolButton(window, item.constData()), Qt::LeftButton);
    // True when some prompt of the expected kind was shown and either no text is expected or its
    // message equals the text exactly.
    auto answered = [&] {
        for (const ScriptedPrompts::Shown &shown : std::as_const(m_prompts->shown))
            if (shown.kind == kind && (text.isEmpty() || shown.message == text))
                return true;
        return false;
    };
    QTRY_VERIFY(answered());
}

QTEST_MAIN(tst_ToolbarEnabling)
#include "tst_toolbar_enabling.moc"
