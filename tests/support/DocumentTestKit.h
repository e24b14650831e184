#pragma once

#include "GridPicture.h"
#include "main_window/MainWindow.h"
#include "shell/App.h"
#include "shell/RecentDocuments.h"
#include "storage/CrosswordDocument.h"
#include "storage/FileTypes1.h"
#include "storage/XMLPreferences.h"

#include <QApplication>
#include <QFile>
#include <QTabWidget>

// The application object, its menus and the main window, for tests of the document commands.
namespace DocumentTestKit {

// Makes the application object with its menu bar and handlers (once) and the main window.
inline App *startApp()
{
    QApplication::setQuitOnLastWindowClosed(false);
    FileTypes1::_Initialize();
    if (!XMLPreferences::prefs && !XMLPreferences::InitPrefFile(QStringLiteral("Tavelinprefs.plist")).ok())
        return nullptr;
    if (!app()) {
        auto *application = new App(QCoreApplication::instance());
        application->MenuBar1();
        application->bindMenuHandlers();
    }
    main_window();
    return app();
}

// Closes the main window, so that its toolbar goes before the program's static state does.
inline void closeMainWindow()
{
    Globals::app_needs_saved = false;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<MainWindow *>(window))
            window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A new, clean crossword on the design page, asking nothing.
inline void newCrossword()
{
    Globals::app_needs_saved = false;
    app()->do_new();
    app()->set_gumdrop(0);
    Globals::opened_file.clear();
    Globals::input_word_lengths = {Globals::in_wrd_lens()};
}

// The main window's title without the place of the modified mark.
inline QString title()
{
    return main_window()->windowTitle().remove(QStringLiteral("[*]"));
}

// Makes the picture the crossword on the fill page: blocks, letters, numbering, words, and a clue
// "Clue i" for every word.
inline void fillCrossword(const QStringList &picture)
{
    GridPicture::load(picture);
    gridMethods::number_the_grid();
    gridMethods::get_words();
    Globals::the_clues = QStringList(Globals::the_words.size(), QString());
    for (qsizetype i = 1; i < Globals::the_words.size(); ++i)
        Globals::the_clues[i] = QStringLiteral("Clue %1").arg(i);
    main_window()->TabPanel1->setCurrentIndex(1);
    gridMethods::draw_words_on_window();
}

// Writes the picture's crossword straight to a document file, leaving a new crossword behind.
inline bool writeDocument(const QStringList &picture, const QString &path)
{
    fillCrossword(picture);
    const bool written = CrosswordDocument::write(CrosswordDocument::buildDocument(), path);
    newCrossword();
    return written;
}

inline QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A 7 x 7 crossword with words in every slot of its lower half and three words above; every letter
// belongs to a complete word.
inline const QStringList &pictureA()
{
    static const QStringList rows{
        QStringLiteral("cat#sun"), QStringLiteral("a.#...."), QStringLiteral("r#....."),
        QStringLiteral("#######"), QStringLiteral("abcdefg"), QStringLiteral("hi#j#kl"),
        QStringLiteral("mnopqrs"),
    };
    return rows;
}

inline const QStringList &pictureB()
{
    static const QStringList rows{
        QStringLiteral("dog#..."), QStringLiteral("o#....."), QStringLiteral("g#....."),
        QStringLiteral("#######"), QStringLiteral("......."), QStringLiteral("......."),
        QStringLiteral("......."),
    };
    return rows;
}

} // namespace DocumentTestKit
