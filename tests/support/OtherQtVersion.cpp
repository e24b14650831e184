// Preloaded into a test, it stands in for Qt's qVersion(): the test then runs as on a Qt of another
// version than the one it was built with.
extern "C" const char *qVersion() noexcept
{
    return "6.99.0";
}
