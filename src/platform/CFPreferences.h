#pragma once

#include "platform/CFRuntime.h"

#include <QJsonValue>
#include <QString>
#include <functional>

// Application preference domains of the platform, one per application identifier, kept together in
// "Tavelintoolbars.json" in the configuration folder. A change waits in memory until its domain is
// synchronised; reading answers a waiting change first, else what the file holds now.

QString CFPreferencesFilePath();
// What is told when the file cannot be read (broken, too large, not a regular file, a link that leads
// nowhere): each problem once. A regular file that cannot be read is kept as "Tavelintoolbars.json.bad"
// (".bad-2", … when one kept earlier is there); anything else that cannot be read is never written over.
// Installing a handler starts the count of reported problems afresh.
void CFPreferencesSetProblemHandler(std::function<void(const QString &)> handler);
// The report: the file and why it could not be read, and where it is kept when it was moved aside.
QString CFPreferencesUnreadableMessage(const QString &problem, const QString &keptAs);
QJsonValue CFPreferencesCopyAppValue(const QString &key, const QString &applicationID);
void CFPreferencesSetAppValue(const QString &key, const QJsonValue &value, const QString &applicationID);
// Writes the waiting changes of the domain into the file, keeping what the file holds for other
// keys and domains. False, keeping the changes waiting, when the file cannot be written or the
// identifier is empty.
[[nodiscard]] bool CFPreferencesSynchronizeDomain(const QString &applicationID);
// The same for a domain named by a runtime string; false when it names none.
[[nodiscard]] bool CFPreferencesAppSynchronize(CFTypeRef applicationID);
