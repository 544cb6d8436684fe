#pragma once
// The application's small memory-only helpers: number formatting, hit tests, paths and dates.
#include <cstdint>
#include <ctime>

// The decimal text of value, optionally in full-width characters and with thousands commas.
// The text is cut at a character boundary when the buffer is too small; always terminated.
int FormatNumber(char* buffer, int size, int32_t value, int fullWidth, int commas);
// All four edges are inside.
int IsPointInRect(int x, int y, int left, int top, int width, int height);
// The path without drive and folders.
int GetFileTitle(const char* path, char* buffer, int size);
// The extension of the file name without its dot ("" when there is none), zero-filled buffer.
int GetExtension(const char* path, char* buffer, int size);
// 1 when path's extension equals extension, ASCII case ignored.
int IsExtension(const char* path, const char* extension);
int IsLeadByte(const char* text);
// "%04d/%02d/%02d %02d:%02d" of a local time.
int FormatDateTime(const struct tm& local, char* buffer, int size);
// "%4d/%2d/%2d(%2s) %02d:%02d" with the weekday as one Japanese character.
int FormatArchiveDate(const struct tm& local, char* buffer, int size);
