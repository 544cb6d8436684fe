#pragma once
// What the configuration screen edits: a working copy of the settings fields it shows, the
// defaults it can restore, what each of its button rows does to the copy and which rows stand for
// the current values. The copy is written back into the settings block after every click.
#include <cstdint>

#include "game/story/core/SystemSettings.h"

// What a click on a row asks of the screen beyond changing the copy.
enum ConfigAction {
    CONFIG_ACTION_NONE = 0,
    CONFIG_ACTION_KEY_LIST,
    CONFIG_ACTION_DEFAULTS,
    CONFIG_ACTION_BACK,
    CONFIG_ACTION_TITLE,
    CONFIG_ACTION_QUIT,
};

class ConfigSettings {
public:
    static constexpr int kRows = 39;
    static constexpr int kTabs = 7;
    // Rows of the layout table by role.
    enum Row : int {
        kRowKeyList = 1,
        kRowDefaults = 2,
        kRowBack = 3,
        kRowTitle = 4,
        kRowQuit = 5,
        kRowWindow = 6,
        kRowFullScreen = 7,
        kRowFirstConfirm = 20,
        kRowLastConfirm = 25,
        kRowFirstMute = 28,
        kRowLastMute = 31,
        kRowCharacterMute = 32,
        kRowFirstTab = 33,
        kRowLastTab = 39,
    };
    static constexpr const char* kGothic = "ＭＳ ゴシック";
    static constexpr const char* kMincho = "ＭＳ 明朝";

    // Whether the screen holds field i (the font face counts as fields 9-16).
    static bool IsHeld(int field);
    // The held fields of block; the others of the copy stay as they were.
    void FillFrom(const SystemSettings& block);
    // The held fields into block, the font face zero-filled to its 32 bytes; nothing else changes.
    void WriteTo(SystemSettings* block) const;
    // The values restore-defaults brings back (the other fields zero).
    static SystemSettings Defaults();
    void RestoreDefaults() { FillFrom(Defaults()); }

    // A click on a row: the copy changed as the row says, and what else the screen must do. The
    // character tab selects which character's volume and mute the screen shows.
    ConfigAction Click(int row);
    // Whether a row stands for the current value (drawn lit without the mouse on it); rows 1-5
    // never do. Rows 6 and 7 follow the real display, which the screen writes into field 5 first.
    bool IsCurrent(int row) const;
    // Toggles, the mute of the selected character and the tabs are drawn only when current.
    static bool IsDrawnOnlyWhenCurrent(int row);

    int32_t& operator[](int field) { return m_Copy[field]; }
    int32_t operator[](int field) const { return m_Copy[field]; }
    const char* FontFace() const { return m_Copy.FontFace(); }
    const SystemSettings& Copy() const { return m_Copy; }
    int Tab() const { return m_Tab; }
    void SetTab(int tab) { m_Tab = tab >= 0 && tab < kTabs ? tab : 0; }

private:
    SystemSettings m_Copy = {};
    int m_Tab = 0;
};
