#pragma once
// The flow chart: the story's routes on five pages, each node shown once its flag variable is
// set, the story's current node highlighted; tabs for the pages whose flags are set and a back
// tab. Opened only from the running story; writes the system data when it ends.
#include "screens/pattern/win32/ScreenTask.h"

class CFlow : public CScreenTask {
public:
    CFlow();
    // firstPage 1 opens on the first page; 0 on the page of "flow_page" (1-5; any other value
    // opens on no page).
    int Open(CTask* owner, TaskCallback callback, int firstPage);
    int GetPage() const { return m_Page; }

protected:
    void Compose(CDirectDrawSurface* target) override;
    void OnClick(int row) override;
    int LastButtonRow() const override { return 6; }
    int IsHoverable(int row) const override;
    void ComposeReturn(CDirectDrawSurface* target) override;
    int ClaimsRightUp() const override { return 1; }
    int SwallowsRightDown() const override { return 1; }
    void OnEnd() override;
    void ReleasePictures() override;

private:
    void LoadPage();
    int IsShown(int row) const;
    int IsCurrentNode(int row) const;
    CDirectDrawSurface* SheetOf(int row);

    int m_Page = 0;
    // m_Background is the page's background, m_Parts the node icons.
    CDirectDrawSurface m_Lines;
    CDirectDrawSurface m_Buttons;
};
