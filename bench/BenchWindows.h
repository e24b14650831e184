#pragma once
// Shared by the benchmarks that open windows over the large word list: the offscreen platform unless
// one is chosen, configuration and data folders of their own, the application, its preferences file
// and the words.

#include "BenchSupport.h"
#include "storage/XMLPreferences.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>

namespace bench {

// Points the platform and the configuration and data folders at their places before the application
// is made.
class BenchHome
{
public:
    BenchHome()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_CONFIG_HOME", m_folder.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_folder.path().toLocal8Bit());
    }
    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};

// Paints seen by an event filter on the application, so that a step is timed until what it changed is
// painted: a widget made by the step itself can be watched too.
class PaintWatch : public QObject
{
public:
    // Which painted widget counts; it is asked as the paint begins, and the paint is over once the
    // events that carried it have been handled.
    using Counts = std::function<bool(QWidget *)>;
    explicit PaintWatch(Counts counts) : m_counts(std::move(counts)) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    PaintWatch(const PaintWatch &) = delete;
    PaintWatch &operator=(const PaintWatch &) = delete;

    // Forgets the paints so far.
    void reset() { m_painted = false; }
    // Handles events until a widget that counts has been painted since the last reset; false after 5 s.
    bool wait()
    {
        QElapsedTimer timer;
        timer.start();
        while (!m_painted && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        return m_painted;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            m_counts(static_cast<QWidget *>(watched)))
            m_painted = true;
        return false;
    }

private:
    Counts m_counts;
    bool m_painted = false;
};

class WindowBench
{
public:
    WindowBench(int &argc, char **argv) : m_app(argc, argv)
    {
        if (!XMLPreferences::InitPrefFile(QStringLiteral("Tavelinprefs.plist")).ok()) {
            std::printf("FAILED: the preferences file in %s could not be bound\n", qPrintable(home()));
            return;
        }
        m_words = insaneWords();
        if (m_words.isEmpty())
            sayInsaneMissing();
    }
    // Whether the preferences file is bound and the words were read.
    bool ready() const { return !m_words.isEmpty(); }
    // The folder that holds the configuration and the data.
    QString home() const { return m_home.path(); }
    const QStringList &words() const { return m_words; }

private:
    BenchHome m_home; // before the application, which reads the environment
    QApplication m_app;
    QStringList m_words;
};

} // namespace bench
