/*
 * Builds QMenus and QActions from MenuEntry tables and routes each triggered item by its name.
 * m_items maps each name to its entry (sub-items stripped), its action and, for a menu, its QMenu.
 * m_handlers, m_enableHooks and m_appHandlers hold what bind, setEnableHook and bindApp register.
 * dispatch tries the item's action, the focus chain, the focused control's standard edit, the
 * front window, the application, and then the quit fallback. refresh recomputes enabled states on
 * menu open, window activation, a matching shortcut and after every dispatch. noteChange gathers
 * changes into one queued reachabilityChanged.
 */
#include "framework/MenuRouter.h"

#include "framework/EditCommandTarget.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

// The most recently constructed router. A destroyed router clears it only if it is still the
// current one.
MenuRouter *g_current = nullptr;

// Quit and Preferences roles let Qt move those actions into the application menu on platforms that
// have one.
QAction::MenuRole roleOf(MenuEntry::Kind kind)
{
    switch (kind) {
    case MenuEntry::Kind::Quit:
        return QAction::QuitRole;
    case MenuEntry::Kind::Preferences:
        return QAction::PreferencesRole;
    case MenuEntry::Kind::ApplicationMenu:
        return QAction::ApplicationSpecificRole;
    case MenuEntry::Kind::Ordinary:
        break;
    }
    return QAction::NoRole;
}

bool takesMenuShortcuts(const QWidget *window)
{
    // Modal windows and window types other than the four listed receive none of the menu shortcut
    // actions.
    if (!window->isWindow() || window->windowModality() != Qt::NonModal)
        return false;
    switch (window->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Tool:
    case Qt::Drawer:
        return true;
    default:
        return false;
    }
}

} // namespace

MenuRouter::MenuRouter()
{
    g_current = this;
    // The application-wide filter sees ShortcutOverride, WindowActivate and Show for every object.
    // Focus changes are followed only under a QApplication.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    if (auto *application = qobject_cast<QApplication *>(QCoreApplication::instance()))
        connect(application, &QApplication::focusChanged, this, &MenuRouter::noteChange);
}

MenuRouter::~MenuRouter()
{
    // Destroying the menus also destroys their actions and submenus, which are children of them.
    clearItems();
    if (g_current == this)
        g_current = nullptr;
}

MenuRouter *MenuRouter::current()
{
    return g_current;
}

void MenuRouter::build(const QList<MenuEntry> &menus)
{
    // Only the menus and items are replaced; bound handlers and hooks stay, keyed by their owners.
    clearItems();
    for (const MenuEntry &top : menus) {
        auto menu = std::make_unique<QMenu>(top.caption);
        menu->setObjectName(top.name);
        menu->menuAction()->setObjectName(top.name);
        connect(menu.get(), &QMenu::aboutToShow, this, &MenuRouter::refresh);
        MenuEntry bare = top;
        bare.items.clear();
        // A top-level menu is registered under its name with its menuAction, so both item() and
        // menu() find it.
        m_items.insert(top.name, Item{bare, menu->menuAction(), menu.get()});
        addEntries(menu.get(), top.items, -1);
        m_menus.push_back(std::move(menu));
    }
    // Windows visible now get the shortcuts here; windows shown later get them through the Show
    // event.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            attachShortcuts(window);
    refresh();
    noteChange();
}

void MenuRouter::addEntries(QMenu *menu, const QList<MenuEntry> &entries, int index)
{
    for (const MenuEntry &entry : entries) {
        const QList<QAction *> present = menu->actions();
        // An index of -1, or one past the end, appends. Otherwise the index moves on after each
        // entry, so three entries at index 2 land at places 2, 3 and 4.
        QAction *before = (index >= 0 && index < present.size()) ? present.at(index) : nullptr;
        makeAction(menu, entry, before);
        if (index >= 0)
            ++index;
    }
}

