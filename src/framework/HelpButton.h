#pragma once

#include <QWidget>
#include <functional>

class QPainter;

// The round 23 x 23 help button that every window but the about box carries. It never takes the
// focus. A press shows it pressed; the release opens help only when it lies within the button (0 to
// 23 on both axes, both ends included), by handing the button's anchor to the help runner.
class HelpButton : public QWidget
{
    Q_OBJECT

public:
    static constexpr int side = 23;
    using Runner = std::function<void(const QString &anchor)>;

    explicit HelpButton(QWidget *parent = nullptr);

    // The anchor to open: a fixed text, or a function asked at each release (for windows whose
    // anchor follows their mode).
    void setAnchor(const QString &anchor);
    void setAnchorFunction(std::function<QString()> anchor);
    QString anchor() const;

    bool isPressed() const { return m_pressed; }
    // Drawing state: 0 inactive (disabled), 1 active, 2 pressed.
    int drawState() const;

    // Whether a release at (x, y), relative to the button, opens help.
    static bool releaseOpens(int x, int y);

    // A press: shown pressed; answers true (the button follows the mouse until its release).
    bool MouseDown();
    // A release at (x, y), relative to the button: no longer pressed, and help opens when it lies within.
    void MouseUp(int x, int y);

    // Draws the button in its state (drawState) on the painter, which is open on the button.
    void Event_Paint(QPainter &painter);

    // The application's help runner; without one a release opens nothing.
    static void setRunner(Runner runner);
    static const Runner &runner();

signals:
    void pressed();
    // After every release, inside or not.
    void released(int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool m_pressed = false;
    QString m_anchor;
    std::function<QString()> m_anchorFunction;
};
