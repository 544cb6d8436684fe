// qm-demo-install: makes a demo installation folder with every archive the game opens and the
// registry values that point the game at it.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/core/ArcWriter.h"
#include "tools/core/MovieFile.h"
#include "tools/host/HostFiles.h"

namespace {

const char* const kUsage =
    "usage: qm-demo-install [--content DIR]... [--movies DIR] [--reg FILE] [--windows-path PATH]\n"
    "                       INSTALL_DIR\n"
    "\n"
    "Writes into INSTALL_DIR the five main archives (script.arc, pict.arc, sound.arc,\n"
    "data.arc, lib.arc) and the nine sub-archives (system, effect, ev1, ev2, std, bg, bgm, se,\n"
    "vo .arc), each LZSS-packed with the index key of its role. The files of DIR/<name>/ (for\n"
    "example DIR/data/ for data.arc) become an archive's entries; an archive without a folder\n"
    "is empty. --content may be given more than once (written content and content made at\n"
    "build time): an archive takes the files of its folder in each; a name twice is an error.\n"
        "--movies DIR disguises every .mpg movie of DIR into INSTALL_DIR/movie/NAME.bmp with the\n"
    u8"key block of the data folder (\"鍵.bmp\"), as the game's installation keeps movies.\n"
    "--reg FILE writes the game's registry values (a .reg file for regedit) naming the folder\n"
    "as PATH (default: Z: and the folder's absolute path with backslashes).\n";

struct ArchiveSpec {
    // Names both the folder looked for in each content folder and the .arc file written.
    const char* stem;
    // Goes to KeyForRole to choose the index key, so the sub-archives share one key.
    const char* role;
    const char* registryValue;  // null for the sub-archives
};

// The order here is the order in which main writes the archives and RegistryFile lists their
// values.
const ArchiveSpec kArchives[] = {
    {"pict", "pict", "PICT_ARC"},  {"script", "script", "SCRIPT_ARC"},
    {"sound", "sound", "SOUND_ARC"}, {"data", "data", "DATA_ARC"},
    {"lib", "lib", "LIB_ARC"},     {"system", "sub", nullptr},
    {"effect", "sub", nullptr},    {"ev1", "sub", nullptr},
    {"ev2", "sub", nullptr},       {"std", "sub", nullptr},
    {"bg", "sub", nullptr},        {"bgm", "sub", nullptr},
    {"se", "sub", nullptr},        {"vo", "sub", nullptr},
};

// Returns the exit status, so that main can report and leave in one statement; a missing
// INSTALL_DIR gives 2 instead.
int Fail(const std::string& message) {
    std::fprintf(stderr, "qm-demo-install: %s\n", message.c_str());
    return 1;
}

// stat follows symbolic links, so a link to a folder counts as one; a path that cannot be examined
// gives false.
bool IsFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A .reg file as regedit reads it: UTF-16LE with a byte-order mark and CR LF line ends.
std::vector<uint8_t> RegistryFile(const std::string& winPath) {
    // Backslashes are doubled because a .reg string treats one as an escape: Z:\demo is written as
    // Z:\\demo.
    auto esc = [](const std::string& s) {
        std::string out;
        for (char c : s) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
        return out;
    };
    std::string folder = winPath + "\\";
    std::string text = "Windows Registry Editor Version 5.00\r\n\r\n"
                       "[HKEY_CURRENT_USER\\Software\\Brevik\\Quillmoren]\r\n";
    text += "\"INSTALL_PATH\"=\"" + esc(folder) + "\"\r\n";
    for (const auto& a : kArchives)
        if (a.registryValue)
            text += std::string("\"") + a.registryValue + "\"=\"" + esc(folder + a.stem + ".arc") +
                    "\"\r\n";
    text += "\"MEDIA_TYPE\"=\"DVD\"\r\n\"INSTALL_TYPE\"=dword:00000001\r\n";
    std::vector<uint8_t> out = {0xFF, 0xFE};
    for (unsigned char c : text) {  // the text is ASCII unless the path is not
        // An ASCII byte followed by a zero is its UTF-16LE unit: R becomes 52 00.
        out.push_back(c);
        out.push_back(0);
    }
    return out;
}

// Every ".mpg" of the folder into the installation's movie folder, disguised under its ".bmp"
// name with the key block of the first content folder's data folder.
bool InstallMovies(const std::string& movies, const std::string& content,
                   const std::string& install, std::string* error) {
    std::vector<uint8_t> key;
    if (content.empty()) {
        *error = "--movies needs --content (the key block lies in its data folder)";
        return false;
    }
    // The key block is read before the movie folder is made, so a content folder without it leaves
    // no empty folder behind.
    if (!ReadFileBytes(content + u8"/data/鍵.bmp", &key, error)) return false;
    std::vector<std::string> names;
    if (!ListFolderFiles(movies, &names, error)) return false;
    const std::string folder = install + "/movie";
    // A folder left by an earlier run is accepted, so the tool can be run again over the same
    // installation.
    if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        *error = folder + ": cannot make it";
        return false;
    }
    for (const auto& n : names) {
        // The ending is compared with its case, so intro.mpg is taken and intro.MPG is passed over
        // without a message.
        if (n.size() < 4 || n.compare(n.size() - 4, 4, ".mpg") != 0) continue;
        std::vector<uint8_t> mpeg, file;
        if (!ReadFileBytes(movies + "/" + n, &mpeg, error)) return false;
        if (!HideMovie(mpeg, key, &file, error)) {
            *error = n + ": " + *error;
            return false;
        }
        const std::string out = folder + "/" + n.substr(0, n.size() - 4) + ".bmp";
        if (!WriteFileBytes(out, file, error)) return false;
        std::printf("movie/%s.bmp: %zu bytes\n", n.substr(0, n.size() - 4).c_str(), file.size());
    }
    return true;
}

}  // namespace

