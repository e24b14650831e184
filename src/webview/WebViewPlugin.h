#pragma once

#include "clues/WebViewFactory.h"

#include <QObject>

// The module's entry point: makes web views on Qt WebEngine.
class WebViewPlugin : public QObject, public WebViewFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TavelinWebViewFactory_iid)
    Q_INTERFACES(WebViewFactory)

public:
    WebView *create(QWidget *parent) override;
};
