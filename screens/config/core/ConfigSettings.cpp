/*
 * Translates button rows into changes of a working copy of the settings, and the copy back into
 * lit rows. FillFrom takes the held fields from the settings block, Click changes the copy by row,
 * IsCurrent reads it for drawing, and WriteTo puts the held fields back. Click and IsCurrent share
 * the same row lookups, so a row lights up for the field it sets. The selected tab decides which
 * character's mute the character row means.
 */
#include "screens/config/core/ConfigSettings.h"

#include <cstring>

#include "engine/app/core/StrLowerSjis.h"

namespace {

using S = SystemSettings;

// A pair of rows that set one field: the first row's value, the second row's value.
struct Pair {
    // The second row of a pair is firstRow + 1 and has no entry of its own.
    int firstRow;
    int field;
    int32_t first, second;
};
constexpr Pair kPairs[] = {
    {6, S::kWindowMode, 1, 0},       {8, S::kFullScreenKind, 0, 1},
    {10, S::kNoImageWaits, 0, 1},    {14, S::kSkipUnread, 0, 1},
    {16, S::kButtonOption, 1, 0},    {18, S::kMouseToBoxes, 1, 0},
    {26, S::kStopVoiceOnAdvance, 1, 0},
};
constexpr int kFontRow = 12;

// Row 9, for example, finds the entry that starts at row 8. The font rows 12 and 13 are not in the
// table because they set a string, not a number.
const Pair* FindPair(int row) {
    for (const Pair& p : kPairs)
        if (row == p.firstRow || row == p.firstRow + 1) return &p;
    return nullptr;
}

// The toggle field of a row, or -1.
int ToggleField(int row, int tab) {
    // Rows and fields run in the same order here, so the offset carries over: row 22 gives
    // kConfirmSave + 2. Reordering either side breaks the match.
    if (row >= ConfigSettings::kRowFirstConfirm && row <= ConfigSettings::kRowLastConfirm)
        return S::kConfirmSave + row - ConfigSettings::kRowFirstConfirm;
    if (row >= ConfigSettings::kRowFirstMute && row <= ConfigSettings::kRowLastMute)
        return S::kMuteAll + row - ConfigSettings::kRowFirstMute;
    if (row == ConfigSettings::kRowCharacterMute) return S::kCharacterMute + tab;
    return -1;
}

char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// Equal ignoring the case of single-byte letters; double-byte characters compare exactly.
bool SameFace(const char* a, const char* b) {
    for (;;) {
        // The second byte of a double-byte character can have the value of an ASCII letter, so
        // both bytes are compared unfolded and skipped together.
        if (IsSjisLeadByte(static_cast<uint8_t>(*a))) {
            if (a[0] != b[0] || a[1] != b[1]) return false;
            // A lead byte followed directly by the terminator ends the comparison as unequal;
            // stepping on by two would run past the end of the string.
            if (!a[1]) return false;
            a += 2;
            b += 2;
            continue;
        }
        if (FoldAscii(*a) != FoldAscii(*b)) return false;
        if (!*a) return true;
        ++a;
        ++b;
    }
}

}  // namespace

// FillFrom and WriteTo both use this test, so a field left out here is neither taken from the
// block nor written back to it.
bool ConfigSettings::IsHeld(int field) {
    switch (field) {
    case 0: case 2: case 3: case 4: case 5: case 6: case 7: case 17: case 18: case 19: case 22:
    case 23: case 24: case 25: case 29: case 30: case 33: case 35: case 36: case 37: case 42:
    case 43: case 45: case 46:
        return true;
    default:
        break;
    }
    // The face is counted in four-byte fields: 32 bytes make 8 fields, 9 to 16.
    return (field >= S::kFontFace && field < S::kFontFace + S::kFontFaceSize / 4) ||
           (field >= S::kMuteAll && field <= S::kMuteEffects) ||
           (field >= S::kCharacterVolume && field < S::kCharacterMute + 15) ||
           (field >= S::kButtonOption && field <= S::kConfirmBackToChoice);
}

void ConfigSettings::FillFrom(const SystemSettings& block) {
    for (int f = 0; f < S::kCount; ++f)
        if (IsHeld(f)) m_Copy[f] = block[f];
    // A face that fills its field is cut to one that ends within it.
    m_Copy.SetFontFace(block.FontFace());
}

