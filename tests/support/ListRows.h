#pragma once

#include "framework/ARListBox.h"

#include <QStringList>

// The texts of a list's first column, top to bottom.
inline QStringList listRows(const ARListBox &list)
{
    QStringList texts;
    for (int row = 0; row < list.ListCount(); ++row)
        texts.append(list.Cell(row, 0));
    return texts;
}
