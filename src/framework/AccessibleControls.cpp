#include "framework/AccessibleControls.h"

#include "framework/ModalBlocking.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <deque>
#include <utility>

namespace {

class Guarded;

// Every wrapper, by itself as an interface and by the interface it wraps. A wrapper is known by its address
// alone: an interface handed on may be of a class without run-time type information (a web engine's page
// is built without), which dynamic_cast would read and crash on.
struct Wrappers
{
    QHash<const QAccessibleInterface *, Guarded *> byOwn;
    QHash<const QAccessibleInterface *, Guarded *> all;
    // Requests of a tool under way: one may run a modal loop with a wrapper on the stack.
    int requests = 0;
    bool sweepQueued = false;
    bool sweepDue = false;
};

Wrappers &wrappers()
{
    // Never destroyed: Qt's cache deletes the last wrappers as the application ends.
    static auto *const every = new Wrappers;
    return *every;
}

QAccessibleInterface *wrap(QAccessibleInterface *iface);
void queueSweep();

// The actions tools asked for, run one at a time from the event loop in the order asked.
struct AskedAction
{
    QAccessible::Id id;
    QString name;
};

struct ActionQueue
{
    std::deque<AskedAction> waiting;
    bool runPosted = false;
    // A button shows a tool's press; the actions asked after it wait for its click.
    bool holding = false;
};

ActionQueue &actionQueue()
{
    static auto *const queue = new ActionQueue;
    return *queue;
}

void postNextAction();

// How long a button shows a tool's press before it is clicked, as long as Qt's own buttons show it.
constexpr int pressShownMs = 100;

// The wrapper that the interface is, or null.
Guarded *wrapper(const QAccessibleInterface *iface)
{
    return wrappers().all.value(iface);
}

const char leftToItsMaker[] = "accessibleControlsLeftToItsMaker";

// Qt WebEngine's view, known by its class: the engine installs its factory as the view is made, and the
// view's own constructor already makes its page, before any caller could mark the view.
const char webEngineView[] = "QWebEngineView";

// Whether the object belongs to a widget whose accessibility is left to the library that made it: the
// widget itself, a widget in it, or an object made under it (a web page's nodes each have one).
bool madeElsewhere(const QObject *object)
{
    for (; object; object = object->parent())
        if (object->property(leftToItsMaker).toBool() || object->inherits(webEngineView))
            return true;
    return false;
}

// The widget whose window rules an interface: the nearest widget up its accessible ancestry whose window
// is not a pop-up, so that a menu of a menu bar, or the list of a pop-up menu, counts as the window it
// opens from; the pop-up's own widget when no such widget is found.
QWidget *rulingWidget(QAccessibleInterface *iface)
{
    QWidget *popup = nullptr;
    for (; iface; iface = iface->parent()) {
        auto *widget = qobject_cast<QWidget *>(iface->object());
        if (!widget)
            continue;
        if (widget->window()->windowType() != Qt::Popup)
            return widget;
        if (!popup)
            popup = widget;
    }
    return popup;
}

const char keptSelection[] = "accessibleControlsKeepSelection";

// Whether the interface is a list whose selection the program keeps, or a part of one.
bool inKeptList(QAccessibleInterface *iface)
{
    for (; iface; iface = iface->parent())
        if (QObject *object = iface->object(); object && object->isWidgetType())
            return object->property(keptSelection).toBool();
    return false;
}

// A tool's request that may change something, while it runs.
class Request
{
public:
    Request() { ++wrappers().requests; }
    ~Request()
    {
        Wrappers &every = wrappers();
        if (--every.requests == 0 && std::exchange(every.sweepDue, false))
            queueSweep();
    }
    Request(const Request &) = delete;
    Request &operator=(const Request &) = delete;
};

// An interface Qt or the program made, wrapped: everything it reads is its own, every interface reached
// through it is wrapped alike, and every request that would change something is refused while a modal
// window blocks its window. A wrapper outlives the interface it wraps when Qt deletes that one first (a
// list's cells go when its rows change): it then answers as an invalid interface until it is swept.
class Guarded : public QAccessibleInterface,
                public QAccessibleActionInterface,
                public QAccessibleValueInterface,
                public QAccessibleTextInterface,
                public QAccessibleEditableTextInterface,
                public QAccessibleTableInterface,
                public QAccessibleTableCellInterface
{
public:
    explicit Guarded(QAccessibleInterface *own)
        : m_own(own), m_ownId(QAccessible::uniqueId(own)), m_object(own->object()),
          m_ownsOwn(own->object() != nullptr)
    {
        Wrappers &every = wrappers();
        every.byOwn.insert(own, this);
        every.all.insert(this, this);
    }

    ~Guarded() override
    {
        Wrappers &every = wrappers();
        every.all.remove(this);
        if (every.byOwn.value(m_own) == this)
            every.byOwn.remove(m_own);
        // Qt's cache keeps this one for the object, so the own interface goes with it, and the interfaces
        // that one made (a list's cells, a tab bar's tabs) with that.
        if (m_ownsOwn && ownAlive()) {
            QAccessible::deleteAccessibleInterface(m_ownId);
            queueSweep();
        }
    }

    bool wraps(const QAccessibleInterface *iface) const { return m_own == iface && ownAlive(); }
    bool orphaned() const { return !ownAlive(); }
    // The wrapped interface, null once it has gone.
    QAccessibleInterface *own() const { return ownAlive() ? m_own : nullptr; }

    bool isValid() const override
    {
        QAccessibleInterface *o = own();
        return o && o->isValid();
    }
    // Its own: Qt's cache asks for it as it empties itself, when the own interface may be gone already.
    QObject *object() const override { return m_object; }
    QWindow *window() const override
    {
        QAccessibleInterface *o = own();
        return o ? o->window() : nullptr;
    }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        QList<QPair<QAccessibleInterface *, QAccessible::Relation>> related;
        if (QAccessibleInterface *o = own())
            related = o->relations(match);
        for (auto &relation : related)
            relation.first = wrap(relation.first);
        return related;
    }
    QAccessibleInterface *focusChild() const override
    {
        QAccessibleInterface *o = own();
        return o ? wrap(o->focusChild()) : nullptr;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAccessibleInterface *o = own();
        return o ? wrap(o->childAt(x, y)) : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        QAccessibleInterface *o = own();
        return o ? wrap(o->parent()) : nullptr;
    }
    QAccessibleInterface *child(int index) const override
    {
        QAccessibleInterface *o = own();
        return o ? wrap(o->child(index)) : nullptr;
    }
    int childCount() const override
    {
        QAccessibleInterface *o = own();
        return o ? o->childCount() : 0;
    }
    // Qt's lists take the child for one of their own cells: it is given the one wrapped.
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        QAccessibleInterface *o = own();
        if (const Guarded *guarded = wrapper(child))
            child = guarded->own();
        return o && child ? o->indexOfChild(child) : -1;
    }
    QString text(QAccessible::Text kind) const override
    {
        QAccessibleInterface *o = own();
        return o ? o->text(kind) : QString();
    }
    void setText(QAccessible::Text kind, const QString &text) override
    {
        const Request request;
        QAccessibleInterface *o = acting();
        if (o && !(kind == QAccessible::Value && readOnly(o)))
            o->setText(kind, text);
    }
    QRect rect() const override
    {
        QAccessibleInterface *o = own();
        return o ? o->rect() : QRect();
    }
    QAccessible::Role role() const override
    {
        QAccessibleInterface *o = own();
        return o ? o->role() : QAccessible::NoRole;
    }
    QAccessible::State state() const override
    {
        if (QAccessibleInterface *o = own())
            return o->state();
        QAccessible::State gone;
        gone.invalid = true;
        return gone;
    }
    QColor foregroundColor() const override
    {
        QAccessibleInterface *o = own();
        return o ? o->foregroundColor() : QColor();
    }
    QColor backgroundColor() const override
    {
        QAccessibleInterface *o = own();
        return o ? o->backgroundColor() : QColor();
    }
    void virtual_hook(int id, void *data) override
    {
        if (QAccessibleInterface *o = own())
            o->virtual_hook(id, data);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        QAccessibleInterface *o = own();
        void *theirs = o ? o->interface_cast(type) : nullptr;
        if (!theirs)
            return nullptr;
        switch (type) {
        case QAccessible::ActionInterface:
            return static_cast<QAccessibleActionInterface *>(this);
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface *>(this);
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface *>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface *>(this);
        case QAccessible::TableInterface:
            return static_cast<QAccessibleTableInterface *>(this);
        case QAccessible::TableCellInterface:
            return static_cast<QAccessibleTableCellInterface *>(this);
        case QAccessible::ImageInterface:
        case QAccessible::HyperlinkInterface:
            // They only read.
            return theirs;
        }
        // A kind of interface the rule does not know could change something.
        return nullptr;
    }

    // Actions.
    QStringList actionNames() const override
    {
        QAccessibleActionInterface *a = ownActions();
        return a ? a->actionNames() : QStringList();
    }
    QString localizedActionName(const QString &name) const override
    {
        QAccessibleActionInterface *a = ownActions();
        return a ? a->localizedActionName(name) : QString();
    }
    QString localizedActionDescription(const QString &name) const override
    {
        QAccessibleActionInterface *a = ownActions();
        return a ? a->localizedActionDescription(name) : QString();
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        QAccessibleActionInterface *a = ownActions();
        return a ? a->keyBindingsForAction(name) : QStringList();
    }
    // The tool has its answer at once and the action runs from the event loop, as Qt's own buttons run a
    // press: a command that opens a question or a dialog would otherwise hold the answer until that is
    // closed, and the tool could not read it meanwhile. Refused while the window is blocked, when asked
    // and again when it runs; actions run in the order asked.
    void doAction(const QString &name) override
    {
        if (!QCoreApplication::instance() || !actions())
            return;
        actionQueue().waiting.push_back({QAccessible::uniqueId(this), name});
        postNextAction();
    }

    // An action of the queue, its turn come.
    void act(const QString &name)
    {
        // It may run a modal loop.
        const Request request;
        QAccessibleActionInterface *a = actions();
        if (!a)
            return;
        if (QAbstractButton *button = pressedButton(name))
            showPress(button);
        else
            a->doAction(name);
    }

    // The click of a press that the button has shown, unless its window is blocked by now.
    void click(QAbstractButton *button)
    {
        const Request request;
        if (acting())
            button->click();
    }

    // Values. The bridge turns Increase and Decrease into a new value where a control has no such actions.
    QVariant currentValue() const override
    {
        QAccessibleValueInterface *v = ownValues();
        return v ? v->currentValue() : QVariant();
    }
    void setCurrentValue(const QVariant &value) override
    {
        const Request request;
        if (QAccessibleInterface *o = acting())
            if (QAccessibleValueInterface *v = o->valueInterface())
                v->setCurrentValue(value);
    }
    QVariant maximumValue() const override
    {
        QAccessibleValueInterface *v = ownValues();
        return v ? v->maximumValue() : QVariant();
    }
    QVariant minimumValue() const override
    {
        QAccessibleValueInterface *v = ownValues();
        return v ? v->minimumValue() : QVariant();
    }
    QVariant minimumStepSize() const override
    {
        QAccessibleValueInterface *v = ownValues();
        return v ? v->minimumStepSize() : QVariant();
    }

    // Text.
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        if (QAccessibleTextInterface *t = ownText())
            t->selection(index, start, end);
    }
    int selectionCount() const override
    {
        QAccessibleTextInterface *t = ownText();
        return t ? t->selectionCount() : 0;
    }
    void addSelection(int start, int end) override
    {
        changeText([=](QAccessibleTextInterface *t) { t->addSelection(start, end); });
    }
    void removeSelection(int index) override
    {
        changeText([=](QAccessibleTextInterface *t) { t->removeSelection(index); });
    }
    void setSelection(int index, int start, int end) override
    {
        changeText([=](QAccessibleTextInterface *t) { t->setSelection(index, start, end); });
    }
    int cursorPosition() const override
    {
        QAccessibleTextInterface *t = ownText();
        return t ? t->cursorPosition() : 0;
    }
    void setCursorPosition(int position) override
    {
        changeText([=](QAccessibleTextInterface *t) { t->setCursorPosition(position); });
    }
    QString text(int start, int end) const override
    {
        QAccessibleTextInterface *t = ownText();
        return t ? t->text(start, end) : QString();
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                             int *end) const override
    {
        *start = *end = -1;
        QAccessibleTextInterface *t = ownText();
        return t ? t->textBeforeOffset(offset, boundary, start, end) : QString();
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                            int *end) const override
    {
        *start = *end = -1;
        QAccessibleTextInterface *t = ownText();
        return t ? t->textAfterOffset(offset, boundary, start, end) : QString();
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                         int *end) const override
    {
        *start = *end = -1;
        QAccessibleTextInterface *t = ownText();
        return t ? t->textAtOffset(offset, boundary, start, end) : QString();
    }
    int characterCount() const override
    {
        QAccessibleTextInterface *t = ownText();
        return t ? t->characterCount() : 0;
    }
    QRect characterRect(int offset) const override
    {
        QAccessibleTextInterface *t = ownText();
        return t ? t->characterRect(offset) : QRect();
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        QAccessibleTextInterface *t = ownText();
        return t ? t->offsetAtPoint(point) : -1;
    }
    void scrollToSubstring(int start, int end) override
    {
        changeText([=](QAccessibleTextInterface *t) { t->scrollToSubstring(start, end); });
    }
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        QAccessibleTextInterface *t = ownText();
        return t ? t->attributes(offset, start, end) : QString();
    }

    // Text edits.
    void deleteText(int start, int end) override
    {
        editText([=](QAccessibleEditableTextInterface *e) { e->deleteText(start, end); });
    }
    void insertText(int offset, const QString &text) override
    {
        editText([&](QAccessibleEditableTextInterface *e) { e->insertText(offset, text); });
    }
    void replaceText(int start, int end, const QString &text) override
    {
        editText([&](QAccessibleEditableTextInterface *e) { e->replaceText(start, end, text); });
    }

    // Lists and tables.
    QAccessibleInterface *caption() const override
    {
        QAccessibleTableInterface *t = ownTable();
        return t ? wrap(t->caption()) : nullptr;
    }
    QAccessibleInterface *summary() const override
    {
        QAccessibleTableInterface *t = ownTable();
        return t ? wrap(t->summary()) : nullptr;
    }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        QAccessibleTableInterface *t = ownTable();
        return t ? wrap(t->cellAt(row, column)) : nullptr;
    }
    int selectedCellCount() const override
    {
        QAccessibleTableInterface *t = ownTable();
        return t ? t->selectedCellCount() : 0;
    }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QAccessibleTableInterface *t = ownTable();
        return wrapAll(t ? t->selectedCells() : QList<QAccessibleInterface *>());
    }
    QString columnDescription(int column) const override
    {
        QAccessibleTableInterface *t = ownTable();
        return t ? t->columnDescription(column) : QString();
    }
    QString rowDescription(int row) const override
    {
        QAccessibleTableInterface *t = ownTable();
        return t ? t->rowDescription(row) : QString();
    }
    int selectedColumnCount() const override
    {
        QAccessibleTableInterface *t = ownTable();
        return t ? t->selectedColumnCount() : 0;
    }
    int selectedRowCount() const override
    {
        QAccessibleTableInterface *t = ownTable();
        return t ? t->selectedRowCount() : 0;
    }
    int columnCount() const override
    {
        QAccessibleTableInterface *t = ownTable();
        return t ? t->columnCount() : 0;
    }
    int rowCount() const override
    {
        QAccessibleTableInterface *t = ownTable();
        return t ? t->rowCount() : 0;
    }
    QList<int> selectedColumns() const override
    {
        QAccessibleTableInterface *t = ownTable();
        return t ? t->selectedColumns() : QList<int>();
    }
    QList<int> selectedRows() const override
    {
        QAccessibleTableInterface *t = ownTable();
        return t ? t->selectedRows() : QList<int>();
    }
    bool isColumnSelected(int column) const override
    {
        QAccessibleTableInterface *t = ownTable();
        return t && t->isColumnSelected(column);
    }
    bool isRowSelected(int row) const override
    {
        QAccessibleTableInterface *t = ownTable();
        return t && t->isRowSelected(row);
    }
    bool selectRow(int row) override { return select(&QAccessibleTableInterface::selectRow, row); }
    bool selectColumn(int column) override
    {
        return select(&QAccessibleTableInterface::selectColumn, column);
    }
    bool unselectRow(int row) override { return select(&QAccessibleTableInterface::unselectRow, row); }
    bool unselectColumn(int column) override
    {
        return select(&QAccessibleTableInterface::unselectColumn, column);
    }
    // Qt's news of the list's rows, which its interface needs to drop the cells of rows that went.
    void modelChange(QAccessibleTableModelChangeEvent *event) override
    {
        if (QAccessibleTableInterface *t = ownTable())
            t->modelChange(event);
        queueSweep();
    }

    // Cells.
    bool isSelected() const override
    {
        QAccessibleTableCellInterface *c = ownCell();
        return c && c->isSelected();
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        QAccessibleTableCellInterface *c = ownCell();
        return wrapAll(c ? c->columnHeaderCells() : QList<QAccessibleInterface *>());
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override
    {
        QAccessibleTableCellInterface *c = ownCell();
        return wrapAll(c ? c->rowHeaderCells() : QList<QAccessibleInterface *>());
    }
    int columnIndex() const override
    {
        QAccessibleTableCellInterface *c = ownCell();
        return c ? c->columnIndex() : -1;
    }
    int rowIndex() const override
    {
        QAccessibleTableCellInterface *c = ownCell();
        return c ? c->rowIndex() : -1;
    }
    int columnExtent() const override
    {
        QAccessibleTableCellInterface *c = ownCell();
        return c ? c->columnExtent() : 0;
    }
    int rowExtent() const override
    {
        QAccessibleTableCellInterface *c = ownCell();
        return c ? c->rowExtent() : 0;
    }
    QAccessibleInterface *table() const override
    {
        QAccessibleTableCellInterface *c = ownCell();
        return c ? wrap(c->table()) : nullptr;
    }

private:
    bool ownAlive() const { return QAccessible::accessibleInterface(m_ownId) == m_own; }

    // The own actions when a tool's action may run now.
    QAccessibleActionInterface *actions() const
    {
        QAccessibleInterface *o = acting();
        return o && !inKeptList(o) ? o->actionInterface() : nullptr;
    }
    // The button that the action presses and clicks: a push button (but for its menu), a check box or a
    // radio button. Qt's own interface clicks it a moment later, from a timer of the button's that nothing
    // checks (QAbstractButton::animateClick). Null for any other action.
    QAbstractButton *pressedButton(const QString &name) const
    {
        auto *button = qobject_cast<QAbstractButton *>(m_object.data());
        if (!button || qobject_cast<QToolButton *>(button) || !button->isEnabled())
            return nullptr;
        const auto *push = qobject_cast<QPushButton *>(button);
        if (push && push->menu())
            return nullptr;
        return name == pressAction() || name == showMenuAction() ? button : nullptr;
    }

    // Shows the button pressed, as Qt does, and clicks it a moment later in the action's turn: the
    // actions asked after it wait until then.
    void showPress(QAbstractButton *button)
    {
        QCoreApplication *application = QCoreApplication::instance();
        if (!application)
            return;
        if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus))
            button->setFocus();
        button->setDown(true);
        button->repaint();
        actionQueue().holding = true;
        QTimer::singleShot(pressShownMs, application, [pressed = QPointer<QAbstractButton>(button)] {
            actionQueue().holding = false;
            // Posted first: a click that opens a modal window runs the rest beneath it, where they are
            // refused.
            postNextAction();
            if (!pressed)
                return;
            pressed->setDown(false);
            if (Guarded *guarded = wrapper(QAccessible::queryAccessibleInterface(pressed)))
                guarded->click(pressed);
        });
    }

    // The own interface when a tool's request may change something: its window is not blocked.
    QAccessibleInterface *acting() const
    {
        QAccessibleInterface *o = own();
        return o && !ModalBlocking::isBlocked(rulingWidget(o)) ? o : nullptr;
    }

    // A part of the own interface (its actions, value, text…); null once it has gone, or without one.
    template <typename Part> Part *ownPart(QAccessible::InterfaceType type) const
    {
        QAccessibleInterface *o = own();
        return o ? static_cast<Part *>(o->interface_cast(type)) : nullptr;
    }
    QAccessibleActionInterface *ownActions() const
    {
        return ownPart<QAccessibleActionInterface>(QAccessible::ActionInterface);
    }
    QAccessibleValueInterface *ownValues() const
    {
        return ownPart<QAccessibleValueInterface>(QAccessible::ValueInterface);
    }
    QAccessibleTextInterface *ownText() const
    {
        return ownPart<QAccessibleTextInterface>(QAccessible::TextInterface);
    }
    QAccessibleTableInterface *ownTable() const
    {
        return ownPart<QAccessibleTableInterface>(QAccessible::TableInterface);
    }
    QAccessibleTableCellInterface *ownCell() const
    {
        return ownPart<QAccessibleTableCellInterface>(QAccessible::TableCellInterface);
    }

    template <typename Change> void changeText(Change change)
    {
        const Request request;
        if (QAccessibleInterface *o = acting())
            if (QAccessibleTextInterface *t = o->textInterface())
                change(t);
    }
    // A read-only text takes no edit from a tool, as it takes none from the keyboard; Qt's text widgets
    // give their editable-text interface whether or not they are read-only.
    static bool readOnly(QAccessibleInterface *o) { return o->state().readOnly; }
    template <typename Edit> void editText(Edit edit)
    {
        const Request request;
        QAccessibleInterface *o = acting();
        if (o && !readOnly(o))
            if (QAccessibleEditableTextInterface *e = o->editableTextInterface())
                edit(e);
    }
    bool select(bool (QAccessibleTableInterface::*change)(int), int index)
    {
        const Request request;
        QAccessibleInterface *o = acting();
        QAccessibleTableInterface *t = o && !inKeptList(o) ? o->tableInterface() : nullptr;
        return t && (t->*change)(index);
    }

    static QList<QAccessibleInterface *> wrapAll(QList<QAccessibleInterface *> interfaces)
    {
        for (QAccessibleInterface *&iface : interfaces)
            iface = wrap(iface);
        return interfaces;
    }

    QAccessibleInterface *m_own;
    // The own interface sits in Qt's cache under this id; when Qt deletes it the id no longer leads to it.
    QAccessible::Id m_ownId;
    QPointer<QObject> m_object;
    // An interface of an object is deleted with this one; one without (a cell, a tab) by the interface
    // that made it.
    bool m_ownsOwn;
};

