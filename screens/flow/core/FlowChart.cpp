/*
 * Answers from constant tables what the flow chart shows: a page index gives its pictures and span
 * of layout rows, a row gives the variables that show it and the story position it stands for.
 * IsVisible takes its decision from GetRule and reads variables only through the function passed
 * in. GetPosition works apart from both and does not look at visibility. Layout rows count from 1,
 * GetPage counts pages from 0 and positions count them from 1, so a caller has to convert between
 * the two.
 */
#include "screens/flow/core/FlowChart.h"

#include <cstdio>

namespace {

// Both row numbers are included in the page's span. Rows 1 to 6 and the rows between two spans
// (50, 74, 94 and 176) belong to no page, so a walk over a page's rows does not meet them.
const FlowPage kPageTable[FlowChart::kPages] = {
    {"Flow_BGa.bmp", "Flow_prologue_line.bmp", 7, 49},
    {"Flow_BGb.bmp", "Flow_camp_line.bmp", 51, 73},
    {"Flow_BGc.bmp", "Flow_Escape_line.bmp", 75, 93},
    {"Flow_BGd.bmp", "Flow_Survival01_line.bmp", 95, 175},
    {"Flow_BGe.bmp", "Flow_Survival02_line.bmp", 177, 227},
};

// Rows first..last show the variables prefix + number, number + 1, ... (three digits).
struct FlagRange {
    int first, last;
    const char* prefix;
    int number;
};

// The ranges overlap neither each other nor the rows of the other rules, so their order does not
// matter. A range has to end where the numbering jumps: rows 36 to 38 take 009 to 011, but row 39
// goes back to 008. One variable may show several rows, as g_root001 does for rows 8 and 29.
const FlagRange kFlags[] = {
    {8, 17, "g_root", 1},     {18, 27, "g_zap", 1},     {28, 28, "g_root", 11},
    {29, 35, "g_root", 1},    {36, 38, "g_root", 9},    {39, 39, "g_root", 8},
    {40, 49, "g_zap", 1},     {52, 55, "g_root", 101},  {56, 56, "g_zap", 101},
    {57, 57, "g_bad", 101},   {58, 60, "g_zap", 102},   {61, 61, "g_bad", 102},
    {62, 62, "g_root", 105},  {63, 66, "g_root", 101},  {67, 67, "g_bad", 102},
    {68, 68, "g_root", 105},  {69, 69, "g_zap", 101},   {70, 70, "g_bad", 101},
    {71, 73, "g_zap", 102},   {76, 76, "g_root", 201},  {77, 77, "g_bad", 201},
    {78, 80, "g_zap", 201},   {81, 83, "g_bad", 202},   {84, 84, "g_root", 202},
    {85, 86, "g_root", 201},  {87, 90, "g_bad", 201},   {91, 93, "g_zap", 201},
    {96, 96, "g_root", 302},  {101, 101, "g_root", 303}, {102, 102, "g_zap", 303},
    {103, 105, "g_zap", 306}, {106, 106, "g_root", 304}, {107, 108, "g_bad", 301},
    {109, 109, "g_zap", 309}, {110, 111, "g_bad", 303}, {112, 112, "g_bad", 309},
    {113, 113, "g_zap", 304}, {114, 116, "g_zap", 310}, {117, 117, "g_root", 305},
    {118, 119, "g_bad", 305}, {120, 120, "g_zap", 313}, {121, 121, "g_bad", 307},
    {122, 122, "g_bad", 310}, {123, 123, "g_zap", 305}, {124, 126, "g_zap", 314},
    {127, 127, "g_root", 306}, {128, 128, "g_bad", 308}, {129, 129, "g_bad", 311},
    {136, 139, "g_zap", 303}, {140, 140, "g_zap", 310}, {141, 141, "g_zap", 314},
    {142, 143, "g_zap", 307}, {146, 147, "g_bad", 301}, {148, 148, "g_zap", 309},
    {149, 149, "g_bad", 304}, {150, 150, "g_bad", 303}, {151, 151, "g_bad", 309},
    {152, 153, "g_zap", 311}, {156, 157, "g_bad", 305}, {158, 158, "g_zap", 313},
    {159, 159, "g_bad", 307}, {161, 161, "g_bad", 310}, {162, 163, "g_zap", 315},
    {166, 166, "g_bad", 308}, {167, 167, "g_bad", 311}, {168, 168, "g_root", 301},
    {169, 170, "g_zap", 301}, {171, 171, "g_root", 303}, {172, 172, "g_root", 301},
    {173, 174, "g_zap", 301}, {175, 175, "g_root", 302}, {178, 181, "g_root", 401},
    {182, 182, "g_zap", 401}, {183, 186, "g_te", 401},  {187, 189, "g_zap", 402},
    {190, 191, "g_root", 405}, {192, 192, "g_root", 409}, {193, 193, "g_root", 411},
    {194, 196, "g_te", 405},  {197, 197, "g_root", 407}, {198, 198, "g_root", 410},
    {199, 199, "g_root", 412}, {200, 200, "g_root", 408}, {201, 201, "g_bad", 401},
    {202, 205, "g_root", 401}, {206, 206, "g_zap", 401}, {207, 210, "g_te", 401},
    {211, 213, "g_zap", 402}, {217, 220, "g_root", 406}, {221, 221, "g_root", 411},
    {222, 223, "g_te", 405},  {224, 224, "g_root", 410}, {225, 225, "g_root", 412},
    {226, 226, "g_te", 407},  {227, 227, "g_bad", 401},
};

struct PairRow {
    int row;
    const char* first;
    const char* second;
};

// These names are complete, digits included, because GetRule appends nothing to them.
const PairRow kPairs[] = {
    {144, "g_root304", "g_zap307"}, {145, "g_root304", "g_zap308"},
    {154, "g_root305", "g_zap311"}, {155, "g_root305", "g_zap312"},
    {164, "g_root306", "g_zap315"}, {165, "g_root306", "g_zap316"},
    {214, "g_zap402", "g_root405"}, {215, "g_zap403", "g_root405"},
    {216, "g_zap404", "g_root405"},
};

const int kAlways[] = {6, 7, 50, 51, 74, 75, 94, 95, 176, 177};

// Rows first..last stand for page, number, number + 1, ...
struct PositionRange {
    int first, last, page, number;
};

// Numbers do not follow the row order: on page 3, rows 78 to 80 are numbers 6 to 8 and rows 81 to
// 83 are 3 to 5. A row missing here, such as 29, can still be shown but stands for no position.
const PositionRange kPositions[] = {
    {8, 27, 1, 1},     {52, 61, 2, 1},    {76, 76, 3, 1},    {77, 77, 3, 2},
    {78, 80, 3, 6},    {81, 83, 3, 3},    {96, 96, 4, 1},    {102, 102, 4, 8},
    {103, 103, 4, 2},  {104, 105, 4, 9},  {106, 106, 4, 3},  {107, 108, 4, 19},
    {109, 109, 4, 11}, {110, 112, 4, 21}, {113, 113, 4, 12}, {114, 114, 4, 4},
    {115, 116, 4, 13}, {117, 117, 4, 5},  {118, 119, 4, 24}, {120, 120, 4, 15},
    {121, 122, 4, 26}, {123, 123, 4, 16}, {124, 124, 4, 6},  {125, 126, 4, 17},
    {127, 127, 4, 7},  {128, 129, 4, 28}, {172, 174, 4, 30}, {178, 181, 5, 1},
    {182, 182, 5, 13}, {183, 186, 5, 17}, {187, 189, 5, 14}, {190, 191, 5, 5},
    {192, 192, 5, 7},  {193, 193, 5, 8},  {194, 196, 5, 22}, {197, 197, 5, 9},
    {198, 198, 5, 10}, {199, 199, 5, 11}, {200, 200, 5, 12}, {201, 201, 5, 21},
};

}  // namespace

