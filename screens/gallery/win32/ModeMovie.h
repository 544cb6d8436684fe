#pragma once
// The movie gallery: two cells of movie scenes; choosing an unlocked one runs its script as a
// story that comes back here. No button of the title or the other galleries leads to it.
#include <memory>

#include "screens/gallery/win32/GalleryTask.h"

class CModeMovie : public CGalleryTask {
public:
    static constexpr int kRows = 8;

    CModeMovie();
    int Open(CTask* owner, TaskCallback callback, int reset);
    void GetChosen(int* page, int* position) const {
        *page = m_ChosenPage;
        *position = m_ChosenPosition;
    }

protected:
    void Compose(CDirectDrawSurface* target) override;
    void RunFrame(CDirectDrawSurface* back) override;
    void BeforeOpening() override { ComposePage(); }
    int LastButtonRow() const override { return kRows; }
    int IsHoverable(int row) const override;
    int EndTitleType() const override { return 1; }
    int HasTitleButton() const override { return 0; }
    void OnEnd() override;
    void ReleasePictures() override;

private:
    void ComposePage();
    void Click();
    const GalleryEntry* Unlocked(int cell) const;
    CDirectDrawSurface* SheetOf(int row);

    std::unique_ptr<CGalleryList> m_pList;
    int m_ChosenPage = 0;
    int m_ChosenPosition = 0;
    // m_Background is the page picture, m_Parts the sheet of rows 3-6.
    CDirectDrawSurface m_Thumbs;
    CDirectDrawSurface m_Parts01;
};
