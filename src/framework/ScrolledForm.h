#pragma once

#include <QPointer>
#include <QScrollArea>
#include <QSize>
#include <QWindow>

// A form of fixed size (its controls placed by the form tables) shown in a frameless scroll area that keeps
// its window within the free area of the window's screen: where the screen has the room, the area is the
// form's size and shows no scroll bar, so the window is as the form makes it; where it has not, the area
// takes the room that is left and scrolls, with a scroll bar only in the direction that needs one. The
// keyboard focus moving within the window to a control out of view scrolls it into view. Put the area where
// the form would be, in a window whose layout sizes it to its size hint (QLayout::SetFixedSize).
class ScrolledForm : public QScrollArea
{
    Q_OBJECT

public:
    // Takes the form, whose size must be fixed, as the area's widget.
    explicit ScrolledForm(QWidget *form, QWidget *parent = nullptr);

    QWidget *form() const { return widget(); }

    // The area's size for a form of that size within the room: the form's size where it fits, else the
    // room, a scroll bar (of that width and height) added in the direction that scrolls where the room
    // has space for it.
    static QSize fittedSize(const QSize &form, const QSize &room, int barWidth, int barHeight);

    // The room the area may take; unbounded until the window is first fitted to its screen.
    QSize room() const { return m_room; }

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The room that the window's screen leaves the area, beside the window's frame and what the window
    // puts around the area (menu bar, toolbar); the area and its window follow it.
    void fitToScreen();
    void fitLater();
    // A window that its screen bounds is kept inside the screen's free area when its size changes.
    void keepFrameInside();
    void showFocused(QWidget *before, QWidget *focused);
    void watchWindow();

    QSize m_room;
    QWidget *m_watched = nullptr;
    QPointer<QWindow> m_watchedHandle;
    bool m_fitPending = false;
};
