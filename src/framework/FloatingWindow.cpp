/*
 * Builds the floating window as a Qt::Tool window over its parent.
 */
#include "framework/FloatingWindow.h"

FloatingWindow::FloatingWindow(QWidget *parent) : QWidget(parent, Qt::Tool) {}
