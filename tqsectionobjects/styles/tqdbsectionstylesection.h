#pragma once
// TqDbSectionStyleSection: how a cross section is drawn in section views.
// Ten display components for plan views (its points, its line, the lines
// down to the view's datum, and the comparison of a design section with the
// ground: fill and cut work marks, the line between the two, fill and cut
// areas and their labels), two hatch components for the areas, no
// components of other views, and the text settings of the work marks and
// area labels. A section style is drawn only inside section views, so its
// components are the plan ones in every view.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"

class TqDbSectionStyleSurface;
class ZcGiWorldDraw;

class TqDbSectionStyleSection : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSectionStyleSection, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 2;

    enum Component : int {
        kPoint = 0,
        kSegment = 1,
        kLineDown = 2,
        kElevationFillLabel = 3,
        kElevationCutLabel = 4,
        kElevationLine = 5,
        kVolumeFillArea = 6,
        kVolumeCutArea = 7,
        kVolumeFillLabel = 8,
        kVolumeCutLabel = 9,
    };
    static constexpr int kComponentCount = 10;
    static constexpr int kHatchCount = 2;
    // A component's name as a new style has it; null outside 0..9.
    static const wchar_t* componentName(int index);

    // The components and hatches; the working drawing's standard text style,
    // heights 2.5, work offset 0.5, both point switches on, and the
    // drawing's elevation and area formats while the host has a document.
    TqDbSectionStyleSection();
    TqDbSectionStyleSection(const TqDbSectionStyleSection& other);
    TqDbSectionStyleSection& operator=(const TqDbSectionStyleSection& other);
    ~TqDbSectionStyleSection() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    // The plan component of the role whatever the view (the context is not
    // used); null where a style read from a drawing lacks the position.
    TqRsDisplayStyle* displayPoint(ZcGiWorldDraw* draw = nullptr) const;
    TqRsDisplayStyle* displaySegment(ZcGiWorldDraw* draw = nullptr) const;
    TqRsDisplayStyle* displayLineDown(ZcGiWorldDraw* draw = nullptr) const;
    TqRsDisplayStyle* displayElevationFillLabel(ZcGiWorldDraw* draw = nullptr) const;
    TqRsDisplayStyle* displayElevationCutLabel(ZcGiWorldDraw* draw = nullptr) const;
    TqRsDisplayStyle* displayElevationLine(ZcGiWorldDraw* draw = nullptr) const;
    TqRsDisplayStyle* displayVolumeFillArea(ZcGiWorldDraw* draw = nullptr) const;
    TqRsDisplayStyle* displayVolumeCutArea(ZcGiWorldDraw* draw = nullptr) const;
    TqRsDisplayStyle* displayVolumeFillLabel(ZcGiWorldDraw* draw = nullptr) const;
    TqRsDisplayStyle* displayVolumeCutLabel(ZcGiWorldDraw* draw = nullptr) const;
    TqRsDisplayHatchStyle* displayHatchAreaFill(ZcGiWorldDraw* draw = nullptr) const;
    TqRsDisplayHatchStyle* displayHatchAreaCut(ZcGiWorldDraw* draw = nullptr) const;

    ZcDbObjectId workTextStyle() const;
    void setWorkTextStyle(const ZcDbObjectId& id);
    double workTextHeight() const;
    void setWorkTextHeight(double height);
    double workTextOffset() const;
    void setWorkTextOffset(double offset);
    CString workTextFormat() const;
    void setWorkTextFormat(const CString& format);
    bool useCurrentSurfacePoints() const;
    void setUseCurrentSurfacePoints(bool on);
    bool useOtherSurfacePoints() const;
    void setUseOtherSurfacePoints(bool on);
    ZcDbObjectId volumeTextStyle() const;
    void setVolumeTextStyle(const ZcDbObjectId& id);
    double volumeTextHeight() const;
    void setVolumeTextHeight(double height);
    CString volumeTextFormat() const;
    void setVolumeTextFormat(const CString& format);

    // Takes over the plan components of an older surface style position by
    // position (as far as this style has positions) and gives the renamed
    // ones their section names; the text settings stay this style's.
    void converFromOldStyle(const TqDbSectionStyleSurface* surfaceStyle);

    // Version 2: the object style, then the nine text settings; versions 0
    // and 1 have none. A style stored with three components gets the seven
    // later ones (hidden) and both hatches; components of other views read
    // are dropped. A newer version answers eMakeMeProxy.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    TqRsDisplayStyle* componentAt(int index) const;

    ZcDbObjectId m_workTextStyle;
    double m_workTextHeight = 2.5;
    double m_workTextOffset = 0.5;
    CString m_workTextFormat;
    bool m_useCurrentSurfacePoints = true;
    bool m_useOtherSurfacePoints = true;
    ZcDbObjectId m_volumeTextStyle;
    double m_volumeTextHeight = 2.5;
    CString m_volumeTextFormat;
};
