/*
 * Keeps keys and values in two parallel lists in the order of first insertion, with a hash from
 * each key to its list position. Every change keeps the three in step.
 */
#include "storage/PlistDict.h"

PlistValue PlistDict::value(const QString &key) const
{
    const auto found = m_index.constFind(key);
    // An absent key gives a default PlistValue.
    return found == m_index.cend() ? PlistValue() : m_values.at(*found);
}

void PlistDict::insert(const QString &key, const PlistValue &value)
{
    const auto found = m_index.constFind(key);
    if (found != m_index.cend()) {
        m_values[*found] = value;
        return;
    }
    // A new key takes the next position, count() before the append.
    m_index.insert(key, m_keys.size());
    m_keys.append(key);
    m_values.append(value);
}

bool PlistDict::remove(const QString &key)
{
    const auto found = m_index.constFind(key);
    if (found == m_index.cend())
        return false;
    const qsizetype at = *found;
    m_index.erase(found);
    m_keys.removeAt(at);
    m_values.removeAt(at);
    // Later entries shift down one, so their positions are rewritten: removing the first of three
    // keys renumbers the other two to 0 and 1.
    for (qsizetype i = at; i < m_keys.size(); ++i)
        m_index[m_keys.at(i)] = i;
    return true;
}

void PlistDict::clear()
{
    m_keys.clear();
    m_values.clear();
    m_index.clear();
}

void PlistDict::reserve(qsizetype size)
{
    m_keys.reserve(size);
    m_values.reserve(size);
    m_index.reserve(size);
}
