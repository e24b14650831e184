// The fitting-word search and the "Available Words" list on large dictionaries: the indexed search
// against the regular-expression scan (same rows, same order) and against grep -E on the same file,
// and the time to show the fitting words in the list.
#include "framework/ARListBox.h"
#include "model/Globals.h"
#include "storage/XMLPreferences.h"
#include "word_fill/WordSearch.h"
#include "word_fill/WordsWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int runs = 15;

// Median time of a step in milliseconds.
double medianMs(const std::function<void()> &step, int count = runs)
{
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll())
        .split(QRegularExpression(QStringLiteral("\r\n|\r|\n")), Qt::SkipEmptyParts);
}

// 450,000 lower-case words of the large system word list: each entry lower-cased, kept when it is made
// of a to z only, the first of equal entries kept, in file order.
QStringList insaneWords()
{
    QStringList words;
    QSet<QString> seen;
    for (const QString &line : readLines(QStringLiteral("/usr/share/dict/american-english-insane"))) {
        const QString word = line.toLower();
        if (words.size() == 450000)
            break;
        if (!QRegularExpression(QStringLiteral("^[a-z]+$")).match(word).hasMatch() || seen.contains(word))
            continue;
        seen.insert(word);
        words.append(word);
    }
    return words;
}

// 500,000 words from the shipped main dictionary: the list, then its words reversed, then rotated by one
// letter, and so on, until there are enough.
QStringList shippedWords()
{
    const QString path = QCoreApplication::applicationDirPath() +
                         QStringLiteral("/../Resources/Tavelin Support/dictionaries/full_dict");
    const QStringList base = readLines(path);
    if (base.isEmpty())
        return {};
    QStringList words;
    for (int round = 0; words.size() < 500000; ++round) {
        for (const QString &word : base) {
            if (words.size() == 500000)
                break;
            QString variant = word;
            if (round % 2 == 1)
                std::reverse(variant.begin(), variant.end());
            if (round >= 2 && variant.size() > 1)
                std::rotate(variant.begin(), variant.begin() + (round / 2) % variant.size(), variant.end());
            words.append(variant);
        }
    }
    return words;
}

double grepMs(const QString &pattern, const QString &file)
{
    return medianMs(
        [&] {
            QProcess grep;
            grep.setStandardOutputFile(QProcess::nullDevice());
            grep.start(QStringLiteral("grep"), {QStringLiteral("-E"), pattern, file});
            grep.waitForFinished(-1);
        },
        7);
}

void benchSearch(const QString &title, const QStringList &words, const QString &lineEnd,
                 const QString &folder, bool withGrep)
{
    const QString text = words.join(lineEnd) + lineEnd;
    QString file = folder + QStringLiteral("/words.txt");
    if (withGrep) {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(text.toLatin1()) < 0)
            withGrep = false;
    }
    std::printf("\n%s: %lld words, %.1f MB of text\n", qPrintable(title),
                static_cast<long long>(words.size()), double(text.size() * 2) / 1e6);

    QElapsedTimer timer;
    timer.start();
    WordSearch::prepare(text);
    std::printf("  index built once per text: %.1f ms\n", double(timer.nsecsElapsed()) / 1e6);
    // The first search of each length also makes that length's texts.
    for (const int length : {5, 9, 15}) {
        timer.restart();
        WordSearch::find(text, QLatin1Char('^') + QString(length, QLatin1Char('.')) + QLatin1Char('$'));
        std::printf("  first search of length %d: %.2f ms\n", length, double(timer.nsecsElapsed()) / 1e6);
    }

    std::printf("  %-20s %8s %12s %12s %10s %9s\n", "pattern", "rows", "indexed ms", "regex ms", "grep -E ms",
                "grep/idx");
    for (const char *p : {"^..a.e$", "^s.......$", "^...............$", "^....e..$", "^a.....$", "^c.t$",
                          "^.......$", "^q........z$"}) {
        const QString pattern = QString::fromLatin1(p);
        WordMatches found;
        WordMatches scanned;
        const double indexed = medianMs([&] { found = WordSearch::find(text, pattern); });
        const double regex = medianMs([&] { scanned = WordSearch::scanWithRegex(text, pattern); }, 3);
        if (found.words != scanned.words || found.initials != scanned.initials) {
            std::printf("  %s: ROWS DIFFER from the regular-expression scan\n", p);
            continue;
        }
        if (withGrep) {
            const double grep = grepMs(pattern, file);
            std::printf("  %-20s %8lld %12.3f %12.1f %10.2f %8.0fx\n", p,
                        static_cast<long long>(found.words.size()), indexed, regex, grep, grep / indexed);
        } else {
            std::printf("  %-20s %8lld %12.3f %12.1f\n", p, static_cast<long long>(found.words.size()),
                        indexed, regex);
        }
    }
}

void benchList()
{
    // Showing 12,000 fitting words: the list alone, then the whole fill of the window.
    QStringList words;
    for (int i = 0; i < 12000; ++i)
        words.append(QStringLiteral("w%1").arg(i, 6, 10, QLatin1Char('0')));
    ARListBox list;
    list.resize(219, 362);
    list.show();
    QApplication::processEvents();
    const double rows = medianMs([&] {
        list.setRows(words);
        list.setScrollPosition(0);
        list.repaint();
    });
    std::printf("\nlist: 12,000 rows set and painted: %.2f ms\n", rows);

    Globals::word_list = words.join(QLatin1Char('\r')) + QLatin1Char('\r');
    Globals::search_pattern = QStringLiteral("^w......$");
    WordsWindow *window = words_window();
    QApplication::processEvents();
    const double fill = medianMs([&] {
        window->fill_with_words();
        window->repaint();
    });
    std::printf("\"Available Words\" fill of 12,000 rows (search, list, buttons, label, paint): %.2f ms\n",
                fill);
    window->close();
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

    const QStringList insane = insaneWords();
    if (insane.isEmpty())
        std::printf("wamerican-insane is not installed: the 450,000-word comparison with grep is left out\n");
    else
        benchSearch(QStringLiteral("wamerican-insane, lower case, LF line ends"), insane,
                    QStringLiteral("\n"), home.path(), true);

    const QStringList shipped = shippedWords();
    if (shipped.isEmpty())
        std::printf("the shipped main dictionary was not found beside the program\n");
    else
        benchSearch(QStringLiteral("shipped main dictionary repeated and permuted, CR line ends"), shipped,
                    QStringLiteral("\r"), home.path(), false);

    benchList();
    return 0;
}
