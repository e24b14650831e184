/*
 * Collects the first-column text of each row of a list, top to bottom.
 */
#include "ListRows.h"

#include "framework/ARListBox.h"

QStringList listRows(const ARListBox &list)
{
    QStringList texts;
    for (int row = 0; row < list.ListCount(); ++row)
        texts.append(list.Cell(row, 0));
    return texts;
}
