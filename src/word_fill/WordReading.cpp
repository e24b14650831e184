#include "word_fill/WordReading.h"

#include <algorithm>
#include <optional>

namespace WordReading {

namespace {

constexpr QChar emptyCell = QLatin1Char('.');
constexpr QChar blank = QLatin1Char('_');
constexpr int mostWordsTold = 2; // one word, or more than one

bool sameBaseLetter(QChar a, QChar b)
{
    return baseLetter(a) == baseLetter(b);
}

// Every reading of the letters from letter j on over the cells from cell i on, worked out once for each
// (i, j): the distinct words they complete (two at most: one, or more than one), and whether they can all
// be used with an empty cell still to fill after them, as the start of a word.
class Readings
{
public:
    Readings(const QString &cells, const QString &letters)
        : m_cells(cells), m_letters(letters), m_width(int(letters.size()) + 1),
          m_words((cells.size() + 1) * m_width), m_started((cells.size() + 1) * m_width, false)
    {
        const int n = int(cells.size());
        const int m = int(letters.size());
        for (int i = n; i >= 0; --i)
            for (int j = m; j >= 0; --j)
                work(i, j, n, m);
    }

    const QStringList &words(int i, int j) const { return m_words.at(i * m_width + j); }
    bool started(int i, int j) const { return m_started.at(i * m_width + j); }
    bool standsFor(int i, int j) const
    {
        return j < m_letters.size() && m_cells.at(i) != emptyCell &&
               sameBaseLetter(m_letters.at(j), m_cells.at(i));
    }

private:
    void work(int i, int j, int n, int m)
    {
        QStringList &words = m_words[i * m_width + j];
        bool &started = m_started[i * m_width + j];
        if (i == n) {
            if (j == m)
                words.append(QString());
            return;
        }
        const QChar cell = m_cells.at(i);
        if (cell == emptyCell) {
            if (j < m)
                add(words, m_letters.at(j), this->words(i + 1, j + 1));
            started = j == m || this->started(i + 1, j + 1);
            return;
        }
        const bool stands = standsFor(i, j);
        if (stands)
            add(words, cell, this->words(i + 1, j + 1));
        add(words, cell, this->words(i + 1, j));
        started = (stands && this->started(i + 1, j + 1)) || this->started(i + 1, j);
    }

    static void add(QStringList &words, QChar first, const QStringList &rests)
    {
        for (const QString &rest : rests) {
            if (words.size() == mostWordsTold)
                return;
            const QString word = first + rest;
            const bool known = std::any_of(words.cbegin(), words.cend(), [&word](const QString &other) {
                return other.compare(word, Qt::CaseInsensitive) == 0;
            });
            if (!known)
                words.append(word);
        }
    }

    const QString &m_cells;
    const QString &m_letters;
    int m_width;
    QList<QStringList> m_words;
    QList<bool> m_started;
};

} // namespace

QChar baseLetter(QChar c)
{
    const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
    return (decomposed.isEmpty() ? c : decomposed.at(0)).toCaseFolded();
}

namespace {

Result readWith(const Readings &readings)
{
    // Letters that may be the start of a word are taken as that, also where they could end one: `thresho`
    // over `t___s___d`, `aba` over `a_a_`.
    if (readings.started(0, 0))
        return {Outcome::TooFew, QString()};
    const QStringList &words = readings.words(0, 0);
    if (words.size() == 1)
        return {Outcome::Word, words.first()};
    return {Outcome::NotOneWord, QString()};
}

// The mask's way: no more letters than empty cells, each filling the next empty cell in order.
Shown inOrder(const QString &cells, const QString &letters)
{
    Shown shown;
    shown.text = cells;
    shown.places.reserve(letters.size());
    shown.filling = true;
    int next = 0;
    for (int i = 0; i < cells.size(); ++i) {
        if (cells.at(i) != emptyCell)
            continue;
        if (next < letters.size()) {
            shown.text[i] = letters.at(next++);
            shown.places.append(i);
        } else {
            shown.text[i] = blank;
        }
    }
    return shown;
}

bool fillsInOrder(const QString &cells, const QString &letters)
{
    return letters.size() <= cells.count(emptyCell);
}

} // namespace

Result read(const QString &cells, const QString &letters)
{
    const qsizetype blanks = cells.count(emptyCell);
    if (letters.size() < blanks)
        return {Outcome::TooFew, QString()};
    if (letters.size() == blanks)
        return {Outcome::Word, inOrder(cells, letters).text};
    // Each letter takes a cell of its own.
    if (letters.size() > cells.size())
        return {Outcome::NotOneWord, QString()};
    return readWith(Readings(cells, letters));
}

Shown shown(const QString &cells, const QString &letters)
{
    if (fillsInOrder(cells, letters))
        return inOrder(cells, letters);

    const int n = int(cells.size());
    const int m = int(letters.size());
    Shown shown;
    shown.text = cells;
    shown.text.replace(emptyCell, blank);
    shown.places.reserve(m);
    const auto place = [&](int letter, int cell) {
        shown.places.append(cell);
        if (cells.at(cell) == emptyCell)
            shown.text[cell] = letters.at(letter);
    };

    if (const auto readings = m <= n ? std::make_optional<Readings>(cells, letters) : std::nullopt;
        readings && readWith(*readings).outcome == Outcome::Word) {
        // The reading of the one word: a letter stands for a fixed letter where the rest still completes it.
        int j = 0;
        for (int i = 0; i < n; ++i) {
            if (cells.at(i) == emptyCell ||
                (readings->standsFor(i, j) && !readings->words(i + 1, j + 1).isEmpty()))
                place(j++, i);
        }
        return shown;
    }

    int next = 0;
    for (int j = 0; j < m; ++j) {
        // The first of the fixed letters before the next empty cell that the letter stands for, else that
        // empty cell.
        const QChar letter = letters.at(j);
        while (next < n && cells.at(next) != emptyCell && !sameBaseLetter(letter, cells.at(next)))
            ++next;
        if (next < n) {
            place(j, next++);
            continue;
        }
        // No cell left: this letter and those after it are shown after the slot.
        shown.places.append(int(shown.text.size()));
        shown.text += letter;
    }
    return shown;
}

int Shown::caret(int cursor) const
{
    const int letters = int(places.size());
    cursor = qBound(0, cursor, letters);
    if (filling && cursor < letters)
        return places.at(cursor);
    const int after = cursor == 0 ? 0 : places.at(cursor - 1) + 1;
    if (filling) {
        const int nextBlank = int(text.indexOf(blank, after));
        return nextBlank < 0 ? after : nextBlank;
    }
    return after;
}

int Shown::cursorAt(int place) const
{
    return int(std::lower_bound(places.cbegin(), places.cend(), place) - places.cbegin());
}

std::pair<int, int> Shown::span(int from, int to) const
{
    if (from >= to)
        return {caret(from), caret(from)};
    const bool toTheEnd = to >= places.size();
    return {from == 0 && toTheEnd ? 0 : caret(from), toTheEnd ? int(text.size()) : caret(to)};
}

QString Shown::lettersIn(int from, int to) const
{
    return text.mid(from, to - from).remove(blank);
}

} // namespace WordReading
