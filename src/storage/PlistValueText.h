#pragma once

#include "storage/PlistValue.h"

#include <QStringView>

// The values of the value elements whose content is a text of their own form, shared by both readers.
namespace PlistValueText {

// Base64, skipping every character outside the alphabet (line ends, TABs, padding).
QByteArray decodeBase64(QStringView text);
// An ISO 8601 date; a text without a zone is UTC. No value for a text that is no date, or a date whose
// year in UTC has more than four digits.
PlistValue date(const QString &text);
// "#RRGGBB": the hexadecimal number after the first character.
PlistValue color(QStringView text);
// The base64 text of a saved file location (its path in UTF-8); no value when it is empty.
PlistValue fileLocation(QStringView text);

} // namespace PlistValueText
