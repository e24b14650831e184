#include "framework/TextLines.h"

TextLines::TextLines(const QString &text, std::vector<quint32> starts, int length)
    : m_data(std::make_shared<const Data>(Data{text, std::move(starts), {}, length}))
{}

TextLines::TextLines(const QString &text, std::vector<quint32> starts, std::vector<quint32> lengths)
    : m_data(std::make_shared<const Data>(Data{text, std::move(starts), std::move(lengths), 0}))
{}

QStringView TextLines::viewAt(qsizetype i) const
{
    const Data &data = *m_data;
    const qsizetype length = data.lengths.empty() ? data.length : qsizetype(data.lengths[std::size_t(i)]);
    return QStringView(data.text).mid(data.starts[std::size_t(i)], length);
}

QStringList TextLines::toStringList() const
{
    QStringList lines;
    lines.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        lines.append(at(i));
    return lines;
}

bool operator==(const TextLines &a, const TextLines &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.viewAt(i) != b.viewAt(i))
            return false;
    return true;
}