// Deletes the wrappers whose own interface has gone, unless a request is under way.
void sweep()
{
    Wrappers &every = wrappers();
    every.sweepQueued = false;
    if (every.requests > 0) {
        every.sweepDue = true;
        return;
    }
    QList<QAccessible::Id> gone;
    for (Guarded *guarded : std::as_const(every.all))
        if (guarded->orphaned())
            gone.append(QAccessible::uniqueId(guarded));
    for (QAccessible::Id id : std::as_const(gone))
        QAccessible::deleteAccessibleInterface(id);
}

void queueSweep()
{
    Wrappers &every = wrappers();
    if (every.requests > 0) {
        every.sweepDue = true;
        return;
    }
    QCoreApplication *application = QCoreApplication::instance();
    if (every.sweepQueued || !application || QCoreApplication::closingDown())
        return;
    every.sweepQueued = true;
    QMetaObject::invokeMethod(application, sweep, Qt::QueuedConnection);
}

// Runs the first action waiting, unless a button shows a press.
void runNextAction()
{
    ActionQueue &queue = actionQueue();
    queue.runPosted = false;
    if (queue.holding || queue.waiting.empty())
        return;
    const AskedAction asked = queue.waiting.front();
    queue.waiting.pop_front();
    // Posted first: an action that opens a modal window runs the rest beneath it, where they are refused.
    postNextAction();
    if (Guarded *guarded = wrapper(QAccessible::accessibleInterface(asked.id)))
        guarded->act(asked.name);
}

