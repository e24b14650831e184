#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <vector>

// Lines of one text, each given by where it starts and how long it is, made into texts only when read.
// A list of half a million words found in a dictionary shares the dictionary's text instead of holding
// a text per word. Copies share their data.
//
// The lines can be changed one at a time. The first change copies their characters into a text of
// their own, so that the text they were read from is no longer shared and its owner can change it in
// place; lines put in later are added to that text. Nothing is made per line either way.
class TextLines
{
public:
    TextLines() = default;
    // Lines that all have the same length.
    TextLines(const QString &text, std::vector<quint32> starts, int length);
    // Lines of their own lengths; lengths has one entry per start.
    TextLines(const QString &text, std::vector<quint32> starts, std::vector<quint32> lengths);

    qsizetype size() const { return m_data ? qsizetype(m_data->starts.size()) : 0; }
    bool isEmpty() const { return size() == 0; }
    // Line i, 0 <= i < size().
    QStringView viewAt(qsizetype i) const;
    QString at(qsizetype i) const { return viewAt(i).toString(); }
    QStringList toStringList() const;

    // A line put in before line i (0 <= i <= size()), line i taken out, or its text replaced.
    void insert(qsizetype i, QStringView line);
    void remove(qsizetype i);
    void replace(qsizetype i, QStringView line);
    // Copies the characters into a text of their own now, unless they are held so already.
    void own();

    friend bool operator==(const TextLines &a, const TextLines &b);
    friend bool operator!=(const TextLines &a, const TextLines &b) { return !(a == b); }

private:
    struct Data
    {
        QString text;
        std::vector<quint32> starts;
        std::vector<quint32> lengths; // empty when every line has `length`
        int length = 0;
    };
    // Adds a line's characters behind the others; where they start.
    quint32 append(QStringView line);

    std::shared_ptr<Data> m_data;
    // Whether m_data's text and lines are this object's alone.
    bool m_own = false;
};
