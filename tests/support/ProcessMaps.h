#pragma once

#include <QByteArray>

#include <fstream>
#include <string>

// Whether a file whose path contains the fragment is mapped into this process, as /proc/self/maps
// lists every loaded library.
inline bool isMapped(const QByteArray &fragment)
{
    // Read as a stream: the file reports a size of 0.
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(fragment.toStdString()) != std::string::npos)
            return true;
    return false;
}
