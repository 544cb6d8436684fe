// CPU time per second of audio of the game's sound decoders under Wine (MP3 through the Audio
// Compression Manager, whole and in streaming chunks; Ogg Vorbis), and the latency of the refill
// timer of a streaming buffer: how late each 500 ms tick runs and how long its refill takes.
//
//   sound-bench FIXTURE_DIR [--refill-seconds N]
//
// Prints one line a decoder "decode NAME FILE cpu_ms_per_audio_s X audio_s A", then
// "refill ticks N late_median_ms M late_worst_ms W fill_median_ms F fill_worst_ms G".
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/sound/core/OggVorbis.h"
#include "engine/sound/win32/Acm.h"
#include "engine/sound/win32/Mp3.h"
#include "engine/sound/win32/SoundBuffer.h"
#include "engine/sound/win32/SoundManager.h"
#include "tools/bench/BenchFile.h"
#include "tools/bench/win32/BenchClock.h"

namespace {

double ThreadCpuSeconds() {
    FILETIME create, exit, kernel, user;
    GetThreadTimes(GetCurrentThread(), &create, &exit, &kernel, &user);
    auto value = [](const FILETIME& t) {
        return (uint64_t(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 1e7;
    };
    return value(kernel) + value(user);
}

// Decodes the whole file once; returns the seconds of audio produced, 0 on failure.
typedef double (*DecodeOnce)(const std::vector<uint8_t>& file);

double DecodeMp3Whole(const std::vector<uint8_t>& file) {
    CAcm acm;
    if (acm.Open(file.data(), uint32_t(file.size()))) return 0;
    std::vector<uint8_t> pcm(acm.GetPcmSize() + 4096);
    if (acm.ConvertAll(pcm.data())) return 0;
    return double(acm.GetConvertedSize()) / acm.GetPcmFormat()->nAvgBytesPerSec;
}

double DecodeMp3Stream(const std::vector<uint8_t>& file) {
    CMp3 mp3;
    if (mp3.OpenMemoryCopy(file.data(), uint32_t(file.size()))) return 0;
    // Half a second a request, as a refill of the one-second ring asks for.
    uint32_t half = mp3.GetPcmFormat()->nAvgBytesPerSec / 2;
    std::vector<uint8_t> pcm(half);
    double seconds = 0;
    while (mp3.CopyPcm(pcm.data(), half, 0) != SOUND_END) seconds += 0.5;
    return seconds;
}

double DecodeOgg(const std::vector<uint8_t>& file) {
    COggVorbis ogg;
    if (ogg.OpenMemory(file.data(), uint32_t(file.size()))) return 0;
    uint32_t half = ogg.GetFormat()->avgBytesPerSec / 2;
    std::vector<uint8_t> pcm(half);
    for (uint32_t left = ogg.GetPcmSize(); left;) {
        uint32_t n = std::min(left, half);
        ogg.Read(pcm.data(), n, 0);
        left -= n;
    }
    return double(ogg.GetPcmSize()) / ogg.GetFormat()->avgBytesPerSec;
}

void BenchDecode(const std::string& dir, const char* name, const char* file, DecodeOnce decode) {
    std::vector<uint8_t> bytes = ReadWholeFile(dir + "\\" + file);
    if (bytes.empty() || decode(bytes) <= 0) {
        std::printf("decode %s %s failed\n", name, file);
        return;
    }
    // Long enough for the thread clock's ticks to vanish in the total.
    double audio = 0, cpu0 = ThreadCpuSeconds();
    LONGLONG t0 = Now();
    while (Seconds(Now() - t0) < 3.0) audio += decode(bytes);
    double cpu = ThreadCpuSeconds() - cpu0;
    std::printf("decode %s %s cpu_ms_per_audio_s %.2f audio_s %.0f\n", name, file,
                cpu * 1000 / audio, audio);
}

// A streaming buffer whose refills run on a chain of ticks that times them; each tick does what
// the buffer's own tick does for a looping stream.
class CTimedStream : public CSoundBuffer {
public:
    void Start() {
        Play(1);
        // The chain Play armed ends at its next tick, which finds another timer id.
        Kill();
        Arm();
    }
    void Finish() {
        KillAndWait();
        Stop();
    }
    std::vector<double> m_LateMs, m_FillMs;

private:
    void Arm() {
        m_Due = Now();
        SetEvent(kRefillMs, &CTimedStream::Tick, DWORD_PTR(this));
    }
    static void Tick(UINT timerId, DWORD_PTR user) {
        CTimedStream* s = reinterpret_cast<CTimedStream*>(user);
        LONGLONG start = Now();
        CSyncGuard guard(s->m_Lock);
        if (s->GetTimerId() != timerId) return;
        s->m_LateMs.push_back(Seconds(start - s->m_Due) * 1000 - kRefillMs);
        s->ReadStream();
        s->m_FillMs.push_back(Seconds(Now() - start) * 1000);
        s->Arm();
    }
    LONGLONG m_Due = 0;
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Worst(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

int BenchRefill(const std::string& dir, int seconds) {
    CSoundManager manager;
    if (manager.Init(GetDesktopWindow())) {
        std::printf("refill no sound device\n");
        return 1;
    }
    std::vector<uint8_t> bytes = ReadWholeFile(dir + "\\long440_s44.ogg");
    CTimedStream stream;
    if (manager.CreateBuffer(&stream, bytes.data(), uint32_t(bytes.size()), SOUNDBUFFER_STREAM)) {
        std::printf("refill no stream\n");
        return 1;
    }
    stream.Start();
    Sleep(DWORD(seconds) * 1000);
    stream.Finish();
    std::printf("refill ticks %u late_median_ms %.2f late_worst_ms %.2f fill_median_ms %.2f "
                "fill_worst_ms %.2f\n", unsigned(stream.m_LateMs.size()), Median(stream.m_LateMs),
                Worst(stream.m_LateMs), Median(stream.m_FillMs), Worst(stream.m_FillMs));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: sound-bench FIXTURE_DIR [--refill-seconds N]\n");
        return 2;
    }
    std::string dir = argv[1];
    int refillSeconds = 60;
    for (int i = 2; i + 1 < argc; ++i)
        if (!std::strcmp(argv[i], "--refill-seconds")) refillSeconds = std::atoi(argv[++i]);
    BenchDecode(dir, "mp3-whole", "t440_s44.mp3", DecodeMp3Whole);
    BenchDecode(dir, "mp3-whole", "stream440_m44.mp3", DecodeMp3Whole);
    BenchDecode(dir, "mp3-stream", "stream440_m44.mp3", DecodeMp3Stream);
    BenchDecode(dir, "ogg", "long440_s44.ogg", DecodeOgg);
    BenchDecode(dir, "ogg", "long880_m22.ogg", DecodeOgg);
    std::fflush(stdout);
    return refillSeconds > 0 ? BenchRefill(dir, refillSeconds) : 0;
}
