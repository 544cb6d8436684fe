#pragma once
// One movie opened through DirectShow multimedia streaming: its primary video stream decodes into
// a system-memory DirectDraw surface one frame per update, its sound goes to DirectShow's default
// audio renderer.
#include <windows.h>
#include <ddraw.h>
#include <mmstream.h>
#include <amstream.h>
#include <ddstream.h>
#include <control.h>

#include "engine/picture/win32/DirectDrawSurface.h"

class CDxShowStream {
public:
    CDxShowStream() = default;
    ~CDxShowStream();
    CDxShowStream(const CDxShowStream&) = delete;
    CDxShowStream& operator=(const CDxShowStream&) = delete;

    // 1 when the file is open with a sample on the frame surface; 0, with everything released,
    // when any step fails.
    int Open(const char* fileName, IDirectDraw* directDraw);
    void Release();
    // From the start, at the kept volume.
    void Start();
    void Pause();
    void Run();
    void Seek(STREAM_TIME time);
    // Back to the start for a loop.
    void Restart();
    STREAM_TIME GetTime() const;
    STREAM_TIME GetDuration() const;
    // The video's time per frame (100 ns units); 0 when nothing is open.
    STREAM_TIME GetTimePerFrame() const;
    // Decodes the current frame into the frame surface: the sample's result (MS_S_ENDOFSTREAM at
    // the end); S_FALSE without decoding while the back buffer is lost or nothing is open.
    HRESULT Update();
    // The sample made again on the frame surface (after display or palette changes).
    void RecreateSample();
    // Hundredths of a decibel, clamped to -10000 ... 0.
    void SetVolume(long volume);
    long GetVolume() const { return m_Volume; }

    int IsOpen() const { return m_pSample != nullptr; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    CDirectDrawSurface* GetFrameSurface() { return &m_Frame; }

private:
    IAMMultiMediaStream* m_pStream = nullptr;
    IMediaStream* m_pVideo = nullptr;
    IDirectDrawMediaStream* m_pDDVideo = nullptr;
    IDirectDrawStreamSample* m_pSample = nullptr;
    IGraphBuilder* m_pGraph = nullptr;
    IBasicAudio* m_pAudio = nullptr;
    CDirectDrawSurface m_Frame;
    int m_Width = 0;
    int m_Height = 0;
    long m_Volume = 0;
    // COM was initialised by this object, to be undone once at its end.
    int m_bComInit = 0;
};
