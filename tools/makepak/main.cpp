// makepak: packs a folder into the game's archive.
//   makepak [--password-file FILE] <folder> <archive>
// The password is the build's archive password unless a file gives another (its first line);
// it is never printed.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "BuildSettings.h"
#include "tools/makepak/PakBuilder.h"

namespace {

int usage() {
    fprintf(stderr, "usage: makepak [--password-file FILE] <folder> <archive>\n");
    return 2;
}

bool readPassword(const char* path, std::string& password) {
    std::ifstream in(path);
    if (!in || !std::getline(in, password)) return false;
    while (!password.empty() && (password.back() == '\r' || password.back() == '\n')) password.pop_back();
    return !password.empty() && password.size() <= 255;
}

}  // namespace

int main(int argc, char** argv) {
    std::string password = build::kArchivePassword;
    int arg = 1;
    if (arg < argc && strcmp(argv[arg], "--password-file") == 0) {
        if (arg + 1 >= argc) return usage();
        if (!readPassword(argv[arg + 1], password)) {
            fprintf(stderr, "makepak: no usable password in '%s'\n", argv[arg + 1]);
            return 1;
        }
        arg += 2;
    }
    if (argc - arg != 2) return usage();
    makepak::PakResult result = makepak::buildPak(argv[arg], argv[arg + 1], password);
    if (!result.ok) {
        fprintf(stderr, "makepak: %s\n", result.error.c_str());
        return 1;
    }
    printf("makepak: packed %d files into '%s'\n", result.files, argv[arg + 1]);
    return 0;
}
