#pragma once

#include "storage/PlistValue.h"

#include <QString>
#include <initializer_list>
#include <utility>

// Property-list containers written out in place: dictOf({{key, value}, ...}) and arrayOf({value, ...}).
PlistDictRef dictOf(std::initializer_list<std::pair<QString, PlistValue>> entries);
PlistArrayRef arrayOf(std::initializer_list<PlistValue> items);