// Reads the whole command line and checks the folders before writing any archive. The archives
// come first, then the movies, then the registry file. The first failure ends the run, and what
// was already written stays in place.
int main(int argc, char** argv) {
    std::vector<std::string> contents;
    std::string movies, reg, winPath, install;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // The next argument is taken as the value even when it starts with a dash. Repeated
        // --content options add up, while for the other three the last one wins.
        if (a == "--content" || a == "--movies" || a == "--reg" || a == "--windows-path") {
            if (i + 1 >= argc) return Fail(a + " needs a value");
            if (a == "--content")
                contents.push_back(argv[++i]);
            else
                (a == "--movies" ? movies : a == "--reg" ? reg : winPath) = argv[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            return Fail("unknown option " + a);
        } else if (install.empty()) {
            install = a;
        } else {
            return Fail("one INSTALL_DIR only");
        }
    }
    if (install.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // mkdir makes one level only, so the parent must exist. It also reports EEXIST for a plain
    // file of that name, which is why IsFolder is asked next.
    if (mkdir(install.c_str(), 0777) != 0 && errno != EEXIST) return Fail(install + ": cannot make it");
    if (!IsFolder(install)) return Fail(install + ": not a folder");
    for (const auto& content : contents)
        if (!IsFolder(content)) return Fail(content + ": not a folder");
    std::string error;
    for (const auto& a : kArchives) {
        // Collected afresh for each archive: content folders in command-line order, and within
        // each the order ListFolderFiles gives. BuildArchive keeps that order in the index.
        std::vector<ArcSource> files;
        for (const auto& content : contents) {
            std::string folder = content + "/" + a.stem;
            // A content folder need not have a part for each archive; with none in any of them,
            // the archive is still written, without entries.
            if (!IsFolder(folder)) continue;
            std::vector<std::string> names;
            if (!ListFolderFiles(folder, &names, &error)) return Fail(error);
            for (const auto& n : names) {
                ArcSource s;
                // Converted before the duplicate check below, so that names are compared in the
                // form in which they are stored.
                if (!Utf8ToSjis(n, &s.name, &error) ||
                    !ReadFileBytes(folder + "/" + n, &s.data, &error))
                    return Fail(error);
                for (const auto& f : files)
                    if (f.name == s.name) return Fail(folder + "/" + n + ": a name of another folder");
                files.push_back(std::move(s));
            }
        }
        std::vector<uint8_t> arc = BuildArchive(files, true, KeyForRole(a.role), &error);
        // An empty result means failure here, not an archive without entries.
        if (arc.empty()) return Fail(std::string(a.stem) + ".arc: " + error);
        if (!WriteFileBytes(install + "/" + a.stem + ".arc", arc, &error)) return Fail(error);
        std::printf("%s.arc: %zu entries\n", a.stem, files.size());
    }
    // Only the first content folder is searched for the key block. Without any, the empty string
    // makes InstallMovies refuse with its own message.
    const std::string first = contents.empty() ? std::string() : contents.front();
    if (!movies.empty() && !InstallMovies(movies, first, install, &error)) return Fail(error);
    if (!reg.empty()) {
        if (winPath.empty()) {
            char full[PATH_MAX];
            // realpath needs an existing path, which the mkdir above ensures, and it resolves
            // symbolic links: /srv/demo ends up as Z:\srv\demo.
            if (!realpath(install.c_str(), full)) return Fail(install + ": no absolute path");
            winPath = std::string("Z:") + full;
            for (char& c : winPath)
                if (c == '/') c = '\\';
        }
        while (!winPath.empty() && winPath.back() == '\\') winPath.pop_back();
        if (!WriteFileBytes(reg, RegistryFile(winPath), &error)) return Fail(error);
    }
    return 0;
}
