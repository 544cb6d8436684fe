/*
 * Runs the flow chart screen on top of the shared screen pattern, with FlowChart deciding what is
 * shown. Open picks the page and loads its pictures and the layout, Compose draws the tabs and the
 * page's visible rows, and OnClick changes the page or leaves. m_Page links these steps: it counts
 * from 0, while tabs and "flow_page" count from 1, and it has to be set before LoadPage runs.
 */
#include "screens/flow/win32/Flow.h"

#include "game/app/win32/GameApp.h"
#include "game/script/core/NumList.h"
#include "game/story/win32/GameMain.h"
#include "screens/flow/core/FlowChart.h"

namespace {

int VariableValue(const char* name) { return GetGameApp()->GetNumList()->GetValue(name); }

}  // namespace

CFlow::CFlow() {
    SetName("CFlow");
    SetHandlerName("CFlow");
}

int CFlow::Open(CTask* owner, TaskCallback callback, int firstPage) {
    if (!OpenScreen(owner, callback, TASK_PRI_OVERLAY)) return 0;
    // A "flow_page" of 3 gives index 2. The value 0 gives -1, which GetPage answers with null, so
    // LoadPage and Compose both have to cope with having no page.
    m_Page = firstPage == 1 ? 0 : VariableValue(FlowChart::kPageVariable) - 1;
    GetGameApp()->LoadImage(FlowChart::kIcons, &m_Parts);
    GetGameApp()->LoadImage(FlowChart::kButtons, &m_Buttons);
    LoadPage();
    ReadLayout(FlowChart::kTable, FlowChart::kRows, 1);
    return 1;
}

void CFlow::LoadPage() {
    m_Background.Release();
    m_Lines.Release();
    // A page outside the five (no "flow_page" yet) has no pictures: only the tabs are drawn.
    const FlowPage* page = FlowChart::GetPage(m_Page);
    if (page) {
        GetGameApp()->LoadImage(page->background, &m_Background);
        GetGameApp()->LoadImage(page->lines, &m_Lines);
    } else {
        // Compose copies m_Background in every case, so a black surface of the stage's size stands
        // in when there is no picture.
        m_Background.CreateSurface(CGameMain::kStageWidth, CGameMain::kStageHeight,
                                   CDirectDrawSurface::kCapsSystemMemory);
        m_Background.Fill(0, 0, 0);
    }
}

int CFlow::IsShown(int row) const { return FlowChart::IsVisible(row, VariableValue); }

int CFlow::IsHoverable(int row) const { return IsShown(row); }

int CFlow::IsCurrentNode(int row) const {
    if (!IsOpenedFromGame()) return 0;
    int page = 0, number = 0;
    if (!FlowChart::GetPosition(row, &page, &number)) return 0;
    // The position's page and "flow_page" both count from 1, so they compare directly, without
    // m_Page.
    return page == VariableValue(FlowChart::kPageVariable) &&
           number == VariableValue(FlowChart::kNumberVariable);
}

CDirectDrawSurface* CFlow::SheetOf(int row) {
    // The layout row itself names its picture sheet, so the layout must have been read before
    // anything is drawn.
    switch (GetRow(row).nExtra) {
    case 2: return &m_Lines;
    case 3: return &m_Buttons;
    default: return &m_Parts;
    }
}

void CFlow::Compose(CDirectDrawSurface* target) {
    target->BitBlt(0, 0, CGameMain::kStageWidth, CGameMain::kStageHeight, &m_Background, 0, 0, 0);
    // The row of a page's tab is its index plus 1, so the tab of the page on show is drawn
    // differently from the others.
    for (int tab = 1; tab <= FlowChart::kBackTab; ++tab)
        if (IsShown(tab)) DrawButton(target, tab, tab == m_Page + 1, 1, SheetOf(tab));
    const FlowPage* page = FlowChart::GetPage(m_Page);
    if (!page) return;
    for (int row = page->firstRow; row <= page->lastRow; ++row) {
        if (!IsShown(row)) continue;
        DrawRow(target, row, IsCurrentNode(row) ? BUTTON_PRESSED : BUTTON_NORMAL, SheetOf(row));
    }
}

void CFlow::OnClick(int row) {
    if (row >= 1 && row < FlowChart::kBackTab) {
        m_Page = row - 1;
        LoadPage();
        // The new page fades in as the first one did.
        StartOpeningFade();
    } else if (row == FlowChart::kBackTab) {
        m_State = SCREEN_LEAVE;
    }
}

void CFlow::ComposeReturn(CDirectDrawSurface* target) { Game()->DrawSceneLayers(target); }

void CFlow::OnEnd() { Game()->WriteSystemData(CGameMain::kSystemDataFile); }

void CFlow::ReleasePictures() {
    CScreenTask::ReleasePictures();
    // These two surfaces are members of this class, so the base call above cannot release them.
    m_Lines.Release();
    m_Buttons.Release();
}
