// The "Dictionary Maintenance" window on the 450,331-word list, each step timed until the list's
// viewport has painted what it changed: the first opening after start-up beside a plain list view of the
// same rows; the first opening after "Input a Word" added a word (appended out of order) beside the same
// opening without the add, without a theme and with a theme of 300 words; the first add and the first
// delete in a freshly opened window, and adds and deletes repeated in one window (list refreshed, file
// safely replaced, dictionary text and word index brought up to date), each beside a safe replace of the
// same bytes; a keystroke in a type-to-find field beside scrolling the list to the same row. Every floor is
// timed in the same loop as the side it is compared with, turn about. Exits with 1 when a verdict missed.
#include "BenchWindows.h"

#include "dictionaries/MainDictionaryMemory.h"
#include "dictionaries/MaintainDictionariesWindow.h"
#include "dictionaries/ThemeFolder.h"
#include "dictionaries/WordListFile.h"
#include "dictionaries/WordOrder.h"
#include "framework/ARListBox.h"
#include "framework/MacRomanText.h"
#include "framework/SearchField.h"
#include "model/Globals.h"
#include "storage/XMLPreferences.h"
#include "word_fill/DictionaryAppend.h"
#include "word_fill/WordSearch.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int runs = 15;
constexpr double editGoal = 2.0;
constexpr double openGoalMs = 200;
constexpr double keystrokeGoal = 1.5;
constexpr double frameMs = 16;

