#pragma once
// The game's own message texts. Sources are UTF-8; narrow literals are compiled to Shift-JIS
// (code page 932), so these reach the ANSI Windows functions byte for byte.

#define QM_TEXT_TITLE "「Quillmoren」"

constexpr const char* kTextCaption = QM_TEXT_TITLE;
constexpr const char* kTextMenuRunning =
    "起動メニューが起動されています、起動メニューを終了して再度起動して下さい。";
constexpr const char* kTextAlreadyRunning = "既にゲームが起動されています。";
constexpr const char* kTextNotInstalled = QM_TEXT_TITLE "がインストールされていません。";
constexpr const char* kTextNoDirectDraw = "DirectDrawに対応していません。";
