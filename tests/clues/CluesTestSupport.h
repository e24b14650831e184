#pragma once

#include "clues/ClueLibrary.h"
#include "clues/WebViewSetup.h"
#include "framework/MenuRouter.h"
#include "framework/ScriptedPrompts.h"
#include "framework/UndoWindow.h"
#include "model/Globals.h"
#include "shell/PrefPrompts.h"
#include "storage/PlistDict.h"
#include "storage/XMLDictionary.h"
#include "storage/XMLPreferences.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTest>

// Shared by the clue tests: the web view needs its set-up before QApplication, so each test has
// this main in place of QTEST_MAIN.
#define CLUES_TEST_MAIN(TestClass)                                                                           \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        prepare_web_view(true);                                                                              \
        QApplication app(argc, argv);                                                                        \
        QApplication::setApplicationName(QStringLiteral("Tavelin"));                                         \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }

namespace CluesTest {

// The menus that the clue window uses, as the application builds them.
inline QList<MenuEntry> menuTable()
{
    auto item = [](const char *name, const char *caption, StandardEdit edit) {
        MenuEntry entry = MenuEntry::item(QString::fromLatin1(name), QString::fromLatin1(caption));
        entry.edit = edit;
        return entry;
    };
    return {
        MenuEntry::menu(QStringLiteral("FileMenu"), QStringLiteral("File"),
                        {MenuEntry::item(QStringLiteral("FileClose"), QStringLiteral("Close")),
                         MenuEntry::item(QStringLiteral("FileSave"), QStringLiteral("Save"))}),
        MenuEntry::menu(
            QStringLiteral("EditMenu"), QStringLiteral("Edit"),
            {item("EditUndo", "Undo", StandardEdit::Undo), item("EditRedo", "Redo", StandardEdit::Redo),
             MenuEntry::separator(QStringLiteral("EditSep1")), item("EditCut", "Cut", StandardEdit::Cut),
             item("EditCopy", "Copy", StandardEdit::Copy), item("EditPaste", "Paste", StandardEdit::Paste),
             item("EditClear", "Clear", StandardEdit::Clear),
             MenuEntry::separator(QStringLiteral("EditSep2")),
             item("EditSelectAll", "Select All", StandardEdit::SelectAll)})};
}

// The preferences store, bound to its file in the test's own configuration folder, and holding the
// windows' bounds as start-up binds them.
inline void openPreferences()
{
    if (!XMLPreferences::prefs)
        QVERIFY(XMLPreferences::InitPrefFile(QStringLiteral("Tavelinprefs.plist")).ok());
    PrefPrompts::bindWindowBounds();
}

// Word and clue lists, from index 1.
inline void setLists(const QStringList &words, const QStringList &clues)
{
    Globals::the_words = QStringList{QString()} + words;
    Globals::the_clues = QStringList{QString()} + clues;
    Globals::freeform = false;
    Globals::app_needs_saved = false;
}

// A library slot file holding the entries; an empty map writes an empty dictionary.
inline bool writeSlot(int slot, const QMap<QString, QString> &entries)
{
    QDir().mkpath(ClueLibrary::folder());
    const PlistDictRef dict = PlistDict::create();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        dict->insert(it.key(), it.value());
    return XMLDictionary::SaveXML(dict, ClueLibrary::file(slot), true);
}

// Four slot files, each from its map (missing maps write empty files).
inline void writeLibrary(const QList<QMap<QString, QString>> &slotEntries)
{
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot)
        QVERIFY(writeSlot(slot, slotEntries.value(slot - 1)));
}

// A slot file read back.
inline QMap<QString, QString> readSlot(int slot)
{
    QMap<QString, QString> entries;
    const PlistDictRef dict = PlistDict::create();
    if (!XMLDictionary::LoadXML(dict, ClueLibrary::file(slot)))
        return entries;
    for (qsizetype i = 0; i < dict->count(); ++i)
        entries.insert(dict->keyAt(i), dict->valueAt(i).toText());
    return entries;
}

inline void removeLibrary()
{
    QDir(ClueLibrary::folder()).removeRecursively();
}

} // namespace CluesTest
