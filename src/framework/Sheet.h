#pragma once

#include <QDialog>

// A sheet: a dialog that is modal for its parent window only, so the application's other windows go on
// working while it is open.
class Sheet : public QDialog
{
    Q_OBJECT

public:
    explicit Sheet(QWidget *parentWindow);

    // Makes any dialog a sheet on a parent window.
    static void makeSheet(QDialog *dialog, QWidget *parentWindow);
};
