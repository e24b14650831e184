#pragma once

#include "platform/CFRuntime.h"

#include <QJsonValue>
#include <QString>

// Application preference domains of the platform, one per application identifier, kept together in
// "Tavelintoolbars.json" in the configuration folder. A change waits in memory until its domain is
// synchronised; reading answers a waiting change first, else what the file holds now.

QString CFPreferencesFilePath();
QJsonValue CFPreferencesCopyAppValue(const QString &key, const QString &applicationID);
void CFPreferencesSetAppValue(const QString &key, const QJsonValue &value, const QString &applicationID);
// Writes the waiting changes of the domain into the file, keeping what the file holds for other
// keys and domains. False, keeping the changes waiting, when the file cannot be written or the
// identifier is empty.
[[nodiscard]] bool CFPreferencesSynchronizeDomain(const QString &applicationID);
// The same for a domain named by a runtime string; false when it names none.
[[nodiscard]] bool CFPreferencesAppSynchronize(CFTypeRef applicationID);
