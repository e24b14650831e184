/*
 * Declares the dialog-backed implementation of Prompts, overriding each of its prompts. It adds
 * two static factories that return configured but unshown file dialogs, owned by the caller, which
 * saveFile and chooseFolder run themselves.
 */
#pragma once

#include "framework/Prompts.h"

#include <memory>

// A forward declaration suffices here, since the header only names the type in unique_ptr return
// types.
class QFileDialog;

// The real prompts: QMessageBox and QFileDialog.
class DialogPrompts : public Prompts
{
public:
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

    // The dialogs as shown, before they run.
    static std::unique_ptr<QFileDialog> saveDialog(QWidget *parent, const QString &title,
                                                   const QString &suggestedName, const QString &filter);
    // sheet makes the dialog window-modal only when parent is non-null; an empty acceptCaption
    // keeps the default accept label.
    static std::unique_ptr<QFileDialog> folderDialog(QWidget *parent, const QString &title, bool sheet,
                                                     const QString &acceptCaption);
};
