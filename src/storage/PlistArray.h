/*
 * Keeps a property-list array as a QList of values, shared through the PlistArrayRef handles that
 * create makes.
 */
#pragma once

#include "storage/PlistValue.h"

#include <QList>

// An array of a property-list tree: an ordered list of values, indexed from 0.
class PlistArray
{
public:
    static PlistArrayRef create() { return std::make_shared<PlistArray>(); }

    qsizetype count() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    // Indexes given to at, replace and removeAt must lie in 0..count()-1.
    const PlistValue &at(qsizetype i) const { return m_items.at(i); }
    void append(const PlistValue &value) { m_items.append(value); }
    void replace(qsizetype i, const PlistValue &value) { m_items[i] = value; }
    void removeAt(qsizetype i) { m_items.removeAt(i); }
    void clear() { m_items.clear(); }
    const QList<PlistValue> &items() const { return m_items; }

private:
    QList<PlistValue> m_items;
};
