#pragma once

#include <QTimer>

// The help-key timer: every 100 ms while it runs, F1 or the Help key held down opens the help page of
// the front window. It polls the key state, so a key held down opens the page again on every tick.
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
};
