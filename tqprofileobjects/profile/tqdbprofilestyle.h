#pragma once
// TqDbProfileStyle: how a profile is drawn. Thirteen display components for
// plan views and thirteen for the other views (tangents, circular and
// parabolic curves, arrows, extensions, fixing points, PVIs, the 3D
// polyline, the solid line and the work elevations and areas against
// another profile) with two hatch components each; how curves are sampled
// and tangents divided; the station step of the 3D polyline; the grips and
// dimensions of grip editing, four snaps, and the work-elevation texts and
// the points they stand at.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"

class ZcGiWorldDraw;

class TqDbProfileStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileStyle, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 6;

    // 0 samples curves by count, any other value by step.
    enum FixingType : std::uint8_t {
        kFixingCount = 0,
        kFixingStep = 1,
    };

    // The components' fixed indexes in both lists.
    enum Component : int {
        kTangent = 0,
        kCurve = 1,
        kParabola = 2,
        kArrow = 3,
        kExtension = 4,
        kThrough = 5,
        kPVI = 6,
        kChain3d = 7,
        kSolidLine = 8,
        kElevationFill = 9,
        kElevationCut = 10,
        kAreaFill = 11,
        kAreaCut = 12,
    };
    static constexpr int kComponentCount = 13;
    enum HatchComponent : int {
        kHatchAreaFill = 0,
        kHatchAreaCut = 1,
    };
    static constexpr int kHatchComponentCount = 2;
    // The name of a component in the plan-view list (other == false) or the
    // other-view list; null outside 0..12.
    static const wchar_t* componentName(int index, bool other = false);
    static const wchar_t* hatchComponentName(int index);

    // The defaults; the work-elevation format is the drawing's elevation
    // format when the host has a current document.
    TqDbProfileStyle();
    TqDbProfileStyle(const TqDbProfileStyle& other);
    TqDbProfileStyle& operator=(const TqDbProfileStyle& other);
    ~TqDbProfileStyle() override;

    ZcRxObject* clone() const override;
    // `other` must be a profile style; anything else is refused unchanged.
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    // ---- Components: of the list the drawing context asks for, of the
    // plan-view list, of the other views' list.
#define TQPF_PROFILE_STYLE_COMPONENT(NAME)                      \
    TqRsDisplayStyle* display##NAME(ZcGiWorldDraw* draw) const; \
    TqRsDisplayStyle* display2d##NAME() const;                  \
    TqRsDisplayStyle* display3d##NAME() const;
    TQPF_PROFILE_STYLE_COMPONENT(Tangent)
    TQPF_PROFILE_STYLE_COMPONENT(Curve)
    TQPF_PROFILE_STYLE_COMPONENT(Parabola)
    TQPF_PROFILE_STYLE_COMPONENT(Arrow)
    TQPF_PROFILE_STYLE_COMPONENT(Extension)
    TQPF_PROFILE_STYLE_COMPONENT(Through)
    TQPF_PROFILE_STYLE_COMPONENT(PVI)
    TQPF_PROFILE_STYLE_COMPONENT(Chain3d)
    TQPF_PROFILE_STYLE_COMPONENT(SolidLine)
    TQPF_PROFILE_STYLE_COMPONENT(ElevationFill)
    TQPF_PROFILE_STYLE_COMPONENT(ElevationCut)
    TQPF_PROFILE_STYLE_COMPONENT(AreaFill)
    TQPF_PROFILE_STYLE_COMPONENT(AreaCut)
