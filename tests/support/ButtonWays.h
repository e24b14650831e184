#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QMetaType>
#include <QTest>

// The ways a user changes a check box or radio button: the mouse, the space bar, and an assistive tool
// (a screen reader, automation) through the accessibility interface, which toggles the button without
// clicking it, or presses it.
enum class ButtonWay { Mouse, SpaceKey, AccessibleToggle, AccessiblePress };
Q_DECLARE_METATYPE(ButtonWay)

inline const QList<std::pair<const char *, ButtonWay>> &buttonWays()
{
    static const QList<std::pair<const char *, ButtonWay>> ways{
        {"mouse", ButtonWay::Mouse},
        {"space key", ButtonWay::SpaceKey},
        {"accessible toggle", ButtonWay::AccessibleToggle},
        {"accessible press", ButtonWay::AccessiblePress}};
    return ways;
}

// Changes the button that way. A tool's action runs from the event loop once the tool has its answer,
// which this lets happen; a press then lands a moment later. False when the button offers no accessible
// action.
[[nodiscard]] inline bool changeBy(QAbstractButton *button, ButtonWay way)
{
    switch (way) {
    case ButtonWay::Mouse: {
        const QPoint mark(8, button->height() / 2);
        QTest::mousePress(button, Qt::LeftButton, {}, mark);
        QTest::mouseRelease(button, Qt::LeftButton, {}, mark);
        return true;
    }
    case ButtonWay::SpaceKey:
        QTest::keyPress(button, Qt::Key_Space);
        QTest::keyRelease(button, Qt::Key_Space);
        return true;
    case ButtonWay::AccessibleToggle:
    case ButtonWay::AccessiblePress: {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        if (!accessible || !accessible->actionInterface())
            return false;
        accessible->actionInterface()->doAction(way == ButtonWay::AccessibleToggle
                                                    ? QAccessibleActionInterface::toggleAction()
                                                    : QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        return true;
    }
    }
    return false;
}
