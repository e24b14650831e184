#pragma once
// For the benchmarks and the desktop tests that run the built program: an account of its own for each,
// a watch on the X display for the top-level windows it maps and for what an area of a window shows, and
// keys and clicks sent through the X server as a keyboard and a mouse send them.

#include "BenchSupport.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSet>
#include <QStandardPaths>
#include <QString>
#include <QThread>
#include <QVariant>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <poll.h>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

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
        // The window mapped on the root: the frame a window manager puts around the window, or the
        // window itself where there is none.
        xcb_window_t frame = 0;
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
        Mapped map;
        while (waitForAnyMap(since, map, timeout)) {
            // Under a window manager the window mapped on the root is a frame, the program's inside it.
            const xcb_window_t window = pid != 0 || !title.isEmpty() ? clientOf(map.frame) : map.frame;
            if (pid != 0 && property(window, m_pidAtom, XCB_ATOM_CARDINAL).toUInt() != pid)
                continue;
            const QByteArray name = property(window, m_nameAtom, m_utf8Atom).toByteArray();
            if (!name.startsWith(title))
                continue;
            mapped = {window, name, map.managed, map.frame};
            return true;
        }
        return false;
    }

    // Waits until any window is mapped on the root and says which at once, asking the server nothing
    // more: the window and its frame are the window mapped, its title is left empty.
    bool waitForAnyMap(const QElapsedTimer &since, Mapped &mapped, qint64 timeout)
    {
        while (since.elapsed() < timeout) {
            xcb_generic_event_t *event = xcb_poll_for_event(m_connection);
            if (!event) {
                if (xcb_connection_has_error(m_connection))
                    return false;
                pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
                ::poll(&fd, 1, int(std::clamp<qint64>(timeout - since.elapsed(), 1, 100)));
                continue;
            }
            const bool isMap = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
            const xcb_window_t window = isMap ? map->window : 0;
            const bool managed = isMap && !map->override_redirect;
            std::free(event);
            if (!isMap)
                continue;
            mapped = {window, QByteArray(), managed, window};
            return true;
        }
        return false;
    }

    // The program's window in a window that a window manager put on the root (its frame): the first
    // window, the frame itself or one within two levels of it, that names its process; the frame itself
    // when none does.
    xcb_window_t clientOf(xcb_window_t frame)
    {
        QList<xcb_window_t> level{frame};
        for (int depth = 0; depth < 3 && !level.isEmpty(); ++depth) {
            QList<xcb_window_t> next;
            for (const xcb_window_t window : level) {
                if (property(window, m_pidAtom, XCB_ATOM_CARDINAL).isValid())
                    return window;
                next += children(window);
            }
            level = next;
        }
        return frame;
    }

    // Whether a window manager runs on the display: it names its check window on the root.
    bool hasWindowManager()
    {
        return property(m_root, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).isValid();
    }

    // Gives the window the keyboard focus, as a window manager would on activation.
    void focus(xcb_window_t window)
    {
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        sync();
    }

    // The window that has the keyboard focus now.
    xcb_window_t focused()
    {
        xcb_get_input_focus_reply_t *reply =
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
        const xcb_window_t window = reply ? reply->focus : xcb_window_t(XCB_NONE);
        std::free(reply);
        return window;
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

    // A hash of what an area of the window shows on the screen now (the area in the window's own
    // coordinates); 0 when it cannot be read, as before the window is mapped.
    quint64 grab(xcb_window_t window, int x, int y, int width, int height)
    {
        const xcb_get_image_cookie_t cookie =
            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(x), int16_t(y),
                          uint16_t(width), uint16_t(height), ~0u);
        xcb_generic_error_t *error = nullptr;
        xcb_get_image_reply_t *reply = xcb_get_image_reply(m_connection, cookie, &error);
        std::free(error);
        if (!reply)
            return 0;
        const QByteArrayView pixels(reinterpret_cast<const char *>(xcb_get_image_data(reply)),
                                    xcb_get_image_data_length(reply));
        const quint64 hash = qHash(pixels, 1) | 1;
        std::free(reply);
        return hash;
    }

    quint64 grab(xcb_window_t window, const QRect &area)
    {
        return grab(window, area.x(), area.y(), area.width(), area.height());
    }

    // What an area of the window (in its own coordinates) shows on the screen now, on a server of 24 or 32
    // bits a pixel; a null image when it cannot be read.
    QImage image(xcb_window_t window, const QRect &area)
    {
        const xcb_get_image_cookie_t cookie =
            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(area.x()),
                          int16_t(area.y()), uint16_t(area.width()), uint16_t(area.height()), ~0u);
        xcb_generic_error_t *error = nullptr;
        xcb_get_image_reply_t *reply = xcb_get_image_reply(m_connection, cookie, &error);
        std::free(error);
        if (!reply)
            return QImage();
        QImage picture;
        const int length = xcb_get_image_data_length(reply);
        if (reply->depth >= 24 && length == area.width() * area.height() * 4)
            picture = QImage(xcb_get_image_data(reply), area.width(), area.height(), area.width() * 4,
                             QImage::Format_RGB32)
                          .copy();
        std::free(reply);
        return picture;
    }

    // The window's title as it names itself now.
    QByteArray titleOf(xcb_window_t window) { return property(window, m_nameAtom, m_utf8Atom).toByteArray(); }

    // Where the window lies on the screen, its size included; empty when it cannot be asked.
    QRect placeOf(xcb_window_t window)
    {
        xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        xcb_translate_coordinates_reply_t *origin = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr);
        QRect place;
        if (geometry && origin)
            place = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
        std::free(geometry);
        std::free(origin);
        return place;
    }

    // Closes the window as the desktop closes it: the window manager's WM_DELETE_WINDOW message, sent to
    // the window itself. Sent, not waited for.
    void closeAsDesktop(xcb_window_t window)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("WM_PROTOCOLS");
        message.data.data32[0] = atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(m_connection);
    }

