/*
 * Packs bytes into groups of one flag byte and up to eight items, each a literal or a two-byte
 * ring reference. Run walks the input once, asking Find for the longest earlier match and Insert
 * to index the positions it passes; Literal or Emit then appends the item through Flags and Next.
 * A position must be searched before it is inserted, or its chain would begin with itself and Find
 * would stop at once.
 */
#include "tools/core/LzssEncoder.h"

#include <algorithm>

#include "engine/archive/core/Lzss.h"

namespace {

constexpr uint32_t kMaxDistance = kLzssRingSize - 1;
constexpr int kHashBits = 15;

struct Match {
    uint32_t length = 0;
    uint32_t source = 0;  // position in the data
};

class Encoder {
public:
    Encoder(const uint8_t* data, size_t size, int chainLimit)
        : m_Data(data), m_Size(size), m_ChainLimit(chainLimit), m_Head(1u << kHashBits, -1),
          m_Prev(kLzssRingSize, -1) {}

    std::vector<uint8_t> Run() {
        size_t i = 0;
        while (i < m_Size) {
            Match cur = Find(i);
            Insert(i);
            if (cur.length >= kLzssMinMatch && cur.length < kLzssMaxMatch) {
                // Lazy step: a longer match one byte on is worth a literal first.
                Match next = Find(i + 1);
                if (next.length > cur.length) {
                    Literal(m_Data[i]);
                    ++i;
                    continue;
                }
            }
            if (cur.length >= kLzssMinMatch) {
                Emit(cur);
                // Positions inside the match are indexed too, so that later matches can start
                // there; i itself was inserted above.
                for (size_t k = 1; k < cur.length; ++k) Insert(i + k);
                i += cur.length;
            } else {
                Literal(m_Data[i]);
                ++i;
            }
        }
        return std::move(m_Out);
    }

private:
    uint32_t Hash(size_t i) const {
        uint32_t v = uint32_t(m_Data[i]) | uint32_t(m_Data[i + 1]) << 8 |
                     uint32_t(m_Data[i + 2]) << 16;
        return (v * 2654435761u) >> (32 - kHashBits);
    }

    void Insert(size_t i) {
        if (i + kLzssMinMatch > m_Size) return;
        uint32_t h = Hash(i);
        m_Prev[i & (kLzssRingSize - 1)] = m_Head[h];
        m_Head[h] = int64_t(i);
    }

    Match Find(size_t i) const {
        Match best;
        if (i + kLzssMinMatch > m_Size) return best;
        size_t limit = std::min<size_t>(kLzssMaxMatch, m_Size - i);
        int64_t cand = m_Head[Hash(i)];
        for (int tries = m_ChainLimit; cand >= 0 && tries > 0; --tries) {
            size_t c = size_t(cand);
            // Chains run from newest to oldest, so once one candidate is out of reach the older
            // ones are too.
            if (c >= i || i - c > kMaxDistance) break;
            // The source may run into the bytes being matched: the decoder repeats them.
            size_t n = 0;
            while (n < limit && m_Data[c + n] == m_Data[i + n]) ++n;
            // Only a strictly longer match replaces the best, so among equal lengths the nearest
            // source stays.
            if (n > best.length) {
                best.length = uint32_t(n);
                best.source = uint32_t(c);
                if (n == limit) break;
            }
            int64_t next = m_Prev[c & (kLzssRingSize - 1)];
            if (next >= cand) break;  // the slot was reused by a newer position
            cand = next;
        }
        return best;
    }

    uint8_t& Flags() {
        if (m_Items == 0) {
            m_FlagAt = m_Out.size();
            m_Out.push_back(0);
        }
        return m_Out[m_FlagAt];
    }
    void Next() { m_Items = (m_Items + 1) & 7; }

    void Literal(uint8_t c) {
        Flags() |= uint8_t(1u << m_Items);
        m_Out.push_back(c);
        Next();
    }

    void Emit(const Match& m) {
        // Called for its effect: it opens a flag byte when a group begins. This item's bit stays
        // 0, which marks a reference.
        Flags();
        // The source as a ring position, low byte first, then its top four bits beside the length
        // less the minimum: p 0xABC with a length two over the minimum gives BC A2.
        uint32_t p = (kLzssRingStart + m.source) & (kLzssRingSize - 1);
        m_Out.push_back(uint8_t(p & 0xFF));
        m_Out.push_back(uint8_t(((p >> 4) & 0xF0) | (m.length - kLzssMinMatch)));
        Next();
    }

    const uint8_t* m_Data;
    size_t m_Size;
    int m_ChainLimit;
    std::vector<int64_t> m_Head;
    std::vector<int64_t> m_Prev;
    std::vector<uint8_t> m_Out;
    size_t m_FlagAt = 0;
    uint32_t m_Items = 0;
};

}  // namespace

std::vector<uint8_t> EncodeLzss(const uint8_t* data, size_t size, int chainLimit) {
    return Encoder(data, size, chainLimit < 1 ? 1 : chainLimit).Run();
}
