#pragma once

// A window's place and size on the desktop, as the preferences store them.
struct WindowBounds
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const WindowBounds &, const WindowBounds &) = default;
};
