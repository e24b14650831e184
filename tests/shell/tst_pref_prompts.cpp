// The preferences store's failures as its callers show them: the store's message text, once, in the
// order of the calls; a call that goes well shows nothing.
#include "shell/PrefPrompts.h"

#include "framework/ScriptedPrompts.h"

#include <QTest>

namespace {

// Message expected when the store is read before InitPrefFile has bound it to a file; it is
// compared as whole text.
const QString notBound = QStringLiteral("Error Creating Preferences File!!!\n\n"
                                        "You must call InitPrefFile() to initialize the preferences first!");
// Message expected when "size" holds a value of another type than the one asked for; the key's
// name ends the text.
const QString otherKind =
    QStringLiteral("Preferences Error!\n\nThis Key does not match the assigned Type!\nKey: size");

} // namespace

class TestPrefPrompts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { Prompts::install(nullptr); }
    void readShowsItsFailure_data();
    void readShowsItsFailure();
    void writesShowTheirFailuresInOrder();
    void failureWithoutMessage();

private:
    ScriptedPrompts *m_prompts = nullptr;
};

// A fresh ScriptedPrompts records each prompt, and the store's loaded preferences and bound file
// name are emptied, so no binding or stored value carries over from an earlier test.
void TestPrefPrompts::init()
{
    m_prompts = ScriptedPrompts::install();
    XMLPreferences::prefs.reset();
    XMLPreferences::prefFile.clear();
}

// In every row the read returns its default, 15. Only the unbound store and the text stored under
// an integer key show a message; an absent key shows none.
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
    // PrefPrompts::value shows the failure the result carries, if any, and returns the result's
    // value either way.
    QCOMPARE(PrefPrompts::value(XMLPreferences::GetPrefInteger(QStringLiteral("size"), 15)), value);
    QCOMPARE(m_prompts->messages(), messages);
    // Each prompt shown is a plain message, never a question.
    for (const ScriptedPrompts::Shown &shown : m_prompts->shown)
        QCOMPARE(shown.kind, QStringLiteral("message"));
}

void TestPrefPrompts::writesShowTheirFailuresInOrder()
{
    QVERIFY(XMLPreferences::InitPrefFile(QStringLiteral("Tavelinprefs.plist")).ok());
    QVERIFY(XMLPreferences::SetPrefInteger(QStringLiteral("size"), 21).ok());
    QVERIFY(XMLPreferences::SetPrefBoolean(QStringLiteral("flag"), true).ok());

    // Of the four writes, the integer over an integer key succeeds and shows nothing, so three
    // messages come out, in call order, each once.
    PrefPrompts::show(XMLPreferences::SetPrefString(QStringLiteral("size"), QStringLiteral("x")));
    PrefPrompts::show(XMLPreferences::SetPrefInteger(QStringLiteral("size"), 23));
    PrefPrompts::show(XMLPreferences::SetPrefWindow(QStringLiteral("flag"), nullptr));
    PrefPrompts::show(XMLPreferences::SetPrefInteger(QStringLiteral("flag"), 1));
    QCOMPARE(m_prompts->messages(),
             (QStringList{otherKind, QStringLiteral("Error!\n\nA NIL Window was passed to the Preferences!"),
                          QStringLiteral("Preferences Error!\n\nThis Key does not match the assigned "
                                         "Type!\nKey: flag")}));
    // The write that went well took effect among the failing ones.
    QCOMPARE(XMLPreferences::GetPrefInteger(QStringLiteral("size"), 0).value, 23);
}

void TestPrefPrompts::failureWithoutMessage()
{
    // Start-up reports a missing configuration folder as missing support files, not as the store's.
    PrefPrompts::show({XMLPreferences::PrefError::NoConfigFolder, QString(), 0});
    // A failure with no message text shows no prompt at all.
    QCOMPARE(m_prompts->shown.size(), 0);
}

QTEST_MAIN(TestPrefPrompts)
#include "tst_pref_prompts.moc"