private:
    QList<xcb_window_t> children(xcb_window_t window)
    {
        xcb_query_tree_reply_t *reply =
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr);
        QList<xcb_window_t> found;
        if (reply) {
            const xcb_window_t *first = xcb_query_tree_children(reply);
            found = QList<xcb_window_t>(first, first + xcb_query_tree_children_length(reply));
        }
        std::free(reply);
        return found;
    }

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

// One grab of an area: when it was taken, in ns from the start of a step, and the hash of what it showed.
struct AreaGrab
{
    qint64 ns;
    quint64 hash;
};

// Grabs an area of the window (in its own coordinates) until it shows something other than `before` (a
// hash of what it showed before the step, 0 for nothing) and has then been the same for 400 ms, at least
// `watchMs` after `since` and 400 ms after `done` first held; the milliseconds from `since` to the first
// grab that shows what the area finally shows, -1 when it does not settle. *doneNs gets when `done` held.
inline double timeToFinal(MapWatch &watch, xcb_window_t window, const QRect &area, const QElapsedTimer &since,
                          qint64 watchMs, quint64 before = 0, const std::function<bool()> &done = {},
                          qint64 *doneNs = nullptr)
{
    constexpr qint64 settledNs = 400 * 1000000LL;
    std::vector<AreaGrab> grabs;
    grabs.reserve(8192);
    qint64 changed = 0;
    qint64 finished = done ? -1 : 0;
    while (since.elapsed() < MapWatch::timeoutMs) {
        const quint64 hash = watch.grab(window, area);
        const qint64 now = since.nsecsElapsed();
        if (finished < 0 && done()) {
            finished = now;
            if (doneNs)
                *doneNs = now;
        }
        if (grabs.empty() || grabs.back().hash != hash)
            changed = now;
        grabs.push_back({now, hash});
        if (finished >= 0 && hash != 0 && hash != before && now >= watchMs * 1000000 &&
            now - changed >= settledNs && now - finished >= settledNs) {
            for (const AreaGrab &grab : grabs)
                if (grab.hash == hash)
                    return double(grab.ns) / 1e6;
        }
        QThread::usleep(500);
    }
    return -1;
}

// The pictures an area of the window (in its own coordinates) shows over `ms` milliseconds, as hashes: two
// where a text cursor blinks in it.
inline QSet<quint64> picturesOver(MapWatch &watch, xcb_window_t window, const QRect &area, qint64 ms)
{
    QSet<quint64> pictures;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        pictures.insert(watch.grab(window, area));
        QThread::usleep(500);
    }
    return pictures;
}

