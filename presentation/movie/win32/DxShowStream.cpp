/*
 * Plays a movie by holding a chain of COM interfaces, from the stream down to the sample that
 * decodes into the frame surface. Open builds the whole chain or tears it down again, and Release
 * undoes it from the far end. The playback calls check the pointer they need, so they do nothing
 * when no movie is open. The caller drives the picture by calling Update repeatedly, while the
 * sound plays through the stream's own renderer.
 */
#include "presentation/movie/win32/DxShowStream.h"

#include "engine/app/win32/QovApp.h"

namespace {

template <class T>
void ReleaseCom(T** p) {
    // The pointer is nulled so that Release can run again, after a failed Open or from the
    // destructor, without releasing an interface twice.
    if (*p) (*p)->Release();
    *p = nullptr;
}

}  // namespace

CDxShowStream::~CDxShowStream() {
    // The interfaces have to go before COM is shut down for this object.
    Release();
    if (m_bComInit) CoUninitialize();
}

int CDxShowStream::Open(const char* fileName, IDirectDraw* directDraw) {
    // Once per object, so that the one uninitialisation at its end balances it.
    if (!m_bComInit && SUCCEEDED(CoInitialize(nullptr))) m_bComInit = 1;
    // Opening again drops the previous movie first, since the calls below overwrite the member
    // pointers.
    Release();
    if (!directDraw) return 0;
    WCHAR wide[MAX_PATH] = {};
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof desc;
    IDirectDrawSurface* surface = nullptr;
    // The chain stops at the first failure, and whatever it obtained until then is in the members,
    // where Release finds it. Both streams are added before the file is opened, so that its video
    // and audio have somewhere to go.
    bool ok =
        SUCCEEDED(CoCreateInstance(CLSID_AMMultiMediaStream, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IAMMultiMediaStream, reinterpret_cast<void**>(&m_pStream))) &&
        SUCCEEDED(m_pStream->Initialize(STREAMTYPE_READ, 0, nullptr)) &&
        SUCCEEDED(m_pStream->AddMediaStream(directDraw, &MSPID_PrimaryVideo, 0, nullptr)) &&
        SUCCEEDED(m_pStream->AddMediaStream(nullptr, &MSPID_PrimaryAudio,
                                            AMMSF_ADDDEFAULTRENDERER, nullptr)) &&
        MultiByteToWideChar(CP_ACP, 0, fileName, -1, wide, MAX_PATH) != 0 &&
        SUCCEEDED(m_pStream->OpenFile(wide, 0)) &&
        SUCCEEDED(m_pStream->GetMediaStream(MSPID_PrimaryVideo, &m_pVideo)) &&
        SUCCEEDED(m_pVideo->QueryInterface(IID_IDirectDrawMediaStream,
                                           reinterpret_cast<void**>(&m_pDDVideo))) &&
        SUCCEEDED(m_pStream->GetFilterGraph(&m_pGraph)) && m_pGraph &&
        SUCCEEDED(m_pGraph->QueryInterface(IID_IBasicAudio, reinterpret_cast<void**>(&m_pAudio))) &&
        SUCCEEDED(m_pDDVideo->GetFormat(nullptr, nullptr, &desc, nullptr));
    if (ok) {
        m_Width = int(desc.dwWidth);
        m_Height = int(desc.dwHeight);
        // The description is reused with only these fields marked valid. As no pixel format is
        // among them, DirectDraw gives the surface the display's format.
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        ok = SUCCEEDED(directDraw->CreateSurface(&desc, &surface, nullptr)) && surface;
    }
    if (ok) {
        m_Frame.Attach(surface);
        // The sample ties the video stream to this surface, so each update writes its picture
        // there.
        ok = SUCCEEDED(m_pDDVideo->CreateSample(surface, nullptr, 0, &m_pSample)) && m_pSample;
    }
    if (!ok) {
        // A surface not yet handed to the frame is released here; the frame's own by Release.
        if (surface && m_Frame.GetSurface() != surface) surface->Release();
        Release();
        return 0;
    }
    return 1;
}

void CDxShowStream::Release() {
    ReleaseCom(&m_pAudio);
    ReleaseCom(&m_pGraph);
    // The sample goes before the frame surface it decodes into.
    ReleaseCom(&m_pSample);
    ReleaseCom(&m_pDDVideo);
    ReleaseCom(&m_pVideo);
    ReleaseCom(&m_pStream);
    m_Frame.ReleaseSurface();
}

void CDxShowStream::Start() {
    if (!m_pStream) return;
    // SetVolume may have been called before there was an audio interface, so the kept value is
    // applied here.
    if (m_pAudio) m_pAudio->put_Volume(m_Volume);
    Seek(0);
    m_pStream->SetState(STREAMSTATE_RUN);
}

void CDxShowStream::Pause() {
    // There is no seek here, unlike in Restart, which goes back to the beginning.
    if (m_pStream) m_pStream->SetState(STREAMSTATE_STOP);
}

void CDxShowStream::Run() {
    if (m_pStream) m_pStream->SetState(STREAMSTATE_RUN);
}

void CDxShowStream::Seek(STREAM_TIME time) {
    if (m_pStream) m_pStream->Seek(time);
}

void CDxShowStream::Restart() {
    if (!m_pStream) return;
    // At the end of the stream a seek alone leaves the sample waiting for ever: the stream is
    // stopped, sought and run again.
    m_pStream->SetState(STREAMSTATE_STOP);
    Seek(0);
    m_pStream->SetState(STREAMSTATE_RUN);
}

STREAM_TIME CDxShowStream::GetTime() const {
    // The 0 stands as the answer when no stream is open; the two getters below work the same way.
    STREAM_TIME t = 0;
    if (m_pStream) m_pStream->GetTime(&t);
    return t;
}

STREAM_TIME CDxShowStream::GetDuration() const {
    STREAM_TIME t = 0;
    if (m_pStream) m_pStream->GetDuration(&t);
    return t;
}

STREAM_TIME CDxShowStream::GetTimePerFrame() const {
    STREAM_TIME t = 0;
    if (m_pDDVideo) m_pDDVideo->GetTimePerFrame(&t);
    return t;
}

HRESULT CDxShowStream::Update() {
    if (!m_pSample) return S_FALSE;
    // The lost-surface check needs the application object and is skipped without one.
    if (g_pApp) {
        IDirectDrawSurface* back = g_pApp->GetDraw()->GetBackBuffer()->GetSurface();
        if (back && back->IsLost() == DDERR_SURFACELOST) return S_FALSE;
    }
    // With no flags and no event, the call returns only when the update has finished.
    return m_pSample->Update(0, nullptr, nullptr, 0);
}

void CDxShowStream::RecreateSample() {
    if (!m_pDDVideo || !m_Frame.GetSurface()) return;
    // Only the sample is replaced; the stream and the frame surface stay. While m_pSample is null,
    // IsOpen reports 0 and Update returns S_FALSE.
    ReleaseCom(&m_pSample);
    m_pDDVideo->CreateSample(m_Frame.GetSurface(), nullptr, 0, &m_pSample);
}

void CDxShowStream::SetVolume(long volume) {
    // For example 500 becomes 0 and -12000 becomes -10000. The value is kept even without an audio
    // interface, for the next Start.
    m_Volume = volume < -10000 ? -10000 : volume > 0 ? 0 : volume;
    if (m_pAudio) m_pAudio->put_Volume(m_Volume);
}
