// Start-up of the built program (bin/tavelin) from launch to its main window being mapped on the X
// display, beside a plain Qt Widgets window with a menu bar (bench_plain_window), each run a fresh
// process, the program and the floor taken in turn. Two dictionaries: the shipped one, and Debian's
// 450,331-word list written over the main dictionary of a second account. Resident memory is read
// 1.5 s after the window is mapped, once the program has also built its word index.
//
// Needs an X display: xvfb-run -a bin/bench_startup
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QVariant>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <xcb/xcb.h>

namespace {

constexpr int runs = 15;
constexpr int mapTimeoutMs = 30000;

struct Run
{
    double mappedMs = -1;
    double residentMb = -1;
    QByteArray title;
};

// Watches the root window of the display for top-level windows being mapped.
class MapWatch
{
public:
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
    bool ok() const { return m_ok; }

    // Drops the events of earlier runs.
    void drain()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            std::free(event);
    }

    // Waits until a window of the process is mapped; its title, or an empty result on time-out.
    bool waitForMap(qint64 pid, const QElapsedTimer &since, QByteArray &title)
    {
        while (since.elapsed() < mapTimeoutMs) {
            xcb_generic_event_t *event = xcb_poll_for_event(m_connection);
            if (!event) {
                if (xcb_connection_has_error(m_connection))
                    return false;
                pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
                ::poll(&fd, 1, 100);
                continue;
            }
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const xcb_window_t window =
                mapped ? reinterpret_cast<xcb_map_notify_event_t *>(event)->window : 0;
            std::free(event);
            if (mapped && property(window, m_pidAtom, XCB_ATOM_CARDINAL).toUInt() == pid) {
                title = property(window, m_nameAtom, m_utf8Atom).toByteArray();
                return true;
            }
        }
        return false;
    }

private:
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

Run run(MapWatch &watch, const QString &program, const QString &home)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    watch.drain();
    Run result;
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    if (!process.waitForStarted(mapTimeoutMs))
        return result;
    if (watch.waitForMap(process.processId(), timer, result.title)) {
        result.mappedMs = double(timer.nsecsElapsed()) / 1e6;
        QThread::msleep(1500);
        if (process.state() == QProcess::Running)
            result.residentMb = double(bench::residentKb(process.processId())) / 1024;
    }
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    return result;
}

struct Series
{
    QList<double> mapped;
    QList<double> resident;
    bool failed = false;

    void add(const Run &run, const QByteArray &title)
    {
        if (run.mappedMs < 0 || run.residentMb <= 0 || !run.title.startsWith(title)) {
            std::printf("failed start: mapped %.1f ms, %.1f MB, title \"%s\"\n", run.mappedMs, run.residentMb,
                        run.title.constData());
            failed = true;
        }
        mapped.append(run.mappedMs);
        resident.append(run.residentMb);
    }
};

double median(const QList<double> &samples)
{
    return bench::figures(samples).median;
}

// The support folder of an account made by one start of the program.
QString supportOf(const QString &home)
{
    return home + QStringLiteral("/data/Tavelin Support");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    MapWatch watch;
    if (!watch.ok()) {
        std::printf("MISSING: no X display; run under Xvfb (xvfb-run -a %s)\n", argv[0]);
        return 1;
    }
    const QString bin = QCoreApplication::applicationDirPath();
    const QString program = bin + QStringLiteral("/tavelin");
    const QString plain = bin + QStringLiteral("/bench_plain_window");
    const QTemporaryDir shippedHome;
    const QTemporaryDir bigHome;
    for (const QTemporaryDir *home : {&shippedHome, &bigHome}) {
        const QString runtime = home->path() + QStringLiteral("/runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    const QByteArray programTitle("Untitled");
    const QByteArray plainTitle("Plain");
    std::printf("program: %s\n", qPrintable(program));
    const Run first = run(watch, program, shippedHome.path());
    const Run bigFirst = run(watch, program, bigHome.path());
    if (first.mappedMs < 0 || bigFirst.mappedMs < 0) {
        std::printf("the program's first start failed\n");
        return 1;
    }
    std::printf("first start (support folder copied): %.1f ms\n", first.mappedMs);

    const QStringList words = bench::insaneWords();
    bool big = !words.isEmpty();
    if (big) {
        QFile dictionary(supportOf(bigHome.path()) + QStringLiteral("/dictionaries/full_dict"));
        const QByteArray bytes = words.join(QLatin1Char('\r')).toLatin1() + '\r';
        if (!dictionary.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            dictionary.write(bytes) != bytes.size())
            big = false;
        std::printf("450k account: %lld words, %lld bytes\n", static_cast<long long>(words.size()),
                    static_cast<long long>(bytes.size()));
    } else {
        bench::sayInsaneMissing();
    }
    QFile shipped(supportOf(shippedHome.path()) + QStringLiteral("/dictionaries/full_dict"));
    std::printf("shipped dictionary: %lld bytes\n", static_cast<long long>(shipped.size()));

    Series tavelin;
    Series tavelinBig;
    Series floor;
    for (int i = 0; i < runs; ++i) {
        tavelin.add(run(watch, program, shippedHome.path()), programTitle);
        floor.add(run(watch, plain, shippedHome.path()), plainTitle);
        if (big) {
            tavelinBig.add(run(watch, program, bigHome.path()), programTitle);
            floor.add(run(watch, plain, bigHome.path()), plainTitle);
        }
    }
    if (tavelin.failed || floor.failed || tavelinBig.failed) {
        std::printf("a start-up failed: no window of the process was mapped with its title, or it quit\n");
        return 1;
    }
    std::printf("launch to main window mapped, %d runs of each program start, floor taken in turn:\n", runs);
    bench::printSpread("floor (Qt Widgets window with a menu bar)", floor.mapped, "ms");
    bench::printSpread("program, shipped dictionary", tavelin.mapped, "ms");
    if (big)
        bench::printSpread("program, 450,331-word dictionary", tavelinBig.mapped, "ms");
    std::printf("resident memory 1.5 s after mapped:\n");
    bench::printSpread("floor", floor.resident, "MB");
    bench::printSpread("program, shipped dictionary", tavelin.resident, "MB");
    if (big)
        bench::printSpread("program, 450,331-word dictionary", tavelinBig.resident, "MB");

    const double ratio = median(tavelin.mapped) / median(floor.mapped);
    const double memory = median(tavelin.resident);
    std::printf(
        "verdict: shipped dictionary %.2f x the floor (goal at most 1.3), %.1f MB (goal under 50): %s\n",
        ratio, memory, ratio <= 1.3 && memory < 50 ? "holds" : "MISSED");
    if (big) {
        const double bigRatio = median(tavelinBig.mapped) / median(floor.mapped);
        std::printf("verdict: 450,331 words %.2f x the floor (goal at most 1.5): %s\n", bigRatio,
                    bigRatio <= 1.5 ? "holds" : "MISSED");
    }
    return 0;
}
