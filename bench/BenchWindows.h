#pragma once
// Shared by the benchmarks that open windows over the large word list: the offscreen platform unless
// one is chosen, configuration and data folders of their own, the application, its preferences file
// and the words.

#include "BenchSupport.h"
#include "storage/XMLPreferences.h"

#include <QApplication>
#include <QTemporaryDir>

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
