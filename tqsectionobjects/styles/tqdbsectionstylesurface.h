#pragma once
// TqDbSectionStyleSurface: the style of a surface section of older
// drawings. Six display components (points, the surface line, the lines down
// to the view's datum, fill and cut work marks and the line between two
// surfaces), each with a hidden copy for the other views, and the work-mark
// text settings. Loading such a drawing converts each into a section style
// (TqDbSectionStyleSection::converFromOldStyle).
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"

class TqDbSectionStyleSurface : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSectionStyleSurface, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 2;
    static constexpr int kComponentCount = 6;

    // The components; the working drawing's standard text style, height
    // 2.5, offset 0.5, the drawing's elevation format while the host has a
    // document, both point switches on.
    TqDbSectionStyleSurface();
    TqDbSectionStyleSurface(const TqDbSectionStyleSurface& other);
    TqDbSectionStyleSurface& operator=(const TqDbSectionStyleSurface& other);
    ~TqDbSectionStyleSurface() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    // The text settings, kept and filed only.
    ZcDbObjectId workTextStyle() const;
    double workTextHeight() const;
    double workTextOffset() const;
    CString workTextFormat() const;
    bool useCurrentSurfacePoints() const;
    bool useOtherSurfacePoints() const;

    // Version 2: the object style, then the six text settings; versions 0
    // and 1 have none. A style stored with three components gets the three
    // later ones (hidden) with their copies. A newer version answers
    // eMakeMeProxy.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    ZcDbObjectId m_workTextStyle;
    double m_workTextHeight = 2.5;
    double m_workTextOffset = 0.5;
    CString m_workTextFormat;
    bool m_useCurrentSurfacePoints = true;
    bool m_useOtherSurfacePoints = true;
};
