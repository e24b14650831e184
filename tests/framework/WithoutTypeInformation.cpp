// Built with -fno-rtti (tests/CMakeLists.txt): the vtables here carry no type information, but in the
// sanitizer build.
#include "WithoutTypeInformation.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QObject>
#include <QRect>

namespace {

// Counts Node objects constructed and not yet destroyed; nodesAlive returns it.
int alive = 0;

class Node : public QAccessibleInterface
{
public:
    // The node's object is created under parent, which owns it and destroys it. The node registers
    // itself at once, so from then on it is deleted through Qt's cache.
    explicit Node(QObject *parent) : m_object(new QObject(parent))
    {
        ++alive;
        m_id = QAccessible::registerAccessibleInterface(this);
    }
    // Runs when the cache deletes the node; m_object is not deleted here.
    ~Node() override { --alive; }
    Node(const Node &) = delete;
    Node &operator=(const Node &) = delete;

    QAccessible::Id id() const { return m_id; }

    bool isValid() const override { return true; }
    // The library leaves the object to its parent, as Qt WebEngine does.
    QObject *object() const override { return m_object; }
    QWindow *window() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        // Asks Qt's cache for the interface of the object's parent, which Qt may create on demand.
        return QAccessible::queryAccessibleInterface(m_object->parent());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? QStringLiteral("Page") : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::WebDocument; }
    QAccessible::State state() const override { return {}; }

private:
    QObject *m_object;
    QAccessible::Id m_id = 0;
};

} // namespace

namespace WithoutTypeInformation {

QAccessibleInterface *makeNode(QObject *parent)
{
    return new Node(parent);
}

void deleteNode(QAccessibleInterface *node)
{
    // static_cast needs no run-time type information. Handing the id to Qt's cache makes the cache
    // delete the node, which runs the destructor and decrements alive.
    QAccessible::deleteAccessibleInterface(static_cast<Node *>(node)->id());
}

int nodesAlive()
{
    return alive;
}

} // namespace WithoutTypeInformation
