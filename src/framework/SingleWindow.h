#pragma once

#include "framework/AccessibleControls.h"
#include "framework/FormFonts.h"
#include "framework/WindowCloseWatch.h"
#include "framework/WindowPlacement.h"

#include <QPointer>
#include <QWidget>

// The one window of a kind: the accessor of each window keeps one of these. A window counts as open
// from its creation until it accepts a close or is destroyed; a closed window is deleted at the next
// turn of the event loop and the next call makes a new one.
template <typename Window> class SingleWindow
{
public:
    // The open window; null when there is none. Never creates one.
    Window *open() const { return m_window && m_watch && !m_watch->closed() ? m_window.data() : nullptr; }

    // The open window, or a new one from create(), deleted when it closes. The new window is the open
    // one before prepare(window) runs its open steps, so those steps find it.
    template <typename Create, typename Prepare> Window *get(Create create, Prepare prepare)
    {
        if (Window *window = open())
            return window;
        WindowPlacement::install();
        AccessibleControls::install();
        FormFonts::useSystemFontSize();
        Window *window = create();
        window->setAttribute(Qt::WA_DeleteOnClose);
        m_window = window;
        m_watch = new WindowCloseWatch(window);
        prepare(window);
        return window;
    }

    // The same for a window without open steps.
    template <typename Create> Window *get(Create create)
    {
        return get(create, [](Window *) {});
    }

private:
    QPointer<Window> m_window;
    QPointer<WindowCloseWatch> m_watch;
};
