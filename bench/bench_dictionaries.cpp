// The "Dictionary Maintenance" window on the 450,331-word list: adding and deleting one word (list
// refreshed, file safely replaced, dictionary text and word index brought up to date) beside a safe
// replace of the same bytes; the first opening after start-up; a keystroke in a type-to-find field beside
// scrolling the list to the same row. Every floor is timed in the same loop as the side it is compared
// with, turn about.
#include "BenchWindows.h"

#include "dictionaries/MainDictionaryMemory.h"
#include "dictionaries/MaintainDictionariesWindow.h"
#include "dictionaries/WordListFile.h"
#include "framework/ARListBox.h"
#include "framework/MacRomanText.h"
#include "framework/SearchField.h"
#include "model/Globals.h"
#include "storage/XMLPreferences.h"
#include "word_fill/WordSearch.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int runs = 15;

double maxOf(const QList<double> &samples)
{
    return samples.isEmpty() ? -1 : *std::max_element(samples.cbegin(), samples.cend());
}

double timeMs(const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Rows of a side and its floor, with the verdict against the allowed ratios of the medians and of the
// slowest run.
void report(const char *what, const QList<double> &ours, const QList<double> &floor, double allowed,
            double allowedMax)
{
    const bench::Figures o = bench::figures(ours);
    const bench::Figures f = bench::figures(floor);
    std::printf("  %-44s min %8.2f ms  median %8.2f ms  max %8.2f ms\n", what, o.min, o.median, maxOf(ours));
    std::printf("  %-44s min %8.2f ms  median %8.2f ms  max %8.2f ms\n", "  floor: safe replace, same bytes",
                f.min, f.median, maxOf(floor));
    const double ratio = o.median / f.median;
    const double worst = maxOf(ours) / f.median;
    const bool ok = ratio <= allowed && (allowedMax <= 0 || worst <= allowedMax);
    std::printf("  VERDICT %s: median %.2fx of the floor (goal <= %.1fx)", what, ratio, allowed);
    if (allowedMax > 0)
        std::printf(", slowest run %.2fx (goal <= %.1fx)", worst, allowedMax);
    std::printf(": %s\n", ok ? "ok" : "MISSED");
}

// The standard safe replacement of a file: a new file beside it, written and synced, renamed over the
// target, and the folder synced.
bool safeReplace(const QString &path, const QByteArray &bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + ".floor-tmp";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    const bool written =
        ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written || ::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (dir < 0)
        return false;
    const bool synced = ::fsync(dir) == 0;
    return ::close(dir) == 0 && synced;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void closeWindow()
{
    if (MaintainDictionariesWindow *window = open_maintain_dictionaries_window())
        window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void benchFirstOpening(const QString &dictionary)
{
    std::printf("\nfirst opening after start-up (the dictionary text read as start-up reads it)\n");
    QList<double> ours;
    QList<double> floor;
    QStringList listed;
    QStringList shown;
    for (int i = 0; i < runs; ++i) {
        // Start-up's read, not timed.
        if (!MainDictionaryMemory::read(dictionary, Globals::word_list))
            return;
        MaintainDictionariesWindow *window = nullptr;
        ours.append(timeMs([&] {
            window = maintain_dictionaries_window();
            window->repaint();
        }));
        listed = window->dictionary_listbox->listModel()->columnTexts(0);
        closeWindow();
        // Floor: a plain list view showing the same sorted rows, already made.
        const QStringList rows = listed;
        floor.append(timeMs([&] {
            QStringListModel model(rows);
            QListView view;
            view.resize(210, 499);
            view.setUniformItemSizes(true);
            view.setModel(&model);
            view.show();
            view.repaint();
            shown = model.stringList();
        }));
    }
    if (listed != shown)
        std::printf("  ROWS DIFFER from the plain list view\n");
    const bench::Figures o = bench::figures(ours);
    const bench::Figures f = bench::figures(floor);
    std::printf("  %-44s min %8.2f ms  median %8.2f ms  max %8.2f ms\n", "window open", o.min, o.median,
                maxOf(ours));
    std::printf("  %-44s min %8.2f ms  median %8.2f ms  max %8.2f ms\n", "  floor: list view of the rows",
                f.min, f.median, maxOf(floor));
    std::printf("  VERDICT first opening: median %.1f ms (goal < 200 ms): %s\n", o.median,
                o.median < 200 ? "ok" : "MISSED");
}

void benchAddDelete(const QString &dictionary)
{
    std::printf("\nadding or deleting one word in the main list\n");
    // As after start-up: the text read, its word index built once the main window shows.
    if (!MainDictionaryMemory::read(dictionary, Globals::word_list))
        return;
    WordSearch::prepareDictionaries();
    MaintainDictionariesWindow *window = maintain_dictionaries_window();
    window->repaint();
    // What the window does once it is up, before a user's first click.
    QCoreApplication::processEvents();
    const QString copy = dictionary + QStringLiteral(".floor");
    const QString word = QStringLiteral("mmmbenchword");
    QList<double> adds, addFloor, deletes, deleteFloor;
    bool floorsSame = true;
    const auto floorStep = [&](QList<double> &samples) {
        const QByteArray bytes = fileBytes(dictionary);
        samples.append(timeMs([&] { safeReplace(copy, bytes); }));
        floorsSame = floorsSame && fileBytes(copy) == bytes;
    };
    for (int i = 0; i < runs; ++i) {
        adds.append(timeMs([&] {
            window->new_dict_word_field->setText(word);
            window->add_dict_word_button->click();
            window->dictionary_listbox->repaint();
        }));
        floorStep(addFloor);
        const int row = int(window->dictionary_listbox->listModel()->columnTexts(0).indexOf(word));
        window->dictionary_listbox->setListIndex(row);
        deletes.append(timeMs([&] {
            window->delete_dictionary_word_button->click();
            window->dictionary_listbox->repaint();
        }));
        floorStep(deleteFloor);
    }
    const QByteArray bytes = fileBytes(dictionary);
    QByteArray whole;
    if (!MacRomanText::encodeLines(window->dictionary_listbox->listModel()->columnTexts(0), whole) ||
        whole != bytes || Globals::word_list != MacRomanText::decode(bytes))
        std::printf("  THE FILE OR THE TEXT DIFFERS from the list\n");
    if (!floorsSame)
        std::printf("  THE FLOOR'S FILE DIFFERS from the dictionary's\n");
    if (!WordSearch::isPrepared(Globals::word_list))
        std::printf("  the word index was dropped, not kept up to date\n");
    report("add, save and refresh included", adds, addFloor, 2.0, 0);
    report("delete, save and refresh included", deletes, deleteFloor, 2.0, 3.0);
    closeWindow();
}

void benchSearch()
{
    std::printf("\na keystroke in the type-to-find field\n");
    MaintainDictionariesWindow *window = maintain_dictionaries_window();
    ARListBox *list = window->dictionary_listbox;
    window->repaint();
    const QStringList prefixes{QStringLiteral("mo"),  QStringLiteral("st"),  QStringLiteral("ab"),
                               QStringLiteral("zy"),  QStringLiteral("qu"),  QStringLiteral("hyper"),
                               QStringLiteral("ele"), QStringLiteral("tri"), QStringLiteral("un")};
    QList<int> rows;
    for (const QString &prefix : prefixes)
        rows.append(SearchField::firstRowBeginning(prefix, list->ListCount(),
                                                   [list](int r) { return list->Cell(r, 0); }));
    QList<double> ours, floor;
    QList<int> found, scrolled;
    // One sample is the nine keystrokes or the nine scrolls; a single one is too short to time.
    for (int i = 0; i < runs; ++i) {
        list->setScrollPosition(0);
        found.clear();
        ours.append(timeMs([&] {
                        for (const QString &prefix : prefixes) {
                            window->dict_search_field->setText(prefix);
                            window->dict_search_field_TextChanged();
                            list->repaint();
                            found.append(list->ScrollPosition());
                        }
                    }) /
                    double(prefixes.size()));
        list->setScrollPosition(0);
        scrolled.clear();
        floor.append(timeMs([&] {
                         for (const int row : rows) {
                             list->setScrollPosition(row);
                             list->repaint();
                             scrolled.append(list->ScrollPosition());
                         }
                     }) /
                     double(prefixes.size()));
    }
    if (found != scrolled)
        std::printf("  ROWS DIFFER from the scroll to the row found beforehand\n");
    const bench::Figures o = bench::figures(ours);
    const bench::Figures f = bench::figures(floor);
    std::printf("  %-44s min %8.1f us  median %8.1f us\n", "keystroke (lookup, scroll, repaint)", o.min * 1e3,
                o.median * 1e3);
    std::printf("  %-44s min %8.1f us  median %8.1f us\n", "  floor: scroll and repaint", f.min * 1e3,
                f.median * 1e3);
    std::printf("  VERDICT keystroke: median %.2fx of the floor (goal <= 1.5x): %s\n", o.median / f.median,
                o.median <= 1.5 * f.median ? "ok" : "MISSED");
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

    benchFirstOpening(dictionary);
    benchAddDelete(dictionary);
    benchSearch();
    return 0;
}
