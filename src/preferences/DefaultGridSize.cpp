/*
 * Steps an odd grid size by 2 within 7 to 33: 31 goes up to 33, while 33 up and 7 down give none.
 */
#include "preferences/DefaultGridSize.h"

namespace DefaultGridSize {

std::optional<int> up(int size)
{
    if (size <= 32)
        return size + 2;
    return std::nullopt;
}

std::optional<int> down(int size)
{
    if (size > 7)
        return size - 2;
    return std::nullopt;
}

QString label(int size)
{
    return QString::number(size) + QStringLiteral(" x ") + QString::number(size);
}

} // namespace DefaultGridSize
