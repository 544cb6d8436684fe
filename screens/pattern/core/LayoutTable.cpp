/*
 * Parses a layout table's text into button rows: CCsvReader cuts lines, SplitFields turns them
 * into numbers, and Store spreads these over the four looks. A table is taken whole or refused
 * whole, so callers never see a partly filled one.
 */
#include "screens/pattern/core/LayoutTable.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/app/core/DataReport.h"
#include "engine/app/core/StrLowerSjis.h"
#include "game/lists/core/CsvReader.h"

namespace {

constexpr int kFields = 14;
constexpr const char* kTextNoHeader = "[×]レイアウト表の見出し行がありません";
constexpr const char* kTextShortRow = "[×]レイアウト表の行の項目が足りません";

// Splits a line at its commas (never inside a double-byte character) into at most kFields
// fields; returns how many the line has.
int SplitFields(const char* line, int32_t* values) {
    int count = 0;
    const char* field = line;
    for (const char* p = line;; ++p) {
        if (*p == ',' || *p == '\0') {
            // Fields past the fourteenth are counted but not stored, so a longer row passes and
            // its surplus is ignored.
            if (count < kFields) values[count] = std::atoi(std::string(field, p).c_str());
            ++count;
            if (*p == '\0') break;
            field = p + 1;
        } else if (IsSjisLeadByte(uint8_t(*p)) && p[1]) {
            ++p;
        }
    }
    return count;
}

void Store(ButtonLayout* row, const int32_t* v, int keepExtra) {
    for (int look = 0; look < 4; ++look) {
        ButtonPart& part = row->parts[look];
        part.dx = v[2];
        part.dy = v[3];
        part.w = v[4];
        part.h = v[5];
        // The source pairs start at field 6: look 2 reads fields 10 and 11, and look 3 ends on 13,
        // the last one.
        part.sx = v[6 + 2 * look];
        part.sy = v[7 + 2 * look];
    }
    if (keepExtra) row->nExtra = v[1];
}

}  // namespace

int ReadLayoutTable(const char* text, uint32_t size, ButtonLayout* rows, int rowLimit,
                    int keepExtra, const char* name) {
    if (rowLimit < 0) rowLimit = 0;
    std::memset(rows, 0, sizeof(ButtonLayout) * (size_t(rowLimit) + 1));
    CCsvReader reader;
    reader.SetSource(name);
    char line[CCsvReader::kWorkSize];
    uint32_t pos = 0;
    for (int heading = 0; heading < 2; ++heading) {
        if (pos >= size) {
            ReportBadData(kTextNoHeader, name);
            return 0;
        }
        pos += reader.ReadLine(text + pos, size, pos, line, sizeof line);
    }
    int n = 0;
    while (pos < size && n < rowLimit) {
        pos += reader.ReadLine(text + pos, size, pos, line, sizeof line);
        // Counted before the empty test, so a blank line uses up a row number: row, blank, row
        // fills rows 1 and 3 and returns 3.
        ++n;
        if (!line[0]) continue;
        int32_t values[kFields] = {};
        if (SplitFields(line, values) < kFields) {
            // Wipes the rows already stored, so the refusal leaves no usable buttons behind.
            std::memset(rows, 0, sizeof(ButtonLayout) * (size_t(rowLimit) + 1));
            ReportBadData(kTextShortRow, name);
            return 0;
        }
        Store(&rows[n], values, keepExtra);
    }
    return n;
}
