#include "main_window/MainWindow.h"

#include "framework/ARListBox.h"
#include "storage/XMLPreferences.h"

void MainWindow::openLengthList(ARListBox *list)
{
    list->setGridLinesHorizontal(XMLPreferences::GetPrefInteger(QStringLiteral("listBoxesHaveLines"), 0));
    list->setBAlternateRows(
        XMLPreferences::GetPrefBoolean(QStringLiteral("alternateRowsAreColoured"), false));
}

void MainWindow::Listbox_across_Open()
{
    openLengthList(Listbox_across);
}

void MainWindow::Listbox_down_Open()
{
    openLengthList(Listbox_down);
}

bool MainWindow::Listbox_across_HeaderPressed(int)
{
    return true;
}

bool MainWindow::Listbox_down_HeaderPressed(int)
{
    return true;
}

bool MainWindow::Listbox_across_MouseDown(int, int)
{
    return false;
}

bool MainWindow::Listbox_down_MouseDown(int, int)
{
    return false;
}

bool MainWindow::Listbox_across_CellClick(int, int, int, int)
{
    return false;
}

bool MainWindow::Listbox_down_CellClick(int, int, int, int)
{
    return false;
}

void MainWindow::highlight_lengths_down(int) {}

void MainWindow::highlight_lengths_across(int) {}
