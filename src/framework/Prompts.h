#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

// Every modal interaction of the program goes through one Prompts service, so tests can script
// the answers and read back every text that was shown.
class Prompts
{
public:
    // Icons of alerts and caution dialogs, as the windows number them.
    enum Icon { NoteIcon = 0, CautionIcon = 1, StopIcon = 2, QuestionIcon = 3 };

    // A caution dialog: a message, an explanation and up to three named buttons.
    struct Caution
    {
        QString message;
        QString explanation;
        QString actionButton = QStringLiteral("OK");
        QString cancelButton;    // empty: no Cancel button
        QString alternateButton; // empty: no alternate button
        int icon = CautionIcon;
        bool sheet = false; // window-modal on the parent instead of application-modal
    };
    enum class Answer { Action, Cancel, Alternate };
    // The answers of the save-changes question.
    enum class SaveChoice { Save, DontSave, Cancel };

    virtual ~Prompts() = default;

    // A plain message box; CR characters in the text break lines.
    virtual void message(QWidget *parent, const QString &text) = 0;
    // An alert with one OK button.
    virtual void alert(QWidget *parent, const QString &message, const QString &explanation, int icon) = 0;
    virtual Answer caution(QWidget *parent, const Caution &dialog) = 0;
    // The save-changes question: the message and explanation with the caution icon over "&Save",
    // "&Don't Save" and "Cancel"; window-modal on the parent when sheet is set.
    virtual SaveChoice saveChanges(QWidget *parent, const QString &message, const QString &explanation,
                                   bool sheet) = 0;
    // File dialogs answer an absolute path, or an empty text when cancelled.
    virtual QString openFile(QWidget *parent, const QString &title, const QString &filter) = 0;
    // A typed name without an extension gets the filter's first extension (see defaultSuffix).
    virtual QString saveFile(QWidget *parent, const QString &title, const QString &suggestedName,
                             const QString &filter) = 0;
    // The accept caption names the dialog's action button; empty keeps the dialog's own.
    virtual QString chooseFolder(QWidget *parent, const QString &title, bool sheet,
                                 const QString &acceptCaption = QString()) = 0;
    virtual void beep() = 0;

    // The service in use: the real dialogs unless another one was installed.
    static Prompts &current();
    // Installs a service (tests install a scripted one); null restores the real dialogs.
    static void install(std::unique_ptr<Prompts> prompts);

    // Message texts use CR as line break; the shown text uses LF.
    static QString shownText(const QString &text);

    // The extension a save dialog adds: the first "*.ext" of the filter ("Tavelin Document (*.tvd)"
    // gives "tvd"); empty when the filter names none.
    static QString defaultSuffix(const QString &filter);
    // The path with ".suffix" added when its file name has no dot.
    static QString withDefaultSuffix(const QString &path, const QString &suffix);

protected:
    // The save-changes question as a caution dialog, and its answer as a save choice.
    static Caution saveChangesDialog(const QString &message, const QString &explanation, bool sheet);
    static SaveChoice saveChoice(Answer answer);
};
