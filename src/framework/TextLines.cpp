#include "framework/TextLines.h"

TextLines::TextLines(const QString &text, std::vector<quint32> starts, int length)
    : m_data(std::make_shared<Data>(Data{text, std::move(starts), {}, length}))
{}

TextLines::TextLines(const QString &text, std::vector<quint32> starts, std::vector<quint32> lengths)
    : m_data(std::make_shared<Data>(Data{text, std::move(starts), std::move(lengths), 0}))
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

void TextLines::own()
{
    // A copy of this object, or of the text, may be read at any time: neither may change under it.
    const bool unique = m_data && m_data.use_count() == 1;
    if (unique && (m_own || (!m_data->lengths.empty() && m_data->text.isDetached()))) {
        m_own = true;
        return;
    }
    const qsizetype count = size();
    qsizetype characters = 0;
    for (qsizetype i = 0; i < count; ++i)
        characters += viewAt(i).size();
    // Room for the lines a session adds, so that adding seldom moves the text or the lines.
    constexpr std::size_t spareLines = 1024;
    QString text;
    text.reserve(characters + characters / 64 + 64);
    if (unique && !m_data->lengths.empty()) {
        // Only the text is shared: the lines keep their lengths and take new starts in place.
        Data &data = *m_data;
        for (qsizetype i = 0; i < count; ++i) {
            const QStringView line = viewAt(i);
            data.starts[std::size_t(i)] = quint32(text.size());
            text.append(line);
        }
        data.text = std::move(text);
        data.starts.reserve(data.starts.size() + spareLines);
        data.lengths.reserve(data.lengths.size() + spareLines);
        m_own = true;
        return;
    }
    auto owned = std::make_shared<Data>();
    owned->starts.reserve(std::size_t(count) + spareLines);
    owned->lengths.reserve(std::size_t(count) + spareLines);
    for (qsizetype i = 0; i < count; ++i) {
        const QStringView line = viewAt(i);
        owned->starts.push_back(quint32(text.size()));
        owned->lengths.push_back(quint32(line.size()));
        text.append(line);
    }
    owned->text = std::move(text);
    m_data = std::move(owned);
    m_own = true;
}

quint32 TextLines::append(QStringView line)
{
    // Characters of lines taken out stay behind unread; a session's edits add few.
    const quint32 start = quint32(m_data->text.size());
    m_data->text.append(line);
    return start;
}

void TextLines::insert(qsizetype i, QStringView line)
{
    own();
    const quint32 start = append(line);
    m_data->starts.insert(m_data->starts.begin() + i, start);
    m_data->lengths.insert(m_data->lengths.begin() + i, quint32(line.size()));
}

void TextLines::remove(qsizetype i)
{
    own();
    m_data->starts.erase(m_data->starts.begin() + i);
    m_data->lengths.erase(m_data->lengths.begin() + i);
}

void TextLines::replace(qsizetype i, QStringView line)
{
    own();
    m_data->starts[std::size_t(i)] = append(line);
    m_data->lengths[std::size_t(i)] = quint32(line.size());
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
