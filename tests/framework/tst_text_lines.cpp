#include "framework/TextLines.h"

#include <QtTest>

// Lines read from a shared text and changed one at a time, as a list's rows are.
class TestTextLines : public QObject
{
    Q_OBJECT

private slots:
    void edits_data();
    void edits();
    void copiesKeepTheirLines();
};

namespace {

// The lines "cat", "dog" and "sheep" of a text, in their own lengths or cut to one length.
TextLines linesOf(const QString &text, bool sameLength)
{
    if (sameLength)
        return TextLines(text, {0, 4, 8}, 3);
    return TextLines(text, {0, 4, 8}, std::vector<quint32>{3, 3, 5});
}

} // namespace

void TestTextLines::edits_data()
{
    // Each edit: "+row text" puts a line in before the row, "-row" takes the row out, "=row text"
    // replaces its text.
    QTest::addColumn<bool>("sameLength");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("none") << false << QStringList{} << QStringList{"cat", "dog", "sheep"};
    QTest::newRow("put in first") << false << QStringList{"+0 ant"}
                                  << QStringList{"ant", "cat", "dog", "sheep"};
    QTest::newRow("put in last") << false << QStringList{"+3 yak"}
                                 << QStringList{"cat", "dog", "sheep", "yak"};
    QTest::newRow("taken out") << false << QStringList{"-1"} << QStringList{"cat", "sheep"};
    QTest::newRow("replaced") << false << QStringList{"=2 ewe"} << QStringList{"cat", "dog", "ewe"};
    QTest::newRow("an empty line") << false << QStringList{"+1 "} << QStringList{"cat", "", "dog", "sheep"};
    QTest::newRow("all taken out, one put in")
        << false << QStringList{"-0", "-0", "-0", "+0 owl"} << QStringList{"owl"};
    QTest::newRow("put in, then replaced and taken out")
        << false << QStringList{"+1 cow", "=1 bull", "-0", "+3 zebu"}
        << QStringList{"bull", "dog", "sheep", "zebu"};
    QTest::newRow("of one length") << true << QStringList{"+1 cow", "-0"} << QStringList{"cow", "dog", "she"};
    QStringList many;
    QStringList manyLines{"cat", "dog", "sheep"};
    for (int i = 0; i < 3000; ++i) {
        many.append(QStringLiteral("+3 w%1").arg(i));
        manyLines.insert(3, QStringLiteral("w%1").arg(i));
    }
    QTest::newRow("more lines put in than there is room for") << false << many << manyLines;
}

// The lines change as a list of texts would; the text they were read from stays as it was and, once
// they changed, is theirs no longer, so that its owner can change it in place.
void TestTextLines::edits()
{
    QFETCH(bool, sameLength);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, lines);
    QString text = QString::fromLatin1("cat\rdog\rsheep\r");
    TextLines read = linesOf(text, sameLength);
    QVERIFY(!text.isDetached());
    for (const QString &edit : edits) {
        const qsizetype space = edit.indexOf(QLatin1Char(' '));
        const int row = (space < 0 ? edit.mid(1) : edit.mid(1, space - 1)).toInt();
        const QString line = space < 0 ? QString() : edit.mid(space + 1);
        if (edit.startsWith(QLatin1Char('+')))
            read.insert(row, line);
        else if (edit.startsWith(QLatin1Char('-')))
            read.remove(row);
        else
            read.replace(row, line);
    }
    QCOMPARE(read.toStringList(), lines);
    QCOMPARE(read.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QCOMPARE(read.viewAt(i), QStringView(lines.at(i)));
    QCOMPARE(text, QStringLiteral("cat\rdog\rsheep\r"));
    QCOMPARE(text.isDetached(), !edits.isEmpty());
}

void TestTextLines::copiesKeepTheirLines()
{
    const QString text = QStringLiteral("cat\rdog\rsheep\r");
    const TextLines original = linesOf(text, false);
    TextLines changed = original;
    changed.insert(0, u"ant");
    QCOMPARE(original.toStringList(), (QStringList{"cat", "dog", "sheep"}));
    QCOMPARE(changed.toStringList(), (QStringList{"ant", "cat", "dog", "sheep"}));
    // A copy of lines that hold their own text keeps it when the lines change again.
    const TextLines kept = changed;
    changed.remove(1);
    changed.replace(0, u"bee");
    QCOMPARE(kept.toStringList(), (QStringList{"ant", "cat", "dog", "sheep"}));
    QCOMPARE(changed.toStringList(), (QStringList{"bee", "dog", "sheep"}));
    QVERIFY(kept != changed);
    changed.own();
    QCOMPARE(changed.toStringList(), (QStringList{"bee", "dog", "sheep"}));
}

QTEST_GUILESS_MAIN(TestTextLines)
#include "tst_text_lines.moc"
