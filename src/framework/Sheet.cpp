/*
 * Makes a dialog window-modal on its parent window, first moving it there while keeping its window
 * flags.
 */
#include "framework/Sheet.h"

Sheet::Sheet(QWidget *parentWindow) : QDialog(parentWindow)
{
    makeSheet(this, parentWindow);
}

void Sheet::makeSheet(QDialog *dialog, QWidget *parentWindow)
{
    if (parentWindow && dialog->parentWidget() != parentWindow)
        dialog->setParent(parentWindow, dialog->windowFlags());
    dialog->setWindowModality(Qt::WindowModal);
}
