#include "framework/HelpViewer.h"

#include "framework/SingleWindow.h"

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
    resize(560, 600);
}

HelpViewer *HelpViewer::instance()
{
    static SingleWindow<HelpViewer> viewer;
    return viewer.get([] { return new HelpViewer; });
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
    show();
    raise();
    activateWindow();
    return true;
}
