#pragma once
// The system buttons' definitions, read from the unscrambled "system1.lib" (or "system1-2.lib"):
// a picture list, then blocks of six lines per button (a header and five picture states). Also
// the rules on them that need no screen: visibility, positions and the hit test.
#include <cstdint>
#include <string>
#include <vector>

#include "game/lists/core/CsvReader.h"

// One picture state: x, y relative to the parent's position in the same state (absolute for a
// top-level button), the source rectangle and the picture it comes from.
struct SystemButtonState {
    int32_t x, y, sourceX, sourceY, width, height, picture;
};

enum SystemButtonStateIndex : int {
    SYSBTN_NORMAL = 0,
    SYSBTN_HOVER = 1,
    SYSBTN_PRESSED = 2,
    SYSBTN_DISABLED = 3,
    SYSBTN_OVERLAY = 4,
    SYSBTN_STATES = 5,
};

struct SystemButtonDef {
    static constexpr int kCommandSize = 260;
    int32_t clickable;
    int32_t draggable;
    SystemButtonState state[SYSBTN_STATES];
    char command[kCommandSize];
    int32_t parent;  // -1 top level
    int32_t visible;
};

class CSystemButtonDefs {
public:
    static constexpr int kMaxTopLevel = 10;
    // Button 12 and its children are never drawn nor hit.
    static constexpr int kHiddenButton = 12;

    // 1 on success; 0 without text or when an end marker is missing (then nothing is kept).
    // A button with a parent index that names no button, or an eleventh top-level button, keeps
    // its number but is never drawn nor hit (it is reported).
    int Parse(const char* text, uint32_t length);
    void Clear();

    // One file name per picture line; empty where the line defines no picture.
    const std::vector<std::string>& Pictures() const { return m_Pictures; }
    int ButtonCount() const { return int(m_Buttons.size()); }
    SystemButtonDef* Button(int b) { return b >= 0 && b < ButtonCount() ? &m_Buttons[b] : nullptr; }
    const SystemButtonDef* Button(int b) const {
        return b >= 0 && b < ButtonCount() ? &m_Buttons[b] : nullptr;
    }
    int TopLevelCount() const { return int(m_TopLevel.size()); }

    // 1, or 0 when n is outside the top-level list.
    int SetGroupVisible(int n, int value);
    int IsGroupVisible(int n) const;
    // A top-level button by its own flag, a child by its parent's.
    int IsVisible(int b) const;
    // Button 12, its children, and refused buttons.
    int IsExcluded(int b) const;
    // The state's x, y plus the parent's in the same state (one level only).
    void GetPosition(int b, int state, int* x, int* y) const;
    // The last visible clickable button whose normal rectangle holds the point (edges included),
    // or -1.
    int HitTest(int x, int y) const;

private:
    void ParseButton(const char* header, const char* const lines[SYSBTN_STATES], int number);

    std::vector<std::string> m_Pictures;
    std::vector<SystemButtonDef> m_Buttons;
    std::vector<int> m_TopLevel;
    std::vector<uint8_t> m_Refused;
    CCsvReader m_Csv;
};
