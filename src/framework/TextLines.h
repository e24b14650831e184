#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <vector>

// Lines of one text, each given by where it starts and how long it is, made into texts only when read.
// A list of half a million words found in a dictionary shares the dictionary's text instead of holding
// a text per word. Copies share their data.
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
    std::shared_ptr<const Data> m_data;
};
