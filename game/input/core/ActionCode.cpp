/*
 * Turns a Japanese action name from the data files into its code by searching a fixed table from
 * the top.
 */
#include "game/input/core/ActionCode.h"

#include <cstring>

namespace {

// Rows point at string literals, so nothing is copied or freed.
struct NamedAction {
    const char* name;
    int32_t code;
};

// "決定2" ends in an ASCII digit, "スキップ２" in a full-width one; the backlog has two names.
const NamedAction kActions[] = {
    {"決定", ACTION_DECIDE},
    {"決定2", ACTION_DECIDE2},
    {"取消", ACTION_CANCEL},
    {"ウィンドウ消去", ACTION_HIDE_WINDOWS},
    {"フロー", ACTION_FLOW},
    {"マップ", ACTION_MAP},
    {"オート", ACTION_AUTO},
    {"スキップ", ACTION_SKIP},
    {"スキップ２", ACTION_SKIP2},
    {"セーブ", ACTION_SAVE},
    {"ロード", ACTION_LOAD},
    {"クイックセーブ", ACTION_QUICK_SAVE},
    {"クイックロード", ACTION_QUICK_LOAD},
    {"メニュー", ACTION_MENU},
    {"メニューを閉じる", ACTION_CLOSE_MENU},
    {"コンフィグ", ACTION_CONFIG},
    {"スライダーメニュー", ACTION_SLIDER_MENU},
    {"履歴スクロール", ACTION_BACKLOG},
    {"ログ", ACTION_BACKLOG},
    {"履歴上へ", ACTION_BACKLOG_UP},
    {"履歴下へ", ACTION_BACKLOG_DOWN},
    {"タイトルへ戻る", ACTION_TITLE},
    {"ゲーム終了", ACTION_QUIT},
    {"パニックボタン", ACTION_PANIC},
    {"サーフェイスビュア", ACTION_SURFACE_VIEWER},
    {"サウンドビュア", ACTION_SOUND_VIEWER},
    {"スクリプトビュア", ACTION_SCRIPT_VIEWER},
    {"タスクビュア", ACTION_TASK_VIEWER},
    {"直前選択肢へ", ACTION_LAST_CHOICE},
    {"画面変更", ACTION_SCREEN_MODE},
    {"最小化", ACTION_MINIMISE},
    {"ボイス再生", ACTION_REPLAY_VOICE},
    {"好感度", ACTION_AFFECTION},
    {"キー一覧", ACTION_KEY_LIST},
};

}  // namespace

int32_t ActionCodeForName(const char* name) {
    if (!name) return ACTION_NONE;
    // strcmp compares bytes, so these literals must be compiled into the same encoding as the
    // data's text. "セーブ" gives 10, while the same name with a trailing space gives 0.
    for (const NamedAction& a : kActions)
        if (std::strcmp(a.name, name) == 0) return a.code;
    // An unknown name and a missing one give the same 0, so a caller can't tell a typo from a slot
    // without an action.
    return ACTION_NONE;
}
