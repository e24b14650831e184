#include "model/Globals.h"

#include <QtTest>

class tst_Globals : public QObject
{
    Q_OBJECT
private slots:
    void initialCrossword();
    void initialSharedState();
    void gridRanges();
    void listsCountFromOne();
    void phraseFields_data();
    void phraseFields();
};

void tst_Globals::initialCrossword()
{
    using namespace Globals;
    QCOMPARE(CW_Size, 15);
    for (int i = 0; i <= 34; ++i)
        for (int j = 0; j <= 34; ++j) {
            QVERIFY(!filled(i, j));
            QCOMPARE(word_grid(i, j), QString());
        }
    for (int i = 0; i <= 33; ++i)
        for (int j = 0; j <= 33; ++j)
            QVERIFY(numbers(i, j) == 0 && direction(i, j) == 0 && length_down_word_grid(i, j) == 0 &&
                    length_across_word_grid(i, j) == 0);
    QCOMPARE(totals_down, LengthTotals{});
    QCOMPARE(totals_across, LengthTotals{});
    QCOMPARE(total_down_words + total_across_words + total_words_in_cw, 0);
    QVERIFY(!crossword_numbered);
    QCOMPARE(the_words, QStringList{QString()});
    QCOMPARE(the_clues, QStringList{QString()});
    QCOMPARE(word_coord, QList<coordinates>{coordinates()});
    QCOMPARE(temp_coord, coordinates());
    QCOMPARE(input_word_lengths, QList<in_wrd_lens>{in_wrd_lens()});
    QVERIFY(filling);
    QVERIFY(symmetric_design);
}

void tst_Globals::initialSharedState()
{
    using namespace Globals;
    QCOMPARE(CW_Grid_Size, 30);
    QVERIFY(editing_grid);
    QVERIFY(!freeform);
    QCOMPARE(temp_the_words, QStringList{QString()});
    QCOMPARE(temp_the_clues, QStringList{QString()});
    QCOMPARE(grid_font, QStringLiteral("Helvetica"));
    QCOMPARE(fill_colour, QColor(0, 0, 0));
    QVERIFY(word_list.isEmpty() && cr2.isEmpty() && opened_file.isEmpty());
    QVERIFY(!app_needs_saved && !doc_has_been_saved);
    QCOMPARE(OSErr, 0);
    QVERIFY(recentOpenedItems.isEmpty());
    QVERIFY(use_main_dictionary);
    QCOMPARE(theme_dictionaries.size(), 2);
    QCOMPARE(template_files.size(), 2);
    QCOMPARE(across_points, ArrowPoints{});
    QCOMPARE(prev_cw_Size, 19);
    QCOMPARE(prev_cw_grid_size, 10);
    QCOMPARE(current_template, 1);
    QCOMPARE(count_of_templates + templates_to_display, 0);
    QVERIFY(!pageSetup.has_value());
    QVERIFY(!print_solution && print_title.isEmpty() && printer_settings.isEmpty());
    QVERIFY(!we_are_pasting && !looking_at_clues && !looking_at_alternatives && !looking_online);
    QVERIFY(!going_across && !from_themes);
}

void tst_Globals::gridRanges()
{
    // A 33 x 33 grid's border ring lies at 34 in the block and letter grids; the others end at 33.
    QCOMPARE(Globals::BlockGrid::upper, 34);
    QCOMPARE(Globals::TextGrid::upper, 34);
    QCOMPARE(Globals::IntegerGrid::upper, 33);
    QVERIFY(Globals::BlockGrid::contains(34, 34));
    QVERIFY(!Globals::IntegerGrid::contains(34, 1));
    QVERIFY(!Globals::BlockGrid::contains(-1, 0));
    QCOMPARE(int(Globals::totals_down.size()), 34);
    QCOMPARE(int(Globals::down_points.size()), 17);
}

void tst_Globals::listsCountFromOne()
{
    QStringList words = Globals::the_words;
    words.append(QStringLiteral("first"));
    QCOMPARE(words.indexOf(QStringLiteral("first")), 1);
}

void tst_Globals::phraseFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");

    const QString forty(40, QLatin1Char('a'));
    QTest::newRow("word that fits") << "word"
                                    << "lookingglass"
                                    << "lookingglass";
    QTest::newRow("word of 40 bytes") << "word" << forty << forty;
    QTest::newRow("word too long") << "word" << forty + "bc" << forty;
    QTest::newRow("enumeration that fits") << "length"
                                           << "3,4"
                                           << "3,4";
    QTest::newRow("enumeration too long") << "length"
                                          << "1,2,3,4,5,6,7,8"
                                          << "1,2,3,4,5,6,";
    QTest::newRow("phrase too long") << "full_word" << forty + " more" << forty;
    // A character is never split: a two-byte letter that would straddle the width is left out.
    QTest::newRow("no half characters")
        << "full_word" << QString(39, QLatin1Char('a')) + QChar(0xE9) << QString(39, QLatin1Char('a'));
    QTest::newRow("accents that fit") << "full_word" << QString(20, QChar(0xE9)) << QString(20, QChar(0xE9));
}

void tst_Globals::phraseFields()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    Globals::in_wrd_lens entry;
    if (field == QLatin1String("word"))
        entry.set_word(text);
    else if (field == QLatin1String("length"))
        entry.set_length(text);
    else
        entry.set_full_word(text);
    const QString stored = field == QLatin1String("word")     ? entry.word()
                           : field == QLatin1String("length") ? entry.length()
                                                              : entry.full_word();
    QTEST(stored, "stored");
}

QTEST_GUILESS_MAIN(tst_Globals)
#include "tst_globals.moc"
