#pragma once

#include "storage/PlistDict.h"

#include <QByteArray>
#include <optional>

// The quick way through the files the program itself and most other tools write: UTF-8 text with the
// usual markup, read straight into the tree with the reader's rules and no document in between.
// Anything outside that plain form (another encoding, a DTD subset, CDATA, processing instructions,
// entities beyond the predefined ones, unusual attributes) and every fault is declined, so that the
// full reader decides it.
namespace PlistFastReader {

// The reader's result for the bytes, or no value when the bytes are declined. A declined read leaves
// the dictionary as it was.
[[nodiscard]] std::optional<bool> load(const PlistDictRef &dict, const QByteArray &bytes);

} // namespace PlistFastReader