double timeMs(const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Whether a widget is the viewport of the main dictionary's list.
bool isDictionaryViewport(QWidget *widget)
{
    const auto *list = qobject_cast<ARListBox *>(widget->parentWidget());
    return list && list->objectName() == QStringLiteral("dictionary_listbox") && widget == list->viewport();
}

// Paints of the main dictionary's list while it holds rows.
bench::PaintWatch::Counts dictionaryRowsPainted()
{
    return [](QWidget *widget) {
        return isDictionaryViewport(widget) &&
               static_cast<ARListBox *>(widget->parentWidget())->ListCount() > 0;
    };
}

// As start-up leaves it: the dictionary read, its word index built once the main window shows.
bool startUpRead(const QString &dictionary)
{
    if (!MainDictionaryMemory::read(dictionary, Globals::word_list))
        return false;
    WordSearch::prepareDictionaries();
    return true;
}

// Opens the window as a user does and lets it settle; null when its rows are not painted.
MaintainDictionariesWindow *openSettled()
{
    bench::PaintWatch painted(dictionaryRowsPainted());
    MaintainDictionariesWindow *window = maintain_dictionaries_window();
    if (!painted.wait())
        return nullptr;
    // What the window does once it is up, before a user's first click.
    QCoreApplication::processEvents();
    return window;
}

// The row of a word in a sorted list, found without making a text of every row.
int rowOf(const ARListBox *list, const QString &word)
{
    return WordOrder::lowerBound(word, list->ListCount(), [list](int row) { return list->Cell(row, 0); });
}

// Clicks a button of the window and handles events until the list has painted the change.
double clickToPaint(QPushButton *button)
{
    bench::PaintWatch painted(&isDictionaryViewport);
    return timeMs([&] {
        button->click();
        painted.wait();
    });
}

void closeWindow()
{
    if (MaintainDictionariesWindow *window = open_maintain_dictionaries_window())
        window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens the window after start-up's read, beside a plain list view of the dictionary's words, which the
// window's rows must be.
void benchFirstOpening(const QString &dictionary, const QStringList &words)
{
    std::printf("\nfirst opening after start-up, to the rows painted\n");
    QList<double> ours;
    QList<double> floor;
    bool same = true;
    for (int i = 0; i < runs; ++i) {
        // Start-up's read, not timed.
        if (!startUpRead(dictionary)) {
            bench::printFailed("window opened, rows painted", "the dictionary could not be read");
            return;
        }
        MaintainDictionariesWindow *window = nullptr;
        {
            bench::PaintWatch painted(dictionaryRowsPainted());
            ours.append(timeMs([&] {
                window = maintain_dictionaries_window();
                painted.wait();
            }));
        }
        // The rows are compared once, so that no run starts among the texts of another's.
        if (i == runs - 1)
            same = window->dictionary_listbox->listModel()->columnTexts(0) == words;
        closeWindow();
        // Floor: a plain list view showing the same sorted rows, already made.
        QStringListModel model(words);
        QListView view;
        view.resize(210, 499);
        view.setUniformItemSizes(true);
        {
            bench::PaintWatch painted([&view](QWidget *widget) { return widget == view.viewport(); });
            floor.append(timeMs([&] {
                view.setModel(&model);
                view.show();
                painted.wait();
            }));
        }
    }
    if (!same)
        std::printf("  ROWS DIFFER from the plain list view\n");
    bench::printBeside("window opened, rows painted", "floor: list view of the rows, painted", {floor, ours},
                       same, bench::Goal{0, openGoalMs});
}

// The first opening after "Input a Word" added a word to the main dictionary (behind its last, out of
// order), beside the first opening without the add; each after start-up's read, the file as it was. With a
// theme file, the window also shows that theme and checks which of its words the main dictionary lacks.
void benchOpeningAfterAdd(const QString &dictionary, const QStringList &words, const QString &theme = {})
{
    const QByteArray themeNote = theme.isEmpty() ? QByteArray() : QByteArray(", 300-word theme");
    std::printf("\nfirst opening after a typed word was added, beside one without the add, to the rows "
                "painted%s\n",
                themeNote.constData());
    const QByteArray what = "window opened after the add, rows painted" + themeNote;
    const QString word = QStringLiteral("zqjxbench");
    if (std::binary_search(words.begin(), words.end(), word)) {
        bench::printFailed(what, "the word " + word.toLatin1() + " is in the list already");
        return;
    }
    const QStringList themeWords = bench::themeOf(words);
    if (!theme.isEmpty() && !WordListFile::writeWords(theme, themeWords)) {
        bench::printFailed(what, "the theme could not be written");
        return;
    }
    QStringList withWord = words;
    withWord.insert(std::lower_bound(withWord.begin(), withWord.end(), word), word);
    const QByteArray original = bench::fileBytes(dictionary);
    QList<double> added;
    QList<double> without;
    bool same = true;
    // What each side shows beside the rows: the theme's words and the sentence on those the main
    // dictionary lacks.
    QStringList shownTheme[2];
    QString mismatch[2];
    const auto putBack = [&] {
        QFile file(dictionary);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(original) == original.size();
    };
    const auto run = [&](bool add) -> QByteArray {
        if (!putBack())
            return "the dictionary could not be put back";
        if (!startUpRead(dictionary))
            return "the dictionary could not be read";
        if (add) {
            Globals::use_main_dictionary = true;
            Globals::word_to_be_inserted = word;
            if (DictionaryAppend::add_to_dictionary(nullptr) != DictionaryAppend::Result::Added)
                return "the word was not added";
        }
        MaintainDictionariesWindow *window = nullptr;
        {
            bench::PaintWatch painted(dictionaryRowsPainted());
            (add ? added : without).append(timeMs([&] {
                window = maintain_dictionaries_window();
                painted.wait();
            }));
        }
        // The rows are compared once a side, so that no run starts among the texts of another's.
        if ((add ? added : without).size() == runs) {
            same =
                same && window->dictionary_listbox->listModel()->columnTexts(0) == (add ? withWord : words);
            shownTheme[add] = window->theme_list_box->listModel()->columnTexts(0);
            mismatch[add] = window->StaticText3->text();
        }
        closeWindow();
        return {};
    };
    for (int i = 0; i < runs; ++i)
        for (const bool add : {i % 2 == 0, i % 2 != 0})
            if (const QByteArray failed = run(add); !failed.isEmpty()) {
                bench::printFailed(what, failed);
                (void)putBack();
                if (!theme.isEmpty())
                    (void)QFile::remove(theme);
                return;
            }
    if (!putBack())
        std::printf("  the dictionary could not be put back\n");
    if (!theme.isEmpty() && !QFile::remove(theme))
        std::printf("  the theme could not be removed\n");
    if (!same)
        std::printf("  ROWS DIFFER from the words of the file\n");
    const QStringList expectedTheme = theme.isEmpty() ? QStringList() : themeWords;
    if (shownTheme[0] != expectedTheme || shownTheme[1] != expectedTheme || mismatch[0] != mismatch[1]) {
        std::printf("  THE THEME DIFFERS: %lld and %lld words shown, \"%s\" and \"%s\"\n",
                    static_cast<long long>(shownTheme[0].size()),
                    static_cast<long long>(shownTheme[1].size()), qPrintable(mismatch[0]),
                    qPrintable(mismatch[1]));
        same = false;
    }
    bench::printBeside(what, "floor: the same opening without the add", {without, added}, same,
                       bench::Goal{0, openGoalMs});
    const double floor = bench::spreadOf(without).median;
    const double median = bench::spreadOf(added).median;
    const QByteArray sameWhat = "the same opening without the add" + themeNote;
    bench::printBound(sameWhat, floor + frameMs, median, same,
                      QByteArray::number(median - floor, 'f', 3) +
                          " ms over the floor; goal median at most the "
                          "floor's + 16 ms");
}

// The floor of an edit: a safe replace of a copy with the bytes the dictionary holds after it. Returns
// whether the copy then holds those bytes.
bool replaceCopy(const QString &dictionary, QList<double> &samples)
{
    const QString copy = dictionary + QStringLiteral(".floor");
    const QByteArray bytes = bench::fileBytes(dictionary);
    samples.append(timeMs([&] { bench::safeReplace(copy, bytes); }));
    return bench::fileBytes(copy) == bytes;
}

// The first add and the first delete, each in a window just opened on the dictionary as start-up read it.
void benchFirstEdits(const QString &dictionary)
{
    std::printf("\nthe first add, and the first delete, in a freshly opened window\n");
    const QString word = QStringLiteral("mmmbenchword");
    const QByteArray before = bench::fileBytes(dictionary);
    QList<double> adds, addFloor, deletes, deleteFloor;
    bool same = true;
    const auto floorStep = [&](QList<double> &samples) { same = replaceCopy(dictionary, samples) && same; };
    const auto failed = [] { bench::printFailed("first add and delete", "the window was not opened"); };
    for (int i = 0; i < runs; ++i) {
        MaintainDictionariesWindow *window = startUpRead(dictionary) ? openSettled() : nullptr;
        if (!window)
            return failed();
        window->new_dict_word_field->setText(word);
        adds.append(clickToPaint(window->add_dict_word_button));
        floorStep(addFloor);
        same = same && window->dictionary_listbox->Cell(window->dictionary_listbox->ListIndex(), 0) == word;
        closeWindow();

        window = startUpRead(dictionary) ? openSettled() : nullptr;
        if (!window)
            return failed();
        ARListBox *list = window->dictionary_listbox;
        list->setListIndex(rowOf(list, word));
        same = same && list->Cell(list->ListIndex(), 0) == word;
        deletes.append(clickToPaint(window->delete_dictionary_word_button));
        floorStep(deleteFloor);
        closeWindow();
        same = same && bench::fileBytes(dictionary) == before;
    }
    if (!same)
        std::printf("  THE FILE OR THE FLOOR'S FILE DIFFERS from what the edits should leave\n");
    bench::printBeside("first add, to the list painted", "floor: safe replace, same bytes", {addFloor, adds},
                       same, bench::Goal{editGoal});
    bench::printBeside("first delete, to the list painted", "floor: safe replace, same bytes",
                       {deleteFloor, deletes}, same, bench::Goal{editGoal});
}

void benchAddDelete(const QString &dictionary)
{
    std::printf("\nadding or deleting one word in the main list, again and again in one window\n");
    MaintainDictionariesWindow *window = startUpRead(dictionary) ? openSettled() : nullptr;
    if (!window)
        return bench::printFailed("add and delete", "the window was not opened");
    const QString word = QStringLiteral("mmmbenchword");
    QList<double> adds, addFloor, deletes, deleteFloor;
    bool floorsSame = true;
    const auto floorStep = [&](QList<double> &samples) {
        floorsSame = replaceCopy(dictionary, samples) && floorsSame;
    };
    // The first edit after opening is timed on its own, in a fresh window each time.
    window->new_dict_word_field->setText(QStringLiteral("mmmbenchfirst"));
    window->add_dict_word_button->click();
    for (int i = 0; i < runs; ++i) {
        window->new_dict_word_field->setText(word);
        adds.append(clickToPaint(window->add_dict_word_button));
        floorStep(addFloor);
        window->dictionary_listbox->setListIndex(rowOf(window->dictionary_listbox, word));
        deletes.append(clickToPaint(window->delete_dictionary_word_button));
        floorStep(deleteFloor);
    }
    const QByteArray bytes = bench::fileBytes(dictionary);
    QByteArray whole;
    bool same = floorsSame;
    if (!MacRomanText::encodeLines(window->dictionary_listbox->listModel()->columnTexts(0), whole) ||
        whole != bytes || Globals::word_list != MacRomanText::decode(bytes)) {
        std::printf("  THE FILE OR THE TEXT DIFFERS from the list\n");
        same = false;
    }
    if (!floorsSame)
        std::printf("  THE FLOOR'S FILE DIFFERS from the dictionary's\n");
    if (!WordSearch::isPrepared(Globals::word_list)) {
        std::printf("  the word index was dropped, not kept up to date\n");
        same = false;
    }
    bench::printBeside("add, to the list painted", "floor: safe replace, same bytes", {addFloor, adds}, same,
                       bench::Goal{editGoal});
    bench::printBeside("delete, to the list painted", "floor: safe replace, same bytes",
                       {deleteFloor, deletes}, same, bench::Goal{editGoal});
    // The word the first add put in goes again, so that the file is as it was.
    window->dictionary_listbox->setListIndex(
        rowOf(window->dictionary_listbox, QStringLiteral("mmmbenchfirst")));
    window->delete_dictionary_word_button->click();
    closeWindow();
}

void benchSearch()
{
    std::printf("\na keystroke in the type-to-find field, to the list painted\n");
    MaintainDictionariesWindow *window = openSettled();
    if (!window)
        return bench::printFailed("keystroke", "the window was not opened");
    ARListBox *list = window->dictionary_listbox;
    const QStringList prefixes{QStringLiteral("mo"),  QStringLiteral("st"),  QStringLiteral("ab"),
                               QStringLiteral("zy"),  QStringLiteral("qu"),  QStringLiteral("hyper"),
                               QStringLiteral("ele"), QStringLiteral("tri"), QStringLiteral("un")};
    QList<int> rows;
    for (const QString &prefix : prefixes)
        rows.append(SearchField::firstRowBeginning(prefix, list->ListCount(),
                                                   [list](int r) { return list->Cell(r, 0); }));
    QList<double> ours, floor;
    QList<int> found, scrolled;
    bench::PaintWatch painted(&isDictionaryViewport);
    // One sample is the nine keystrokes or the nine scrolls, each to its paint.
    for (int i = 0; i < runs; ++i) {
        list->setScrollPosition(0);
        QCoreApplication::processEvents();
        found.clear();
        ours.append(timeMs([&] {
                        for (const QString &prefix : prefixes) {
                            painted.reset();
                            window->dict_search_field->setText(prefix);
                            window->dict_search_field_TextChanged();
                            painted.wait();
                            found.append(list->ScrollPosition());
                        }
                    }) /
                    double(prefixes.size()));
        list->setScrollPosition(0);
        QCoreApplication::processEvents();
        scrolled.clear();
        floor.append(timeMs([&] {
                         for (const int row : rows) {
                             painted.reset();
                             list->setScrollPosition(row);
                             painted.wait();
                             scrolled.append(list->ScrollPosition());
                         }
                     }) /
                     double(prefixes.size()));
    }
    if (found != scrolled)
        std::printf("  ROWS DIFFER from the scroll to the row found beforehand\n");
    bench::printBeside("keystroke (lookup, scroll, paint)", "floor: scroll and paint", {floor, ours},
                       found == scrolled, bench::Goal{keystrokeGoal});
    closeWindow();
}

} // namespace

int main(int argc, char *argv[])
{
    const bench::WindowBench setUp(argc, argv);
    if (!setUp.ready())
        return 1;
    const QStringList &words = setUp.words();
    const QString support = setUp.home() + QStringLiteral("/Tavelin Support");
    const QString dictionary = support + QStringLiteral("/dictionaries/full_dict");
    if (!QDir().mkpath(support + QStringLiteral("/dictionaries")) ||
        !QDir().mkpath(support + QStringLiteral("/themes")))
        return 1;
    if (!WordListFile::writeWords(dictionary, words))
        return 1;
    std::printf("main dictionary: %lld words of wamerican-insane, %.1f MB, in %s\n",
                static_cast<long long>(words.size()), double(QFile(dictionary).size()) / 1e6,
                qPrintable(setUp.home()));

    bench::printLoad("at the start");
    benchFirstOpening(dictionary, words);
    benchOpeningAfterAdd(dictionary, words);
    benchOpeningAfterAdd(dictionary, words,
                         support + QStringLiteral("/themes/bench") + ThemeFolder::fileSuffix);
    benchFirstEdits(dictionary);
    benchAddDelete(dictionary);
    benchSearch();
    return bench::finishReporting();
}
