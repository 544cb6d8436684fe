/*
 * Converts compressed sound to PCM through the Windows Audio Compression Manager. Open parses an
 * MP3 and builds its format block, then OpenStream picks a PCM format, opens the conversion stream
 * and asks how much output the whole source needs. ConvertAll then does the conversion in one
 * call. The source is referenced, not copied, so it must stay in memory until then.
 */
#include "engine/sound/win32/Acm.h"

CAcm::CAcm() = default;

CAcm::~CAcm() { Close(); }

void CAcm::Close() {
    if (m_bOpen) acmStreamClose(m_hStream, 0);
    m_hStream = nullptr;
    m_bOpen = false;
    m_DstSize = 0;
}

int CAcm::ParseMp3Format(const void* data, uint32_t size, Mp3Stream* s) {
    int r = ParseMp3(data, size, s);
    // The parser sets the layer before it checks bitrate and sampling rate, so a layer of 0 here
    // means the layer bits were the reserved value.
    if (r == MP3_BAD_HEADER && s->layer == 0) OutputDebugStringA("CAcm::Open MP3が無効なレイヤ");
    if (r != MP3_OK) return r;
    MPEGLAYER3WAVEFORMAT& f = m_Mp3Format;
    f.wfx.wFormatTag = WAVE_FORMAT_MPEGLAYER3;
    f.wfx.nChannels = s->channels;
    f.wfx.nSamplesPerSec = s->samplesPerSec;
    f.wfx.nAvgBytesPerSec = s->avgBytesPerSec;
    f.wfx.nBlockAlign = 1;
    f.wfx.wBitsPerSample = 0;
    f.wfx.cbSize = MPEGLAYER3_WFX_EXTRA_BYTES;
    f.wID = MPEGLAYER3_ID_MPEG;
    f.fdwFlags = MPEGLAYER3_FLAG_PADDING_OFF;
    f.nBlockSize = s->blockSize;
    f.nFramesPerBlock = 1;
    f.nCodecDelay = 1393;
    return 0;
}

int CAcm::Open(const void* data, uint32_t size) {
    Mp3Stream s;
    int r = ParseMp3Format(data, size, &s);
    if (r) return r;
    return OpenStream(&m_Mp3Format.wfx, static_cast<const uint8_t*>(data) + s.sourceOffset,
                      s.sourceLength);
}

int CAcm::OpenStream(const WAVEFORMATEX* sourceFormat, const void* source, uint32_t length) {
    Close();
    m_pSrcFormat = sourceFormat;
    m_pSrcData = static_cast<const uint8_t*>(source);
    m_SrcLength = length;
    m_DstFormat = WAVEFORMATEX{};
    m_DstFormat.wFormatTag = WAVE_FORMAT_PCM;
    // Only the format tag is fixed; the ACM chooses the rate, channels and sample size of the PCM.
    if (acmFormatSuggest(nullptr, const_cast<WAVEFORMATEX*>(sourceFormat), &m_DstFormat,
                         sizeof(WAVEFORMATEX), ACM_FORMATSUGGESTF_WFORMATTAG) != 0)
        return 1;
    if (acmStreamOpen(&m_hStream, nullptr, const_cast<WAVEFORMATEX*>(sourceFormat), &m_DstFormat,
                      nullptr, 0, 0, ACM_STREAMOPENF_NONREALTIME) != 0) {
        m_hStream = nullptr;
        return 2;
    }
    DWORD dst = 0;
    if (acmStreamSize(m_hStream, length, &dst, ACM_STREAMSIZEF_SOURCE) != 0) {
        // m_bOpen is not set yet, so Close would skip this handle and it has to be closed here.
        acmStreamClose(m_hStream, 0);
        m_hStream = nullptr;
        return 3;
    }
    if (dst == 0) {
        acmStreamClose(m_hStream, 0);
        m_hStream = nullptr;
        return 4;
    }
    m_DstSize = dst;
    m_bOpen = true;
    return 0;
}

// The destination must have room for m_DstSize bytes, the size OpenStream got from the ACM.
int CAcm::ConvertAll(void* destination) {
    if (!m_bOpen) return 1;
    m_Header = ACMSTREAMHEADER{};
    m_Header.cbStruct = sizeof m_Header;
    m_Header.pbSrc = const_cast<BYTE*>(m_pSrcData);
    m_Header.cbSrcLength = m_SrcLength;
    m_Header.pbDst = static_cast<BYTE*>(destination);
    m_Header.cbDstLength = m_DstSize;
    if (acmStreamPrepareHeader(m_hStream, &m_Header, 0) != 0) return 2;
    MMRESULT r = acmStreamConvert(m_hStream, &m_Header, 0);
    // The stream was opened without the asynchronous flag, so the header's used length is final
    // once the call returns.
    m_Converted = r == 0 ? m_Header.cbDstLengthUsed : 0;
    acmStreamUnprepareHeader(m_hStream, &m_Header, 0);
    return r == 0 ? 0 : 3;
}
