#pragma once

#include "framework/Prompts.h"
#include "model/Globals.h"
#include "printing/DrawingList.h"
#include "window_services/AppOperations.h"
#include "window_services/MsgAlert.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class PrinterJob;
class QTimer;
class QWidget;

// The single application object: application-level events, the File, Maintenance and Help commands
// bound by menu item name, and the shared operations on the crossword document, printing, export,
// backup and help. It is a plain QObject beside QApplication, so a test can start the program up,
// observe its quit and throw it away again.
class App : public QObject, public AppOperations
{
    Q_OBJECT

public:
    // Made before any window, both by start-up and by the tests' fixture: it also sets up how the
    // program's line editors take the pointer.
    explicit App(QObject *parent = nullptr);
    ~App() override;

    // ---- App.cpp: start-up, events, quit -------------------------------------------------------

    // The process set-up before QApplication exists, first thing in main(), before anything allocates:
    // the heap keeps what one page of a print frees for the next (with HeapKeeping::refused as a warning
    // when the allocator refuses), and the web view finds its environment.
    static void prepareProcess();

    // The process start-up after QApplication exists: the shared state at its initial values, file
    // types, the application object with its menu bar and handlers, the open handler, then the main
    // window. False when start-up gave up (missing support files); the application has then quit.
    // Documents given on the command line go to the open-document handler once the event loop runs.
    static bool startUp(const QStringList &documents = {});

    // Properties.
    std::unique_ptr<PrinterJob> print_canvas; // graphics of the running print job
    int y_sofar = 0;                          // vertical position while a printed page is laid out
    QList<DrawingList> printed_pages;         // the pages of a print job, laid out before its dialog
    QTimer *helpTime = nullptr;               // the help-key timer, made by the open handler

    // Events, in the order of the class.
    void Event_Close();
    void Event_OpenDocument(const Globals::FileReference &item); // AppDocuments.cpp
    void Event_EnableMenuItems();                                // AppMenus.cpp
    bool Event_CancelClose();                                    // AppDocuments.cpp
    void Event_Activate();
    void Event_Deactivate();
    // False when a needed folder or file is missing; the message has been shown and the application
    // has quit.
    bool Event_Open();

    // The Quit command: the save prompt, every window closed, then the close handler and the end of
    // the process. False when the quit was cancelled, or refused because an alert, dialog or menu of a
    // window is up (nothing is asked or closed then).
    bool quit();
    // The quit item, and the toolbar's quit through it: the quit sequence.
    bool _FileQuit_Action();
    // Whether the application has quit (or is quitting); tests watch it instead of the process end.
    bool hasQuit() const { return m_quit; }
    bool isQuitting() const override { return m_quitting; }
    // The Open Recent length preference has changed: the recent documents are trimmed to it.
    void recentLimitChanged() override;

    // The support files' message.
    static QString missingSupportFilesMessage();
    // The colour of a "fill_colour" preference text.
    static QColor parseFillColour(const QString &text);
    // Folders start-up works with.
    static QString resourcesFolder();
    static QString supportFolder();

signals:
    // Emitted once when the application quits, before the event loop is told to end.
    void quitting();

    // ---- AppDocuments.cpp: documents -----------------------------------------------------------
public:
    bool _FileSave_Action();
    bool _FileOpen_Action();
    bool _FileSaveAs_Action();
    bool _FileREVERT_Action();
    bool _FileNew_Action();

    // Writes the crossword to the file; false (after "Failed to save") when it could not be written.
    [[nodiscard]] bool save_general_cw(const Globals::FileReference &file);
    [[nodiscard]] bool open_general_cw(const Globals::FileReference &file);
    void set_gumdrop(int flag) override;
    // Save As: true when a file was chosen and written.
    [[nodiscard]] bool save_as_general_cw() override;
    QByteArray FolderItemToFSRef(const Globals::FileReference &file);
    // Exchanges two existing files in place. Globals::OSErr: 0 when both exist and were exchanged or
    // either is absent or missing (nothing is exchanged), otherwise the errno of the failed exchange.
    void swapFiles(const Globals::FileReference &file1, const Globals::FileReference &file2);
    // A new empty temporary file in the folder; empty when none could be made.
    [[nodiscard]] Globals::FileReference getTempFile(const Globals::FileReference &folder);
    // Save: true when the crossword reached its file (through Save As when it has none).
    bool do_save() override;
    bool revert_to_last_saved_version();
    // The question before the crossword is closed with unsaved changes.
    Prompts::SaveChoice save_before_quit();
    void do_new();
    void close_windows() override;
    void delete_unwanted_words();
    bool doNewMenuItem();
    bool doOpen();
    bool newDoOpen(const Globals::FileReference &file);
    // Whether closing the main window by itself (not during a quit) is to be cancelled.
    bool mainWindowCancelClose() override;
    // The save-prompt guard of New, Open, Open Recent, opening from the desktop and quitting: asks the
    // save prompt when there are unsaved changes; true when the command may go on.
    bool save_prompt_guard();

    // ---- AppMenus.cpp: the menu bar and handler binding ----------------------------------------
public:
    // Builds the menu bar MenuBar1 into the application's menu router.
    void MenuBar1();
    // Binds the application object's menu handlers by item name.
    void bindMenuHandlers();
    // The menu items and controls kept disabled until their commands are built.
    static QStringList commandsNotBuiltYet();

    // ---- AppRecent.cpp: recent documents -------------------------------------------------------
public:
    bool _OpenRecentClearMenu_Action();
    // Rebuilds the recent-documents list and the Open Recent submenu from the preferences. False when
    // there is no desktop folder to resolve the documents against (missing support files).
    bool rebuildRecentItems();
    // Stores the recent documents in the preferences (the close handler writes the file after).
    void storeRecentItems();
    // A document entry of Open Recent whose file exists was chosen: the save prompt, the other windows
    // closed, the document read and shown.
    bool reopenRecentDocument(const Globals::FileReference &file);

    // ---- AppBackup.cpp: backup and restore -----------------------------------------------------
public:
    bool _Maintenancethemes_Action();
    bool _MaintenanceClues_Action();
    bool _MaintenanceBackupFiles_Action();
    bool _MaintenanceRestoreaBackup_Action();

    void do_backup();
    bool want_to_backup();
    void do_restore();
    // False when something could not be deleted.
    [[nodiscard]] bool DeleteRecursively(const Globals::FileReference &item);

    // ---- AppHelp.cpp: help and the about box ---------------------------------------------------
public:
    bool _HelpCrosswordHelp_Action();
    bool _HelpAboutTavelin_Action();
    bool _HelpQuickstartfile_Action();

    void show_help_page(const QString &pageName);
    // Makes the help-key timer (period and action set up by it), owned by the application object.
    QTimer *makeHelpTimer();
    // Registers the help book; its failures show their own messages.
    bool registerHelpBook();

    // ---- AppPrint.cpp: printing ----------------------------------------------------------------
public:
    void print_page_one() override;
    void print_clues();
    void print_another_page();
    QString word_length(int index);

    // ---- AppExport.cpp: grid and clue export ---------------------------------------------------
public:
    bool _FileExportasGraphic_Action();
    bool _FileExportClues_Action();
    bool doExportClues();

private:
    // The open handler's steps; false where a needed folder or file cannot be reached.
    bool openSteps();
    // The end of every quit: the process is told to end and the object lets go of its timer and canvas.
    void finishQuit();

    bool m_quit = false;
    bool m_quitting = false;
    // What stopped start-up: the item and the reason, for the message.
    QString m_startUpProblem;
};

// The application object; null before start-up made it.
App *app();
