#include "ProcessMaps.h"

#include <fstream>
#include <string>

bool isMapped(const QByteArray &fragment)
{
    // Read as a stream: the file reports a size of 0.
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(fragment.toStdString()) != std::string::npos)
            return true;
    return false;
}
