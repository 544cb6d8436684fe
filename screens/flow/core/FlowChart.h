#pragma once
// The flow chart's content: five pages with their pictures and node rows, which flag variable
// shows each layout row, and which rows stand for a position of the story (page and number from
// the variables "flow_page" and "flow_no").
#include <functional>
#include <string>

struct FlowPage {
    const char* background;
    const char* lines;
    int firstRow;
    int lastRow;
};

class FlowChart {
public:
    static constexpr int kPages = 5;
    static constexpr int kRows = 227;
    static constexpr int kBackTab = 6;
    static constexpr const char* kTable = "system7-1.lib";
    static constexpr const char* kIcons = "Flow_icon.bmp";
    static constexpr const char* kButtons = "Flow_button.bmp";
    static constexpr const char* kPageVariable = "flow_page";
    static constexpr const char* kNumberVariable = "flow_no";

    // Null outside 0 .. kPages - 1.
    static const FlowPage* GetPage(int page);

    // How a row's visibility is decided.
    enum Kind { ALWAYS, NEVER, FLAG, PAIR };
    struct Rule {
        Kind kind;
        std::string first;   // FLAG and PAIR: must be 1
        std::string second;  // PAIR: must not be 0
    };
    static Rule GetRule(int row);
    // Row 1 .. kRows shown, with value() giving a variable's value.
    static int IsVisible(int row, const std::function<int(const char*)>& value);
    // The story position (page 1-5, number) a node row stands for; 0 when it stands for none.
    static int GetPosition(int row, int* page, int* number);
};
