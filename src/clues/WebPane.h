#pragma once

#include "clues/WebView.h"

#include <QWidget>

class QLabel;

// A page area: a web view from the module loaded on first use, filling the pane, or, when the module
// cannot be loaded, a line saying why; the window around it works either way.
class WebPane : public QWidget
{
    Q_OBJECT

public:
    explicit WebPane(QWidget *parent);
    ~WebPane() override;

    // The line shown in place of the page when the module cannot be loaded.
    static QString unavailableText(const QString &reason);

    // The view; null when the module could not be loaded.
    WebView *view() const { return m_view; }
    // The line in place of the page; null when there is a view.
    QLabel *unavailableLabel() const { return m_unavailable; }

    // These do nothing without a view.
    void load(const QUrl &url);
    QString selectedText() const;
    void triggerPageAction(WebView::Action action);
    void runJavaScript(const QString &script);
    void readText(WebView::TextReceiver receiver);

signals:
    void loadFinished(bool ok);
    // A load that got no answer from the server.
    void loadFailed(int code, const QString &description);

private:
    WebView *m_view = nullptr;
    QLabel *m_unavailable = nullptr;
};
