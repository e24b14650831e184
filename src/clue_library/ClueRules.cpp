/*
 * Edits the four clue areas in place.
 */
#include "clue_library/ClueRules.h"

namespace ClueRules {

bool clue1Invalid(bool wordShown, const QString &area1)
{
    return (wordShown && area1.isEmpty()) || area1.compare(placeholder, Qt::CaseInsensitive) == 0;
}

void consolidate(Areas &areas)
{
    // next is the first area still free: with 2 empty, 3 "a" and 4 "b", "a" moves to 2, "b" to 3,
    // and 4 is left empty.
    int next = 2;
    for (int k = 2; k <= 4; ++k) {
        if (areas[k].isEmpty())
            continue;
        if (k != next) {
            areas[next] = areas[k];
            areas[k].clear();
        }
        ++next;
    }
}

int deleteClue(Areas &areas, int k)
{
    if (k < 1 || k > 4 || (k > 1 && areas[k].isEmpty()))
        return 0;
    areas[k].clear();
    for (int i = k; i < 4 && !areas[i + 1].isEmpty(); ++i) {
        areas[i] = areas[i + 1];
        areas[i + 1].clear();
    }
    // Focus stays on area k, which now holds what followed it; area 4 has nothing after it, so
    // none.
    return k < 4 ? k : 0;
}

} // namespace ClueRules
