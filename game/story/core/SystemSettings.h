#pragma once
// The player's settings and a few runtime flags of the story: 88 32-bit fields, stored raw in
// "option.dat" and edited as a copy by the configuration screen. Fields are named by their index;
// some hold byte groups (the font face, colours).
#include <cstdint>

struct SystemSettings {
    static constexpr int kCount = 88;
    // Indexes of the fields the story uses.
    enum Field : int {
        kMouseToBoxes = 2,
        kWheel = 3,
        kConfirmBoxes = 4,
        kWindowMode = 5,       // 1 window, 0 full screen
        kFullScreenKind = 6,
        kNoImageWaits = 7,     // waiting image and zoom commands do not wait
        kWindowSize = 8,       // size mode used when returning to the window
        kFontFace = 9,         // char[32] over fields 9-16
        kTextSpeed = 17,
        kAutoSpeedVoiced = 18,
        kAutoSpeed = 19,
        kShowFace = 20,
        kSkipMode = 21,        // runtime
        kSkipUnread = 22,
        kNoSkipAfterChoice = 24,
        kSkipRequest = 25,     // runtime, consumed by the next update
        kSkipWhileHeld = 26,
        kAutoMode = 27,        // runtime
        kAutoTime = 28,        // runtime
        kAutoRequest = 29,     // runtime, consumed by the next update
        kWindowTransparency = 30,
        kTextColor = 32,       // bytes red, green, blue
        kReadTracking = 33,
        kReadColor = 34,       // bytes red, green, blue
        kRightClick = 35,      // 0 hide the windows, 1 save screen, 2 configuration
        kLowerMusicForVoice = 36,
        kStopVoiceOnAdvance = 37,
        kMuteAll = 38,
        kMuteMusic = 39,
        kMuteVoice = 40,
        kMuteEffects = 41,
        kMasterVolume = 42,
        kMusicVolume = 43,
        kMusicRoomVolume = 44,
        kVoiceVolume = 45,
        kEffectVolume = 46,
        kCharacterVolume = 48,  // 15 fields, characters 0-14
        kCharacterMute = 63,    // 15 fields
        kLastSavePage = 78,
        kLastSaveSlot = 79,
        kQuickSaveCounter = 80,
        kButtonOption = 81,
        kConfirmSave = 82,
        kConfirmLoad = 83,
        kConfirmQuickSave = 84,
        kConfirmQuickLoad = 85,
        kConfirmOverwrite = 86,
        kConfirmBackToChoice = 87,
    };
    static constexpr int kFontFaceSize = 32;
    static constexpr int kSavePages = 13;
    static constexpr int kSaveSlotsPerPage = 8;
    static constexpr int kQuickSaves = 8;

    int32_t value[kCount];

    int32_t& operator[](int i) { return value[i]; }
    int32_t operator[](int i) const { return value[i]; }

    // Zero-fills the record and stores the defaults.
    void SetDefaults();
    // Every field the game reads brought into its range (a file may hold anything): flags 0 or 1,
    // steps 0-10, the last save's page 0-12 and slot 0-7, the quick-save counter 0-7, the face
    // name terminated.
    void Sanitize();

    // The face name, terminated within its 32 bytes.
    const char* FontFace() const { return reinterpret_cast<const char*>(&value[kFontFace]); }
    void SetFontFace(const char* face);
    // The first three bytes of a colour field: red, green, blue.
    const uint8_t* Color(int field) const { return reinterpret_cast<const uint8_t*>(&value[field]); }
    void SetBytes(int field, uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3);
};
static_assert(sizeof(SystemSettings) == 352, "the settings block is 352 bytes in option.dat");
