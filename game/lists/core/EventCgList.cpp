/*
 * Reads picture names into fixed rows and finds the row of a name again by a scan that folds case
 * on both sides. Parse clears everything first, including the loaded mark, and Find answers -1
 * until that mark is set.
 */
#include "game/lists/core/EventCgList.h"

#include <cstring>
#include <string>

#include "engine/app/core/DataReport.h"
#include "engine/app/core/StrLowerSjis.h"
#include "game/app/core/AppUtil.h"
#include "game/lists/core/LibScramble.h"
#include "game/lists/core/ListText.h"

void CEventCgList::Reset() {
    m_Loaded = 0;
    m_Count = 0;
    std::memset(m_Names, 0, sizeof m_Names);
}

int CEventCgList::Parse(char* data, uint32_t length, const char* name) {
    Reset();
    // Unscrambles in place, so the caller's buffer changes.
    if (IsExtension(name, "lib")) DescrambleLib(reinterpret_cast<uint8_t*>(data), length, kLibKey);
    m_Csv.SetSource(name);
    uint32_t pos = 0;
    for (int i = 0; i < kHeaderLines; ++i) {
        if (pos >= length) {
            ReportBadData(kTextListNoHeader, name);
            return 1;
        }
        pos += m_Csv.SkipLine(data + pos, length - pos, "\n");
    }
    char line[CCsvReader::kWorkSize], field[CCsvReader::kWorkSize];
    while (pos < length && m_Count < kMaxNames) {
        pos += m_Csv.ReadLine(data + pos, length, pos, line, sizeof line);
        // The first blank line ends the list, even if more text follows.
        if (!line[0]) break;
        // A name that does not fit keeps its row empty: the rows after it keep their bits.
        if (m_Csv.GetField(line, sizeof line, field, sizeof field, ",", 0)) {
            if (std::strlen(field) < size_t(kNameSize))
                std::memcpy(m_Names[m_Count], field, std::strlen(field) + 1);
            else
                ReportBadData(kTextListNameTooLong, field);
        }
        // Counts rows whose name was empty or too long as well.
        ++m_Count;
    }
    m_Csv.SetSource(nullptr);
    return 1;
}

int CEventCgList::Find(const char* name) const {
    if (!m_Loaded) return -1;
    std::string wanted(name);
    StrLowerSjis(&wanted[0]);
    for (int i = 0; i < m_Count; ++i) {
        // An empty row must not match an empty name.
        if (!m_Names[i][0]) continue;
        char folded[kNameSize];
        // StrLowerSjis folds in place, so a copy keeps the stored spelling for GetName.
        std::memcpy(folded, m_Names[i], sizeof folded);
        if (wanted == StrLowerSjis(folded)) return i;
    }
    return -1;
}
