#pragma once

#include <QByteArray>

// Whether a file whose path contains the fragment is mapped into this process, as /proc/self/maps
// lists every loaded library.
bool isMapped(const QByteArray &fragment);
