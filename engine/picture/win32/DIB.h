#pragma once
// The engine's in-memory picture: a 24-bit top-down DIB section with its own memory DC, a row
// table and an 8-bit alpha plane. Two spare rows below the picture belong to no row, so that the
// samplers may read one row below the last.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "engine/picture/core/AlphaMap.h"
#include "engine/picture/core/PictureCodec.h"
#include "engine/pixels/core/PixelView.h"
#include "engine/app/win32/MsgHandler.h"

class CArcFile;
class CDirectDrawSurface;

class CDIB : public CMsgHandler {
public:
    static constexpr size_t kNameSize = 256;

    CDIB();
    ~CDIB() override;
    CDIB(const CDIB&) = delete;
    CDIB& operator=(const CDIB&) = delete;
    // WM_PAINT copies the whole picture to the window.
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    // A picture file held in memory; `reserved` is not used. Results are PictureResult codes.
    virtual int ReadMemory(const uint8_t* data, int reserved, uint32_t size, int isBmp);
    virtual void Release();

    // libpng's read callback of the PNG decoder: the file in memory from the decoder's cursor.
    static void ReadPngData(png_struct_def* png, uint8_t* out, size_t count);

    // The engine-wide blend tables; built once before any surface is drawn.
    static void BuildBlendTables();
    // CPUID function 1 reports MMX.
    static int DetectMmx();
    int IsMmx() const { return m_bMmx; }

    // planes 1 and bitCount 24 at every call. 0 success (also when a section already exists),
    // 1 no section can be made.
    int Create(int width, int height, int planes, int bitCount);
    // From the archive when one is given, else from the file relative to the base directory.
    int Read(const char* name, CArcFile* archive);
    // Writes a bottom-up 24-bit BMP; 0 written, 1 nothing to write or the file failed.
    int SaveBMP(const char* name) const;

    uint8_t* GetPixel(int x, int y) const;
    HDC GetDC() const { return m_hDC; }
    uint8_t* GetBits() const { return m_pBits; }
    uint8_t* GetRow(int y) const { return m_Rows[y]; }
    const char* GetName() const { return m_Name; }
    CAlphaMap* GetAlphaMap() { return &m_Alpha; }
    const CAlphaMap* GetAlphaMap() const { return &m_Alpha; }
    int HasAlpha() const { return m_bHasAlpha; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetStride() const { return m_Stride; }
    int IsCreated() const { return m_bCreated; }

    // 1 when the sizes differ; else the surface is copied in through GDI, 0.
    int CopyFromSurface(CDirectDrawSurface* surface);
    int StretchBlt(int dx, int dy, int dw, int dh, CDIB* source, int sx, int sy, int sw, int sh);

    // The drawing operations of a surface without DirectDraw, on these pixels (DIBDraw.cpp): the
    // format-0 pixel loops with their results; `g_bMmx` picks the MMX paths.
    PixelView GetPixelView() const;
    // Mode 0 copies, 2 blends by the source's alpha plane, others skip the colour key.
    int BitBlt(int x, int y, int w, int h, CDIB* source, int sx, int sy, int mode);
    // Second over first by the weight; the area drawn, all zero when nothing is left.
    RECT CrossBlend(CDIB* first, int x, int y, int w, int h, CDIB* second, int sx, int sy,
                    int weight);
    int MaskBlend(CDIB* first, CDIB* second, const CAlphaMap* mask);
    int FillRect(int x, int y, int w, int h, int red, int green, int blue);
    // The masked form of a surface takes this one too: pictures have no mask in this form.
    int StretchAddBlt(int x, int y, int w, int h, CDIB* source);
    int ScreenBlt(int x, int y, int w, int h, CDIB* source, int sx, int sy);
    int Tone(int level, int red, int green, int blue);
    int ToneRect(int x, int y, int w, int h, int level, int red, int green, int blue);
    // Skips the pixels whose byte is 255 in the mask, or without one in the own alpha plane.
    int DrawBrightLine(int x0, int y0, int x1, int y1, int level, const CAlphaMap* mask = nullptr);
    int ZoomBlt(int x, int y, CDIB* source, int scale);
    int RotateBlt(int x, int y, CDIB* source, int sx, int sy, int sw, int sh, int angle,
                  float scale, const CAlphaMap* mask = nullptr);
    void Negative();

protected:
    // A zeroed top-down section of width x (height + 2) with its DC and row table.
    bool CreateSection(int width, int height);
    void SetName(const char* name);

    uint8_t* m_pBits = nullptr;
    std::vector<uint8_t*> m_Rows;
    int m_bHasAlpha = 0;
    CAlphaMap m_Alpha;
    HDC m_hDC = nullptr;
    int m_Stride = 0;
    int m_Width = 0;
    int m_Height = 0;
    char m_Name[kNameSize] = {};
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    int m_ImageBytes = 0;
    int m_bCreated = 0;
    int m_bMmx = 0;
};
