#pragma once
// Error-log texts of the list readers.

constexpr const char* kTextListNoHeader = "[×]リストの見出し行が足りません";
constexpr const char* kTextListNameTooLong = "[×]リストの名前が長すぎるため読み飛ばしました";
