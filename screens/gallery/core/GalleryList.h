#pragma once
// The galleries' list files: pages of entries, each a name (a replay's script or a label), how it
// is unlocked and the names it lists (script variables, or the pictures of a viewer). Page markers
// ("【" lines) start the next page. Read from memory; the galleries read the files whole.
#include <cstdint>
#include <vector>

enum UnlockType : int32_t { UNLOCK_BY_FLAG = 0, UNLOCK_BY_CG = 1 };

struct GalleryEntry {
    static constexpr int kNameSize = 260;
    static constexpr int kMaxNames = 64;
    char name[kNameSize];
    int32_t unlock;
    int32_t count;  // listed names kept
    char names[kMaxNames][kNameSize];
};

// How one gallery's list is laid out.
struct GalleryListFormat {
    int pages;
    int perPage;
    int nameColumn;
    int unlockColumn;
    int firstListed;
    int namesKept;       // at most GalleryEntry::kMaxNames
    uint32_t lineMax;    // bytes a line may hold
    int cgReference;     // "ＣＳＶ参照" gives UNLOCK_BY_CG
    int extraEndsRead;   // an entry beyond the page's last ends reading (else it is skipped)
};

extern const GalleryListFormat kPictureListFormat;
extern const GalleryListFormat kSceneListFormat;
extern const GalleryListFormat kMovieListFormat;

class CGalleryList {
public:
    explicit CGalleryList(const GalleryListFormat& format);
    // Reads the named file from the data archive (defined with the application's file access);
    // 0, the list empty, when it cannot be read.
    int Load(const char* name);
    // Clears the list, then reads the text (three header lines, then entries and page markers).
    void Parse(const char* data, uint32_t length, const char* name);
    void Clear();
    // Entry g = perPage x page + position; null outside the list.
    const GalleryEntry* Get(int index) const;
    const GalleryEntry* Get(int page, int position) const;
    int GetCount() const { return int(m_Entries.size()); }
    const GalleryListFormat& GetFormat() const { return m_Format; }

private:
    GalleryListFormat m_Format;
    std::vector<GalleryEntry> m_Entries;
};

// What decides an unlock: a numeric script variable with the value 1, a picture marked seen.
struct UnlockSource {
    virtual ~UnlockSource() = default;
    virtual int IsFlagSet(const char* variable) const = 0;
    virtual int IsSeen(const char* picture) const = 0;
};

// An entry whose name begins with "×" is an empty cell.
int IsEntryPresent(const GalleryEntry& entry);
int IsEntryUnlocked(const GalleryEntry& entry, const UnlockSource& source);
// A picture entry whose name begins with "全部" needs every picture seen, and shows them all.
int IsShowAll(const GalleryEntry& entry);
// The first listed picture from position on that the viewer shows (every one for a show-all
// entry, else only seen ones); -1 when nothing is left.
int NextViewable(const GalleryEntry& entry, int position, const UnlockSource& source);
