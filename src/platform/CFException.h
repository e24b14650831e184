#pragma once

#include <QString>

#include <exception>

// The errors of the object wrappers. They carry the operation and the class that raised them and no
// message; they stay inside the wrapper layer and its callers and never cross the event loop.
class CFException : public std::exception
{
public:
    CFException(const QString &methodName, const QString &className)
        : MethodName(methodName), ClassName(className)
    {}
    const char *what() const noexcept override { return "CFException"; }

    QString MethodName;
    QString ClassName;
};

// The wrapper holds no live object: none was made, it was released, or its handle went dead.
class CFNilObjectException : public CFException
{
public:
    using CFException::CFException;
    const char *what() const noexcept override { return "CFNilObjectException"; }
};

// An index, range or count outside the object.
class CFRangeException : public CFException
{
public:
    using CFException::CFException;
    const char *what() const noexcept override { return "CFRangeException"; }
};

// A reference to an object of another kind than the wrapper stands for (or an immutable object
// given to a mutable wrapper).
class CFTypeException : public CFException
{
public:
    using CFException::CFException;
    const char *what() const noexcept override { return "CFTypeException"; }
};

// A missing object or byte block where one is needed.
class NilObjectException : public std::exception
{
public:
    const char *what() const noexcept override { return "NilObjectException"; }
};

// An index past the end of a list given by the caller.
class OutOfBoundsException : public std::exception
{
public:
    const char *what() const noexcept override { return "OutOfBoundsException"; }
};
