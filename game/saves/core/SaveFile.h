#pragma once
// A save file in memory and its bytes. The file is little-endian without header or version, its
// fields written one after another; one transfer routine walks the fields for both writing and
// reading, so the layout exists once. Reading checks the size against the layout and every count,
// index, real and text field before anything is handed out: a file that fails is refused whole.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/script/core/NumList.h"
#include "game/script/core/ScriptParser.h"
#include "game/sound/core/ChannelRecord.h"
#include "game/stage/core/SlotRecords.h"
#include "game/story/core/ChoiceBlock.h"
#include "game/story/core/MaskBlock.h"
#include "game/story/core/MessageWindowState.h"
#include "game/story/core/MovieState.h"
#include "game/story/core/WeatherState.h"
#include "game/story/core/ZapPanel.h"

// The local time of saving, as the C library's broken-down time gives it.
struct SaveTime {
    int32_t second;
    int32_t minute;
    int32_t hour;
    int32_t day;      // of the month, 1-31
    int32_t month;    // 0-11
    int32_t year;     // since 1900
    int32_t weekday;
    int32_t yearDay;
    int32_t dst;
};
static_assert(sizeof(SaveTime) == 36, "the time of saving is nine 32-bit values");

// What the save/load screen shows of a file: its first three fields.
struct SaveHeader {
    static constexpr int kThumbWidth = 120;
    static constexpr int kThumbHeight = 90;
    static constexpr int kThumbStride = kThumbWidth * 3;
    static constexpr int kThumbBytes = kThumbStride * kThumbHeight;
    static constexpr int kSummarySize = 400;

    uint8_t thumbnail[kThumbBytes];  // top row first, blue, green, red
    SaveTime time;
    char summary[kSummarySize];      // terminated
};
static_assert(sizeof(SaveHeader) == 32836 && offsetof(SaveHeader, time) == 32400 &&
                  offsetof(SaveHeader, summary) == 32436,
              "the thumbnail, time and summary open the file");

// One image slot as the file holds it.
struct SavedImageSlot {
    ObjectFileBlock files;
    EffectBlock effects;
    int32_t layerFlag;
    int32_t visible;
    int32_t state;
    int32_t drawType;
    int32_t x;
    int32_t y;
    int32_t drawPosition;  // not checked: the game writes positions no slot holds
    RotationState rotation;
    ScrollState scroll;
    EyeBlinkState eyeBlink;
};

// One zoom slot as the file holds it.
struct SavedZoomSlot {
    EffectBlock effects;
    int32_t reserved;
    int32_t visible;
    int32_t exists;
    int32_t dstX, dstY, dstW, dstH;
    int32_t srcX, srcY, srcW, srcH;
};

// The choice, mask-selection and zap blocks, stored raw.
struct SavedBranchBlocks {
    ChoiceBlock choice;
    MaskBlock mask;
    ZapBlock zap;
};

struct SaveFile {
    static constexpr int kWindows = 3;
    static constexpr uint32_t kChannels = 20;
    static constexpr int kFaceSize = 260;
    static constexpr int kSceneTitleSize = 64;
    // The most slots a file may make: what the stage can hold in a 32-bit process with room to
    // spare (a zoom slot carries a 1280 x 720 picture of its own).
    static constexpr size_t kMaxImageSlots = 1024;
    static constexpr size_t kMaxZoomSlots = 32;
    // The file's bytes per record and before the first record of any list.
    static constexpr size_t kImageSlotBytes =
        sizeof(ObjectFileBlock) + sizeof(EffectBlock) + 7 * 4 + sizeof(RotationState) +
        sizeof(ScrollState) + sizeof(EyeBlinkState);
    static constexpr size_t kZoomSlotBytes = sizeof(EffectBlock) + 11 * 4;
    static constexpr size_t kFixedBytes =
        sizeof(SaveHeader) + ScriptRecord::kNameSize + kSceneTitleSize + 4 + 4 + 8 +
        sizeof(CallStack) + sizeof(SavedBranchBlocks) + 4 + 4 +
        (kWindows + 1) * sizeof(MessageWindowState) + 4 + 4 + 4 +
        kChannels * sizeof(ChannelRecord) + sizeof(WeatherState) + 4 + 4 + 4 + 4 +
        sizeof(MovieState) + kFaceSize;

    SaveHeader header;
    char scriptName[ScriptRecord::kNameSize];
    char sceneTitle[kSceneTitleSize];
    int32_t cardResult;
    int32_t position;   // the read position
    int32_t extra[2];   // reserved, kept as they are
    CallStack calls;
    SavedBranchBlocks branch;
    int32_t currentWindow;
    int32_t windowType;
    MessageWindowState window[kWindows];
    MessageWindowState choicePage;
    std::vector<SavedImageSlot> images;
    std::vector<SavedZoomSlot> zooms;
    uint32_t channelCount;
    ChannelRecord channel[kChannels];
    WeatherState weather;
    std::vector<NumVariable> nums;
    std::vector<StrVariable> strs;
    int32_t systemIcon;
    int32_t scriptSave;
    MovieState movie;
    char face[kFaceSize];

    // Everything zero, the lists empty, the channel count 20.
    SaveFile();

    // The file's size for these counts.
    static constexpr size_t SizeFor(size_t images, size_t zooms, size_t nums, size_t strs) {
        return kFixedBytes + images * kImageSlotBytes + zooms * kZoomSlotBytes +
               nums * sizeof(NumVariable) + strs * sizeof(StrVariable);
    }
};
static_assert(SaveFile::kImageSlotBytes == 1196, "an image slot is 1196 bytes in a save file");
static_assert(SaveFile::kZoomSlotBytes == 328, "a zoom slot is 328 bytes in a save file");
static_assert(SaveFile::kFixedBytes == 125748, "a save file without lists is 125,748 bytes");
static_assert(sizeof(SavedBranchBlocks) == 696 + 1436 + 316, "the branch blocks are raw bytes");

// Why a file was refused.
enum SaveFault : int {
    SAVE_FAULT_NONE = 0,
    SAVE_FAULT_SIZE,    // shorter or longer than its counts make it
    SAVE_FAULT_COUNT,   // a count or index outside its array
    SAVE_FAULT_NUMBER,  // a real that is not finite
    SAVE_FAULT_TEXT,    // a text field without its terminator
};

std::vector<uint8_t> WriteSaveBytes(const SaveFile& file);
// SAVE_FAULT_NONE and the whole file in out; any fault leaves out as it was.
SaveFault ReadSaveBytes(const uint8_t* data, size_t size, SaveFile* out);
// The header alone (for the save/load screen): 0 for data shorter than it. The summary is
// terminated within its field.
int ReadSaveHeader(const uint8_t* data, size_t size, SaveHeader* out);

// The summary of a page: "【name】" and CR LF when it has a speaker, then its characters, CR LF
// for each break. Only whole characters and breaks that fit are taken; out is terminated.
void BuildSaveSummary(const MessagePage& page, char (&out)[SaveHeader::kSummarySize]);

// The story's variables from a file: every variable but the global ones ("g_"), by name; with the
// table's own counts value by value (clamped), with other counts whole records.
void ApplySaveVariables(const SaveFile& file, CNumList* vars);
// Every variable of the table into the file's lists.
void CollectSaveVariables(CNumList& vars, SaveFile* file);
