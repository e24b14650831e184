/*
 * Checks the shared Globals variables: their initial values, that reset restores each one, the
 * outlines set_arrow_outlines builds, the index ranges of the grid types, and the byte limits of
 * in_wrd_lens fields. changeEverything moves every variable away from its initial value.
 * variablesWhere asks the GLOBALS_STATE table for the names of variables at, or away from, that
 * value, so a variable added to the table is covered without a new check here.
 */
#include "StateTable.h"
#include "model/Globals.h"

#include <QtTest>

class tst_Globals : public QObject
{
    Q_OBJECT
private slots:
    void initialValues_data();
    void initialValues();
    void everyVariableIsChangedAndReset();
    void arrowOutlines();
    void gridRanges();
    void listsCountFromOne();
    void phraseFields_data();
    void phraseFields();
};

namespace {

// Every variable away from its initial value, as a crossword being worked on leaves them.
void changeEverything()
{
    using namespace Globals;
    // Each value must differ from the one initialValues expects, or everyVariableIsChangedAndReset
    // reports the variable's name.
    CW_Size = 21;
    filled(3, 4) = true;
    numbers(1, 1) = 1;
    direction(1, 1) = 3;
    length_down_word_grid(1, 1) = 5;
    length_across_word_grid(1, 1) = 6;
    totals_down[5] = 2;
    totals_across[6] = 1;
    total_down_words = 4;
    total_across_words = 5;
    total_words_in_cw = 9;
    crossword_numbered = true;
    word_grid(2, 2) = QStringLiteral("x");
    the_words = {QString(), QStringLiteral("cat")};
    the_clues = {QString(), QStringLiteral("Feline")};
    word_coord = {coordinates(), coordinates{1, 1, 2, 3}};
    in_wrd_lens phrase;
    phrase.set_word(QStringLiteral("newyork"));
    input_word_lengths = {in_wrd_lens(), phrase};
    filling = false;
    symmetric_design = false;
    CW_Grid_Size = 22;
    editing_grid = false;
    freeform = true;
    temp_filled(1, 1) = true;
    temp_direction(1, 1) = 2;
    temp_the_words = {QString(), QStringLiteral("dog")};
    temp_the_clues = {QString(), QStringLiteral("Barks")};
    grid_font = QStringLiteral("Times");
    fill_colour = QColor(227, 178, 101);
    word_list = QStringLiteral("cat\r");
    cr2 = QStringLiteral("\r\r");
    opened_file = QStringLiteral("/tmp/a.tvd");
    app_needs_saved = true;
    doc_has_been_saved = true;
    OSErr = -43;
    recentOpenedItems = {QStringLiteral("/tmp/a.tvd")};
    going_across = true;
    search_pattern = QStringLiteral("^c.t$");
    word_to_be_inserted = QStringLiteral("cat");
    use_main_dictionary = false;
    theme_dictionaries = {QString(), QStringLiteral("/tmp/Pets_dict.thm"), QString()};
    theme_list = QStringLiteral("owl\r");
    theme_folder_item = QStringLiteral("/tmp/Pets_dict.thm");
    from_themes = true;
    for (ArrowPoints *points : {&across_points, &small_across_points, &down_points, &small_down_points,
                                &across_arrow_points, &down_arrow_points})
        (*points)[1] = 7;
    we_are_pasting = true;
    url_word = QStringLiteral("cat");
    looking_at_clues = true;
    looking_at_alternatives = true;
    looking_online = true;
    prev_cw_Size = 15;
    prev_cw_grid_size = 12;
    preview_filled(2, 2) = true;
    template_files = {QString(), QStringLiteral("/tmp/t1"), QStringLiteral("/tmp/t2")};
    count_of_templates = 2;
    templates_to_display = 2;
    current_template = 2;
    printer_settings = QStringLiteral("settings");
    // pageSetup is optional; assigning a layout gives it a value, which the initial state lacks.
    pageSetup = QPageLayout();
    print_title = QStringLiteral("Title");
    print_solution = true;
}

// The names of the variables that hold (or do not hold) the value the table starts them with.
QStringList variablesWhere(bool atInitialValue)
{
    using namespace Globals;
    QStringList names;
    GLOBALS_STATE(STATE_TABLE_NAME_IF)
    return names;
}

} // namespace

void tst_Globals::initialValues_data()
{
    QTest::addColumn<bool>("changedAndReset");
    // The first row sees the values the process starts with, before any case changed them.
    QTest::newRow("at the start of the process") << false;
    QTest::newRow("after a reset") << true;
}

