/*
 * Stores the variable table, the settings and the seen-picture bits as one block of bytes and
 * reads it back. Writing takes every variable, while reading applies only the global ones.
 * SystemDataSize describes the same layout and serves both as the reservation and as the test of a
 * file's length, so it must change together with the order of the writes.
 */
#include "game/saves/core/SystemData.h"

#include <cstring>

#include "game/script/core/NumList.h"

void CgSeenBits::Clear() { std::memset(bits, 0, sizeof bits); }

int CgSeenBits::IsSet(int entry) const {
    // Entries out of range count as not seen, and Set ignores them.
    if (entry < 0 || entry >= kEntries) return 0;
    return (bits[entry / 8] >> (entry % 8)) & 1;
}

void CgSeenBits::Set(int entry) {
    if (entry < 0 || entry >= kEntries) return;
    // Entry 10 is bit 2 of byte 1, so 0x04 is set there.
    bits[entry / 8] = uint8_t(bits[entry / 8] | (1u << (entry % 8)));
}

namespace {

void PutU32(std::vector<uint8_t>* out, uint32_t v) {
    // Lowest byte first: 0x00000102 is written as 02 01 00 00.
    for (int i = 0; i < 4; ++i) out->push_back(uint8_t(v >> (8 * i)));
}

void PutBytes(std::vector<uint8_t>* out, const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    out->insert(out->end(), b, b + n);
}

// A cursor over the file's bytes that hands out whole fields only.
struct Reader {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;

    // pos never passes size, so the subtraction cannot wrap.
    bool Has(size_t n) const { return size - pos >= n; }
    bool Take(void* out, size_t n) {
        if (!Has(n)) return false;
        std::memcpy(out, data + pos, n);
        pos += n;
        return true;
    }
};

}  // namespace

std::vector<uint8_t> WriteSystemDataBytes(CNumList& vars, const SystemSettings& settings,
                                          const CgSeenBits& seen) {
    std::vector<uint8_t> out;
    const int n = vars.GetCount(), m = vars.GetStringCount();
    out.reserve(SystemDataSize(uint32_t(n), uint32_t(m)));
    PutU32(&out, uint32_t(n));
    PutU32(&out, uint32_t(m));
    for (int i = 0; i < n; ++i) PutBytes(&out, vars.GetRecord(i), sizeof(NumVariable));
    for (int i = 0; i < m; ++i) PutBytes(&out, vars.GetStringRecord(i), sizeof(StrVariable));
    PutBytes(&out, &settings, sizeof settings);
    PutBytes(&out, seen.bits, sizeof seen.bits);
    return out;
}

size_t SystemDataSize(uint32_t n, uint32_t m) {
    return 8 + size_t(n) * sizeof(NumVariable) + size_t(m) * sizeof(StrVariable) +
           sizeof(SystemSettings) + CgSeenBits::kBytes;
}

int ReadSystemDataBytes(const uint8_t* data, size_t size, CNumList* vars,
                        SystemSettings* settings, CgSeenBits* seen) {
    // The whole file is checked against its counts before anything is taken from it.
    Reader in{data, size};
    uint32_t n = 0, m = 0;
    if (!in.Take(&n, 4) || !in.Take(&m, 4)) return 0;
    const uint64_t records = uint64_t(n) * sizeof(NumVariable) + uint64_t(m) * sizeof(StrVariable);
    // The first test keeps the subtraction from wrapping. The second demands an exact fit, so a
    // file cut short or extended is refused while variables, settings and bits are still
    // untouched, and the Take calls below cannot run out of data.
    if (size < SystemDataSize(0, 0) || records != size - SystemDataSize(0, 0)) return 0;
    for (uint32_t i = 0; i < n; ++i) {
        NumVariable r;
        // Story variables are taken as well, because the cursor has to move past them.
        in.Take(&r, sizeof r);
        const VariableName name(r.name);
        if (CNumList::IsGlobalName(name.text)) vars->SetValue(name.text, r.value, 1);
    }
    for (uint32_t i = 0; i < m; ++i) {
        StrVariable r;
        in.Take(&r, sizeof r);
        const VariableName name(r.name);
        // Ends a text that fills its field, before SetString reads it.
        r.text[sizeof r.text - 1] = '\0';
        if (CNumList::IsGlobalName(name.text)) vars->SetString(name.text, r.text, 1);
    }
    in.Take(settings, sizeof *settings);
    // The settings arrive as raw bytes from the file, so they go through Sanitize before the
    // caller uses them.
    settings->Sanitize();
    in.Take(seen->bits, sizeof seen->bits);
    // Entries past the list's 1000 have no bit.
    seen->bits[CgSeenBits::kBytes - 1] = 0;
    return 1;
}
