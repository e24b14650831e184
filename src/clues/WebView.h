#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// A web page in a widget: what the online-dictionary drawer needs of a browser engine. The engine is a
// module loaded on first use (WebViewModule), so nothing else in the program links it. The interface
// carries no Qt meta-object of its own, so the module needs none of the program's symbols.
class WebView
{
public:
    enum class Action { Cut, Copy, Paste, SelectAll };
    using FinishedHandler = std::function<void(bool ok)>;
    using FailedHandler = std::function<void(int code, const QString &description)>;
    using TextReceiver = std::function<void(const QString &text)>;

    virtual ~WebView() = default;

    // The view's widget, owned by the parent it was created in; the view lives as long as the widget.
    virtual QWidget *widget() = 0;
    virtual void load(const QUrl &url) = 0;
    virtual QString selectedText() const = 0;
    virtual void trigger(Action action) = 0;
    virtual void runJavaScript(const QString &script) = 0;
    // Hands the page's text to the receiver once the page has produced it.
    virtual void readText(TextReceiver receiver) = 0;
    // finished runs at the end of every load with its outcome; failed runs as well for a load that got
    // no answer (an HTTP error status is an answer: its page is shown). Empty handlers detach.
    virtual void setLoadHandlers(FinishedHandler finished, FailedHandler failed) = 0;
};
