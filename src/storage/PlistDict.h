#pragma once

#include "storage/PlistValue.h"

#include <QHash>
#include <QList>
#include <QStringList>

// A dictionary of a property-list tree: values under text keys, in the order the keys were first
// stored. Keys are compared exactly, letter case included.
class PlistDict
{
public:
    static PlistDictRef create() { return std::make_shared<PlistDict>(); }

    qsizetype count() const { return m_keys.size(); }
    bool isEmpty() const { return m_keys.isEmpty(); }
    bool contains(const QString &key) const { return m_index.contains(key); }
    // The value under the key; no value when the key is absent.
    PlistValue value(const QString &key) const;
    // Stores the value; a key already present keeps its place in the order.
    void insert(const QString &key, const PlistValue &value);
    bool remove(const QString &key);
    void clear();

    // Entries by their place in the order, from 0.
    const QString &keyAt(qsizetype i) const { return m_keys.at(i); }
    const PlistValue &valueAt(qsizetype i) const { return m_values.at(i); }
    QStringList keys() const { return m_keys; }

    void reserve(qsizetype size);

private:
    QStringList m_keys;
    QList<PlistValue> m_values;
    QHash<QString, qsizetype> m_index;
};