#undef TQPF_PROFILE_STYLE_COMPONENT
    TqRsDisplayHatchStyle* displayHatchAreaFill(ZcGiWorldDraw* draw) const;
    TqRsDisplayHatchStyle* displayHatchAreaCut(ZcGiWorldDraw* draw) const;
    TqRsDisplayHatchStyle* display2dHatchAreaFill() const;
    TqRsDisplayHatchStyle* display2dHatchAreaCut() const;
    TqRsDisplayHatchStyle* display3dHatchAreaFill() const;
    TqRsDisplayHatchStyle* display3dHatchAreaCut() const;

    // ---- Grips
    bool gripPVI() const;
    void setGripPVI(bool on);
    bool gripTangentMid() const;
    void setGripTangentMid(bool on);
    bool gripCurveMid() const;
    void setGripCurveMid(bool on);
    bool gripCurveStartEnd() const;
    void setGripCurveStartEnd(bool on);
    bool gripCurveThrough() const;
    void setGripCurveThrough(bool on);

    // ---- Sampling. A count of 0 and a step that is not positive would
    // leave the drawing without points or looping: they are refused with
    // eInvalidInput and the stored value stays.
    FixingType curveFixingType() const;
    // Keeps the low 8 bits.
    void setCurveFixingType(FixingType type);
    std::uint32_t curveSegmentCount() const;
    [[nodiscard]] Zcad::ErrorStatus setCurveSegmentCount(std::uint32_t count);
    double curveSegmentStep() const;
    [[nodiscard]] Zcad::ErrorStatus setCurveSegmentStep(double step);
    std::uint32_t tangentSegmentCount() const;
    void setTangentSegmentCount(std::uint32_t count);
    double chain3dStep() const;
    [[nodiscard]] Zcad::ErrorStatus setChain3dStep(double step);

    // ---- Grip dimensions and snaps
    bool showDimRadius() const;
    void setShowDimRadius(bool on);
    bool showDimGrade() const;
    void setShowDimGrade(bool on);
    bool useSnapRadius() const;
    void setUseSnapRadius(bool on);
    double snapRadius() const;
    void setSnapRadius(double step);
    bool useSnapGrade() const;
    void setUseSnapGrade(bool on);
    double snapGrade() const;
    void setSnapGrade(double step);
    bool useSnapStation() const;
    void setUseSnapStation(bool on);
    double snapStation() const;
    void setSnapStation(double step);
    bool useSnapElevation() const;
    void setUseSnapElevation(bool on);
    double snapElevation() const;
    void setSnapElevation(double step);

    // ---- Work elevations
    ZcDbObjectId workTextStyle() const;
    void setWorkTextStyle(const ZcDbObjectId& id);
    double workTextHeight() const;
    void setWorkTextHeight(double height);
    double workTextOffset() const;
    void setWorkTextOffset(double offset);
    CString workTextFormat() const;
    void setWorkTextFormat(const CString& format);
    bool workPointStart() const;
    void setWorkPointStart(bool on);
    bool workPointEnd() const;
    void setWorkPointEnd(bool on);
    bool workPointKilometre() const;
    void setWorkPointKilometre(bool on);
    bool workPointStationMajor() const;
    void setWorkPointStationMajor(bool on);
    bool workPointStationMinor() const;
    void setWorkPointStationMinor(bool on);
    bool workPointPVIProfile1() const;
    void setWorkPointPVIProfile1(bool on);
    bool workPointPVIProfile2() const;
    void setWorkPointPVIProfile2(bool on);
    bool workPointVGProfile1() const;
    void setWorkPointVGProfile1(bool on);
    bool workPointVGProfile2() const;
    void setWorkPointVGProfile2(bool on);
    bool workPointIntersect() const;
    void setWorkPointIntersect(bool on);
    bool workPointExtremumProfile1() const;
    void setWorkPointExtremumProfile1(bool on);
    bool workPointExtremumProfile2() const;
    void setWorkPointExtremumProfile2(bool on);
    bool workPointStationData() const;
    void setWorkPointStationData(bool on);
    double workPointStationMinorStep() const;
    void setWorkPointStationMinorStep(double step);

private:
    // The own fields with their defaults, in filing order.
    struct Fields {
        bool gripPVI = true;
        bool gripTangentMid = true;
        bool gripCurveMid = true;
        bool gripCurveStartEnd = true;
        bool gripCurveThrough = true;
        std::uint8_t curveFixingType = kFixingCount;
        std::uint32_t curveSegmentCount = 20;
        double curveSegmentStep = 1.0;
        std::uint32_t tangentSegmentCount = 10;
        double chain3dStep = 1.0;
        bool showDimRadius = true;
        bool showDimGrade = true;
        bool useSnapRadius = true;
        double snapRadius = 10.0;
        bool useSnapGrade = false;
        double snapGrade = 0.001;
        bool useSnapStation = false;
        double snapStation = 10.0;
        bool useSnapElevation = false;
        double snapElevation = 1.0;
        ZcDbObjectId workTextStyle;
        double workTextHeight = 2.5;
        double workTextOffset = 0.5;
        CString workTextFormat;
        bool workPointStart = true;
        bool workPointEnd = true;
        bool workPointKilometre = true;
        bool workPointStationMajor = true;
        bool workPointStationMinor = true;
        bool workPointPVIProfile1 = true;
        bool workPointPVIProfile2 = true;
        bool workPointVGProfile1 = true;
        bool workPointVGProfile2 = true;
        bool workPointIntersect = true;
        bool workPointExtremumProfile1 = true;
        bool workPointExtremumProfile2 = true;
        bool workPointStationData = true;
        double workPointStationMinorStep = 20.0;
    };

    // Brings lists of an older style up to thirteen components each.
    void upgradeComponents();
    TqRsDisplayStyle* componentOf(ZcGiWorldDraw* draw, int index) const;
    TqRsDisplayHatchStyle* hatchOf(ZcGiWorldDraw* draw, int index) const;
    // Stores a positive, finite step in the field; refuses any other.
    [[nodiscard]] Zcad::ErrorStatus setStep(double& field, double step);

    Fields m_fields;
};
