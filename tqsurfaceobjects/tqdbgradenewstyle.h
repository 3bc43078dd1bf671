#pragma once
// The display style of the second-generation grading object. Each grading
// object holds one inside itself and files it within its own record, so the
// surface module does not register the class; its registration entry points
// serve a module that does. Nine display components in each of the plan and
// the 3D list (crest, fill and cut daylight lines, fill and cut hatching,
// surfaces along the crest, of the fill and of the cut, crest labels) and
// the text style, height and offsets of the footprint labels.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "wincore/cstring.h"

class TqDbGradeNewStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGradeNewStyle, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // The components' places in both lists.
    enum Component : int {
        kFootprint = 0,
        kFootFill = 1,
        kFootCut = 2,
        kHatchFill = 3,
        kHatchCut = 4,
        kSurfaceFootprint = 5,
        kSurfaceFill = 6,
        kSurfaceCut = 7,
        kFootprintLabel = 8,
    };

    TqDbGradeNewStyle();
    TqDbGradeNewStyle(const TqDbGradeNewStyle& other);
    TqDbGradeNewStyle& operator=(const TqDbGradeNewStyle& other);
    ~TqDbGradeNewStyle() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    // The component from the plan list when the context shows a plan view,
    // else from the 3D list.
    TqRsDisplayStyle* displayFootprint(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayFootFill(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayFootCut(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayHatchFill(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayHatchCut(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displaySurfaceFootprint(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displaySurfaceFill(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displaySurfaceCut(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayFootpintLabel(ZcGiWorldDraw* draw) const;

    CString footprintTextStyle() const;
    void setFootprintTextStyle(const CString& name);
    double footprintTextHeight() const;
    void setFootprintTextHeight(double height);
    double footprintTextOffsetX() const;
    void setFootprintOffsetX(double offset);
    double footprintTextOffsetY() const;
    void setFootprintOffsetY(double offset);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    TqRsDisplayStyle* displayAt(ZcGiWorldDraw* draw, Component component) const;

    CString m_footprintTextStyle = L"ESKD1";
    double m_footprintTextHeight = 2.0;
    double m_footprintTextOffsetX = 0.5;
    double m_footprintTextOffsetY = 0.5;
};
