#include "framework/AccessibleControls.h"

#include "framework/ModalBlocking.h"

#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>

namespace {

// A widget's own interface with its actions, and the value changes a tool may ask for in their place,
// ignored while a modal window blocks the widget's window. Everything else is the interface's own.
class BlockableInterface : public QAccessibleInterface,
                           public QAccessibleActionInterface,
                           public QAccessibleValueInterface
{
public:
    explicit BlockableInterface(QAccessibleInterface *own)
        : m_own(own), m_ownId(QAccessible::uniqueId(own)), m_object(own->object())
    {}
    ~BlockableInterface() override { QAccessible::deleteAccessibleInterface(m_ownId); }

    bool isValid() const override { return m_own->isValid(); }
    // Its own: Qt's cache asks for it as it empties itself, when the own interface may be gone already.
    QObject *object() const override { return m_object; }
    QWindow *window() const override { return m_own->window(); }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        return m_own->relations(match);
    }
    QAccessibleInterface *focusChild() const override { return m_own->focusChild(); }
    QAccessibleInterface *childAt(int x, int y) const override { return m_own->childAt(x, y); }
    QAccessibleInterface *parent() const override { return m_own->parent(); }
    QAccessibleInterface *child(int index) const override { return m_own->child(index); }
    int childCount() const override { return m_own->childCount(); }
    int indexOfChild(const QAccessibleInterface *child) const override { return m_own->indexOfChild(child); }
    QString text(QAccessible::Text kind) const override { return m_own->text(kind); }
    void setText(QAccessible::Text kind, const QString &text) override { m_own->setText(kind, text); }
    QRect rect() const override { return m_own->rect(); }
    QAccessible::Role role() const override { return m_own->role(); }
    QAccessible::State state() const override { return m_own->state(); }
    QColor foregroundColor() const override { return m_own->foregroundColor(); }
    QColor backgroundColor() const override { return m_own->backgroundColor(); }
    void virtual_hook(int id, void *data) override { m_own->virtual_hook(id, data); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        switch (type) {
        case QAccessible::ActionInterface:
            return m_own->actionInterface() ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
        case QAccessible::ValueInterface:
            return m_own->valueInterface() ? static_cast<QAccessibleValueInterface *>(this) : nullptr;
        default:
            return m_own->interface_cast(type);
        }
    }

    QStringList actionNames() const override { return m_own->actionInterface()->actionNames(); }
    QString localizedActionName(const QString &name) const override
    {
        return m_own->actionInterface()->localizedActionName(name);
    }
    QString localizedActionDescription(const QString &name) const override
    {
        return m_own->actionInterface()->localizedActionDescription(name);
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        return m_own->actionInterface()->keyBindingsForAction(name);
    }
    void doAction(const QString &name) override
    {
        if (!blocked())
            m_own->actionInterface()->doAction(name);
    }

    QVariant currentValue() const override { return m_own->valueInterface()->currentValue(); }
    // The bridge turns Increase and Decrease into a new value where the control has no such actions.
    void setCurrentValue(const QVariant &value) override
    {
        if (!blocked())
            m_own->valueInterface()->setCurrentValue(value);
    }
    QVariant maximumValue() const override { return m_own->valueInterface()->maximumValue(); }
    QVariant minimumValue() const override { return m_own->valueInterface()->minimumValue(); }
    QVariant minimumStepSize() const override { return m_own->valueInterface()->minimumStepSize(); }

private:
    bool blocked() const { return ModalBlocking::isBlocked(qobject_cast<QWidget *>(m_own->object())); }

    QAccessibleInterface *m_own;
    // The own interface sits in Qt's cache too, under this id; it goes with this one.
    QAccessible::Id m_ownId;
    QPointer<QObject> m_object;
};

// The widget being given its own interface, for which this factory stands aside.
QObject *asking = nullptr;

// Asked first, with the widget's own class name, this factory lets the other factories make the widget's
// interface and wraps it. Qt keeps the interface made last for the widget, which is the wrapper.
QAccessibleInterface *blockableInterface(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType() || object == asking ||
        className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    QObject *const outer = asking;
    asking = object;
    QAccessibleInterface *own = QAccessible::queryAccessibleInterface(object);
    asking = outer;
    return own ? new BlockableInterface(own) : nullptr;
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
    QAccessible::installFactory(blockableInterface);
}

void installFactory(QAccessible::InterfaceFactory factory)
{
    if (installed())
        QAccessible::removeFactory(blockableInterface);
    QAccessible::installFactory(factory);
    if (installed())
        QAccessible::installFactory(blockableInterface);
}

} // namespace AccessibleControls
