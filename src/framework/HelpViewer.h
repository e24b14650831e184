#pragma once

#include "framework/HelpBook.h"

#include <QWidget>

class QTextBrowser;

// A small window that shows the application's help pages, opened at an anchor.
class HelpViewer : public QWidget
{
    Q_OBJECT

public:
    explicit HelpViewer(QWidget *parent = nullptr);

    // The open viewer, created (hidden) on first use.
    static HelpViewer *instance();

    // Shows the page of the book that holds the anchor, scrolled to it, and brings the viewer to the
    // front, above a modal window that is open and usable beside it. False (and nothing shown) when no
    // page of the book holds the anchor.
    [[nodiscard]] bool showAnchor(const HelpBook &book, const QString &anchor);

    QTextBrowser *browser() const { return m_browser; }

private:
    // Makes the viewer a window of the modal window, or a window of its own when there is none.
    void belongTo(QWidget *modal);

    QTextBrowser *m_browser;
};
