/*
 * Builds MenuEntry values for menus, items and separators, and turns a shortcut text into a
 * QKeySequence with Cmd as Ctrl and Option as Alt. For example, "Cmd+Shift+s" splits into Cmd,
 * Shift and s and gives Ctrl+Shift+S.
 */
#include "framework/MenuEntry.h"

#include <QStringList>

MenuEntry MenuEntry::menu(const QString &name, const QString &caption, const QList<MenuEntry> &items)
{
    MenuEntry e;
    e.name = name;
    e.caption = caption;
    e.items = items;
    return e;
}

MenuEntry MenuEntry::item(const QString &name, const QString &caption, const QString &shortcut)
{
    MenuEntry e;
    e.name = name;
    e.caption = caption;
    e.shortcut = shortcut;
    return e;
}

MenuEntry MenuEntry::separator(const QString &name)
{
    // A separator is an item whose caption is "-", the value isSeparator() tests.
    return item(name, QStringLiteral("-"));
}

QKeySequence menuShortcut(const QString &text)
{
    if (text.isEmpty())
        return {};
    QStringList parts = text.split(QLatin1Char('+'));
    // "Cmd++" names the plus sign itself.
    if (text.endsWith(QLatin1String("++"))) {
        // "Cmd++" splits into "Cmd", "" and "". Dropping the last part and setting the new last
        // one to "+" leaves "Cmd" and "+", which gives Ctrl++.
        parts.removeLast();
        parts.last() = QStringLiteral("+");
    }
    const QString key = parts.takeLast();
    // The key must be a single character, so names such as "F5" or "Esc" give no shortcut.
    if (key.size() != 1)
        return {};
    Qt::KeyboardModifiers modifiers;
    for (const QString &modifier : parts) {
        if (modifier.compare(QLatin1String("Cmd"), Qt::CaseInsensitive) == 0)
            modifiers |= Qt::ControlModifier;
        else if (modifier.compare(QLatin1String("Shift"), Qt::CaseInsensitive) == 0)
            modifiers |= Qt::ShiftModifier;
        else if (modifier.compare(QLatin1String("Option"), Qt::CaseInsensitive) == 0)
            modifiers |= Qt::AltModifier;
        else
            return {};
    }
    // Uppercasing makes "s" and "S" the same key, as Qt's letter key codes are the uppercase code
    // points.
    const QChar c = key.at(0).toUpper();
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(c.unicode())));
}
