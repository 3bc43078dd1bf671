#pragma once
// Image lists: pictures of one size, added from bitmaps (cut into images of
// the list's width) or icons, drawn into a device context by index. A mask
// colour makes its pixels transparent. An index out of range draws nothing
// and answers FALSE.
#include <vector>

#include "afx/cdc.h"
#include "afx/cobject.h"
#include "wincore/commctrldefs.h"

class CImageList : public CObject {
    DECLARE_DYNAMIC(CImageList)
public:
    CImageList() = default;
    ~CImageList() override;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;
    operator HIMAGELIST() const { return m_hImageList; }  // NOLINT
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    static CImageList* FromHandle(HIMAGELIST h);

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL DeleteImageList();
    // The index of the first image added, -1 on failure.
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(CBitmap* pbmImage, COLORREF crMask);
    int Add(HICON hIcon);
    BOOL Remove(int nImage);
    int GetImageCount() const;
    BOOL GetIconSize(int& cx, int& cy) const;
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
    COLORREF SetBkColor(COLORREF cr);
};

namespace afx {
// Draws an image of the list behind a handle; FALSE for a bad handle or index.
BOOL drawImage(HIMAGELIST list, int index, CDC& dc, int x, int y, UINT style = ILD_NORMAL);
// One image's pixels (transparent pixels carry 0xFF in the top byte).
bool imagePicture(HIMAGELIST list, int index, Picture& out);
}  // namespace afx
