#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

// The standard edit operations that the control with the keyboard focus can answer by itself.
enum class StandardEdit { None, Undo, Redo, Cut, Copy, Paste, Clear, SelectAll };

// One line of the menu definition table: a menu, an item, a submenu or a separator.
struct MenuEntry
{
    enum class Kind {
        Ordinary,
        ApplicationMenu, // shown in the application menu where the platform has one
        Preferences,
        Quit, // always enabled
    };

    QString name;     // unique key: handlers are bound to it and code finds the item by it
    QString caption;  // "-" makes a separator; "&" marks the access letter
    QString shortcut; // "Cmd+S", "Cmd+Shift+S", "Cmd+,"; empty for none
    bool autoEnable = true;
    Kind kind = Kind::Ordinary;
    StandardEdit edit = StandardEdit::None; // what a focused text field does with this item
    QList<MenuEntry> items;                 // a menu or submenu when not empty

    bool isSeparator() const { return caption == QLatin1String("-"); }

    static MenuEntry menu(const QString &name, const QString &caption, const QList<MenuEntry> &items);
    static MenuEntry item(const QString &name, const QString &caption, const QString &shortcut = {});
    static MenuEntry separator(const QString &name);
};

// The key sequence of a shortcut text: "Cmd+" then "Shift+" where Shift belongs to it, then the letter
// or sign. Command is Ctrl here and the letter's case carries no meaning. An empty or malformed text
// gives no shortcut.
QKeySequence menuShortcut(const QString &text);
