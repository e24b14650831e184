#pragma once

#include "storage/PlistDict.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The quick way through the files the program itself and most other tools write: UTF-8 text with the
// usual markup, read straight into the tree with the reader's rules and no document in between.
// Anything outside that plain form (another encoding, a DTD subset, processing instructions,
// entities beyond the predefined ones, unusual attributes) and every fault is declined, so that the
// full reader decides it; only a text certainly not well-formed, or one holding a piece longer than
// any reader takes, is refused here, as soon as that is known.
namespace PlistFastReader {

// The reader's result for the bytes, or no value when the bytes are declined. A declined or false read
// leaves the dictionary as it was. A false read of a text holding a key, a value or another piece
// longer than PlistLimits allows sets *refusal (when given) to the reason.
[[nodiscard]] std::optional<bool> load(const PlistDictRef &dict, const QByteArray &bytes,
                                       QString *refusal = nullptr);

} // namespace PlistFastReader
