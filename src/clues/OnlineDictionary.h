#pragma once

#include <QString>
#include <QUrl>

// The four online dictionary services: an address prefix each, to which the word is appended,
// percent-encoded. The prefixes are settings; a stored prefix that is not an https address with a
// host is ignored in favour of the built-in one.
namespace OnlineDictionary {

constexpr int services = 4;

// The preference key of a service's prefix, 1 to 4.
QString preferenceKey(int service);
// The built-in prefix of a service.
QString defaultPrefix(int service);
// Whether a prefix may be used: an https address with a host.
bool acceptablePrefix(const QString &prefix);
// The prefix in use for a service: the stored one when acceptable, else the built-in one.
QString prefix(int service);
// The prefix's address with the word, percent-encoded, in its query (when it has one) or at the end of
// its path; the host stays the prefix's. Empty for a prefix that is no absolute address, and for a word "."
// or ".." that would be a step of the path.
QUrl address(const QString &prefix, const QString &word);
// A selected text as a clue: its first character in upper case, the rest unchanged.
QString asClue(const QString &text);
// The drawer's label for a service.
QString serviceLabel(int service);

} // namespace OnlineDictionary
