/*
 * Builds a new property-list dictionary or array from a brace list, inserting or appending the
 * entries in the order they are written, and returns it.
 */
#include "PlistBuilders.h"

#include "storage/PlistArray.h"
#include "storage/PlistDict.h"

PlistDictRef dictOf(std::initializer_list<std::pair<QString, PlistValue>> entries)
{
    const PlistDictRef dict = PlistDict::create();
    for (const auto &[key, value] : entries)
        dict->insert(key, value);
    return dict;
}

PlistArrayRef arrayOf(std::initializer_list<PlistValue> items)
{
    const PlistArrayRef array = PlistArray::create();
    for (const PlistValue &item : items)
        array->append(item);
    return array;
}
