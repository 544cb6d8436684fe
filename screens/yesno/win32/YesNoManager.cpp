#include "screens/yesno/win32/YesNoManager.h"

CYesNoManager::CYesNoManager() = default;
CYesNoManager::~CYesNoManager() = default;

// Until the box is drawn every question is answered no at once, so nothing drastic happens.
int CYesNoManager::Open(int type) {
    m_Type = type;
    m_Answer = YESNO_ANSWER_NO;
    return 1;
}
