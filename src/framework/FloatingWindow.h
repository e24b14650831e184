#pragma once

#include <QWidget>

// A floating window: a tool window that stays above the application's other windows.
class FloatingWindow : public QWidget
{
    Q_OBJECT

public:
    explicit FloatingWindow(QWidget *parent = nullptr);
};
