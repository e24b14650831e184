/*
 * Maps style buttons to stored line values and back; buttonOf scans buttons 1 to 3, so value 0
 * yields button 1.
 */
#include "preferences/ListLineStyle.h"

namespace ListLineStyle {

int valueOf(int button)
{
    switch (button) {
    case 2:
        return 2;
    case 3:
        return 3;
    default:
        return 0;
    }
}

int buttonOf(int value)
{
    for (int button = 1; button <= 3; ++button)
        if (valueOf(button) == value)
            return button;
    return 0;
}

} // namespace ListLineStyle
