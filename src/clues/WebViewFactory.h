#pragma once

#include <QtPlugin>

class QWidget;
class WebView;

// The web-view module's entry point, found by its interface id when the module is loaded.
class WebViewFactory
{
public:
    virtual ~WebViewFactory() = default;
    // A new view whose widget is a child of parent.
    virtual WebView *create(QWidget *parent) = 0;
};

#define TavelinWebViewFactory_iid "org.tavelin.WebViewFactory/1"
Q_DECLARE_INTERFACE(WebViewFactory, TavelinWebViewFactory_iid)
