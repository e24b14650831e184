#include "framework/HelpViewer.h"

#include "framework/SingleWindow.h"

#include <QApplication>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpViewer::HelpViewer(QWidget *parent) : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this))
{
    setWindowTitle(QStringLiteral("Help"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    // Links to other sites go to the desktop's browser; the help pages stay here.
    m_browser->setOpenExternalLinks(true);
    m_browser->setAccessibleName(QStringLiteral("Help Page"));
    resize(560, 600);
}

HelpViewer *HelpViewer::instance()
{
    static SingleWindow<HelpViewer> viewer;
    return viewer.get([] { return new HelpViewer; });
}

void HelpViewer::belongTo(QWidget *modal)
{
    if (parentWidget() == modal)
        return;
    // A modal window blocks every window but its own: opened from one, the viewer becomes one of its
    // windows, so it stays above it and takes input. Taken out of it again, it stands on its own.
    const QRect frame = geometry();
    const bool placed = testAttribute(Qt::WA_Moved);
    setParent(modal, windowFlags());
    if (placed)
        setGeometry(frame);
}

bool HelpViewer::showAnchor(const HelpBook &book, const QString &anchor)
{
    const QString page = book.pageOf(anchor);
    if (page.isEmpty())
        return false;
    m_browser->setSearchPaths({book.folder()});
    QUrl url = QUrl::fromLocalFile(page);
    url.setFragment(anchor);
    m_browser->setSource(url);
    m_browser->scrollToAnchor(anchor);
    belongTo(QApplication::activeModalWidget());
    show();
    raise();
    activateWindow();
    return true;
}
