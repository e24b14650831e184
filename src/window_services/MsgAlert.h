#pragma once

#include <QString>

class QWidget;

namespace Globals {
// The program's one shared alert: a beep, then a modal alert within the window with the message, the
// explanation, the icon and a single "OK" button.
void msgAlert(const QString &message, const QString &explanation, QWidget *window, int icon);
} // namespace Globals
