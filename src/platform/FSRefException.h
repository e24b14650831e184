#pragma once

#include <exception>

// The error of the file-reference wrappers: one code, 2 for a missing item, 3 for a block that
// cannot be made, 4 for a missing record, or the file system's status code.
class FSRefException : public std::exception
{
public:
    explicit FSRefException(int code) : pError(code) {}
    const char *what() const noexcept override { return "FSRefException"; }
    int Error() const { return pError; }

private:
    int pError = 0;
};
