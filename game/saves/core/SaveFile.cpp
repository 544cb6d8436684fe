/*
 * Converts a SaveFile to bytes and back, and carries the script variables between a SaveFile and
 * the variable table. Writer and Reader offer the same Field and Size calls, so Transfer can drive
 * either of them. Reading fills a scratch object, demands that the walk ends exactly on the last
 * byte, then lets Check judge the values before the result is moved to the caller. The variable
 * functions work on the lists of a SaveFile only, so collecting comes before writing and applying
 * comes after a successful read.
 */
#include "game/saves/core/SaveFile.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// The two directions of the one field walk: the writer appends a field's bytes, the reader fills
// it and fails once the data is used up. A list is sized on reading only when the data left can
// hold that many records.
struct Writer {
    std::vector<uint8_t>* out;

    bool Field(const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        out->insert(out->end(), b, b + n);
        return true;
    }
    template <class T>
    bool Size(const std::vector<T>&, uint32_t, size_t) { return true; }
};

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;

    bool Field(void* p, size_t n) {
        // pos never passes size, so the subtraction cannot wrap, whereas pos + n could for a huge
        // n.
        if (size - pos < n) return false;
        std::memcpy(p, data + pos, n);
        pos += n;
        return true;
    }
    template <class T>
    bool Size(std::vector<T>& list, uint32_t n, size_t recordBytes) {
        // The product is taken in 64 bits because n comes straight from the file: 0xFFFFFFFF
        // records of 1196 bytes would wrap in 32 bits and pass. Testing before the assign also
        // keeps a damaged count from asking for gigabytes.
        if (uint64_t(n) * recordBytes > size - pos) return false;
        list.assign(n, T());
        return true;
    }
};

// Little-endian: the records are copied as they lie in memory, the hosts are little-endian.
static_assert(sizeof(int32_t) == 4 && sizeof(double) == 8, "the file's widths");

// Walks the fields of every record in file order. File and list types are const for the writer.
template <class Io, class File>
bool Transfer(Io& io, File& f) {
    // The order of these calls is the file format, and && keeps it while stopping at the first
    // field that fails. Adding, moving or resizing a field makes existing files unreadable and
    // must be matched in kFixedBytes.
    bool ok = io.Field(&f.header, sizeof f.header) && io.Field(f.scriptName, sizeof f.scriptName) &&
              io.Field(f.sceneTitle, sizeof f.sceneTitle) && io.Field(&f.cardResult, 4) &&
              io.Field(&f.position, 4) && io.Field(f.extra, sizeof f.extra) &&
              io.Field(&f.calls, sizeof f.calls) && io.Field(&f.branch.choice, sizeof f.branch.choice) &&
              io.Field(&f.branch.mask, sizeof f.branch.mask) &&
              io.Field(&f.branch.zap, sizeof f.branch.zap) && io.Field(&f.currentWindow, 4) &&
              io.Field(&f.windowType, 4) && io.Field(f.window, sizeof f.window) &&
              io.Field(&f.choicePage, sizeof f.choicePage);
    // When writing, n carries the list's length out. When reading, Field overwrites it with the
    // file's count and Size makes the list that long, so the loop below visits the right number of
    // records either way.
    uint32_t n = uint32_t(f.images.size());
    if (!ok || !io.Field(&n, 4) || !io.Size(f.images, n, SaveFile::kImageSlotBytes)) return false;
    for (auto& s : f.images) {
        // Slots go field by field, so padding inside SavedImageSlot never reaches the file; the
        // sum of these widths must stay equal to kImageSlotBytes, which Size and SizeFor rely on.
        ok = io.Field(&s.files, sizeof s.files) && io.Field(&s.effects, sizeof s.effects) &&
             io.Field(&s.layerFlag, 4) && io.Field(&s.visible, 4) && io.Field(&s.state, 4) &&
             io.Field(&s.drawType, 4) && io.Field(&s.x, 4) && io.Field(&s.y, 4) &&
             io.Field(&s.drawPosition, 4) && io.Field(&s.rotation, sizeof s.rotation) &&
             io.Field(&s.scroll, sizeof s.scroll) && io.Field(&s.eyeBlink, sizeof s.eyeBlink);
        if (!ok) return false;
    }
    n = uint32_t(f.zooms.size());
    if (!io.Field(&n, 4) || !io.Size(f.zooms, n, SaveFile::kZoomSlotBytes)) return false;
    for (auto& z : f.zooms) {
        // The effect block and eleven 32-bit values, matching kZoomSlotBytes.
        ok = io.Field(&z.effects, sizeof z.effects) && io.Field(&z.reserved, 4) &&
             io.Field(&z.visible, 4) && io.Field(&z.exists, 4) && io.Field(&z.dstX, 4) &&
             io.Field(&z.dstY, 4) && io.Field(&z.dstW, 4) && io.Field(&z.dstH, 4) &&
             io.Field(&z.srcX, 4) && io.Field(&z.srcY, 4) && io.Field(&z.srcW, 4) &&
             io.Field(&z.srcH, 4);
        if (!ok) return false;
    }
    // The channel array has a fixed length whatever channelCount says; Check later refuses a count
    // other than kChannels.
    ok = io.Field(&f.channelCount, 4) && io.Field(f.channel, sizeof f.channel) &&
         io.Field(&f.weather, sizeof f.weather);
    if (!ok) return false;
    // Both counts come before the records.
    uint32_t counts[2] = {uint32_t(f.nums.size()), uint32_t(f.strs.size())};
    if (!io.Field(counts, sizeof counts)) return false;
    if (!io.Size(f.nums, counts[0], sizeof(NumVariable))) return false;
    for (auto& v : f.nums)
        if (!io.Field(&v, sizeof v)) return false;
    if (!io.Size(f.strs, counts[1], sizeof(StrVariable))) return false;
    for (auto& v : f.strs)
        if (!io.Field(&v, sizeof v)) return false;
    return io.Field(&f.systemIcon, 4) && io.Field(&f.scriptSave, 4) &&
           io.Field(&f.movie, sizeof f.movie) && io.Field(f.face, sizeof f.face);
}

}  // namespace

