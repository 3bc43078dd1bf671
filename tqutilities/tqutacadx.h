#pragma once
// The drawing helper over the host's automation interface: zooms, the
// regeneration, the screen corners of the view, centring the view in a paper
// viewport, and block references, texts and multiline texts inserted into the
// active space with a colour, a layer and a text style given as texts.
// Without the host's automation object or an active document the helper is
// not valid: its zooms and the regeneration answer 0 and its inserts the
// null id, and nothing is dereferenced.
#include "afx/cobject.h"
#include "com/variant.h"
#include "wincore/cstring.h"
#include "zrx/ax/zaxinterfaces.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgescale3d.h"

class TqUtAcadX : public CObject {
public:
    TqUtAcadX();
    ~TqUtAcadX() override;
    TqUtAcadX(const TqUtAcadX&) = delete;
    TqUtAcadX& operator=(const TqUtAcadX&) = delete;

    // The application and the active document were both found.
    bool isValid() const { return m_pApp && m_pDoc; }

    // VT_ARRAY | VT_R8 of x, y, z with lower bound 0 (a 2D point gets z 0).
    static void CreateVARIANTpoint(const ZcGePoint3d& pt, VARIANT& v);
    static void CreateVARIANTpoint(const ZcGePoint2d& pt, VARIANT& v);

    int ZoomWindow(const ZcGePoint3d& a, const ZcGePoint3d& b);
    // A size of exactly 0 zooms with the current view height (VIEWSIZE).
    int ZoomCenter(const ZcGePoint3d& centre, double size);
    int ZoomExtents();
    int Regen();
    // The corners of the current view on screen, in world coordinates; 0
    // when a system variable cannot be read.
    int getScreenCorners(ZcGePoint3d& upperLeft, ZcGePoint3d& lowerRight) const;
    // 1, or 0 after an automation failure (reported to the user).
    int ZoomCenterInPViewPort(LONG_PTR viewportId, const ZcGePoint2d& centre, double scale);

    ZcDbObjectId InsertBlock(const CString& name, const ZcGePoint3d& pt, double rotation,
                             const ZcGeScale3d& scale, CString colour, const CString& layer,
                             const CString& textStyle);
    ZcDbObjectId InsertBlock(const CString& name, const ZcGePoint3d& pt, double rotation,
                             const ZcGeScale3d& scale, int colourIndex, const CString& layer,
                             const CString& textStyle);
    ZcDbObjectId InsertText(const CString& text, const ZcGePoint3d& pt, double height,
                            double rotation, CString colour, const CString& layer,
                            const CString& textStyle);
    ZcDbObjectId InsertText(const CString& text, const ZcGePoint3d& pt, double height,
                            double rotation, int colourIndex, const CString& layer,
                            const CString& textStyle);
    ZcDbObjectId InsertMText(const CString& text, const ZcGePoint3d& pt, double height,
                             double rotation, CString colour, const CString& layer,
                             const CString& textStyle);

private:
    // The block container inserts go to; null (and a reported failure) when
    // it cannot be had.
    IZcadBlock* activeBlock() const;
    IZcadBlockReference* insertReference(const CString& name, const ZcGePoint3d& pt,
                                         double rotation, const ZcGeScale3d& scale) const;
    IZcadText* addText(const CString& text, const ZcGePoint3d& pt, double height) const;
    ZcDbObjectId finishBlock(IZcadBlockReference* ref, const CString& layer,
                             const CString& textStyle);
    ZcDbObjectId finishText(IZcadText* text, double rotation, const CString& layer,
                            const CString& textStyle);

    IZcadApplication* m_pApp = nullptr;
    IZcadDocument* m_pDoc = nullptr;
};
