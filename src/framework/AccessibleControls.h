#pragma once

#include <QAccessible>

class QAbstractItemView;
class QWidget;

// What assistive tools (a screen reader over the accessibility bus, automation) may do with the
// program's windows. Every widget keeps the accessible interface Qt or the program gives it, and so does
// every interface reached through one (menu items, tabs, list cells, headers…), so that what a tool reads
// is unchanged. But while a modal window blocks a window, as a click does nothing there, nothing a tool
// asks of it changes anything: no action (Press, Toggle, ShowMenu, SetFocus…), no new value, no text set,
// inserted, deleted or replaced, no caret or text selection moved, no row or column of a list selected or
// unselected. A menu of a window's menu bar, and any pop-up a window opens, counts as that window. A
// read-only text takes no edit from a tool, as it takes none from the keyboard. An action a tool asks for
// is answered at once and runs from the event loop, in the order asked, unless a modal window blocks the
// window by then. A press of a button (a push button, a check box, a radio button) shows the button
// pressed for a moment, as Qt shows it, and clicks it then, unless a modal window blocks the window by
// then; the actions asked after it wait for that moment.
namespace AccessibleControls {

// Puts the rule in place; harmless to call again.
void install();

// Installs a factory of the program's own interfaces beneath the rule, so that its interfaces are kept
// and ruled alike. Qt asks the factory installed last first.
void installFactory(QAccessible::InterfaceFactory factory);

// Installs, once, a factory (as installFactory) that gives each object of the class Widget itself the
// interface Accessible, made from the object.
template <typename Widget, typename Accessible> void installInterface()
{
    static const bool installed = [] {
        installFactory([](const QString &className, QObject *object) -> QAccessibleInterface * {
            if (className == QLatin1String(Widget::staticMetaObject.className()))
                if (auto *widget = qobject_cast<Widget *>(object))
                    return new Accessible(widget);
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}

// The rows of the list are selected by the program, and by the user's clicks and keys, alone: a tool's
// actions on the list's rows and its requests to select or unselect rows or columns of the list do
// nothing. Puts the rule in place.
void keepSelection(QAbstractItemView *list);

// The widget's accessibility belongs to the library that made it, as a web view's belongs to its web
// engine: the engine makes the view's interface and casts it to its own class, and makes, registers and
// deletes the interfaces of the page itself, of a class the program cannot even inspect (built without
// run-time type information). So neither the widget's interface nor any interface within it is wrapped,
// and the rule above does not reach them. Call it as soon as the widget is made. Qt WebEngine's views
// (QWebEngineView and its subclasses) are left so by their class, from their construction on.
void leaveToItsMaker(QWidget *widget);

} // namespace AccessibleControls
