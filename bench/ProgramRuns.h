#pragma once
// For the benchmarks and the desktop tests that run the built program: an account of its own for each,
// and a watch on the X display for the top-level windows it maps.

#include "BenchSupport.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QVariant>
#include <cstdlib>
#include <poll.h>
#include <xcb/xcb.h>

namespace bench {

class MapWatch
{
public:
    static constexpr int timeoutMs = 30000;

    struct Mapped
    {
        xcb_window_t window = 0;
        QByteArray title;
        // False for the windows the desktop leaves alone: menus, tips and pop-ups.
        bool managed = true;
    };

    MapWatch()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        m_pidAtom = atom("_NET_WM_PID");
        m_nameAtom = atom("_NET_WM_NAME");
        m_utf8Atom = atom("UTF8_STRING");
        xcb_flush(m_connection);
        m_ok = true;
    }
    ~MapWatch() { xcb_disconnect(m_connection); }
    MapWatch(const MapWatch &) = delete;
    MapWatch &operator=(const MapWatch &) = delete;

    bool ok() const { return m_ok; }

    // Drops the events of earlier runs.
    void drain()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            std::free(event);
    }

    // Waits until a window of the process (of any process for pid 0, even one gone again by the time
    // it is looked at) whose title starts with `title` (any window for an empty title) is mapped; false
    // on time-out, `timeout` ms counted from `since`.
    bool waitForMap(qint64 pid, const QElapsedTimer &since, Mapped &mapped, const QByteArray &title = {},
                    qint64 timeout = timeoutMs)
    {
        while (since.elapsed() < timeout) {
            xcb_generic_event_t *event = xcb_poll_for_event(m_connection);
            if (!event) {
                if (xcb_connection_has_error(m_connection))
                    return false;
                pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
                ::poll(&fd, 1, 100);
                continue;
            }
            const bool isMap = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
            const xcb_window_t window = isMap ? map->window : 0;
            const bool managed = isMap && !map->override_redirect;
            std::free(event);
            if (!isMap || (pid != 0 && property(window, m_pidAtom, XCB_ATOM_CARDINAL).toUInt() != pid))
                continue;
            const QByteArray name = property(window, m_nameAtom, m_utf8Atom).toByteArray();
            if (!name.startsWith(title))
                continue;
            mapped = {window, name, managed};
            return true;
        }
        return false;
    }

    // Gives the window the keyboard focus, as a window manager would on activation.
    void focus(xcb_window_t window)
    {
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        sync();
    }

    // Whether the window is mapped and all its ancestors are: it can be seen.
    bool viewable(xcb_window_t window)
    {
        xcb_get_window_attributes_reply_t *reply = xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
        const bool shown = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        return shown;
    }

private:
    // Waits for the server to have handled every request sent so far.
    void sync()
    {
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    xcb_atom_t atom(const char *name)
    {
        const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(m_connection, 0, uint16_t(qstrlen(name)), name);
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(m_connection, cookie, nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    }

    // A 32-bit cardinal as a number, a text as bytes; invalid when the window has no such property.
    QVariant property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(m_connection, 0, window, name, type, 0, 256);
        xcb_get_property_reply_t *reply = xcb_get_property_reply(m_connection, cookie, nullptr);
        QVariant value;
        if (reply && reply->type == type) {
            const char *data = static_cast<const char *>(xcb_get_property_value(reply));
            const int length = xcb_get_property_value_length(reply);
            if (type == XCB_ATOM_CARDINAL && length == 4)
                value = *reinterpret_cast<const quint32 *>(data);
            else if (type != XCB_ATOM_CARDINAL)
                value = QByteArray(data, length);
        }
        std::free(reply);
        return value;
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = XCB_ATOM_NONE;
    xcb_atom_t m_nameAtom = XCB_ATOM_NONE;
    xcb_atom_t m_utf8Atom = XCB_ATOM_NONE;
    bool m_ok = false;
};

// The environment of a program started in an account of its own under `home`, on the X display.
inline QProcessEnvironment accountEnvironment(const QString &home)
{
    const QString runtime = home + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

// A program built beside this one.
inline QString builtProgram(const char *name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
}

// Whether the watch has a display; says what is missing when it has none.
inline bool hasDisplay(const MapWatch &watch, const char *self)
{
    if (!watch.ok())
        std::printf("MISSING: no X display; run under Xvfb (xvfb-run -a %s)\n", self);
    return watch.ok();
}

// Starts the program in the account under `home`, its output dropped.
inline void startIn(QProcess &process, const QString &program, const QStringList &arguments,
                    const QString &home)
{
    process.setProcessEnvironment(accountEnvironment(home));
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
}

// Ends the program, killing it when it does not end by itself.
inline void stop(QProcess &process)
{
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// Starts the program once in the account under `home`, which gives the account its support folder, and
// ends it; false when its main window was not mapped.
inline bool makeAccount(MapWatch &watch, const QString &program, const QString &home)
{
    QProcess first;
    watch.drain();
    QElapsedTimer timer;
    timer.start();
    startIn(first, program, {}, home);
    MapWatch::Mapped mapped;
    const bool started = first.waitForStarted(MapWatch::timeoutMs) &&
                         watch.waitForMap(first.processId(), timer, mapped, "Untitled");
    stop(first);
    return started;
}

// The support folder of an account made by one start of the program.
inline QString supportOf(const QString &home)
{
    return home + QStringLiteral("/data/Tavelin Support");
}

// Writes Debian's 450,331-word list over the main dictionary of an account made by one start of the
// program, as the program writes its word lists; false when the list is missing or the write failed.
inline bool installInsaneDictionary(const QString &home)
{
    const QStringList words = insaneWords();
    if (words.isEmpty()) {
        sayInsaneMissing();
        return false;
    }
    QFile dictionary(supportOf(home) + QStringLiteral("/dictionaries/full_dict"));
    const QByteArray bytes = words.join(QLatin1Char('\r')).toLatin1() + '\r';
    if (!dictionary.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        dictionary.write(bytes) != bytes.size())
        return false;
    std::printf("450k account: %lld words, %lld bytes\n", static_cast<long long>(words.size()),
                static_cast<long long>(bytes.size()));
    return true;
}

} // namespace bench
