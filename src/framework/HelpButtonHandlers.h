#pragma once

#include <QObject>
#include <functional>

class HelpButton;

// Sends a help button's mouse presses and releases to its window's handlers (`helpButton1_MouseDown`,
// `helpButton1_MouseUp`), which call the button's own MouseDown and MouseUp: the same presses reach
// them as the button would take, a left press, and the left release of a press it took.
class HelpButtonHandlers : public QObject
{
    Q_OBJECT

public:
    using MouseDown = std::function<bool()>;
    using MouseUp = std::function<void(int x, int y)>;

    // The helper is owned by the button.
    static HelpButtonHandlers *attach(HelpButton *button, MouseDown mouseDown, MouseUp mouseUp);

signals:
    // After the window's handler has taken the press or the release.
    void mouseDownCalled();
    void mouseUpCalled(int x, int y);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    HelpButtonHandlers(HelpButton *button, MouseDown mouseDown, MouseUp mouseUp);

    HelpButton *m_button;
    MouseDown m_mouseDown;
    MouseUp m_mouseUp;
};
