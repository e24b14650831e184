#pragma once

#include "framework/MenuEntry.h"

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// Turns one menu definition table into menus whose items are QActions named after their entries, and
// routes each command by the item's name: first to a handler bound to the item itself, then to the
// control that has the keyboard focus (a bound handler, or its standard edit operation), then to the
// front window, then to the application object. A handler returns true when it handled the command.
//
// Before a menu opens, when a window is activated and before a shortcut acts, every automatic item is
// enabled exactly when some handler can be reached, every other item is disabled, and then the front
// window's and the application's enabling hooks run. Every shortcut works in every window of the
// application that is not blocked by a modal dialog.
//
// The application creates one router after QApplication and keeps it until the end.
class MenuRouter : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<bool()>;
    using EnableHook = std::function<void()>;

    MenuRouter();
    ~MenuRouter() override;

    // The router in use, or null before the application made one.
    static MenuRouter *current();

    // Builds the menus of the table, replacing those built before.
    void build(const QList<MenuEntry> &menus);
    // A new menu bar showing the menus, owned by the window; any number of windows may have one.
    QMenuBar *createMenuBar(QWidget *window);

    // The item (or a menu's own action) of that name; null when there is none.
    QAction *item(const QString &name) const;
    // The menu or submenu of that name; null when there is none.
    QMenu *menu(const QString &name) const;
    // The top-level menus in order.
    QList<QMenu *> menus() const;

    // Adds an entry to a menu at run time; index -1 appends. Returns null when the menu is unknown or
    // the name is taken.
    QAction *insertItem(const QString &menuName, int index, const MenuEntry &entry);
    void removeItem(const QString &name);

    // Handlers bound to a name. The owner is a window, a control, an item's own action or any other
    // object; its handlers go when it is destroyed.
    void bind(QObject *owner, const QString &name, Handler handler);
    void unbind(QObject *owner, const QString &name);
    void bindApp(const QString &name, Handler handler);
    // Runs after the automatic enabling while the owner (a window) is the front window.
    void setEnableHook(QObject *window, EnableHook hook);
    void setAppEnableHook(EnableHook hook);

    // The window that menu commands go to: the active window, or for a drawer or a floating tool window
    // with a parent, the window it belongs to. Null when no window of the application is active.
    static QWidget *frontWindow();

    // Runs the command of that name as choosing the item would, with the front window given (null: the
    // window in front now). True when a handler claimed it.
    bool dispatch(const QString &name, QWidget *front = nullptr);
    // Brings the enabled state of every item up to date.
    void refresh();

    // Whether a handler for the name can be reached now, with the front window given (null: the window
    // in front now).
    bool isReachable(const QString &name, QWidget *front = nullptr) const;

    // Whether choosing the item with that front window (null: the window in front now) runs a
    // command: a handler can be reached, or the item is the quit item.
    bool canRun(const QString &name, QWidget *front = nullptr) const;

signals:
    // Handlers were bound or let go, items added or removed, or the keyboard focus moved: what
    // isReachable answers may have changed. Sent once from the event loop after a run of changes.
    void reachabilityChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Item
    {
        MenuEntry entry; // without its sub-items
        QPointer<QAction> action;
        QPointer<QMenu> menu; // for menus and submenus
    };

    void addEntries(QMenu *menu, const QList<MenuEntry> &entries, int index);
    QAction *makeAction(QMenu *menu, const MenuEntry &entry, QAction *before);
    void clearItems();
    void forget(QObject *owner);
    void attachShortcuts(QWidget *window);
    bool matchesShortcut(const QKeySequence &keys) const;
    const Handler *handlerOf(QObject *owner, const QString &name) const;
    // The window that stands for the window given: itself, or for a drawer or a floating tool window
    // with a parent, the window it belongs to.
    static QWidget *frontOf(QWidget *window);
    // The focused control; with a window given, null unless the focus lies in that window.
    static QWidget *focusIn(const QWidget *onlyIn);
    // The controls from the focused one up to (not including) its window; with a window given, only
    // when the focus lies in that window.
    static QList<QWidget *> focusChain(const QWidget *onlyIn);
    void noteChange();

    std::vector<std::unique_ptr<QMenu>> m_menus;
    QHash<QString, Item> m_items;
    QList<QAction *> m_shortcutActions;
    QHash<QObject *, QHash<QString, Handler>> m_handlers;
    QHash<QObject *, EnableHook> m_enableHooks;
    QHash<QString, Handler> m_appHandlers;
    EnableHook m_appEnableHook;
    bool m_refreshing = false;
    bool m_changeNoted = false;
};
