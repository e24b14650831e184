/*
 * Drives a canvas's step() from a repeating timer of period milliseconds: setting a canvas
 * restarts it and starts the timer, while a null or destroyed canvas stops it.
 */
#include "framework/CreditsTimer.h"

#include "framework/CreditsCanvas.h"

CreditsTimer::CreditsTimer(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(period);
    connect(&m_timer, &QTimer::timeout, this, &CreditsTimer::tick);
}

void CreditsTimer::setCanvas(CreditsCanvas *canvas)
{
    m_canvas = canvas;
    if (canvas) {
        canvas->restart();
        m_timer.start();
    } else {
        m_timer.stop();
    }
}

void CreditsTimer::tick()
{
    if (m_canvas)
        m_canvas->step();
    else
        m_timer.stop();
}