void tst_Globals::initialValues()
{
    QFETCH(bool, changedAndReset);
    using namespace Globals;
    if (changedAndReset) {
        changeEverything();
        reset();
    }

    QCOMPARE(CW_Size, 15);
    // The block and letter grids run 0 to 34 and the integer grids 0 to 33, hence the two loop
    // bounds.
    for (int i = 0; i <= 34; ++i)
        for (int j = 0; j <= 34; ++j) {
            // temp_filled and preview_filled share the block grid's range and start all white,
            // like filled.
            QVERIFY(!filled(i, j) && !temp_filled(i, j) && !preview_filled(i, j));
            QCOMPARE(word_grid(i, j), QString());
        }
    for (int i = 0; i <= 33; ++i)
        for (int j = 0; j <= 33; ++j)
            QVERIFY(numbers(i, j) == 0 && direction(i, j) == 0 && length_down_word_grid(i, j) == 0 &&
                    length_across_word_grid(i, j) == 0 && temp_direction(i, j) == 0);
    QCOMPARE(totals_down, LengthTotals{});
    QCOMPARE(totals_across, LengthTotals{});
    QCOMPARE(total_down_words, 0);
    QCOMPARE(total_across_words, 0);
    QCOMPARE(total_words_in_cw, 0);
    QVERIFY(!crossword_numbered);
    // The lists start with one empty entry at index 0 rather than empty, so a first real entry
    // lands at index 1.
    QCOMPARE(the_words, QStringList{QString()});
    QCOMPARE(the_clues, QStringList{QString()});
    QCOMPARE(word_coord, QList<coordinates>{coordinates()});
    QCOMPARE(temp_coord, coordinates());
    QCOMPARE(input_word_lengths, QList<in_wrd_lens>{in_wrd_lens()});
    // Filling and symmetry start on, so a fresh design paints blocks in symmetric pairs.
    QVERIFY(filling);
    QVERIFY(symmetric_design);

    // A cell starts 30 pixels wide, on a 15 grid.
    QCOMPARE(CW_Grid_Size, 30);
    QVERIFY(editing_grid);
    QVERIFY(!freeform);
    QCOMPARE(temp_the_words, QStringList{QString()});
    QCOMPARE(temp_the_clues, QStringList{QString()});

    QCOMPARE(grid_font, QStringLiteral("Helvetica"));
    QCOMPARE(fill_colour, QColor(0, 0, 0));

    QCOMPARE(word_list, QString());
    QCOMPARE(cr2, QString());
    QCOMPARE(opened_file, QString());
    QVERIFY(!app_needs_saved);
    QVERIFY(!doc_has_been_saved);
    QCOMPARE(OSErr, 0);
    QCOMPARE(recentOpenedItems, QStringList());

    QVERIFY(!going_across);
    QCOMPARE(search_pattern, QString());
    QCOMPARE(word_to_be_inserted, QString());
    QVERIFY(use_main_dictionary);
    QCOMPARE(theme_dictionaries, (QStringList{QString(), QString()}));
    QCOMPARE(theme_list, QString());
    QCOMPARE(theme_folder_item, QString());
    QVERIFY(!from_themes);
    for (const ArrowPoints &points : {across_points, small_across_points, down_points, small_down_points,
                                      across_arrow_points, down_arrow_points})
        QCOMPARE(points, ArrowPoints{});

    QVERIFY(!we_are_pasting);
    QCOMPARE(url_word, QString());
    QVERIFY(!looking_at_clues);
    QVERIFY(!looking_at_alternatives);
    QVERIFY(!looking_online);

    QCOMPARE(prev_cw_Size, 19);
    QCOMPARE(prev_cw_grid_size, 10);
    QCOMPARE(template_files, (QStringList{QString(), QString()}));
    QCOMPARE(count_of_templates, 0);
    QCOMPARE(templates_to_display, 0);
    QCOMPARE(current_template, 1);

    QCOMPARE(printer_settings, QString());
    // pageSetup starts without a value rather than with a default layout.
    QVERIFY(!pageSetup.has_value());
    QCOMPARE(print_title, QString());
    QVERIFY(!print_solution);

    // And every variable of the table, including one added after the checks above were written.
    QCOMPARE(variablesWhere(false), QStringList());
}

