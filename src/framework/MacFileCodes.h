#pragma once

#include <QString>

// Mac type and creator codes, kept as extended attributes ("user.mac.type", "user.mac.creator") where
// the file system has them. Where it has none they are simply not kept: nothing the program does
// depends on them.
namespace MacFileCodes {

// Sets both codes; an empty code removes the attribute. False when they could not be stored.
bool set(const QString &path, const QString &type, const QString &creator);
// The stored codes; empty when none is stored or the file system keeps none.
QString type(const QString &path);
QString creator(const QString &path);

} // namespace MacFileCodes