const FlowPage* FlowChart::GetPage(int page) {
    if (page < 0 || page >= kPages) return nullptr;
    return &kPageTable[page];
}

FlowChart::Rule FlowChart::GetRule(int row) {
    if (row >= 1 && row <= 5) return {FLAG, "g_flow_menu_" + std::to_string(row), ""};
    for (int r : kAlways)
        if (r == row) return {ALWAYS, "", ""};
    // These rows lie inside the fourth page's span, so the drawing loop does reach them and relies
    // on this rule to leave them out.
    if ((row >= 97 && row <= 100) || (row >= 130 && row <= 135) || row == 160)
        return {NEVER, "", ""};
    for (const PairRow& p : kPairs)
        if (p.row == row) return {PAIR, p.first, p.second};
    for (const FlagRange& f : kFlags) {
        if (row < f.first || row > f.last) continue;
        char name[32];
        // Row 20 lies in 18..27, which starts at number 1, so 1 + 20 - 18 = 3 gives "g_zap003".
        // The zero padding is part of the variable's name.
        std::snprintf(name, sizeof name, "%s%03d", f.prefix, f.number + row - f.first);
        return {FLAG, name, ""};
    }
    // The rules above cover rows 1 to 227 without a gap, so only a row outside the layout gets
    // here.
    return {NEVER, "", ""};
}

int FlowChart::IsVisible(int row, const std::function<int(const char*)>& value) {
    const Rule rule = GetRule(row);
    switch (rule.kind) {
    case ALWAYS: return 1;
    case FLAG: return value(rule.first.c_str()) == 1;
    // The first variable must be exactly 1, while any value but 0 will do for the second, which is
    // read only once the first has passed.
    case PAIR: return value(rule.first.c_str()) == 1 && value(rule.second.c_str()) != 0;
    default: return 0;
    }
}

// Both outputs are written only on a match and are otherwise left as they were. Row 82 lies in
// 81..83 of page 3, starting at number 3, so it gives page 3, number 4.
int FlowChart::GetPosition(int row, int* page, int* number) {
    for (const PositionRange& p : kPositions) {
        if (row < p.first || row > p.last) continue;
        *page = p.page;
        *number = p.number + row - p.first;
        return 1;
    }
    return 0;
}
