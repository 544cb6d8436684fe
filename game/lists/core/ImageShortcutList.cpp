/*
 * Parses the shortcut table into a block of rows allocated once, and finds a row by scanning the
 * keys from the top. A row is written only after its three names are known to fit, so the rows
 * beyond the count stay zero.
 */
#include "game/lists/core/ImageShortcutList.h"

#include <cstring>

#include "engine/app/core/DataReport.h"
#include "game/lists/core/ListText.h"

CImageShortcutList::CImageShortcutList() : m_Rows(kMaxRows) { Reset(); }

void CImageShortcutList::Reset() {
    m_Count = 0;
    std::memset(m_Rows.data(), 0, m_Rows.size() * sizeof(ImageShortcut));
}

int CImageShortcutList::Parse(const char* data, uint32_t length, const char* name) {
    Reset();
    m_Csv.SetSource(name);
    uint32_t pos = 0;
    if (length == 0) {
        ReportBadData(kTextListNoHeader, name);
        return 1;
    }
    pos = m_Csv.SkipLine(data, length, "\n");
    char line[CCsvReader::kWorkSize];
    char text[3][CCsvReader::kWorkSize];
    while (pos < length && m_Count < kMaxRows) {
        pos += m_Csv.ReadLine(data + pos, length, pos, line, sizeof line);
        if (!line[0]) break;
        static const int kColumns[3] = {0, 2, 3};
        bool fits = true;
        for (int i = 0; i < 3; ++i) {
            // GetField leaves its target alone for an empty column, so without the clearing the
            // text of the row before would show through.
            if (!m_Csv.GetField(line, sizeof line, text[i], sizeof text[i], ",", kColumns[i]))
                text[i][0] = '\0';
            // The terminator needs a byte too: 259 bytes fit, 260 do not.
            if (std::strlen(text[i]) >= sizeof m_Rows[0].key) fits = false;
        }
        if (!fits) {
            // A row whose names do not fit could only be found under a wrong name: left out.
            ReportBadData(kTextListNameTooLong, text[0]);
            continue;
        }
        ImageShortcut& row = m_Rows[size_t(m_Count)];
        std::strcpy(row.key, text[0]);
        std::strcpy(row.image, text[1]);
        std::strcpy(row.parts, text[2]);
        // A missing coordinate stays 0, as Reset cleared the row and GetFieldInt then writes
        // nothing.
        m_Csv.GetFieldInt(line, sizeof line, &row.x, ",", 4);
        m_Csv.GetFieldInt(line, sizeof line, &row.y, ",", 5);
        ++m_Count;
    }
    m_Csv.SetSource(nullptr);
    return 1;
}

// The pointer leads into m_Rows, so the next Parse clears what it points at.
const ImageShortcut* CImageShortcutList::Find(const char* key) const {
    for (int i = 0; i < m_Count; ++i)
        if (std::strcmp(m_Rows[size_t(i)].key, key) == 0) return &m_Rows[size_t(i)];
    return nullptr;
}