void tst_Globals::everyVariableIsChangedAndReset()
{
    // A variable the test forgets to change would pass a reset that forgets it too.
    changeEverything();
    // After changeEverything no variable may still be at its initial value; after reset none may
    // differ from it.
    QCOMPARE(variablesWhere(true), QStringList());
    Globals::reset();
    QCOMPARE(variablesWhere(false), QStringList());
}

void tst_Globals::arrowOutlines()
{
    using Globals::ArrowPoints;
    // Written before the call; the comparisons below show set_arrow_outlines sets both drawn-arrow
    // arrays back to zeros.
    Globals::across_arrow_points[1] = 50;
    Globals::down_arrow_points[2] = 60;
    Globals::set_arrow_outlines();
    // x1, y1 .. x8, y8 from element 1 on; the last point closes the outline.
    QCOMPARE(Globals::across_points,
             (ArrowPoints{0, 1, 11, 18, 11, 18, 5, 27, 16, 18, 25, 18, 20, 1, 20, 1, 11}));
    // The small across outline has the same shape at a smaller scale, its tip at (19, 12) instead
    // of (27, 16).
    QCOMPARE(Globals::small_across_points,
             (ArrowPoints{0, 1, 8, 13, 8, 13, 5, 19, 12, 13, 18, 13, 15, 1, 15, 1, 8}));
    // down_points is across_points with each x and y swapped: (1, 11) becomes (11, 1) and the tip
    // (27, 16) becomes (16, 27).
    QCOMPARE(Globals::down_points,
             (ArrowPoints{0, 11, 1, 11, 18, 5, 18, 16, 27, 25, 18, 20, 18, 20, 1, 11, 1}));
    QCOMPARE(Globals::small_down_points,
             (ArrowPoints{0, 8, 1, 8, 13, 5, 13, 12, 19, 18, 13, 15, 13, 15, 1, 8, 1}));
    // No arrow is drawn yet.
    QCOMPARE(Globals::across_arrow_points, ArrowPoints{});
    QCOMPARE(Globals::down_arrow_points, ArrowPoints{});
}

void tst_Globals::gridRanges()
{
    // A 33 x 33 grid's border ring lies at 34 in the block and letter grids; the others end at 33.
    QCOMPARE(Globals::BlockGrid::upper, 34);
    QCOMPARE(Globals::TextGrid::upper, 34);
    // Integer grids stop at 33; nothing past a 33 grid's last cell is stored in them.
    QCOMPARE(Globals::IntegerGrid::upper, 33);
    QVERIFY(Globals::BlockGrid::contains(34, 34));
    QVERIFY(!Globals::IntegerGrid::contains(34, 1));
    // The lower bound is 0 for every index.
    QVERIFY(!Globals::BlockGrid::contains(-1, 0));
    // totals_down has 34 entries, indexes 0 to 33. down_points has 17: index 0 plus eight x, y
    // pairs.
    QCOMPARE(int(Globals::totals_down.size()), 34);
    QCOMPARE(int(Globals::down_points.size()), 17);
}

void tst_Globals::listsCountFromOne()
{
    QStringList words = Globals::the_words;
    words.append(QStringLiteral("first"));
    // Index 0 holds the empty entry, so the first appended word sits at 1, matching slot numbers.
    QCOMPARE(words.indexOf(QStringLiteral("first")), 1);
}

void tst_Globals::phraseFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");

    // Fields are limited in bytes: 40 for a word and for a phrase. The 15-character enumeration
    // "1,2,3,4,5,6,7,8" is stored as its first 12.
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
    // U+00E9 takes two bytes in UTF-8, so 20 of them fill the 40 bytes exactly. 39 "a" plus one
    // would need 41, so that accent is dropped.
    QTest::newRow("accents that fit") << "full_word" << QString(20, QChar(0xE9)) << QString(20, QChar(0xE9));
}

void tst_Globals::phraseFields()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    Globals::in_wrd_lens entry;
    // Each row names one of the three setters, and the text passes through it so that setter's
    // cutting is checked.
    if (field == QLatin1String("word"))
        entry.set_word(text);
    else if (field == QLatin1String("length"))
        entry.set_length(text);
    else
        entry.set_full_word(text);
    // Reads back the same field the row wrote, chosen by its name.
    const QString stored = field == QLatin1String("word")     ? entry.word()
                           : field == QLatin1String("length") ? entry.length()
                                                              : entry.full_word();
    QTEST(stored, "stored");
}

QTEST_GUILESS_MAIN(tst_Globals)
#include "tst_globals.moc"
