/*
 * Checks LeadingNumber::value under its two readings, written and typed, against one table of
 * texts, each row giving the number each reading takes from the start of the text. The readings
 * agree on plain numbers, signs, exponents and texts that start with no number. They part on line
 * feeds, returns and a no-break space before the number, which only the written reading skips.
 * They also part on overflow, where the written reading gives infinity and the typed one gives
 * zero.
 */
#include "framework/LeadingNumber.h"

#include <QtTest>
#include <cmath>
#include <limits>

// The two readings side by side: each row is one text with what a file's number (written) and a typed
// field (typed) make of it.
class tst_LeadingNumber : public QObject
{
    Q_OBJECT
private slots:
    void bothReadings_data();
    void bothReadings();
};

namespace {

// Expected written value for texts whose number overflows a double.
constexpr double infinity = std::numeric_limits<double>::infinity();

} // namespace

void tst_LeadingNumber::bothReadings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("written");
    QTest::addColumn<double>("typed");

    QTest::newRow("whole") << "12" << 12.0 << 12.0;
    QTest::newRow("fraction") << "29.5" << 29.5 << 29.5;
    QTest::newRow("leading fraction") << ".5" << 0.5 << 0.5;
    QTest::newRow("trailing point") << "7." << 7.0 << 7.0;
    QTest::newRow("text after") << "9 items" << 9.0 << 9.0;
    QTest::newRow("signs") << "+.5e+1" << 5.0 << 5.0;
    QTest::newRow("negative exponent") << "-25e-2" << -0.25 << -0.25;
    QTest::newRow("e without digits") << "6e" << 6.0 << 6.0;
    QTest::newRow("e with a sign only") << "6e-x" << 6.0 << 6.0;
    QTest::newRow("empty") << "" << 0.0 << 0.0;
    QTest::newRow("letters") << "abc" << 0.0 << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0 << 0.0;
    QTest::newRow("point alone") << "." << 0.0 << 0.0;
    // A digit outside ASCII is no digit to either reading, so both give zero.
    QTest::newRow("other digits") << QStringLiteral("\u0663") << 0.0 << 0.0;
    QTest::newRow("spaces and tabs first") << " \t 8" << 8.0 << 8.0;
    QTest::newRow("line feed first") << "\n8" << 8.0 << 0.0;
    QTest::newRow("return first") << "\r\n8" << 8.0 << 0.0;
    QTest::newRow("no-break space first") << QStringLiteral("\u00A08") << 8.0 << 0.0;
    // With a seven-digit exponent, the written reading gives 1 as though the exponent were left
    // off; the typed reading takes the exponent as 1 and gives 10.
    QTest::newRow("seven exponent digits") << "1e0000001" << 1.0 << 10.0;
    QTest::newRow("too large") << "1e999" << infinity << 0.0;
    QTest::newRow("too large, negative") << "-1e999" << -infinity << 0.0;
    QTest::newRow("too many digits") << QString(400, QLatin1Char('9')) << infinity << 0.0;
    QTest::newRow("too small") << "1e-999" << 0.0 << 0.0;
    // The written reading keeps the minus sign of an underflowed negative as -0.0, while the typed
    // reading gives +0.0.
    QTest::newRow("too small, negative") << "-1e-999" << -0.0 << 0.0;
    QTest::newRow("negative zero") << "-0" << -0.0 << -0.0;
}

void tst_LeadingNumber::bothReadings()
{
    QFETCH(QString, text);
    QFETCH(double, written);
    QFETCH(double, typed);
    const double fromFile = LeadingNumber::value(text, LeadingNumber::written);
    const double fromField = LeadingNumber::value(text, LeadingNumber::typed);
    QCOMPARE(fromFile, written);
    QCOMPARE(fromField, typed);
    // A zero keeps its sign where the reading gives one.
    QCOMPARE(std::signbit(fromFile), std::signbit(written));
    QCOMPARE(std::signbit(fromField), std::signbit(typed));
}

QTEST_GUILESS_MAIN(tst_LeadingNumber)
#include "tst_leading_number.moc"
