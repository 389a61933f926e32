#pragma once

#include <QString>
#include <stdexcept>

namespace common {

// A typed text that is not a number of the kind awaited.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& message);
};

// A file that cannot be created, opened, written, read or closed.
class IoError : public std::runtime_error {
public:
    explicit IoError(const QString& message);
};

// A transformation whose result would hold a coordinate that is not a finite
// number (the figure is left as it was), or a range that cannot be mapped.
class RangeError : public std::runtime_error {
public:
    RangeError();
    explicit RangeError(const QString& message);
};

// The message of any exception, decoded from the UTF-8 it is carried in.
QString MessageOf(const std::exception& e);

} // namespace common
