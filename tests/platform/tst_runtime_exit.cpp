#include "platform/CFArrayRuntime.h"
#include "platform/CFStringRuntime.h"
#include "platform/HIToolbar.h"
#include "platform/HIToolbarItem.h"
#include "platform/PlatformToolbar.h"
#include "platform/PlatformToolbarItem.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QProcess>
#include <QTest>

// A process that ends while toolbar and runtime objects are still alive must exit cleanly. Each case
// runs this program again as a child that leaves such objects behind and returns from main.

namespace {

const char childFlag[] = "--exit-with-live-objects";
const QString domain = QStringLiteral("test.app");
const QString toolbarId = QStringLiteral("test.app.maintoolbar");

QString app(const char *suffix)
{
    return QStringLiteral("test.app.toolbar.") + QLatin1String(suffix);
}

QImage picture()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}

// A platform toolbar holding items with images, an event holding objects, and an array of strings;
// the holders are never released, and each held object's only count is its holder's.
int leaveHeldObjects()
{
    const CFTypeRef name = CFStringCreateWithQString(toolbarId);
    const CFTypeRef prefs = CFStringCreateWithQString(domain);
    CFTypeRef toolbar = 0;
    if (HIToolbarCreate(name, prefs, 0, &toolbar) != noErr)
        return 2;
    CFRelease(name);
    CFRelease(prefs);
    for (const char *suffix : {"one", "two", "three", "four", "five", "six"}) {
        // The image holds its data provider, which holds its data.
        HIToolbarItem item(app(suffix));
        item.SetImage(picture());
        if (HIToolbarAppendItem(toolbar, item.Handle()) != noErr)
            return 3;
    }

    const CFTypeRef event = CreateEvent(kEventClassToolbar, kEventToolbarGetDefaultIdentifiers);
    const CFTypeRef array = CFArrayCreateMutable(0, &kCFTypeArrayCallBacks);
    for (const char *suffix : {"one", "two", "three"}) {
        const CFTypeRef string = CFStringCreateWithQString(app(suffix));
        CFArrayAppendValue(array, string);
        CFRelease(string);
    }
    if (SetEventParameter(event, kEventParamMutableArray, typeCFMutableArrayRef, array) != noErr)
        return 5;
    CFRelease(array);
    return 0;
}

// A toolbar object that is destroyed among the program's static objects, after the application and
// its window have gone.
int leaveToolbarObject(int argc, char *argv[])
{
    // Made before the runtime's first use, so its destructor runs after every static made later.
    static HIToolbar toolbar;
    QApplication application(argc, argv);
    QMainWindow window;
    toolbar.DefaultItems = [](QStringList &identifiers) { identifiers += {app("one"), app("two")}; };
    toolbar.ItemCreated = [](HIToolbarItem &item) {
        item.Caption(item.Identifier().section(QLatin1Char('.'), -1));
        return true;
    };
    if (!toolbar.Create(&window, toolbarId, domain))
        return 2;
    toolbar.IsCustomizable(true);
    for (const char *suffix : {"one", "two", "three"})
        toolbar.RegisterToolbarItem(app(suffix));
    toolbar.AppendItem(app("three"));
    toolbar.DisplayMode(kHIToolbarDisplayModeLabelOnly);
    return 0;
}

} // namespace

class TestRuntimeExit : public QObject
{
    Q_OBJECT

private slots:
    void exitsCleanlyWithLiveObjects_data();
    void exitsCleanlyWithLiveObjects();
};

void TestRuntimeExit::exitsCleanlyWithLiveObjects_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("objects held by objects") << "held";
    QTest::newRow("toolbar object among the statics") << "toolbar";
}

void TestRuntimeExit::exitsCleanlyWithLiveObjects()
{
    QFETCH(QString, kind);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(childFlag), kind});
    QVERIFY(child.waitForFinished(-1));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
}

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], childFlag) == 0) {
        const QByteArray kind(argv[2]);
        if (kind == "held")
            return leaveHeldObjects();
        if (kind == "toolbar")
            return leaveToolbarObject(argc, argv);
        return 1;
    }
    QCoreApplication application(argc, argv);
    TestRuntimeExit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_runtime_exit.moc"
