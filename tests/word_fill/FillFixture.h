#pragma once

#include "GridPicture.h"

#include "framework/ARListBox.h"
#include "framework/Canvas.h"
#include "framework/KeyState.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "model/Globals.h"
#include "model/GridMethods.h"
#include "shell/PrefPrompts.h"
#include "storage/XMLPreferences.h"
#include "word_fill/DocumentMark.h"
#include "word_fill/FillClick.h"
#include "word_fill/OpenWindows.h"
#include "word_fill/SlotSelection.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

// The fill page of a crossword drawn as a picture, in the main window.
namespace FillFixture {

// Preferences bound to the test's own configuration folder, so the windows can read and store them,
// their bounds too, as start-up binds them.
inline void initPreferences()
{
    QVERIFY(XMLPreferences::InitPrefFile(QStringLiteral("Tavelinprefs.plist")).ok());
    PrefPrompts::bindWindowBounds();
}

// Closes every window but the main window and lets the closed ones go.
inline void closeOtherWindows()
{
    OpenWindows::closeOthers(nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// At the end of a test case: the main window closed and gone before the application goes.
inline void closeMainWindow()
{
    closeOtherWindows();
    main_window()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Titles of the open windows other than the main window, in the application's order.
inline QStringList openTitles()
{
    QStringList titles;
    for (QWidget *window : OpenWindows::all())
        if (window != main_window())
            titles.append(window->windowTitle());
    return titles;
}

// How often word filling marked the document as changed since the last load.
inline int &marks()
{
    static int count = 0;
    return count;
}

inline Canvas *canvas()
{
    return main_window()->edit_grid_canvas;
}

// The four arrow outlines as start-up fills them.
inline void fillArrowOutlines()
{
    auto set = [](Globals::ArrowPoints &outline, std::initializer_list<int> points) {
        outline.fill(0);
        std::size_t i = 1;
        for (const int value : points)
            outline[i++] = value;
    };
    set(Globals::across_points, {1, 11, 18, 11, 18, 5, 27, 16, 18, 25, 18, 20, 1, 20, 1, 11});
    set(Globals::small_across_points, {1, 8, 13, 8, 13, 5, 19, 12, 13, 18, 13, 15, 1, 15, 1, 8});
    set(Globals::down_points, {11, 1, 11, 18, 5, 18, 16, 27, 25, 18, 20, 18, 20, 1, 11, 1});
    set(Globals::small_down_points, {8, 1, 8, 13, 5, 13, 12, 19, 18, 13, 15, 13, 15, 1, 8, 1});
}

// The picture becomes the crossword on the main window's fill page: numbered, words extracted, no
// selection.
inline void load(const QStringList &rows)
{
    MainWindow *window = main_window();
    GridPicture::resetModel();
    GridPicture::load(rows);
    gridMethods::number_the_grid();
    gridMethods::get_words();
    Globals::editing_grid = false;
    Globals::use_main_dictionary = true;
    Globals::search_pattern.clear();
    Globals::word_to_be_inserted.clear();
    fillArrowOutlines();
    window->arrow_in = {};
    window->arrow_x = 0;
    window->arrow_y = 0;
    KeyState::clear();
    marks() = 0;
    wordFill::set_document_mark_handler([] { ++marks(); });
}

// A click at the centre of a cell with the modifiers held.
inline bool click(int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  bool rightClick = false)
{
    KeyState::setModifiers(modifiers);
    const QPoint at = GridPicture::cellCentre(row, column);
    const bool result = wordFill::fill_page_MouseDown(at.x(), at.y(), rightClick);
    KeyState::setModifiers(Qt::NoModifier);
    return result;
}

// The letters of the grid as a picture: '#' block, '.' empty, else the letter.
inline QStringList letters()
{
    QStringList rows;
    for (int r = 1; r <= Globals::CW_Size; ++r) {
        QString row;
        for (int c = 1; c <= Globals::CW_Size; ++c) {
            const QString &cell = Globals::word_grid(r, c);
            row += cell == QLatin1String("@") ? QStringLiteral("#") : cell;
        }
        rows.append(row);
    }
    return rows;
}

// The words of the word list from index 1.
inline QStringList words()
{
    return Globals::the_words.mid(1);
}

// The texts of a one-column list.
inline QStringList rows(const ARListBox &list)
{
    QStringList texts;
    for (int row = 0; row < list.ListCount(); ++row)
        texts.append(list.Cell(row, 0));
    return texts;
}

inline QString supportFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Tavelin Support");
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace FillFixture
