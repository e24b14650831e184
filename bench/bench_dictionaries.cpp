// The "Dictionary Maintenance" window on a large main dictionary: opening it against reading the same
// file into a plain list view; adding and deleting a word (safe rewrite and refresh of the dictionary
// text included) against writing and syncing the same bytes once; a keystroke in a type-to-find field
// against scrolling the list to the same row.
#include "dictionaries/MaintainDictionariesWindow.h"
#include "dictionaries/WordListFile.h"
#include "dictionaries/WordOrder.h"
#include "framework/ARListBox.h"
#include "framework/MacRomanText.h"
#include "framework/SearchField.h"
#include "model/Globals.h"
#include "storage/XMLPreferences.h"
#include "word_fill/WordSearch.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStringListModel>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

constexpr int runs = 15;

struct Times
{
    double min = 0;
    double median = 0;
};

Times measure(const std::function<void()> &step, int count = runs)
{
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}

void print(const char *what, const Times &ours, const Times &floor, double allowed)
{
    std::printf("  %-44s min %9.2f ms  median %9.2f ms\n", what, ours.min, ours.median);
    std::printf("  %-44s min %9.2f ms  median %9.2f ms\n", "  floor", floor.min, floor.median);
    std::printf("  %-44s %.2fx of the floor (median), allowed %.1fx: %s\n", "", ours.median / floor.median,
                allowed, ours.median <= allowed * floor.median ? "ok" : "TOO SLOW");
}

// The large system word list, each entry lower-cased, kept when it is made of a to z only, the first of
// equal entries kept, in file order.
QStringList insaneWords()
{
    QFile file(QStringLiteral("/usr/share/dict/american-english-insane"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpression letters(QStringLiteral("^[a-z]+$"));
    QStringList words;
    QSet<QString> seen;
    for (const QString &line :
         QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString word = line.toLower();
        if (!letters.match(word).hasMatch() || seen.contains(word))
            continue;
        seen.insert(word);
        words.append(word);
    }
    return words;
}

bool writeAndSync(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool written =
        ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fsync(fd) == 0;
    return ::close(fd) == 0 && written;
}

void benchOpen(const QString &dictionary)
{
    std::printf("\nopening with the main list filled and sorted\n");
    QStringList shown;
    const Times floor = measure([&] {
        QFile file(dictionary);
        if (!file.open(QIODevice::ReadOnly))
            return;
        QStringList words = MacRomanText::splitLines(MacRomanText::decode(file.readAll()));
        WordOrder::sort(words);
        QStringListModel model(words);
        QListView view;
        view.resize(210, 499);
        view.setUniformItemSizes(true);
        view.setModel(&model);
        view.show();
        view.repaint();
        shown = model.stringList();
    });
    QStringList listed;
    const Times ours = measure([&] {
        MaintainDictionariesWindow *window = maintain_dictionaries_window();
        window->repaint();
        listed = window->dictionary_listbox->listModel()->columnTexts(0);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    if (listed != shown)
        std::printf("  ROWS DIFFER from the plain list view\n");
    print("window open", ours, floor, 2.0);
}

void benchAddDelete(const QString &dictionary)
{
    std::printf("\nadding or deleting one word in the main list\n");
    MaintainDictionariesWindow *window = maintain_dictionaries_window();
    window->repaint();
    int step = 0;
    const Times ours = measure(
        [&] {
            if (step++ % 2 == 0) {
                window->new_dict_word_field->setText(QStringLiteral("mmmbenchword"));
                window->add_dict_word_button->click();
            } else {
                window->delete_dictionary_word_button->click();
            }
        },
        2 * runs);
    QFile file(dictionary);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (Globals::word_list != MacRomanText::decode(bytes))
        std::printf("  THE DICTIONARY TEXT DIFFERS from the file\n");
    const QString copy = dictionary + QStringLiteral(".copy");
    const Times floor = measure([&] { writeAndSync(copy, bytes); }, 2 * runs);
    print("add or delete, save and refresh included", ours, floor, 2.0);
    const Times index = measure([&] {
        // A text with a buffer of its own, so that the index is built anew.
        WordSearch::prepare(QString(Globals::word_list.constData(), Globals::word_list.size()));
    });
    std::printf("  %-44s min %9.2f ms  median %9.2f ms (%s the add's own time)\n",
                "  of which the word index", index.min, index.median,
                index.median < ours.median - index.median ? "under" : "NOT under");
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
    std::vector<int> rows;
    for (const QString &prefix : prefixes) {
        const int row = SearchField::firstRowBeginning(prefix, list->ListCount(),
                                                       [list](int r) { return list->Cell(r, 0); });
        rows.push_back(row);
    }
    std::vector<int> found;
    const Times ours = measure([&] {
        found.clear();
        for (const QString &prefix : prefixes) {
            window->dict_search_field->setText(prefix);
            window->dict_search_field_TextChanged();
            list->repaint();
            found.push_back(list->Cell(list->ScrollPosition(), 0).startsWith(prefix) ? 1 : 0);
        }
    });
    std::vector<int> scrolled;
    const Times floor = measure([&] {
        scrolled.clear();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            list->setScrollPosition(rows[i]);
            list->repaint();
            scrolled.push_back(list->Cell(list->ScrollPosition(), 0).startsWith(prefixes[int(i)]) ? 1 : 0);
        }
    });
    if (found != scrolled)
        std::printf("  ROWS DIFFER from the scan from row 0\n");
    Times perKey{ours.min / prefixes.size(), ours.median / prefixes.size()};
    Times perScroll{floor.min / prefixes.size(), floor.median / prefixes.size()};
    print("keystroke (lookup, scroll, repaint)", perKey, perScroll, 1.5);
    const Times scan = measure([&] {
        for (const QString &prefix : prefixes)
            SearchField::firstRowBeginning(prefix, list->ListCount(),
                                           [list](int r) { return list->Cell(r, 0); });
    });
    std::printf("  %-44s min %9.2f ms  median %9.2f ms\n", "  (a scan from row 0 per keystroke)",
                scan.min / prefixes.size(), scan.median / prefixes.size());
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    if (!XMLPreferences::InitPrefFile(QStringLiteral("Tavelinprefs.plist")).ok())
        return 1;

    const QStringList words = insaneWords();
    if (words.isEmpty()) {
        std::printf("wamerican-insane is not installed\n");
        return 1;
    }
    const QString support = home.path() + QStringLiteral("/Tavelin Support");
    const QString dictionary = support + QStringLiteral("/dictionaries/full_dict");
    if (!QDir().mkpath(support + QStringLiteral("/dictionaries")) ||
        !QDir().mkpath(support + QStringLiteral("/themes")))
        return 1;
    QString text;
    if (!WordListFile::writeWords(dictionary, words, &text))
        return 1;
    Globals::word_list = text;
    std::printf("main dictionary: %lld words of wamerican-insane, %.1f MB\n",
                static_cast<long long>(words.size()), double(QFile(dictionary).size()) / 1e6);

    benchOpen(dictionary);
    benchAddDelete(dictionary);
    benchSearch();
    return 0;
}
