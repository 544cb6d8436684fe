#include "screens/title/win32/TitleOpeners.h"

int TitleOpeners::OpenLoad(CTask*) { return 0; }

int TitleOpeners::TakePendingLoad(char*, int) { return 0; }

int TitleOpeners::OpenConfig(CTask*) { return 0; }

int TitleOpeners::OpenPictures() { return 0; }

int TitleOpeners::OpenScenes() { return 0; }

int TitleOpeners::OpenMusicRoom() { return 0; }
