/*
 * Fills and checks the player's settings, an array of 32-bit fields in which some hold more than a
 * plain number: the font face is text laid over the array from its field on, and colours are four
 * bytes in one field. SetDefaults starts from zero and sets what differs, while Sanitize pulls the
 * listed fields back into range and leaves the other numbers as they are.
 */
#include "game/story/core/SystemSettings.h"

#include <algorithm>
#include <cstring>

#include "game/lists/core/SjisCut.h"

void SystemSettings::SetFontFace(const char* face) {
    CopySjisCut(reinterpret_cast<char*>(&value[kFontFace]), kFontFaceSize, face,
                kFontFaceSize - 1);
}

// The bytes go in memory order, b0 at the lowest address; field must be an index inside the array.
void SystemSettings::SetBytes(int field, uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
    uint8_t* p = reinterpret_cast<uint8_t*>(&value[field]);
    p[0] = b0;
    p[1] = b1;
    p[2] = b2;
    p[3] = b3;
}

void SystemSettings::SetDefaults() {
    // Settings not named below stay 0, so this has to come before the other assignments.
    std::memset(value, 0, sizeof value);
    value[1] = 1;
    value[kWheel] = 1;
    value[kConfirmBoxes] = 1;
    value[kWindowMode] = 1;
    SetFontFace("ＭＳ ゴシック");
    value[kTextSpeed] = 8;
    value[kAutoSpeedVoiced] = 8;
    value[kAutoSpeed] = 8;
    value[kShowFace] = 1;
    value[kNoSkipAfterChoice] = 1;
    value[kSkipWhileHeld] = 1;
    value[kWindowTransparency] = 76;
    SetBytes(31, 255, 255, 255, 150);
    SetBytes(kTextColor, 0, 0, 0, 0);
    value[kReadTracking] = 1;
    SetBytes(kReadColor, 152, 210, 255, 0);
    value[kLowerMusicForVoice] = 1;
    value[kStopVoiceOnAdvance] = 1;
    for (int i = kMasterVolume; i <= 47; ++i) value[i] = 8;
    for (int i = 0; i < 15; ++i) value[kCharacterVolume + i] = 8;
    value[kButtonOption] = 1;
    for (int i = kConfirmSave; i <= kConfirmBackToChoice; ++i) value[i] = 1;
}

void SystemSettings::Sanitize() {
    struct Range {
        int first, last;  // fields
        int32_t low, high;
    };
    // Both ends count, in the span of fields as in the range of values, and low must not exceed
    // high for std::clamp. The page, slot and quick-save limits are one below their counts because
    // these values start at 0.
    static const Range kRanges[] = {
        {1, 5, 0, 1},
        {kNoImageWaits, kNoImageWaits, 0, 1},
        {kTextSpeed, kAutoSpeed, 0, 10},
        {kShowFace, kSkipUnread, 0, 1},
        {kNoSkipAfterChoice, kSkipWhileHeld, 0, 1},
        {kAutoMode, kAutoMode, 0, 1},
        {kAutoRequest, kAutoRequest, 0, 1},
        {kWindowTransparency, kWindowTransparency, 0, 255},
        {kReadTracking, kReadTracking, 0, 1},
        {kRightClick, kRightClick, 0, 2},
        {kLowerMusicForVoice, kMuteEffects, 0, 1},
        {kMasterVolume, kEffectVolume, 0, 10},
        {kCharacterVolume, kCharacterVolume + 14, 0, 10},
        {kCharacterMute, kCharacterMute + 14, 0, 1},
        {kLastSavePage, kLastSavePage, 0, kSavePages - 1},
        {kLastSaveSlot, kLastSaveSlot, 0, kSaveSlotsPerPage - 1},
        {kQuickSaveCounter, kQuickSaveCounter, 0, kQuickSaves - 1},
        {kButtonOption, kConfirmBackToChoice, 0, 1},
    };
    // A text speed of 25 becomes 10 and one of -3 becomes 0.
    for (const Range& r : kRanges)
        for (int i = r.first; i <= r.last; ++i) value[i] = std::clamp(value[i], r.low, r.high);
    // Without a terminator, reading the face as a string would run on into the fields behind it; a
    // shorter name is not changed.
    reinterpret_cast<char*>(&value[kFontFace])[kFontFaceSize - 1] = '\0';
}