// As timeToFinal, for an area that may hold a blinking text cursor: the area has settled once it has shown
// at most two pictures (the cursor shown and hidden), none of them one of `before` nor nothing, for longer
// than a blink's whole period (1.2 s), at least `watchMs` after `since`. The milliseconds from `since` to
// the first grab after which every grab showed one of them; -1 when it does not settle.
inline double timeToSettled(MapWatch &watch, xcb_window_t window, const QRect &area,
                            const QElapsedTimer &since, qint64 watchMs, const QSet<quint64> &before)
{
    constexpr qint64 settledNs = 1200 * 1000000LL;
    constexpr qint64 checkNs = 50 * 1000000LL;
    std::vector<AreaGrab> grabs;
    grabs.reserve(65536);
    qint64 checked = 0;
    while (since.elapsed() < MapWatch::timeoutMs) {
        const quint64 hash = watch.grab(window, area);
        const qint64 now = since.nsecsElapsed();
        grabs.push_back({now, hash});
        if (now >= watchMs * 1000000 && now - grabs.front().ns >= settledNs && now - checked >= checkNs) {
            checked = now;
            QSet<quint64> last;
            for (auto grab = grabs.rbegin(); grab != grabs.rend() && now - grab->ns <= settledNs; ++grab)
                last.insert(grab->hash);
            if (last.size() <= 2 && !last.contains(0) && !last.intersects(before)) {
                auto first = grabs.end();
                while (first != grabs.begin() && last.contains((first - 1)->hash))
                    --first;
                return double(first->ns) / 1e6;
            }
        }
        QThread::usleep(500);
    }
    return -1;
}

// Keys and clicks sent through the XTEST extension: the program receives them as it receives a real
// keyboard's and mouse's, from the X server.
class FakeInput
{
public:
    // Keysyms of the keys the benchmarks press; letters a to z are their own keysyms.
    static constexpr quint32 escape = 0xff1b;
    static constexpr quint32 returnKey = 0xff0d;
    static constexpr quint32 shift = 0xffe1;
    static constexpr quint32 control = 0xffe3;
    static constexpr quint32 end = 0xff57;
    static constexpr quint32 backspace = 0xff08;
    static constexpr quint32 comma = 0x2c;
    static constexpr quint32 alt = 0xffe9;
    static constexpr quint32 tab = 0xff09;
    static constexpr quint32 left = 0xff51;
    static constexpr quint32 right = 0xff53;
    // Mouse buttons.
    static constexpr uint8_t leftButton = 1;
    static constexpr uint8_t middleButton = 2;

