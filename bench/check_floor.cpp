// The floor of `zerkavo --check`: a process that reads a solid file's bytes and
// converts every number with from_chars, then prints one line, and nothing more.
#include "number_floor.h"

#include <cstdio>
#include <string>

int main(int argc, char* argv[])
{
    if (argc < 2)
        return 2;
    std::string buffer(1 << 16, '\0');
    std::FILE* f = std::fopen(argv[1], "rb");
    if (!f)
        return 1;
    const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), f);
    std::fclose(f);
    std::printf("%s: %d numbers\n", argv[1], CountNumbers(buffer.data(), n));
    return 0;
}
