#pragma once

#include "framework/KeyPoll.h"

#include <QTimer>

// The help-key timer: every 100 ms while it runs, a press of F1 or the Help key since the last tick
// opens the help page of the front window, once a press; a key held past the desktop's delay opens it
// again at most once a tick, a tick coming a whole period after the page opened, as the desktop repeats
// the key.
class HelpTimer : public QTimer
{
    Q_OBJECT

public:
    static constexpr int period = 100;

    explicit HelpTimer(QObject *parent = nullptr);

    // One tick.
    void Event_Action();
    // Opens the anchor of the front window.
    void handle_f1();

private:
    KeyPoll m_keys{Qt::Key_F1, Qt::Key_Help};
};
