#pragma once
// Conversion to PCM through the Audio Compression Manager: an MP3 recognised by its first frame
// header, or the format and data of a RIFF WAVE file, converted in a single pass.
#include <windows.h>
#include <mmsystem.h>
#include <mmreg.h>
#include <msacm.h>

#include <cstdint>

#include "engine/sound/core/Mp3Frame.h"

class CAcm {
public:
    CAcm();
    // MP3 data: 0, or 5 / 6 (too short, also once the tags are cut), 7 / 8 (no MPEG-1 frame
    // sync), 1 (reserved layer, free or bad bitrate, reserved sampling rate), else OpenStream's.
    virtual int Open(const void* data, uint32_t size);
    // 0, 1 (acmFormatSuggest), 2 (acmStreamOpen), 3 (acmStreamSize), 4 (nothing to produce).
    virtual int OpenStream(const WAVEFORMATEX* sourceFormat, const void* source, uint32_t length);
    // 0, 1 (not open), 2 (prepare failed), 3 (convert failed); destination holds GetPcmSize bytes.
    virtual int ConvertAll(void* destination);
    virtual ~CAcm();
    CAcm(const CAcm&) = delete;
    CAcm& operator=(const CAcm&) = delete;

    const WAVEFORMATEX* GetPcmFormat() const { return m_bOpen ? &m_DstFormat : nullptr; }
    uint32_t GetPcmSize() const { return m_bOpen ? m_DstSize : 0; }
    uint32_t GetConvertedSize() const { return m_Converted; }
    bool IsOpen() const { return m_bOpen; }
    void Close();

protected:
    // Recognises the MP3 and fills m_Mp3Format; the parser's code.
    int ParseMp3Format(const void* data, uint32_t size, Mp3Stream* stream);

    const WAVEFORMATEX* m_pSrcFormat = nullptr;
    const uint8_t* m_pSrcData = nullptr;
    uint32_t m_SrcLength = 0;
    WAVEFORMATEX m_DstFormat{};
    HACMSTREAM m_hStream = nullptr;
    ACMSTREAMHEADER m_Header{};
    uint32_t m_DstSize = 0;
    uint32_t m_Converted = 0;
    MPEGLAYER3WAVEFORMAT m_Mp3Format{};
    bool m_bOpen = false;
};
