/*
 * Adapts QWebEngineView to the program's WebView interface; each override forwards to the engine
 * view or its page, and load results reach the stored handlers.
 */
#pragma once

#include "clues/WebView.h"

#include <QWebEngineView>

// The web view on Qt WebEngine.
class EngineView : public QWebEngineView, public WebView
{
public:
    explicit EngineView(QWidget *parent);

    QWidget *widget() override { return this; }
    void load(const QUrl &url) override;
    QString selectedText() const override;
    void trigger(Action action) override;
    void runJavaScript(const QString &script) override;
    void readText(TextReceiver receiver) override;
    void setLoadHandlers(FinishedHandler finished, FailedHandler failed) override;

protected:
    bool event(QEvent *event) override;

private:
    // Empty until setLoadHandlers runs; each is called only when set.
    FinishedHandler m_finished;
    FailedHandler m_failed;
};
