#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// The four online dictionary services: a fixed address prefix each, to which the word is appended,
// percent-encoded.
namespace OnlineDictionary {

constexpr int services = 4;

// The built-in prefix of a service, 1 to 4.
QString defaultPrefix(int service);
// The prefix in use for a service: the built-in one unless a source replaced them.
QString prefix(int service);
// Replaces the prefixes (tests point them at a local server); null restores the built-in ones.
void setPrefixSource(std::function<QString(int)> source);
// The prefix's address with the word, percent-encoded, in its query (when it has one) or at the end of
// its path; the host stays the prefix's. Empty for a prefix that is no absolute address, and for a word "."
// or ".." that would be a step of the path.
QUrl address(const QString &prefix, const QString &word);
// A selected text as a clue: its first character in upper case, the rest unchanged.
QString asClue(const QString &text);
// The drawer's label for a service.
QString serviceLabel(int service);

} // namespace OnlineDictionary