namespace {

template <size_t N>
bool Terminated(const char (&field)[N]) {
    // The search stops at the field's own end, so it is usable on bytes that hold no terminator at
    // all.
    return std::memchr(field, '\0', N) != nullptr;
}

bool InRange(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

SaveFault CheckPage(const MessagePage& p) {
    // The counts are tested first because the loops below use cellCount and rubyCount as their
    // bounds; a larger count would take them past the arrays.
    if (!InRange(p.cellCount, 0, MessagePage::kMaxCells) ||
        !InRange(p.rubyCount, 0, MessagePage::kMaxRuby) ||
        !InRange(p.revealCount, 0, MessagePage::kMaxCells))
        return SAVE_FAULT_COUNT;
    for (int32_t end : p.lineEnds)
        if (!InRange(end, 0, MessagePage::kMaxCells)) return SAVE_FAULT_COUNT;
    // Only cells in use are tested; what lies behind cellCount may hold anything.
    for (int32_t i = 0; i < p.cellCount; ++i)
        if (!InRange(p.cells[i].type, GLYPH_WIDE, GLYPH_ICON)) return SAVE_FAULT_COUNT;
    if (!std::isfinite(p.lineLength)) return SAVE_FAULT_NUMBER;
    for (int32_t i = 0; i < p.rubyCount; ++i)
        if (!Terminated(p.ruby[i].text)) return SAVE_FAULT_TEXT;
    // The text of an inactive mark is ignored, so leftovers there do not refuse the file.
    for (const MessageMark& m : p.marks)
        if (m.active && !Terminated(m.text)) return SAVE_FAULT_TEXT;
    // The speaker field may be full: the game writes names of 32 bytes without terminator.
    return SAVE_FAULT_NONE;
}

SaveFault CheckWindow(const MessageWindowState& w) {
    SaveFault fault = CheckPage(w.page);
    if (fault != SAVE_FAULT_NONE) return fault;
    return Terminated(w.frame) ? SAVE_FAULT_NONE : SAVE_FAULT_TEXT;
}

// Tests the values of a file whose size already fitted, and returns the first fault found. Counts
// and indexes come before the loops that depend on them.
SaveFault Check(const SaveFile& f) {
    if (f.channelCount != SaveFile::kChannels) return SAVE_FAULT_COUNT;
    // top may equal kDepth, a full stack. The name loop further down runs up to top, so this test
    // has to precede it.
    if (!InRange(f.calls.top, 0, CallStack::kDepth)) return SAVE_FAULT_COUNT;
    if (!InRange(f.currentWindow, 0, SaveFile::kWindows - 1)) return SAVE_FAULT_COUNT;
    // A position at or past the end of the text is what the game writes at a script's end.
    if (f.position < 0) return SAVE_FAULT_COUNT;
    if (f.images.size() > SaveFile::kMaxImageSlots || f.zooms.size() > SaveFile::kMaxZoomSlots)
        return SAVE_FAULT_COUNT;
    if (!Terminated(f.header.summary) || !Terminated(f.scriptName) || !Terminated(f.sceneTitle) ||
        !Terminated(f.face) || !Terminated(f.movie.file) || !Terminated(f.movie.overlay))
        return SAVE_FAULT_TEXT;
    for (int i = 0; i < f.calls.top; ++i)
        if (!Terminated(f.calls.name[i])) return SAVE_FAULT_TEXT;
    // -1 passes as well as the row indexes 0 to kRows - 1.
    if (!InRange(f.branch.choice.hovered, -1, ChoiceBlock::kRows - 1)) return SAVE_FAULT_COUNT;
    // The mask's pictures are loaded by name; the rows' texts, files and labels are read within
    // their fields.
    if (!Terminated(f.branch.mask.hitName)) return SAVE_FAULT_TEXT;
    for (const MaskRegion& r : f.branch.mask.region)
        if (!Terminated(r.hover)) return SAVE_FAULT_TEXT;
    for (const MessageWindowState& w : f.window) {
        SaveFault fault = CheckWindow(w);
        if (fault != SAVE_FAULT_NONE) return fault;
    }
    SaveFault fault = CheckWindow(f.choicePage);
    if (fault != SAVE_FAULT_NONE) return fault;
    for (const SavedImageSlot& s : f.images) {
        if (!s.rotation.IsFinite() || !s.scroll.IsFinite()) return SAVE_FAULT_NUMBER;
        if (!Terminated(s.files.file) || !Terminated(s.files.second) ||
            !Terminated(s.effects.parts) || !Terminated(s.eyeBlink.clip))
            return SAVE_FAULT_TEXT;
    }
    for (const SavedZoomSlot& z : f.zooms)
        if (!Terminated(z.effects.parts)) return SAVE_FAULT_TEXT;
    for (const ChannelRecord& c : f.channel)
        if (!Terminated(c.fileName)) return SAVE_FAULT_TEXT;
    // Numeric names may fill their 32 bytes; string texts are at most 255 bytes.
    for (const StrVariable& v : f.strs)
        if (!Terminated(v.text)) return SAVE_FAULT_TEXT;
    return SAVE_FAULT_NONE;
}

}  // namespace

// The empty parentheses zero the plain arrays and blocks. These are written to the file as raw
// bytes, so leaving one out would put stale memory into it.
SaveFile::SaveFile()
    : header(), scriptName(), sceneTitle(), cardResult(0), position(0), extra(), calls(),
      branch(), currentWindow(0), windowType(0), window(), choicePage(), channelCount(kChannels),
      channel(), weather(), systemIcon(0), scriptSave(0), movie(), face() {}

std::vector<uint8_t> WriteSaveBytes(const SaveFile& file) {
    std::vector<uint8_t> out;
    // Reserves the exact final size, so appending does not reallocate. Two image slots and one
    // zoom slot without variables make 125748 + 2 * 1196 + 328 = 128468 bytes.
    out.reserve(SaveFile::SizeFor(file.images.size(), file.zooms.size(), file.nums.size(),
                                  file.strs.size()));
    Writer w{&out};
    // The result can be ignored because both Writer calls return true.
    Transfer(w, file);
    return out;
}

SaveFault ReadSaveBytes(const uint8_t* data, size_t size, SaveFile* out) {
    // Even a file with empty lists has kFixedBytes, so anything shorter is refused before the
    // scratch object is allocated.
    if (size < SaveFile::kFixedBytes) return SAVE_FAULT_SIZE;
    // The object takes well over 100 KB, so it is put on the heap rather than the stack.
    std::unique_ptr<SaveFile> read(new SaveFile);
    Reader r{data, size};
    // Bytes left over after the last field are a fault too, not only missing ones.
    if (!Transfer(r, *read) || r.pos != size) return SAVE_FAULT_SIZE;
    SaveFault fault = Check(*read);
    if (fault != SAVE_FAULT_NONE) return fault;
    *out = std::move(*read);
    return SAVE_FAULT_NONE;
}

int ReadSaveHeader(const uint8_t* data, size_t size, SaveHeader* out) {
    // Needs just the first 32836 bytes, so a caller may pass the start of a file. Nothing behind
    // the header is looked at, and the time fields are handed out unchecked.
    if (size < sizeof(SaveHeader)) return 0;
    std::memcpy(out, data, sizeof *out);
    out->summary[sizeof out->summary - 1] = '\0';
    return 1;
}

void BuildSaveSummary(const MessagePage& page, char (&out)[SaveHeader::kSummarySize]) {
    // The zero fill supplies the terminator, since add never touches the last byte.
    std::memset(out, 0, sizeof out);
    size_t used = 0;
    // A piece goes in whole or not at all, and the last byte stays the terminator.
    auto add = [&](const char* text, size_t n) {
        // With 398 bytes used, a two-byte character would make 400, above the limit of 399, and is
        // refused without changing out or used.
        if (used + n > sizeof out - 1) return false;
        std::memcpy(out + used, text, n);
        used += n;
        return true;
    };
    if (page.speaker[0]) {
        // One byte longer than the speaker field, so that a name filling the field still ends in a
        // zero for strlen.
        char name[sizeof page.speaker + 1] = {};
        std::memcpy(name, page.speaker, sizeof page.speaker);
        static const char kOpen[] = "【";
        static const char kClose[] = "】\r\n";
        if (!add(kOpen, sizeof kOpen - 1) || !add(name, std::strlen(name)) ||
            !add(kClose, sizeof kClose - 1)) {
            // If one of the three pieces does not fit, those already added are wiped, so that no
            // half-finished name line remains and the page's characters start at byte 0.
            std::memset(out, 0, sizeof out);
            used = 0;
        }
    }
    // The page may come from somewhere other than a checked file, so its count is clamped to the
    // cell array here.
    const int32_t cells = page.cellCount < 0 ? 0
                          : page.cellCount > MessagePage::kMaxCells ? MessagePage::kMaxCells
                                                                    : page.cellCount;
    for (int32_t i = 0; i < cells; ++i) {
        const GlyphCell& c = page.cells[i];
        bool fits = true;
        // Cells of other types add nothing and do not end the loop.
        if (c.type == GLYPH_WIDE || c.type == GLYPH_NARROW) {
            fits = add(c.text, strnlen(c.text, sizeof c.text));
        } else if (c.type == GLYPH_BREAK) {
            fits = add("\r\n", 2);
        }
        // Stopping at the first piece that does not fit keeps the summary a true beginning of the
        // page; going on could append a shorter character after a gap.
        if (!fits) break;
    }
}

void ApplySaveVariables(const SaveFile& file, CNumList* vars) {
    // Equal counts of both kinds are taken as the same table. A difference in either one switches
    // numbers and strings alike to whole records.
    const bool sameTable = file.nums.size() == size_t(vars->GetCount()) &&
                           file.strs.size() == size_t(vars->GetStringCount());
    for (const NumVariable& v : file.nums) {
        // A named local, because name points into it and is used until the end of the pass.
        const VariableName key(v.name);
        const char* name = key.text;
        // Skipping these leaves the table's present globals alone, even though the file contains
        // them.
        if (CNumList::IsGlobalName(name)) continue;
        if (sameTable) {
            vars->SetValue(name, v.value, 1);
        } else if (const NumVariable* own = vars->Find(name)) {
            // The row is the table's own: the file's table numbered its rows otherwise.
            NumVariable record = v;
            record.row = own->row;
            vars->SetRecord(name, record, 1);
        }
    }
    for (const StrVariable& v : file.strs) {
        const VariableName key(v.name);
        const char* name = key.text;
        if (CNumList::IsGlobalName(name)) continue;
        if (sameTable) {
            vars->SetString(name, v.text, 1);
        } else if (const StrVariable* own = vars->FindString(name)) {
            // As for the numbers: a record saved under row 3 whose name now sits at row 5 goes in
            // with row 5, and a name the table lacks is dropped.
            StrVariable record = v;
            record.row = own->row;
            vars->SetStringRecord(name, record, 1);
        }
    }
}

void CollectSaveVariables(CNumList& vars, SaveFile* file) {
    // Globals are collected too, which keeps the file's counts comparable with the table's when
    // ApplySaveVariables looks for the same table. Earlier contents of the lists are overwritten.
    file->nums.resize(size_t(vars.GetCount()));
    for (int i = 0; i < vars.GetCount(); ++i) file->nums[size_t(i)] = *vars.GetRecord(i);
    file->strs.resize(size_t(vars.GetStringCount()));
    for (int i = 0; i < vars.GetStringCount(); ++i)
        file->strs[size_t(i)] = *vars.GetStringRecord(i);
}
