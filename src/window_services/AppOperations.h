#pragma once

// The application's operations that only the application object can do, for the windows beneath it.
// The application object installs itself while it exists; without one the operations do nothing.
class AppOperations
{
public:
    // Closes every window but the main window.
    virtual void close_windows() = 0;
    // The document's changed mark: 1 changed, 0 saved.
    virtual void set_gumdrop(int flag) = 0;
    virtual bool isQuitting() const = 0;
    // Whether closing the main window by itself (not during a quit) is to be cancelled.
    virtual bool mainWindowCancelClose() = 0;
    virtual void print_page_one() = 0;
    // Save, through Save As when the crossword has no file; Save As. True when the crossword reached a
    // file.
    virtual bool do_save() = 0;
    virtual bool save_as_general_cw() = 0;
    // The Open Recent length preference has changed.
    virtual void recentLimitChanged() = 0;

protected:
    AppOperations() = default;
    ~AppOperations() = default;
    AppOperations(const AppOperations &) = default;
    AppOperations &operator=(const AppOperations &) = default;
};

// The installed application object; null when there is none.
AppOperations *app_operations();
void install_app_operations(AppOperations *operations);
