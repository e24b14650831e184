#pragma once

#include "framework/Prompts.h"

#include <QQueue>
#include <QStringList>

// Prompts for tests: records every text shown and answers from queues. An empty answer queue
// answers Cancel and an empty path. The save-changes question is recorded as the caution dialog it
// shows and answered from the same queue: Action is Save, Alternate is Don't Save.
class ScriptedPrompts : public Prompts
{
public:
    struct Shown
    {
        QString kind; // "message", "alert", "caution", "open", "save", "folder", "beep"
        QString message;
        QString explanation;
        int icon = 0;
        QStringList buttons;
    };

    QList<Shown> shown;
    QQueue<Answer> answers;
    QQueue<QString> paths;

    void message(QWidget *parent, const QString &text) override;
    void alert(QWidget *parent, const QString &message, const QString &explanation, int icon) override;
    Answer caution(QWidget *parent, const Caution &dialog) override;
    SaveChoice saveChanges(QWidget *parent, const QString &message, const QString &explanation,
                           bool sheet) override;
    QString openFile(QWidget *parent, const QString &title, const QString &filter) override;
    QString saveFile(QWidget *parent, const QString &title, const QString &suggestedName,
                     const QString &filter) override;
    QString chooseFolder(QWidget *parent, const QString &title, bool sheet,
                         const QString &acceptCaption = QString()) override;
    void beep() override;

    // Installs a new scripted service and returns it (owned by Prompts).
    static ScriptedPrompts *install();
    // The message texts shown so far, in order.
    QStringList messages() const;
};
