// qm-arc: packs a folder into a game archive, lists an archive and extracts its entries.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/core/ArcWriter.h"
#include "tools/host/HostFiles.h"

namespace {

// The two key macros are joined to the text as adjacent literals, so they must stay string
// literals and not become variables.
const char* const kUsage =
    "usage: qm-arc pack [--packed|--stored] [--role ROLE|--key KEY] [--chain N] OUT.arc FOLDER\n"
    "       qm-arc list [--role ROLE|--key KEY] ARCHIVE.arc\n"
    "       qm-arc extract [--role ROLE|--key KEY] ARCHIVE.arc OUTDIR [NAME...]\n"
    "\n"
    "pack     every file directly in FOLDER becomes one entry (sorted by name; UTF-8 file names\n"
    "         are stored as Shift-JIS, at most 31 bytes; names differing only in ASCII case are\n"
    "         refused, the game would see one of them). --packed (the default) LZSS-packs every\n"
    "         entry, --stored keeps them as they are. --chain N: match candidates tried per\n"
    "         byte (default 256; more packs tighter).\n"
    "list     prints one line per entry: name, size, stored size, offset.\n"
    "extract  writes every entry (or the NAMEs given, matched as stored) into OUTDIR under\n"
    "         UTF-8 names.\n"
    "\n"
    "The index key is that of the archive's role: script, data, sub (the nine sub-archives),\n"
    "pict and sound use \"" QM_ARC_KEY_MAIN "\", lib (the system tables) uses \"" QM_ARC_KEY_LIB
    "\".\n"
    "Default role: sub. --key KEY gives the key itself (\"\" for none).\n";

// Returns the exit status, so that a command can end with "return Fail(...)".
int Fail(const std::string& message) {
    std::fprintf(stderr, "qm-arc: %s\n", message.c_str());
    return 1;
}

// One set of options serves all commands: list and extract make no use of packed and chain.
struct Options {
    std::string key = KeyForRole("sub");
    bool packed = true;
    int chain = 256;
    // Arguments that are not options, in the order given; each command checks their number and
    // gives them their meaning.
    std::vector<std::string> args;
};

// Starts at 2, after the program and the command. Options may stand before, between or after the
// other arguments, and a later one overrides an earlier one.
bool ParseOptions(int argc, char** argv, Options* o, std::string* error) {
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the option's value and moves i past it, which is why i is
        // captured by reference. In "--chain 8 out.arc" the loop goes on with out.arc. A value is
        // taken even if it starts with a dash.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                *error = a + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--packed") {
            o->packed = true;
        } else if (a == "--stored") {
            o->packed = false;
        } else if (a == "--role") {
            const char* v = value("a role");
            if (!v) return false;
            o->key = KeyForRole(v);
            // An empty key is how KeyForRole reports an unknown role, so having no key can only be
            // asked for with --key.
            if (o->key.empty()) {
                *error = std::string("unknown role ") + v + " (script, data, lib, sub, pict, sound)";
                return false;
            }
        } else if (a == "--key") {
            const char* v = value("a key");
            if (!v) return false;
            o->key = v;
        } else if (a == "--chain") {
            const char* v = value("a number");
            if (!v) return false;
            // atoi gives 0 for text that does not start with a number, so the check below refuses
            // that too.
            o->chain = std::atoi(v);
            if (o->chain < 1) {
                *error = "--chain needs a number of at least 1";
                return false;
            }
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            *error = "unknown option " + a;
            return false;
        } else {
            o->args.push_back(a);
        }
    }
    return true;
}

// Reads the whole folder into memory and builds the archive before it writes, so an error in a
// name or a file leaves OUT.arc untouched.
int Pack(const Options& o) {
    if (o.args.size() != 2) return Fail("pack needs OUT.arc and FOLDER (see --help)");
    std::string error;
    std::vector<std::string> names;
    if (!ListFolderFiles(o.args[1], &names, &error)) return Fail(error);
    std::vector<ArcSource> files;
    for (const auto& n : names) {
        ArcSource s;
        // The entry gets the Shift-JIS name, while the file is still opened by its UTF-8 name n.
        if (!Utf8ToSjis(n, &s.name, &error)) return Fail(error);
        if (!ReadFileBytes(o.args[1] + "/" + n, &s.data, &error)) return Fail(error);
        files.push_back(std::move(s));
    }
    std::vector<uint8_t> arc = BuildArchive(files, o.packed, o.key, &error, o.chain);
    // BuildArchive reports failure by an empty result with the reason in error.
    if (arc.empty()) return Fail(error);
    if (!WriteFileBytes(o.args[0], arc, &error)) return Fail(error);
    return 0;
}

