#pragma once

#include <QString>
#include <stdexcept>

namespace common {

// The program's own errors carry their message as the text it is: what() gives
// it in UTF-8 for other readers, but a NUL in a typed value would end it there.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message);
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// A typed text that is not a number of the kind awaited.
class ConversionError : public Error {
public:
    using Error::Error;
};

// A file that cannot be created, opened, written, read or closed.
class IoError : public Error {
public:
    using Error::Error;
};

// A transformation whose result would hold a coordinate that is not a finite
// number (the figure is left as it was), or a range that cannot be mapped.
class RangeError : public Error {
public:
    RangeError();
    explicit RangeError(const QString& message);
};

// The message of any exception: the program's own whole, any other's what()
// decoded from UTF-8.
QString MessageOf(const std::exception& e);

} // namespace common