void ConfigSettings::WriteTo(SystemSettings* block) const {
    for (int f = 0; f < S::kCount; ++f)
        if (IsHeld(f) && (f < S::kFontFace || f >= S::kFontFace + S::kFontFaceSize / 4))
            (*block)[f] = m_Copy[f];
    // The face goes through a zeroed buffer so that no bytes of a longer earlier name remain after
    // it. At most 31 bytes are copied, which keeps the last one as terminator.
    char face[S::kFontFaceSize] = {};
    std::strncpy(face, m_Copy.FontFace(), sizeof face - 1);
    std::memcpy(&block->value[S::kFontFace], face, sizeof face);
}

// Fields not set here stay zero, but RestoreDefaults passes the result through FillFrom, which
// drops the fields that are not held.
SystemSettings ConfigSettings::Defaults() {
    SystemSettings d = {};
    d[S::kWindowMode] = 1;
    d[S::kTextSpeed] = d[S::kAutoSpeedVoiced] = d[S::kAutoSpeed] = 8;
    d[S::kMasterVolume] = d[S::kMusicVolume] = d[S::kVoiceVolume] = d[S::kEffectVolume] = 8;
    for (int i = 0; i < 15; ++i) d[S::kCharacterVolume + i] = 8;
    d[23] = 1;
    d[S::kWheel] = d[S::kConfirmBoxes] = d[S::kMouseToBoxes] = d[S::kNoSkipAfterChoice] = 1;
    d[S::kWindowTransparency] = 76;
    d[S::kReadTracking] = d[S::kLowerMusicForVoice] = d[S::kStopVoiceOnAdvance] = 1;
    for (int f = S::kButtonOption; f <= S::kConfirmBackToChoice; ++f) d[f] = 1;
    d.SetFontFace(kGothic);
    return d;
}

// Rows 1 to 5 return an action and leave the copy alone. The other row groups do not overlap, so
// the order of the tests below does not matter.
ConfigAction ConfigSettings::Click(int row) {
    switch (row) {
    case kRowKeyList: return CONFIG_ACTION_KEY_LIST;
    case kRowDefaults: return CONFIG_ACTION_DEFAULTS;
    case kRowBack: return CONFIG_ACTION_BACK;
    case kRowTitle: return CONFIG_ACTION_TITLE;
    case kRowQuit: return CONFIG_ACTION_QUIT;
    default: break;
    }
    if (row == kFontRow || row == kFontRow + 1) {
        m_Copy.SetFontFace(row == kFontRow ? kGothic : kMincho);
    } else if (const Pair* p = FindPair(row)) {
        m_Copy[p->field] = row == p->firstRow ? p->first : p->second;
    } else if (int field = ToggleField(row, m_Tab); field >= 0) {
        // Any value other than 1 counts as off and becomes 1.
        m_Copy[field] = m_Copy[field] == 1 ? 0 : 1;
    } else if (row >= kRowFirstTab && row <= kRowLastTab) {
        m_Tab = row - kRowFirstTab;
    }
    return CONFIG_ACTION_NONE;
}

bool ConfigSettings::IsCurrent(int row) const {
    // Any face other than the Gothic one lights the second font row, so exactly one of the two is
    // lit.
    if (row == kFontRow || row == kFontRow + 1)
        return SameFace(m_Copy.FontFace(), kGothic) == (row == kFontRow);
    if (const Pair* p = FindPair(row)) {
        // The row that sets 1 is current when the field is 1, the other one for any other value.
        const int32_t value = row == p->firstRow ? p->first : p->second;
        // With rows 8 and 9 (values 0 and 1), a field holding 2 lights row 8, since neither 2 nor
        // 0 is 1.
        return (m_Copy[p->field] == 1) == (value == 1);
    }
    if (int field = ToggleField(row, m_Tab); field >= 0) return m_Copy[field] == 1;
    if (row >= kRowFirstTab && row <= kRowLastTab) return row - kRowFirstTab == m_Tab;
    return false;
}

// Only the sign of the field matters here, so tab 0 serves for every tab.
bool ConfigSettings::IsDrawnOnlyWhenCurrent(int row) {
    return ToggleField(row, 0) >= 0 || (row >= kRowFirstTab && row <= kRowLastTab);
}