// The common start of List and Extract. Only a listing error gets the path put in front; a read
// error is passed on as it came.
bool Load(const std::string& path, const Options& o, std::vector<uint8_t>* arc,
          std::vector<ArcListing>* entries, bool* packed, std::string* error) {
    if (!ReadFileBytes(path, arc, error)) return false;
    if (!ListArchive(*arc, o.key, entries, packed, error)) {
        *error = path + ": " + *error;
        return false;
    }
    return true;
}

// Falls back to the stored bytes when a name cannot be converted, so that one odd name does not
// end a listing.
std::string Shown(const std::string& sjis) {
    std::string utf8;
    return SjisToUtf8(sjis, &utf8) ? utf8 : sjis;
}

int List(const Options& o) {
    if (o.args.size() != 1) return Fail("list needs ARCHIVE.arc (see --help)");
    std::vector<uint8_t> arc;
    std::vector<ArcListing> entries;
    bool packed = false;
    std::string error;
    if (!Load(o.args[0], o, &arc, &entries, &packed, &error)) return Fail(error);
    std::printf("%zu entries, %s\n", entries.size(), packed ? "packed" : "stored");
    for (const auto& e : entries)
        std::printf("%s\t%u\t%u\t%u\n", Shown(e.name).c_str(), e.size, e.storedSize, e.offset);
    return 0;
}

// Compares wanted names with the stored ones in Shift-JIS, byte for byte, so case counts here. The
// first error ends the run, and files written before it stay in OUTDIR.
int Extract(const Options& o) {
    if (o.args.size() < 2) return Fail("extract needs ARCHIVE.arc and OUTDIR (see --help)");
    std::vector<uint8_t> arc;
    std::vector<ArcListing> entries;
    bool packed = false;
    std::string error;
    if (!Load(o.args[0], o, &arc, &entries, &packed, &error)) return Fail(error);
    std::vector<std::string> wanted;
    for (size_t i = 2; i < o.args.size(); ++i) {
        std::string sjis;
        if (!Utf8ToSjis(o.args[i], &sjis, &error)) return Fail(error);
        wanted.push_back(sjis);
    }
    size_t found = 0;
    for (const auto& e : entries) {
        bool take = wanted.empty();
        for (const auto& w : wanted) take = take || w == e.name;
        // An entry without stored bytes is passed over: it gives no file and does not add to
        // found.
        if (!take || e.storedSize == 0) continue;
        std::vector<uint8_t> data;
        if (!ExtractEntry(arc, packed, e, &data, &error)) return Fail(error);
        std::string name = Shown(e.name);
        // Tests the converted name, since that is what becomes part of the path. A name with a
        // slash could lead out of OUTDIR; "." and ".." hold no slash and need their own test.
        if (name.find('/') != std::string::npos || name == "." || name == "..")
            return Fail(name + ": not a file name");
        if (!WriteFileBytes(o.args[1] + "/" + name, data, &error)) return Fail(error);
        ++found;
    }
    // Comes after the loop, so the names that do exist have been extracted by the time this error
    // is given.
    if (!wanted.empty() && found < wanted.size()) return Fail("some names are not in the archive");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The count is tested first, as argv[1] may be missing. Help that was asked for goes to stdout
    // with status 0; a missing command sends it to stderr with status 2.
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
        std::fputs(kUsage, argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    Options o;
    std::string error;
    // Options are parsed before the command is looked at, so a bad option is reported even when
    // the command is unknown too.
    if (!ParseOptions(argc, argv, &o, &error)) return Fail(error);
    std::string cmd = argv[1];
    if (cmd == "pack") return Pack(o);
    if (cmd == "list") return List(o);
    if (cmd == "extract") return Extract(o);
    return Fail("unknown command " + cmd + " (see --help)");
}
