#include "game/saves/core/SystemData.h"

#include <cstring>

#include "game/script/core/NumList.h"

void CgSeenBits::Clear() { std::memset(bits, 0, sizeof bits); }

int CgSeenBits::IsSet(int entry) const {
    if (entry < 0 || entry >= kEntries) return 0;
    return (bits[entry / 8] >> (entry % 8)) & 1;
}

void CgSeenBits::Set(int entry) {
    if (entry < 0 || entry >= kEntries) return;
    bits[entry / 8] = uint8_t(bits[entry / 8] | (1u << (entry % 8)));
}

namespace {

void PutU32(std::vector<uint8_t>* out, uint32_t v) {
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

    bool Has(size_t n) const { return size - pos >= n; }
    bool Take(void* out, size_t n) {
        if (!Has(n)) return false;
        std::memcpy(out, data + pos, n);
        pos += n;
        return true;
    }
};

// The variable name of a record, terminated (a 32-byte name has no terminator in the file).
void NameOf(const char (&field)[32], char (&out)[33]) {
    std::memcpy(out, field, 32);
    out[32] = '\0';
}

}  // namespace

std::vector<uint8_t> WriteSystemDataBytes(CNumList& vars, const SystemSettings& settings,
                                          const CgSeenBits& seen) {
    std::vector<uint8_t> out;
    const int n = vars.GetCount(), m = vars.GetStringCount();
    out.reserve(8 + size_t(n) * sizeof(NumVariable) + size_t(m) * sizeof(StrVariable) +
                sizeof settings + sizeof seen.bits);
    PutU32(&out, uint32_t(n));
    PutU32(&out, uint32_t(m));
    for (int i = 0; i < n; ++i) PutBytes(&out, vars.GetRecord(i), sizeof(NumVariable));
    for (int i = 0; i < m; ++i) PutBytes(&out, vars.GetStringRecord(i), sizeof(StrVariable));
    PutBytes(&out, &settings, sizeof settings);
    PutBytes(&out, seen.bits, sizeof seen.bits);
    return out;
}

void ReadSystemDataBytes(const uint8_t* data, size_t size, CNumList* vars,
                         SystemSettings* settings, CgSeenBits* seen) {
    seen->Clear();
    Reader in{data, size};
    uint32_t n = 0, m = 0;
    if (!in.Take(&n, 4) || !in.Take(&m, 4)) return;
    char name[33];
    for (uint32_t i = 0; i < n; ++i) {
        NumVariable r;
        if (!in.Take(&r, sizeof r)) return;
        NameOf(r.name, name);
        if (CNumList::IsGlobalName(name)) vars->SetValue(name, r.value, 1);
    }
    for (uint32_t i = 0; i < m; ++i) {
        StrVariable r;
        if (!in.Take(&r, sizeof r)) return;
        NameOf(r.name, name);
        r.text[sizeof r.text - 1] = '\0';
        if (CNumList::IsGlobalName(name)) vars->SetString(name, r.text, 1);
    }
    SystemSettings stored;
    if (!in.Take(&stored, sizeof stored)) return;
    *settings = stored;
    // The face name is used as a string: keep it terminated.
    reinterpret_cast<char*>(&settings->value[SystemSettings::kFontFace])
        [SystemSettings::kFontFaceSize - 1] = '\0';
    in.Take(seen->bits, sizeof seen->bits);
}
