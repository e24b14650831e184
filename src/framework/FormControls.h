#pragma once

#include <QLatin1String>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

class QAbstractButton;

// Controls made as the form tables give them: a name (the control's objectName, by which handlers and
// tests find it), a place and a caption.
namespace FormControls {

// Creates the named control on the parent at the place, in the parent's coordinates. An empty place
// leaves the control for the window's layout step to place. The caption becomes the text of a button,
// label or field and the title of a group box; an empty one, or one given to a control without
// a caption, sets nothing.
template <typename Control>
Control *create(QWidget *parent, const char *name, const QRect &place, const QString &caption = QString())
{
    auto *control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    if (!place.isNull())
        control->setGeometry(place);
    if (!caption.isEmpty()) {
        if constexpr (requires { control->setTitle(caption); })
            control->setTitle(caption);
        else if constexpr (requires { control->setText(caption); })
            control->setText(caption);
    }
    return control;
}

// The same with the place in the coordinates of `form`, the parent or one of its ancestors: the form
// tables give a control inside a group box its place in the window.
template <typename Control>
Control *createOnForm(QWidget *form, QWidget *parent, const char *name, const QRect &place,
                      const QString &caption = QString())
{
    const QPoint origin = parent == form ? QPoint(0, 0) : parent->mapTo(form, QPoint(0, 0));
    return create<Control>(parent, name, place.translated(-origin), caption);
}

// Binds the Action handler of a check box or radio button so that it runs once for every change the
// user makes, by mouse, keyboard or an assistive tool: a check box's on each change, a radio button's
// when it becomes the chosen one. Bind it after the window's open step has set the button, so that
// setting stays silent.
void bindAction(QAbstractButton *button, QObject *receiver, std::function<void()> handler);

} // namespace FormControls
