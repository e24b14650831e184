#include "webview/EngineView.h"

#include <QChildEvent>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>

EngineView::EngineView(QWidget *parent) : QWebEngineView(parent)
{
    connect(page(), &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        // A page that a service answers with an HTTP error status still shows its text.
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus &&
            info.errorDomain() != QWebEngineLoadingInfo::HttpStatusCodeDomain && m_failed)
            m_failed(info.errorCode(), info.errorString());
    });
    connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (m_finished)
            m_finished(ok);
    });
}

bool EngineView::event(QEvent *event)
{
    // The engine draws the page in a widget of its own, made anew for each renderer, which takes the
    // focus in the view's place: it carries the view's name to a screen reader.
    if (event->type() == QEvent::ChildPolished)
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            child->setAccessibleName(accessibleName());
    return QWebEngineView::event(event);
}

void EngineView::load(const QUrl &url)
{
    QWebEngineView::load(url);
}

QString EngineView::selectedText() const
{
    return QWebEngineView::selectedText();
}

void EngineView::trigger(Action action)
{
    switch (action) {
    case Action::Cut:
        triggerPageAction(QWebEnginePage::Cut);
        break;
    case Action::Copy:
        triggerPageAction(QWebEnginePage::Copy);
        break;
    case Action::Paste:
        triggerPageAction(QWebEnginePage::Paste);
        break;
    case Action::SelectAll:
        triggerPageAction(QWebEnginePage::SelectAll);
        break;
    }
}

void EngineView::runJavaScript(const QString &script)
{
    page()->runJavaScript(script);
}

void EngineView::readText(TextReceiver receiver)
{
    page()->toPlainText(std::move(receiver));
}

void EngineView::setLoadHandlers(FinishedHandler finished, FailedHandler failed)
{
    m_finished = std::move(finished);
    m_failed = std::move(failed);
}
