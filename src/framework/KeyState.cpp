#include "framework/KeyState.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace {

KeyState *g_filter = nullptr;

Qt::KeyboardModifier modifierOfKey(int key)
{
    switch (key) {
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return Qt::AltModifier;
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return Qt::MetaModifier;
    default:
        return Qt::NoModifier;
    }
}

constexpr Qt::KeyboardModifiers kTracked =
    Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier;

// Marks a window whose controls take no key event of a held-over key.
constexpr char kIgnoresHeldKeys[] = "tavelinIgnoresHeldKeys";

} // namespace

KeyState::KeyState(QObject *parent) : QObject(parent) {}

KeyState &KeyState::fallback()
{
    static KeyState state(nullptr);
    return state;
}

KeyState &KeyState::state()
{
    // Without an application (or before install) the state still exists, so tests can set it.
    return g_filter ? *g_filter : fallback();
}

void KeyState::install()
{
    if (g_filter || !QCoreApplication::instance())
        return;
    g_filter = new KeyState(QCoreApplication::instance());
    // The counts go on from those kept so far: a poll compares them with what it saw before.
    const KeyState &before = fallback();
    g_filter->m_presses = before.m_presses;
    g_filter->m_repeats = before.m_repeats;
    QCoreApplication::instance()->installEventFilter(g_filter);
    // The keyboard moves to another window or to none: the keys down were the old window's, and their
    // releases go elsewhere. A window closed while it has the keyboard is told nothing, so the move is
    // taken from the application, which reports it once the next window has the keyboard.
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::focusWindowChanged, g_filter, &KeyState::letGo);
    connect(g_filter, &QObject::destroyed, [] { g_filter = nullptr; });
}

bool KeyState::isDown(int qtKey)
{
    return state().m_down.contains(qtKey);
}

quint64 KeyState::presses(int qtKey)
{
    return state().m_presses.value(qtKey);
}

quint64 KeyState::repeats(int qtKey)
{
    return state().m_repeats.value(qtKey);
}

Qt::KeyboardModifiers KeyState::strokeModifiers(int qtKey)
{
    return state().m_strokeModifiers.value(qtKey);
}

Qt::KeyboardModifiers KeyState::modifiers()
{
    return state().m_modifiers;
}

void KeyState::setDown(int qtKey, bool down)
{
    KeyState &s = state();
    if (const Qt::KeyboardModifier m = modifierOfKey(qtKey); m != Qt::NoModifier)
        s.m_modifiers.setFlag(m, down);
    if (down) {
        s.m_heldOver.remove(qtKey);
        // Counted when the key goes down, so that an event seen on several objects counts once.
        if (!s.m_down.contains(qtKey)) {
            ++s.m_presses[qtKey];
            s.stroke(qtKey);
        }
        s.m_down.insert(qtKey);
    } else
        s.m_down.remove(qtKey);
}

void KeyState::repeat(int qtKey)
{
    KeyState &s = state();
    if (s.m_heldOver.contains(qtKey))
        return;
    ++s.m_repeats[qtKey];
    s.stroke(qtKey);
}

void KeyState::stroke(int qtKey)
{
    m_strokeModifiers.insert(qtKey, m_modifiers);
}

void KeyState::repeatSeen(const QKeyEvent &key)
{
    // The desktop's repeat of a held key passes here as a shortcut override and as a press, each on
    // every object on its way, all with the timestamp of the one repeat.
    const auto last = m_repeatStamps.constFind(key.key());
    if (last != m_repeatStamps.cend() && *last == key.timestamp())
        return;
    m_repeatStamps.insert(key.key(), key.timestamp());
    ++m_repeats[key.key()];
    stroke(key.key());
}

void KeyState::setModifiers(Qt::KeyboardModifiers modifiers)
{
    state().m_modifiers = modifiers & kTracked;
}

void KeyState::clear()
{
    state().m_down.clear();
    state().m_heldOver.clear();
    state().m_modifiers = Qt::NoModifier;
}

void KeyState::ignoreHeldKeys(QWidget *window)
{
    window->setProperty(kIgnoresHeldKeys, true);
}

void KeyState::letGo()
{
    m_heldOver.unite(m_down);
    m_down.clear();
    m_modifiers = Qt::NoModifier;
}

bool KeyState::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    // A key event passes the filter once for every object on its way; recording it is idempotent.
    // A key that triggers a shortcut arrives only as ShortcutOverride, never as KeyPress.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return keyEvent(watched, static_cast<QKeyEvent *>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        m_modifiers = static_cast<QInputEvent *>(event)->modifiers() & kTracked;
        break;
    case QEvent::WindowBlocked:
        // A blocked window receives no key event, not even the release of a key it saw go down.
        if (watched->isWindowType() &&
            (!QGuiApplication::focusWindow() || watched == QGuiApplication::focusWindow()))
            letGo();
        break;
    case QEvent::ApplicationDeactivate:
        // Releases that happen in another application never reach us.
        letGo();
        break;
    default:
        break;
    }
    return false;
}

bool KeyState::keyEvent(QObject *watched, QKeyEvent *key)
{
    const int code = key->key();
    // The event's modifiers tell the state before the key itself, so apply them first.
    m_modifiers = key->modifiers() & kTracked;
    if (key->type() == QEvent::KeyRelease) {
        // A repeat's release is the first half of the repeat: the key stays down.
        if (!key->isAutoRepeat()) {
            m_releaseStamps.insert(code, key->timestamp());
            setDown(code, false);
        }
    } else {
        // The desktop repeats a held key as a release and a press with one timestamp. Qt marks the pair
        // as a repeat only when the press has already arrived as it reads the release, so a press with
        // its release's timestamp is a repeat too, marked or not.
        const bool unmarkedRepeat = !key->isAutoRepeat() && key->timestamp() != 0 && !m_down.contains(code) &&
                                    m_releaseStamps.value(code) == key->timestamp();
        if (key->isAutoRepeat() || unmarkedRepeat) {
            if (!m_heldOver.contains(code)) {
                m_down.insert(code);
                repeatSeen(*key);
            }
        } else {
            setDown(code, true);
        }
    }
    if (!m_heldOver.contains(code))
        return false;
    const auto *widget = qobject_cast<const QWidget *>(watched);
    if (!widget || !widget->window()->property(kIgnoresHeldKeys).toBool())
        return false;
    // Taken as an override, the key triggers no shortcut; the press that follows stops here too.
    if (key->type() == QEvent::ShortcutOverride)
        key->accept();
    return true;
}