QAction *MenuRouter::makeAction(QMenu *menu, const MenuEntry &entry, QAction *before)
{
    MenuEntry bare = entry;
    bare.items.clear();
    QAction *action = nullptr;
    QMenu *submenu = nullptr;
    if (entry.isSeparator()) {
        // A separator gets no trigger connection and is skipped by refresh.
        action = new QAction(menu);
        action->setSeparator(true);
        menu->insertAction(before, action);
    } else if (!entry.items.isEmpty()) {
        // The submenu is a child of its menu, so it is destroyed with it; opening it refreshes the
        // items.
        submenu = new QMenu(entry.caption, menu);
        submenu->setObjectName(entry.name);
        connect(submenu, &QMenu::aboutToShow, this, &MenuRouter::refresh);
        action = submenu->menuAction();
        menu->insertMenu(before, submenu);
    } else {
        action = new QAction(entry.caption, menu);
        const QString name = entry.name;
        // The name is captured by value, and the command goes to whichever window is in front when
        // the item is triggered.
        connect(action, &QAction::triggered, this, [this, name] { dispatch(name); });
        const QKeySequence keys = menuShortcut(entry.shortcut);
        if (!keys.isEmpty()) {
            action->setShortcut(keys);
            action->setShortcutContext(Qt::ApplicationShortcut);
            // m_shortcutActions lets windows shown later take the shortcut and lets
            // ShortcutOverride recognise it.
            m_shortcutActions.append(action);
            for (QWidget *window : QApplication::topLevelWidgets())
                if (window->isVisible() && takesMenuShortcuts(window))
                    window->addAction(action);
        }
        menu->insertAction(before, action);
    }
    action->setObjectName(entry.name);
    action->setMenuRole(roleOf(entry.kind));
    m_items.insert(entry.name, Item{bare, action, submenu});
    // The sub-items are registered after their submenu, recursively, each under its own name.
    if (submenu)
        addEntries(submenu, entry.items, -1);
    noteChange();
    return action;
}

void MenuRouter::clearItems()
{
    m_items.clear();
    m_shortcutActions.clear();
    m_menus.clear();
}

QMenuBar *MenuRouter::createMenuBar(QWidget *window)
{
    // Every bar shows the same shared QMenu objects; the bar is a child of its window.
    auto *bar = new QMenuBar(window);
    for (const auto &menu : m_menus)
        bar->addMenu(menu.get());
    return bar;
}

QAction *MenuRouter::item(const QString &name) const
{
    const auto it = m_items.constFind(name);
    // The QPointer reads null once the action has been deleted, even while the name is still
    // registered.
    return it == m_items.cend() ? nullptr : it->action.data();
}

QMenu *MenuRouter::menu(const QString &name) const
{
    const auto it = m_items.constFind(name);
    return it == m_items.cend() ? nullptr : it->menu.data();
}

QList<QMenu *> MenuRouter::menus() const
{
    QList<QMenu *> list;
    for (const auto &menu : m_menus)
        list.append(menu.get());
    return list;
}

QAction *MenuRouter::insertItem(const QString &menuName, int index, const MenuEntry &entry)
{
    QMenu *target = menu(menuName);
    // The target can be a top-level menu or a submenu. Unknown menus, empty names and taken names
    // are refused.
    if (!target || entry.name.isEmpty() || m_items.contains(entry.name))
        return nullptr;
    const QList<QAction *> present = target->actions();
    QAction *before = (index >= 0 && index < present.size()) ? present.at(index) : nullptr;
    return makeAction(target, entry, before);
}

void MenuRouter::removeItem(const QString &name)
{
    const auto it = m_items.find(name);
    if (it == m_items.end())
        return;
    // QPointers, because the action or menu may already have been deleted.
    QPointer<QAction> action = it->action;
    QPointer<QMenu> submenu = it->menu;
    m_items.erase(it);
    noteChange();
    if (!action)
        return;
    m_shortcutActions.removeAll(action.data());
    // Take it out of every menu at once, so counts are right before the deferred deletion.
    for (QObject *owner : action->associatedObjects())
        if (auto *widget = qobject_cast<QWidget *>(owner))
            widget->removeAction(action);
    // Deleting a submenu deletes its menuAction with it. The deletion waits for the event loop, so
    // a removal made inside that action's own handler does not destroy the object under it.
    if (submenu)
        submenu->deleteLater();
    else
        action->deleteLater();
}

