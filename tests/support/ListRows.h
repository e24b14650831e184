#pragma once

#include <QStringList>

class ARListBox;

// The texts of a list's first column, top to bottom.
QStringList listRows(const ARListBox &list);
