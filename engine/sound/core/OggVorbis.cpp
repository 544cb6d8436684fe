/*
 * Decodes an Ogg Vorbis file held in memory into 16-bit PCM on demand. Open attaches the bytes to
 * m_Stream, lets libvorbisfile read them through the four static callbacks, then fills in the
 * format and PCM size. Read decodes a block at a time and keeps what the caller had no room for in
 * m_Carry, which the next Read hands out first. The lock is recursive because Open calls Close
 * while holding it.
 */
#include "engine/sound/core/OggVorbis.h"

#include <cstdio>
#include <cstring>

namespace {
// A stream that keeps reporting errors is treated as ended rather than retried for ever.
constexpr int kMaxConsecutiveErrors = 16;
}

COggVorbis::~COggVorbis() { Close(); }

size_t COggVorbis::fread_memory(void* buffer, size_t size, size_t count, void* source) {
    return static_cast<COggVorbis*>(source)->m_Stream.Read(buffer, size, count);
}
int COggVorbis::fseek_memory(void* source, ogg_int64_t offset, int origin) {
    return static_cast<COggVorbis*>(source)->m_Stream.Seek(offset, origin);
}
int COggVorbis::fclose_memory(void*) { return 0; }
long COggVorbis::ftell_memory(void* source) { return static_cast<COggVorbis*>(source)->m_Stream.Tell(); }

int COggVorbis::OpenMemory(const void* data, uint32_t size) { return Open(data, size, false); }

int COggVorbis::OpenMemoryCopy(const void* data, uint32_t size) {
    int r = Open(data, size, true);
    return r == 3 ? 1 : r;
}

int COggVorbis::Open(const void* data, uint32_t size, bool copy) {
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    if (!data) return 1;
    // Both checks come before Close, so null or foreign data leaves a stream that is already open
    // untouched.
    if (size < 4 || std::memcmp(data, "OggS", 4) != 0) return 2;
    Close();
    if (copy) {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        m_Copy.assign(p, p + size);
        m_Stream.Attach(m_Copy.data(), size);
    } else {
        m_Stream.Attach(data, size);
    }
    ov_callbacks cb = {fread_memory, fseek_memory, fclose_memory, ftell_memory};
    if (ov_open_callbacks(this, &m_File, nullptr, 0, cb) != 0) {
        // m_bOpen is still false here and Close would return at once, so the copy and the stream
        // are dropped by hand.
        m_Copy.clear();
        m_Copy.shrink_to_fit();
        m_Stream.Attach(nullptr, 0);
        return 3;
    }
    // Set before the length check so that the Close below really reaches ov_clear.
    m_bOpen = true;
    ov_comment(&m_File, -1);
    const vorbis_info* info = ov_info(&m_File, -1);
    ogg_int64_t samples = ov_pcm_total(&m_File, -1);
    int64_t blockAlign = info ? 2 * int64_t(info->channels) : 0;
    // A negative total (an error), an empty stream (what libvorbisfile makes of a negative end
    // position) or one whose PCM could not be held is refused: the sizes derived from it would
    // be useless or wrap.
    if (!info || info->channels <= 0 || info->rate <= 0 || samples <= 0 ||
        samples > kMaxPcmBytes / blockAlign) {
        Close();
        return 3;
    }
    m_Format.formatTag = 1;
    m_Format.channels = uint16_t(info->channels);
    m_Format.samplesPerSec = uint32_t(info->rate);
    m_Format.bitsPerSample = 16;
    m_Format.blockAlign = uint16_t(blockAlign);
    m_Format.avgBytesPerSec = m_Format.samplesPerSec * m_Format.blockAlign;
    m_Format.cbSize = 0;
    // Stereo has a blockAlign of 4, so at most 2^30 / 4 = 268435456 samples pass the check above
    // and the product fits 32 bits.
    m_PcmSize = uint32_t(samples * blockAlign);
    m_CarryCount = 0;
    return 0;
}

void COggVorbis::Close() {
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    if (!m_bOpen) return;
    ov_clear(&m_File);
    m_bOpen = false;
    m_Copy.clear();
    m_Copy.shrink_to_fit();
    m_Stream.Attach(nullptr, 0);
    m_Format = WaveFormatFields();
    m_PcmSize = 0;
    m_CarryCount = 0;
}

void COggVorbis::ClearCarry() {
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    m_CarryCount = 0;
}

// The carry is left alone: Read still hands out those bytes from the old position first, unless
// ClearCarry is called as well.
void COggVorbis::SeekTime(uint32_t ms) {
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    if (m_bOpen) ov_time_seek(&m_File, ms / 1000.0);
}

int COggVorbis::Read(void* destination, uint32_t size, int loop) {
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    uint8_t* out = static_cast<uint8_t*>(destination);
    if (m_CarryCount >= size) {
        std::memcpy(out, m_Carry, size);
        std::memmove(m_Carry, m_Carry + size, m_CarryCount - size);
        m_CarryCount -= size;
        return 0;
    }
    // The carry is shorter than the request, so all of it goes out first. With size 10000, a carry
    // of 1000 and blocks of 4096, filled goes 1000, 5096, 9192; the last block gives 808 bytes and
    // leaves 3288 as the new carry.
    uint32_t filled = m_CarryCount;
    std::memcpy(out, m_Carry, filled);
    m_CarryCount = 0;
    if (!m_bOpen) {
        std::memset(out + filled, 0, size - filled);
        return 99;
    }

    char scratch[kBlockSize];
    int errors = 0;
    // Set after a seek back; a stream that then yields nothing at once has ended for good, which
    // keeps a loop point at or past the end (or an empty stream) from spinning.
    bool sought = false;
    while (filled < size) {
        int section = 0;
        // The arguments ask for little-endian, 2-byte, signed samples.
        long got = ov_read(&m_File, scratch, sizeof scratch, 0, 2, 1, &section);
        if (got < 0) {
            if (++errors >= kMaxConsecutiveErrors) break;
            continue;
        }
        errors = 0;
        if (got == 0) {
            if (sought) break;
            if (loop) {
                if (ov_pcm_seek(&m_File, 0) != 0) break;
            } else if (m_LoopPointMs) {
                if (ov_time_seek(&m_File, m_LoopPointMs / 1000.0) != 0) break;
            } else {
                break;
            }
            sought = true;
            continue;
        }
        sought = false;
        uint32_t take = uint32_t(got) < size - filled ? uint32_t(got) : size - filled;
        std::memcpy(out + filled, scratch, take);
        filled += take;
        // Nonzero only when the request is full, which also ends the loop, so a carry is never
        // overwritten before it is handed out.
        m_CarryCount = uint32_t(got) - take;
        std::memcpy(m_Carry, scratch + take, m_CarryCount);
    }
    if (filled < size) {
        std::memset(out + filled, 0, size - filled);
        return 99;
    }
    return 1;
}