void MenuRouter::bind(QObject *owner, const QString &name, Handler handler)
{
    if (!owner)
        return;
    // Each owner gets a single destroyed connection: it is made only when the owner is in neither
    // map, and forget clears both maps.
    if (!m_handlers.contains(owner) && !m_enableHooks.contains(owner))
        connect(owner, &QObject::destroyed, this, [this, owner] { forget(owner); });
    // Binding the same name again for the same owner replaces the handler.
    m_handlers[owner].insert(name, std::move(handler));
    noteChange();
}

void MenuRouter::unbind(QObject *owner, const QString &name)
{
    const auto it = m_handlers.find(owner);
    if (it != m_handlers.end())
        it->remove(name);
    noteChange();
}

void MenuRouter::bindApp(const QString &name, Handler handler)
{
    m_appHandlers.insert(name, std::move(handler));
    noteChange();
}

void MenuRouter::setEnableHook(QObject *window, EnableHook hook)
{
    if (!window)
        return;
    if (!m_handlers.contains(window) && !m_enableHooks.contains(window))
        connect(window, &QObject::destroyed, this, [this, window] { forget(window); });
    m_enableHooks.insert(window, std::move(hook));
}

void MenuRouter::setAppEnableHook(EnableHook hook)
{
    m_appEnableHook = std::move(hook);
}

void MenuRouter::forget(QObject *owner)
{
    m_handlers.remove(owner);
    m_enableHooks.remove(owner);
    noteChange();
}

void MenuRouter::noteChange()
{
    // std::exchange returns the earlier flag, so only the first change since the last signal
    // queues one. The flag is reset before emitting, so changes made by the signal's slots queue
    // another.
    if (std::exchange(m_changeNoted, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_changeNoted = false;
            emit reachabilityChanged();
        },
        Qt::QueuedConnection);
}

QWidget *MenuRouter::frontWindow()
{
    return frontOf(QApplication::activeWindow());
}

QWidget *MenuRouter::frontOf(QWidget *window)
{
    // The climb repeats: a tool window owned by a drawer of a main window resolves to the main
    // window.
    while (window && window->parentWidget() &&
           (window->windowType() == Qt::Tool || window->windowType() == Qt::Drawer))
        window = window->parentWidget()->window();
    return window;
}

QWidget *MenuRouter::focusIn(const QWidget *onlyIn)
{
    QWidget *focus = QApplication::focusWidget();
    // The focus counts only if its window's front window is the given one.
    if (onlyIn && focus && frontOf(focus->window()) != onlyIn)
        return nullptr;
    return focus;
}

QList<QWidget *> MenuRouter::focusChain(const QWidget *onlyIn)
{
    QList<QWidget *> chain;
    QWidget *focus = focusIn(onlyIn);
    // The chain stops below the window, whose handlers are reached only through the front-window
    // step.
    for (QWidget *w = focus; w && !w->isWindow(); w = w->parentWidget())
        chain.append(w);
    return chain;
}

const MenuRouter::Handler *MenuRouter::handlerOf(QObject *owner, const QString &name) const
{
    const auto it = m_handlers.constFind(owner);
    if (it == m_handlers.cend())
        return nullptr;
    const auto h = it->constFind(name);
    return h == it->cend() ? nullptr : &h.value();
}

bool MenuRouter::isReachable(const QString &name, QWidget *frontGiven) const
{
    QWidget *front = frontGiven ? frontGiven : frontWindow();
    const auto it = m_items.constFind(name);
    if (it != m_items.cend()) {
        // A handler bound to the item's own action comes first.
        if (handlerOf(it->action.data(), name))
            return true;
        if (FocusEditing::canEdit(focusIn(frontGiven), it->entry.edit))
            return true;
    }
    for (QWidget *w : focusChain(frontGiven))
        if (handlerOf(w, name))
            return true;
    if (front && handlerOf(front, name))
        return true;
    return m_appHandlers.contains(name);
}

