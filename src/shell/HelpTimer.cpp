/*
 * Polls F1 and the Help key on each tick, and when KeyPoll reports a press as due, opens the help
 * anchor of the front window.
 */
#include "shell/HelpTimer.h"

#include "framework/KeyState.h"
#include "shell/HelpRunner.h"

#include <QWidget>

HelpTimer::HelpTimer(QObject *parent) : QTimer(parent)
{
    KeyState::install();
    m_keys.restart();
    KeyPoll::setUp(*this, period);
    setSingleShot(false);
    connect(this, &QTimer::timeout, this, &HelpTimer::Event_Action);
}

void HelpTimer::Event_Action()
{
    if (m_keys.due()) {
        handle_f1();
        // Rearming after the page opens makes a held key wait a full period before the next
        // opening.
        KeyPoll::rearm(*this);
    }
}

void HelpTimer::handle_f1()
{
    const QWidget *front = HelpRunner::frontWindow();
    HelpRunner::OpenAppleHelp(QString(), HelpRunner::keyAnchor(front ? front->windowTitle() : QString()));
}
