#include "clues/WebPane.h"

#include "clues/WebViewFactory.h"
#include "clues/WebViewModule.h"

#include <QLabel>
#include <QVBoxLayout>

WebPane::WebPane(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const WebViewModule::Loaded module = WebViewModule::load();
    if (module.factory) {
        // The web engine makes the view's accessible interfaces and the page's, and casts and deletes them
        // itself: the program's rule knows the view by its class and leaves them as the engine made them.
        m_view = module.factory->create(this);
        layout->addWidget(m_view->widget());
        m_view->setLoadHandlers(
            [this](bool ok) { emit loadFinished(ok); },
            [this](int code, const QString &description) { emit loadFailed(code, description); });
        return;
    }
    m_unavailable = new QLabel(unavailableText(module.error), this);
    m_unavailable->setObjectName(QStringLiteral("webViewUnavailable"));
    m_unavailable->setWordWrap(true);
    m_unavailable->setAlignment(Qt::AlignCenter);
    m_unavailable->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_unavailable);
}

WebPane::~WebPane()
{
    // QWidget deletes the view after this destructor has run: by then no handler may reach the pane.
    if (m_view)
        m_view->setLoadHandlers({}, {});
}

QString WebPane::unavailableText(const QString &reason)
{
    return QStringLiteral("The web view could not be loaded: ") + reason;
}

void WebPane::load(const QUrl &url)
{
    if (m_view)
        m_view->load(url);
}

QString WebPane::selectedText() const
{
    return m_view ? m_view->selectedText() : QString();
}

void WebPane::triggerPageAction(WebView::Action action)
{
    if (m_view)
        m_view->trigger(action);
}

void WebPane::runJavaScript(const QString &script)
{
    if (m_view)
        m_view->runJavaScript(script);
}

void WebPane::readText(WebView::TextReceiver receiver)
{
    if (m_view)
        m_view->readText(std::move(receiver));
}
