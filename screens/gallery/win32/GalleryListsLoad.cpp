// The gallery lists read from the data archive through the application's file access.
#include "game/app/win32/GameApp.h"
#include "screens/gallery/core/GalleryList.h"
#include "screens/gallery/core/SoundList.h"

namespace {

// The list is emptied first, so a file that cannot be read leaves nothing of an earlier one.
template <class List>
int LoadList(List* list, const char* name) {
    char* buffer = nullptr;
    int size = 0;
    list->Clear();
    if (!GetGameApp()->ReadFile(name, CGameApp::kArcData, &buffer, &size)) {
        CGameApp::FreeBuffer(&buffer);
        return 0;
    }
    list->Parse(buffer, uint32_t(size), name);
    CGameApp::FreeBuffer(&buffer);
    return 1;
}

}  // namespace

int CGalleryList::Load(const char* name) { return LoadList(this, name); }

int CSoundList::Load(const char* name) { return LoadList(this, name); }
