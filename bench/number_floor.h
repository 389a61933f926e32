#pragma once

#include <charconv>
#include <cstddef>

// The floor of reading a solid file: every blank-separated token of the bytes
// converted with from_chars, nothing checked. Returns how many were numbers.
inline int CountNumbers(const char* p, std::size_t size)
{
    const char* const end = p + size;
    int numbers = 0;
    while (p < end) {
        while (p < end && static_cast<unsigned char>(*p) <= ' ')
            ++p;
        const char* token = p;
        while (p < end && static_cast<unsigned char>(*p) > ' ')
            ++p;
        double v = 0;
        if (std::from_chars(token, p, v).ec == std::errc())
            ++numbers;
    }
    return numbers;
}