    FakeInput()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(m_connection, &xcb_test_id);
        if (!xtest || !xtest->present)
            return;
        // The key of each keysym, from the first column of the keyboard's map (no Shift needed).
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t *map = xcb_get_keyboard_mapping_reply(
            m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, uint8_t(count)),
            nullptr);
        if (!map)
            return;
        const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(map);
        for (int i = 0; i < count; ++i) {
            const xcb_keysym_t keysym = keysyms[i * map->keysyms_per_keycode];
            if (keysym != 0 && !m_keys.contains(keysym))
                m_keys.insert(keysym, xcb_keycode_t(setup->min_keycode + i));
        }
        std::free(map);
        m_ok = true;
    }
    ~FakeInput() { xcb_disconnect(m_connection); }
    FakeInput(const FakeInput &) = delete;
    FakeInput &operator=(const FakeInput &) = delete;

    bool ok() const { return m_ok; }

    // Presses and releases a key with the keys of `held` down around it; false when the keyboard has
    // no key for one of them. Sent, not waited for.
    bool key(quint32 keysym, std::initializer_list<quint32> held = {})
    {
        for (const quint32 modifier : held)
            if (!m_keys.contains(modifier))
                return false;
        if (!m_keys.contains(keysym))
            return false;
        for (const quint32 modifier : held)
            fake(XCB_KEY_PRESS, m_keys.value(modifier));
        fake(XCB_KEY_PRESS, m_keys.value(keysym));
        fake(XCB_KEY_RELEASE, m_keys.value(keysym));
        for (auto modifier = std::rbegin(held); modifier != std::rend(held); ++modifier)
            fake(XCB_KEY_RELEASE, m_keys.value(*modifier));
        xcb_flush(m_connection);
        return true;
    }

    // Presses a key, or lets it go, alone. Sent at once, not waited for.
    bool press(quint32 keysym) { return send(XCB_KEY_PRESS, keysym); }
    bool release(quint32 keysym) { return send(XCB_KEY_RELEASE, keysym); }

    // Types a word of the letters a to z, key by key, and waits until the server has passed them on.
    bool type(const QString &word)
    {
        for (const QChar letter : word)
            if (!key(letter.unicode()))
                return false;
        sync();
        return true;
    }

    // Moves the pointer to a point of the window, in its own coordinates, and waits until it is there.
    void moveTo(xcb_window_t window, int x, int y)
    {
        xcb_warp_pointer(m_connection, XCB_NONE, window, 0, 0, 0, 0, int16_t(x), int16_t(y));
        sync();
    }

    // Moves the pointer by a number of pixels from where it is, and waits until it is there.
    void moveBy(int dx, int dy)
    {
        xcb_warp_pointer(m_connection, XCB_NONE, XCB_NONE, 0, 0, 0, 0, int16_t(dx), int16_t(dy));
        sync();
    }

    // Presses and releases a button (the left one unless named) where the pointer is. Sent, not waited for.
    void click(uint8_t button = leftButton)
    {
        fake(XCB_BUTTON_PRESS, button);
        fake(XCB_BUTTON_RELEASE, button);
        xcb_flush(m_connection);
    }

    // Presses a button, or lets it go, where the pointer is. Sent, not waited for.
    void pressButton(uint8_t button)
    {
        fake(XCB_BUTTON_PRESS, button);
        xcb_flush(m_connection);
    }
    void releaseButton(uint8_t button)
    {
        fake(XCB_BUTTON_RELEASE, button);
        xcb_flush(m_connection);
    }

    // Waits until the server has passed on every key and click sent so far.
    void sync()
    {
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    // Turns the mouse wheel one step where the pointer is, down (towards the user) or up. Sent, not
    // waited for.
    void wheel(bool down)
    {
        const uint8_t button = down ? 5 : 4;
        fake(XCB_BUTTON_PRESS, button);
        fake(XCB_BUTTON_RELEASE, button);
        xcb_flush(m_connection);
    }

private:
    bool send(uint8_t type, quint32 keysym)
    {
        if (!m_keys.contains(keysym))
            return false;
        fake(type, m_keys.value(keysym));
        xcb_flush(m_connection);
        return true;
    }

    void fake(uint8_t type, uint8_t detail)
    {
        xcb_test_fake_input(m_connection, type, detail, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }

    xcb_connection_t *m_connection = nullptr;
    QHash<quint32, xcb_keycode_t> m_keys;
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

// How a program is started in an account: variables added to the account's environment, and whether its
// errors are kept for the caller to read (readAllStandardError) rather than passed on to ours.
struct StartOptions
{
    QProcessEnvironment extra;
    bool keepErrors = false;
};

// Starts the program in the account under `home`, its output dropped.
inline void startIn(QProcess &process, const QString &program, const QStringList &arguments,
                    const QString &home, const StartOptions &options = {})
{
    QProcessEnvironment environment = accountEnvironment(home);
    environment.insert(options.extra);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(options.keepErrors ? QProcess::SeparateChannels
                                                     : QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
}

// Starts the program in the account under `home` and waits until its main window is mapped; false when
// it is not.
inline bool startToMainWindow(MapWatch &watch, QProcess &process, const QString &program,
                              const QStringList &arguments, const QString &home, MapWatch::Mapped &main,
                              const StartOptions &options = {})
{
    watch.drain();
    QElapsedTimer clock;
    clock.start();
    startIn(process, program, arguments, home, options);
    return process.waitForStarted(MapWatch::timeoutMs) &&
           watch.waitForMap(process.processId(), clock, main, "Untitled");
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

// Starts the window manager that TAVELIN_TEST_WINDOW_MANAGER names, if any, in the account under `home`,
// and waits until it manages the screen; false, saying why, when it cannot.
inline bool startWindowManager(QProcess &process, MapWatch &watch, const QString &home, QString &why)
{
    const QString name = qEnvironmentVariable("TAVELIN_TEST_WINDOW_MANAGER");
    if (name.isEmpty())
        return true;
    if (name != QLatin1String("openbox")) {
        why = QStringLiteral("TAVELIN_TEST_WINDOW_MANAGER names %1; the test knows openbox only").arg(name);
        return false;
    }
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty()) {
        why = QStringLiteral("openbox is missing: tools/tavelin.sh installs it");
        return false;
    }
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setProcessEnvironment(accountEnvironment(home));
    process.start(program, {QStringLiteral("--sm-disable")});
    QElapsedTimer clock;
    clock.start();
    bool managed = process.waitForStarted(MapWatch::timeoutMs);
    while (managed && !watch.hasWindowManager()) {
        managed = clock.elapsed() < MapWatch::timeoutMs;
        QThread::msleep(20);
    }
    if (!managed) {
        why = QStringLiteral("openbox did not take the screen");
        return false;
    }
    std::printf("running under openbox\n");
    return true;
}

// Starts the program once in the account under `home`, which gives the account its support folder, and
// ends it; false when its main window was not mapped.
inline bool makeAccount(MapWatch &watch, const QString &program, const QString &home)
{
    QProcess first;
    MapWatch::Mapped mapped;
    const bool started = startToMainWindow(watch, first, program, {}, home, mapped);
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

// An account under `home` made by one start of the program, with the 450,331-word list as its main
// dictionary, for a benchmark that types into the program through XTEST; its main dictionary's path, or
// an empty text once it has said what was missing (a display, XTEST, the list) or failed.
inline QString insaneAccount(MapWatch &watch, const FakeInput &input, const char *self, const QString &home)
{
    if (!hasDisplay(watch, self))
        return QString();
    if (!input.ok()) {
        std::printf("MISSING: the X server has no XTEST extension or keyboard map\n");
        return QString();
    }
    if (!makeAccount(watch, builtProgram("tavelin"), home)) {
        std::printf("the program's first start failed\n");
        return QString();
    }
    if (!installInsaneDictionary(home))
        return QString();
    return supportOf(home) + QStringLiteral("/dictionaries/full_dict");
}

// The bytes of a word list as the program writes it: each word followed by a CR.
inline QByteArray wordListBytes(const QStringList &words)
{
    QByteArray bytes;
    for (const QString &word : words)
        bytes += word.toLatin1() + '\r';
    return bytes;
}

// The words (sorted) with one more, in the lists' order.
inline QStringList withWord(QStringList words, const QString &word)
{
    words.insert(std::lower_bound(words.begin(), words.end(), word), word);
    return words;
}

// Writes the bytes over the file, or behind its end, and syncs them: the program's first save must not
// wait for the disk to take in what the benchmark wrote.
inline bool writeSynced(const QString &path, const QByteArray &bytes,
                        QIODevice::OpenMode mode = QIODevice::Truncate)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | mode) && file.write(bytes) == bytes.size() && file.flush() &&
           ::fsync(file.handle()) == 0;
}

// Waits until the file holds the bytes; false after five seconds.
inline bool fileBecomes(const QString &path, const QByteArray &bytes)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000) {
        if (fileBytes(path) == bytes)
            return true;
        QThread::msleep(20);
    }
    return false;
}