bool MenuRouter::canRun(const QString &name, QWidget *front) const
{
    // Quit always acts: with no handler it closes every window.
    const auto it = m_items.constFind(name);
    if (it != m_items.cend() && it->entry.kind == MenuEntry::Kind::Quit)
        return true;
    return isReachable(name, front);
}

bool MenuRouter::dispatch(const QString &name, QWidget *frontGiven)
{
    // Held in a QPointer because an earlier handler may close and delete the front window.
    QPointer<QWidget> front = frontGiven ? frontGiven : frontWindow();
    // A handler may close its window and so unbind itself: run a copy.
    auto run = [](const Handler *h) {
        if (!h)
            return false;
        // The handler may unbind itself, which would erase the stored std::function while it runs;
        // the copy keeps it alive.
        const Handler copy = *h;
        return copy();
    };
    bool claimed = false;
    const auto it = m_items.constFind(name);
    // An unknown name gets a default entry: kind Ordinary and edit None.
    const MenuEntry entry = it != m_items.cend() ? it->entry : MenuEntry{};
    if (it != m_items.cend())
        claimed = run(handlerOf(it->action.data(), name));
    if (!claimed) {
        for (QWidget *w : focusChain(frontGiven)) {
            if (run(handlerOf(w, name))) {
                claimed = true;
                break;
            }
        }
    }
    // The standard edit comes after the focus chain, so a handler bound to a control overrides its
    // built-in edit.
    if (!claimed)
        claimed = FocusEditing::doEdit(focusIn(frontGiven), entry.edit);
    if (!claimed && front)
        claimed = run(handlerOf(front.data(), name));
    if (!claimed) {
        const auto app = m_appHandlers.constFind(name);
        if (app != m_appHandlers.cend())
            claimed = run(&app.value());
    }
    if (!claimed && entry.kind == MenuEntry::Kind::Quit) {
        // Nobody took the quit over: close every window, which lets each one refuse.
        QApplication::closeAllWindows();
        claimed = true;
    }
    // A command may change what is reachable, so the enabled states are recomputed at once.
    refresh();
    return claimed;
}

void MenuRouter::refresh()
{
    // A guard against re-entry, since a hook that calls dispatch or refresh would otherwise
    // recurse.
    if (m_refreshing)
        return;
    m_refreshing = true;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        QAction *action = it->action.data();
        if (!action || action->isSeparator())
            continue;
        const MenuEntry &entry = it->entry;
        bool enabled = false;
        if (entry.kind == MenuEntry::Kind::Quit)
            enabled = true;
        else if (entry.autoEnable)
            enabled = it->menu ? true : isReachable(entry.name);
        action->setEnabled(enabled);
    }
    // The hooks run after the automatic pass, so what they set wins: first the front window's
    // hook, then the application's.
    if (QWidget *front = frontWindow()) {
        const auto hook = m_enableHooks.constFind(front);
        if (hook != m_enableHooks.cend() && *hook) {
            // Copied because the hook may replace itself while it runs.
            const EnableHook copy = *hook;
            copy();
        }
    }
    if (m_appEnableHook) {
        const EnableHook copy = m_appEnableHook;
        copy();
    }
    m_refreshing = false;
}

bool MenuRouter::matchesShortcut(const QKeySequence &keys) const
{
    for (QAction *action : m_shortcutActions)
        if (action && action->shortcut() == keys)
            return true;
    return false;
}

void MenuRouter::attachShortcuts(QWidget *window)
{
    if (takesMenuShortcuts(window))
        window->addActions(m_shortcutActions);
}

bool MenuRouter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Bring the items up to date before the shortcut map decides whether an item takes the key.
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad modifier is dropped, so a key pressed on the keypad matches the same
        // shortcut.
        const QKeySequence keys(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        // Only keys bound to a menu shortcut trigger a refresh, so ordinary typing does not
        // recompute the items.
        if (matchesShortcut(keys))
            refresh();
        break;
    }
    case QEvent::WindowActivate:
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
            refresh();
        break;
    case QEvent::Show:
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
            attachShortcuts(static_cast<QWidget *>(watched));
        break;
    default:
        break;
    }
    // The filter only observes and never consumes an event.
    return false;
}
