#pragma once
// What the yes/no box asks, and its answers. The type picks the question strip and the setting
// that may answer yes without asking.
enum YesNoType {
    YESNO_QUIT = 0,
    YESNO_QUIT_REPLAY = 1,
    YESNO_TITLE = 2,
    YESNO_TITLE_REPLAY = 3,
    YESNO_LOAD = 5,
    YESNO_SAVE = 6,
    YESNO_OVERWRITE = 7,
    YESNO_CARD = 9,
    YESNO_QUICK_SAVE = 10,
    YESNO_QUICK_LOAD = 11,
    YESNO_LAST_CHOICE = 12,
    YESNO_DEFAULTS = 13,
    YESNO_KEY_LIST = 14,
};

enum YesNoAnswer {
    YESNO_ANSWER_NONE = 0,
    YESNO_ANSWER_YES = 1,
    YESNO_ANSWER_NO = 3,
};
