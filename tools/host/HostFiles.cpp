/*
 * Moves whole files between disk and memory, lists a flat folder in a fixed order, and converts
 * names between UTF-8 and code page 932 through iconv. The functions share no state, so they can
 * be called in any order. Failure is a false return, and the functions that take an error string
 * fill it only then.
 */
#include "tools/host/HostFiles.h"

#include <dirent.h>
#include <iconv.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* out, std::string* error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        *error = path + ": " + std::strerror(errno);
        return false;
    }
    out->clear();
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out->insert(out->end(), buffer, buffer + n);
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
    // After an error, out keeps the bytes read so far.
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) *error = path + ": read error";
    return ok;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& data, std::string* error) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        *error = path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // fclose flushes buffered bytes, so a full disk may show up only here. It stands left of && so
    // that the file is closed even when fwrite fell short.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) *error = path + ": write error";
    return ok;
}

bool ListFolderFiles(const std::string& folder, std::vector<std::string>* names,
                     std::string* error) {
    names->clear();
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        *error = folder + ": " + std::strerror(errno);
        return false;
    }
    bool ok = true;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st;
        // stat follows links, so a link to a regular file is listed; an entry that cannot be
        // examined, such as a dangling link, is skipped without an error.
        if (stat((folder + "/" + name).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            *error = folder + "/" + name + ": a folder; archives hold files without folders";
            // Leaves the loop rather than the function, so closedir still runs.
            ok = false;
            break;
        }
        if (S_ISREG(st.st_mode)) names->push_back(name);
    }
    closedir(dir);
    // readdir gives no particular order; sorting by bytes makes the same folder list the same way
    // on every machine.
    std::sort(names->begin(), names->end());
    return ok;
}

namespace {

bool Convert(const char* to, const char* from, const std::string& in, std::string* out) {
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) return false;
    // Leaves room for the widest growth: a one-byte half-width kana becomes three bytes in UTF-8.
    // A 10-byte name gets 44 bytes.
    std::string buffer(in.size() * 4 + 4, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = &buffer[0];
    size_t dstLeft = buffer.size();
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (r == size_t(-1) || srcLeft != 0) return false;
    out->assign(buffer.data(), buffer.size() - dstLeft);
    return true;
}

bool IsAscii(const std::string& s) {
    // char may be signed, and then bytes from 0x80 up would be negative and pass as ASCII without
    // the cast.
    return std::all_of(s.begin(), s.end(), [](char c) { return uint8_t(c) < 0x80; });
}

}  // namespace

bool Utf8ToSjis(const std::string& utf8, std::string* sjis, std::string* error) {
    if (IsAscii(utf8)) {
        *sjis = utf8;
        return true;
    }
    std::string check;
    // Converting UTF-8 to itself is only a validity test; the result in check is not used.
    if (!Convert("UTF-8", "UTF-8", utf8, &check)) {
        *sjis = utf8;  // not UTF-8: already Shift-JIS
        return true;
    }
    if (!Convert("CP932", "UTF-8", utf8, sjis)) {
        *error = utf8 + ": has characters that Shift-JIS cannot hold";
        return false;
    }
    return true;
}

bool SjisToUtf8(const std::string& sjis, std::string* utf8) {
    if (IsAscii(sjis)) {
        *utf8 = sjis;
        return true;
    }
    return Convert("UTF-8", "CP932", sjis, utf8);
}

std::string KeyForRole(const std::string& role) {
    if (role == "lib") return QM_ARC_KEY_LIB;
    if (role == "script" || role == "data" || role == "sub" || role == "pict" || role == "sound")
        return QM_ARC_KEY_MAIN;
    return "";
}