// The list of "Dictionary Maintenance" (and of the plain window standing in for it), in the window's own
// coordinates.
inline constexpr QRect maintenanceListArea{20, 68, 210, 499};

struct MaintenanceOpening
{
    double offerMs = -1;   // Ctrl+Shift+D to the offer mapped
    double mappedMs = -1;  // Escape on the offer to the window mapped
    double paintedMs = -1; // Escape on the offer to the list's rows painted
    xcb_window_t window = 0;
    quint64 shown = 0; // what the list's area shows once settled
};

// Opens "Dictionary Maintenance" (or the window of that title) in a running program as a user does:
// Ctrl+Shift+D in its main window, which offers a backup first, and Escape on the offer (" Dont Backup"); the
// list's area is watched at least `watchMs`. `who` names the program in what is printed when a step fails.
inline MaintenanceOpening openMaintenance(MapWatch &watch, FakeInput &input, qint64 pid, xcb_window_t main,
                                          const QByteArray &windowTitle, qint64 watchMs, const QString &who)
{
    MaintenanceOpening result;
    watch.focus(main);
    watch.drain();
    QElapsedTimer timer;
    timer.start();
    MapWatch::Mapped offer;
    if (!input.key('d', {FakeInput::control, FakeInput::shift}) || !watch.waitForMap(pid, timer, offer)) {
        std::printf("%s: no offer after Ctrl+Shift+D\n", qPrintable(who));
        return result;
    }
    result.offerMs = double(timer.nsecsElapsed()) / 1e6;
    QThread::msleep(300);
    watch.focus(offer.window);
    watch.drain();
    timer.start();
    MapWatch::Mapped shown;
    if (!input.key(FakeInput::escape) || !watch.waitForMap(pid, timer, shown, windowTitle) ||
        shown.title != windowTitle) {
        std::printf("%s: no window \"%s\" after Escape\n", qPrintable(who), windowTitle.constData());
        return result;
    }
    result.mappedMs = double(timer.nsecsElapsed()) / 1e6;
    result.window = shown.window;
    result.paintedMs = timeToFinal(watch, shown.window, maintenanceListArea, timer, watchMs);
    if (result.paintedMs < 0)
        std::printf("%s: the list's area did not settle\n", qPrintable(who));
    else
        result.shown = watch.grab(shown.window, maintenanceListArea);
    return result;
}

} // namespace bench
