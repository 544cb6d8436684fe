// Pictures read into surfaces, DIBs and alpha planes: from the archive given, else from the
// first picture sub-archive that holds the name, else from a loose file.
#include "game/app/win32/GameApp.h"

int CGameApp::LoadImage(const char* name, CDirectDrawSurface* surface, CArcFile* archive) {
    if (surface->GetSurface() || surface->IsCreated()) surface->Release();
    surface->LoadImage(name, archive ? archive : FindImageArchive(name));
    return 1;
}

int CGameApp::LoadDib(const char* name, CDIB* dib, CArcFile* archive) {
    if (dib->IsCreated()) dib->Release();
    dib->Read(name, archive ? archive : FindImageArchive(name));
    return 1;
}

int CGameApp::LoadAlphaMap(const char* name, CAlphaMap* alphaMap, CArcFile* archive) {
    if (alphaMap->IsCreated()) alphaMap->Destroy();
    alphaMap->LoadImage(name, archive ? archive : FindImageArchive(name));
    return 1;
}
