// Plays one sound file through the engine's sound buffers, for the playback system tests.
//
//   qmsound FILE static|stream [--loop] [--volume N] [--pan N] [--ms N] [--stop-ms N]
//
// Plays for --ms milliseconds (default: until the sound stops by itself, at most 30 s); with
// --stop-ms the sound is stopped then and the program waits out --ms in silence. Prints the
// results of Init, CreateBuffer and Play, one a line.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/sound/win32/SoundBuffer.h"
#include "engine/sound/win32/SoundManager.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: qmsound FILE static|stream [options]\n");
        return 2;
    }
    int loop = 0, volume = 0, pan = 0;
    long ms = -1, stopMs = -1;
    for (int i = 3; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--loop")) loop = 1;
        else if (!std::strcmp(argv[i], "--volume") && i + 1 < argc) volume = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--pan") && i + 1 < argc) pan = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--ms") && i + 1 < argc) ms = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--stop-ms") && i + 1 < argc) stopMs = std::atol(argv[++i]);
    }
    std::vector<char> data;
    if (FILE* f = std::fopen(argv[1], "rb")) {
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
        std::fclose(f);
    }
    CSoundManager manager;
    std::printf("init %d\n", manager.Init(GetDesktopWindow()));
    int code = 0;
    {
        CSoundBuffer buffer;
        int flags = std::strcmp(argv[2], "stream") ? 1 : 2;
        int r = manager.CreateBuffer(&buffer, data.data(), uint32_t(data.size()), flags);
        std::printf("create %d\n", r);
        buffer.SetVolume(volume);
        if (buffer.GetBuffer()) buffer.SetPan(pan);
        int p = buffer.Play(loop);
        std::printf("play %d\n", p);
        std::fflush(stdout);
        code = r || p ? 1 : 0;
        DWORD t0 = GetTickCount();
        for (;;) {
            DWORD t = GetTickCount() - t0;
            if (stopMs >= 0 && t >= DWORD(stopMs) && buffer.IsPlaying()) buffer.Stop();
            if (ms >= 0 ? t >= DWORD(ms) : (!buffer.IsPlaying() || t > 30000)) break;
            Sleep(10);
        }
        std::printf("playing-at-end %d\n", buffer.IsPlaying());
    }
    // Let the mixer hand its last period to the device.
    Sleep(300);
    return code;
}