void postNextAction()
{
    ActionQueue &queue = actionQueue();
    QCoreApplication *application = QCoreApplication::instance();
    if (queue.runPosted || queue.holding || queue.waiting.empty() || !application)
        return;
    queue.runPosted = true;
    QMetaObject::invokeMethod(application, runNextAction, Qt::QueuedConnection);
}

// The interface wrapped, registered in Qt's cache; the wrapper already made for it when there is one.
QAccessibleInterface *wrap(QAccessibleInterface *iface)
{
    if (!iface || wrapper(iface))
        return iface;
    Wrappers &every = wrappers();
    if (Guarded *known = every.byOwn.value(iface)) {
        if (known->wraps(iface))
            return known;
        // Its own interface went, and another one has its place now.
        every.byOwn.remove(iface);
        queueSweep();
    }
    QObject *object = iface->object();
    if (object == QCoreApplication::instance() || madeElsewhere(object))
        return iface;
    if (object && object->isWidgetType()) {
        // A widget has one interface, the one Qt keeps for it.
        QAccessibleInterface *kept = QAccessible::queryAccessibleInterface(object);
        if (kept != iface)
            return wrap(kept);
    }
    auto *guarded = new Guarded(iface);
    QAccessible::registerAccessibleInterface(guarded);
    return guarded;
}

