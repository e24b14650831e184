// The preferences store's failures as its callers show them: the store's message text, once, in the
// order of the calls; a call that goes well shows nothing.
#include "window_services/PrefPrompts.h"

#include "framework/RememberedBounds.h"
#include "framework/ScriptedPrompts.h"

#include <QTest>
#include <QWidget>

namespace {

const QString notBound = QStringLiteral("Error Creating Preferences File!!!\n\n"
                                        "You must call InitPrefFile() to initialize the preferences first!");
const QString otherKind =
    QStringLiteral("Preferences Error!\n\nThis Key does not match the assigned Type!\nKey: size");

} // namespace

class TestPrefPrompts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup()
    {
        Prompts::install(nullptr);
        RememberedBounds::installStore({}, {});
    }
    void readShowsItsFailure_data();
    void readShowsItsFailure();
    void writesShowTheirFailuresInOrder();
    void failureWithoutMessage();
    void windowBoundsShowTheirFailures();

private:
    ScriptedPrompts *m_prompts = nullptr;
};

void TestPrefPrompts::init()
{
    m_prompts = ScriptedPrompts::install();
    XMLPreferences::prefs.reset();
    XMLPreferences::prefFile.clear();
}

void TestPrefPrompts::readShowsItsFailure_data()
{
    QTest::addColumn<bool>("bound");
    QTest::addColumn<QString>("stored"); // text stored under "size" first; none when null
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("store not bound") << false << QString() << 15 << QStringList{notBound};
    QTest::newRow("key absent") << true << QString() << 15 << QStringList();
    QTest::newRow("text under the key") << true << QStringLiteral("21") << 15 << QStringList{otherKind};
}

void TestPrefPrompts::readShowsItsFailure()
{
    QFETCH(bool, bound);
    QFETCH(QString, stored);
    QFETCH(int, value);
    QFETCH(QStringList, messages);

    if (bound)
        QVERIFY(XMLPreferences::InitPrefFile(QStringLiteral("Tavelinprefs.plist")).ok());
    if (!stored.isNull())
        QVERIFY(XMLPreferences::SetPrefString(QStringLiteral("size"), stored).ok());
    QCOMPARE(PrefPrompts::value(XMLPreferences::GetPrefInteger(QStringLiteral("size"), 15)), value);
    QCOMPARE(m_prompts->messages(), messages);
    for (const ScriptedPrompts::Shown &shown : m_prompts->shown)
        QCOMPARE(shown.kind, QStringLiteral("message"));
}

void TestPrefPrompts::writesShowTheirFailuresInOrder()
{
    QVERIFY(XMLPreferences::InitPrefFile(QStringLiteral("Tavelinprefs.plist")).ok());
    QVERIFY(XMLPreferences::SetPrefInteger(QStringLiteral("size"), 21).ok());
    QVERIFY(XMLPreferences::SetPrefBoolean(QStringLiteral("flag"), true).ok());

    PrefPrompts::show(XMLPreferences::SetPrefString(QStringLiteral("size"), QStringLiteral("x")));
    PrefPrompts::show(XMLPreferences::SetPrefInteger(QStringLiteral("size"), 23));
    PrefPrompts::show(XMLPreferences::SetPrefWindow(QStringLiteral("flag"), {1, 2, 3, 4}));
    PrefPrompts::show(XMLPreferences::SetPrefInteger(QStringLiteral("flag"), 1));
    QCOMPARE(m_prompts->messages(),
             (QStringList{otherKind, QStringLiteral("Error!\n\nThis Key is not a Window!\nVarType: 11"),
                          QStringLiteral("Preferences Error!\n\nThis Key does not match the assigned "
                                         "Type!\nKey: flag")}));
    QCOMPARE(XMLPreferences::GetPrefInteger(QStringLiteral("size"), 0).value, 23);
}

void TestPrefPrompts::failureWithoutMessage()
{
    // Start-up reports a missing configuration folder as missing support files, not as the store's.
    PrefPrompts::show({XMLPreferences::PrefError::NoConfigFolder, QString(), 0});
    QCOMPARE(m_prompts->shown.size(), 0);
}

void TestPrefPrompts::windowBoundsShowTheirFailures()
{
    QVERIFY(XMLPreferences::InitPrefFile(QStringLiteral("Tavelinprefs.plist")).ok());
    QVERIFY(XMLPreferences::SetPrefInteger(QStringLiteral("size"), 21).ok());
    PrefPrompts::bindWindowBounds();

    // Bounds that cannot be read leave the window as designed.
    QWidget window;
    window.setGeometry(40, 50, 160, 170);
    RememberedBounds::attach(&window, QStringLiteral("size"));
    QCOMPARE(window.geometry(), QRect(40, 50, 160, 170));
    QCOMPARE(m_prompts->messages(), QStringList{otherKind});

    // The value of the wrong kind was replaced by its default once reported, so a move stores the
    // bounds and the message does not come back.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    m_prompts->shown.clear();
    window.move(60, 70);
    QTRY_VERIFY(XMLPreferences::GetPrefWindow(QStringLiteral("size")).value.has_value());
    QVERIFY(m_prompts->messages().isEmpty());
}

QTEST_MAIN(TestPrefPrompts)
#include "tst_pref_prompts.moc"
