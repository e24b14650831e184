#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class CreditsCanvas;

// Moves the credits of its canvas up one pixel per tick (every 40 ms) while it has a canvas.
class CreditsTimer : public QObject
{
    Q_OBJECT

public:
    static constexpr int period = 40;

    explicit CreditsTimer(QObject *parent = nullptr);

    void setCanvas(CreditsCanvas *canvas);
    CreditsCanvas *canvas() const { return m_canvas.data(); }
    bool isActive() const { return m_timer.isActive(); }
    // One tick, as the timer runs it.
    void tick();

private:
    QTimer m_timer;
    QPointer<CreditsCanvas> m_canvas;
};