// The widget being given its own interface, for which this factory stands aside.
QObject *asking = nullptr;

// Asked first, with the widget's own class name, this factory lets the other factories make the widget's
// interface and wraps it. Qt keeps the interface made last for the widget, which is the wrapper.
QAccessibleInterface *guardedInterface(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType() || object == asking ||
        className != QLatin1String(object->metaObject()->className()) || madeElsewhere(object))
        return nullptr;
    QObject *const outer = asking;
    asking = object;
    QAccessibleInterface *own = QAccessible::queryAccessibleInterface(object);
    asking = outer;
    return own ? new Guarded(own) : nullptr;
}

bool &installed()
{
    static bool done = false;
    return done;
}

} // namespace

namespace AccessibleControls {

void install()
{
    if (installed())
        return;
    installed() = true;
    QAccessible::installFactory(guardedInterface);
}

void installFactory(QAccessible::InterfaceFactory factory)
{
    if (installed())
        QAccessible::removeFactory(guardedInterface);
    QAccessible::installFactory(factory);
    if (installed())
        QAccessible::installFactory(guardedInterface);
}

void keepSelection(QAbstractItemView *list)
{
    install();
    list->setProperty(keptSelection, true);
}

void leaveToItsMaker(QWidget *widget)
{
    widget->setProperty(leftToItsMaker, true);
}

} // namespace AccessibleControls
