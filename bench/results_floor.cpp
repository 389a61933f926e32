// The floor of `zerkavo --vysledky`: a process that reads every result file's
// bytes in the folder, counts their lines and prints one line a file, and
// nothing more.
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>

int main(int argc, char* argv[])
{
    if (argc < 2)
        return 2;
    DIR* dir = opendir(argv[1]);
    if (!dir)
        return 1;
    std::string buffer(1 << 18, '\0');
    const std::string folder = std::string(argv[1]) + '/';
    while (const dirent* entry = readdir(dir)) {
        const std::size_t length = std::strlen(entry->d_name);
        if (length < 9 || std::strcmp(entry->d_name + length - 9, ".vysledek") != 0)
            continue;
        std::FILE* f = std::fopen((folder + entry->d_name).c_str(), "rb");
        if (!f)
            continue;
        const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), f);
        std::fclose(f);
        int lines = 0;
        for (std::size_t k = 0; k < n; ++k)
            lines += buffer[k] == '\n';
        std::printf("%s | %d\n", entry->d_name, lines);
    }
    closedir(dir);
    return 0;
}
