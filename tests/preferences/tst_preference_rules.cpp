// The preferences window's rules without a window: the Open Recent length field, the default grid size
// arrows and the list line styles.
#include "preferences/DefaultGridSize.h"
#include "preferences/ListLineStyle.h"
#include "preferences/RecentLimit.h"

#include <QtTest>

// Checks RecentLimit, DefaultGridSize and ListLineStyle as plain functions, so the class runs
// under QTEST_GUILESS_MAIN with no window and no display.
class tst_PreferenceRules : public QObject
{
    Q_OBJECT
private slots:
    void fieldValue_data();
    void fieldValue();
    void limitCheck_data();
    void limitCheck();
    void gridSizeSteps_data();
    void gridSizeSteps();
    void lineStyles_data();
    void lineStyles();
};

void tst_PreferenceRules::fieldValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // The field reads the number at the front of its text and ignores what follows it, so "9
    // items" gives 9 and "6e" stops before the e. Text with no digits in front gives 0, and so
    // does "1e999", which no double can hold.
    QTest::newRow("whole") << "12" << 12.0;
    QTest::newRow("fraction") << "29.5" << 29.5;
    QTest::newRow("leading fraction") << ".5" << 0.5;
    QTest::newRow("trailing point") << "7." << 7.0;
    QTest::newRow("spaces first") << "  8" << 8.0;
    QTest::newRow("text after") << "9 items" << 9.0;
    QTest::newRow("negative") << "-3" << -3.0;
    QTest::newRow("exponent") << "1e1" << 10.0;
    QTest::newRow("e without digits") << "6e" << 6.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("too large to hold") << "1e999" << 0.0;
}

void tst_PreferenceRules::fieldValue()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(RecentLimit::fieldValue(text), value);
}

void tst_PreferenceRules::limitCheck_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("fieldText");
    QTest::addColumn<int>("stored");
    // check gives no refusal from 5 to 30 inclusive, and stored then drops the fraction, so 29.9
    // stores 29. Refused rows store nothing, so their 0 is never compared.
    QTest::newRow("lowest") << 5.0 << QString() << QString() << 5;
    QTest::newRow("highest") << 30.0 << QString() << QString() << 30;
    QTest::newRow("fraction dropped") << 29.9 << QString() << QString() << 29;
    QTest::newRow("just over") << 30.5 << "Maximum value of Open recent menu is too big"
                               << "30" << 0;
    QTest::newRow("far over") << 40.0 << "Maximum value of Open recent menu is too big"
                              << "30" << 0;
    QTest::newRow("just under") << 4.9 << "Maximum value of Open recent menu is too small"
                                << "5" << 0;
    QTest::newRow("nothing") << 0.0 << "Maximum value of Open recent menu is too small"
                             << "5" << 0;
}

void tst_PreferenceRules::limitCheck()
{
    QFETCH(double, value);
    QFETCH(QString, message);
    QFETCH(QString, fieldText);
    QFETCH(int, stored);
    const std::optional<RecentLimit::Refusal> refusal = RecentLimit::check(value);
    // An empty message marks a row whose value passes the check.
    QCOMPARE(refusal.has_value(), !message.isEmpty());
    if (!refusal) {
        QCOMPARE(RecentLimit::stored(value), stored);
        return;
    }
    QCOMPARE(refusal->message, message);
    QCOMPARE(refusal->fieldText, fieldText);
    // The explanation ends with the same text the field is set to, so the user reads the value
    // they will see, for example 30 for 40.0 and 5 for 0.0.
    QVERIFY(refusal->explanation.endsWith(
        QStringLiteral("\r\rThe value must be between 5 and 30. I will set it to ") + fieldText));
}

void tst_PreferenceRules::gridSizeSteps_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("up");
    QTest::addColumn<int>("down");
    // Sizes move by two between 7 and 33. An empty optional at either end reads as 0 through
    // value_or, so 33 has no step up and 7 has no step down.
    QTest::newRow("default") << 15 << 17 << 13;
    QTest::newRow("largest") << 33 << 0 << 31;
    QTest::newRow("next to largest") << 31 << 33 << 29;
    QTest::newRow("smallest") << 7 << 9 << 0;
    QTest::newRow("next to smallest") << 9 << 11 << 7;
}

void tst_PreferenceRules::gridSizeSteps()
{
    QFETCH(int, size);
    QFETCH(int, up);
    QFETCH(int, down);
    QCOMPARE(DefaultGridSize::up(size).value_or(0), up);
    QCOMPARE(DefaultGridSize::down(size).value_or(0), down);
    QCOMPARE(DefaultGridSize::label(size), QStringLiteral("%1 x %1").arg(size));
}

void tst_PreferenceRules::lineStyles_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("value");
    QTest::newRow("No lines") << 1 << 0;
    // Buttons 1 to 3 stand for the stored values 0, 2 and 3. The mapping is checked in both
    // directions.
    QTest::newRow("Dotted Line") << 2 << 2;
    QTest::newRow("Solid line") << 3 << 3;
}

void tst_PreferenceRules::lineStyles()
{
    QFETCH(int, button);
    QFETCH(int, value);
    QCOMPARE(ListLineStyle::valueOf(button), value);
    QCOMPARE(ListLineStyle::buttonOf(value), button);
    // 1 is never stored, so no button stands for it.
    QCOMPARE(ListLineStyle::buttonOf(1), 0);
}

QTEST_GUILESS_MAIN(tst_PreferenceRules)
#include "tst_preference_rules.moc"
