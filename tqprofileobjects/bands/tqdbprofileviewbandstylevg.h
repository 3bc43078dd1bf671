#pragma once
// TqDbProfileViewBandStyleVG: the style of the vertical-geometry band, which
// shows one profile's tangents as cells with a rising, falling or level line
// and its vertical curves as crest and sag symbols, each with a label; or,
// in the compact project-graphics form, as lines, curve marks and short
// texts. 24 display components follow the base's three at fixed indexes;
// fifteen label layouts, held here, are registered with the base and bound
// to the tangent or the curve features.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqdbprofileviewbandstyle.h"
#include "tqstyles/tqrslabellayout.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/ge/zcgevector3d.h"

class COleVariant;
class TqDbProfile;
class TqDbProfileView;
class TqRsLabelEntity;
class TqRsProfilePVI;
class TqRsStyleSelector;
class TqStValue;
class ZcGiWorldDraw;

// Settings, in their declared order: type, getter, setter suffix, default.
// projMinTextHeight has a setter of its own (it refuses negatives).
#define TQPF_BAND_VG_SETTINGS(X)                                                     \
    X(int, gradePrecision, GradePrecision, 4)                                        \
    X(bool, curveVisibility, CurveVisibility, true)                                  \
    X(bool, useProjectGraphic, UseProjectGraphic, false)                             \
    X(double, projStationTextHeight, ProjStationTextHeight, 1.6)                     \
    X(CString, projStationFormat, ProjStationFormat, CString(kDefaultStationFormat)) \
    X(double, projTangentTextHeight, ProjTangentTextHeight, 1.6)                     \
    X(CString, projTangentGradeFormat, ProjTangentGradeFormat, CString())            \
    X(CString, projTangentLengthFormat, ProjTangentLengthFormat, CString())          \
    X(double, projCurveTextHeight, ProjCurveTextHeight, 1.6)                         \
    X(CString, projCurveRadiusFormat, ProjCurveRadiusFormat, CString())              \
    X(CString, projCurveLengthFormat, ProjCurveLengthFormat, CString())              \
    X(double, graphTangentShift, GraphTangentShift, 0.5)                             \
    X(double, graphCurveCrestShiftBottom, GraphCurveCrestShiftBottom, 0.0)           \
    X(double, graphCurveSagShiftTop, GraphCurveSagShiftTop, 1.0)                     \
    X(double, graphCurveCrestShiftMiddle, GraphCurveCrestShiftMiddle, 0.7)           \
    X(double, graphCurveSagShiftMiddle, GraphCurveSagShiftMiddle, 0.3)               \
    X(double, graphCurveAngle, GraphCurveAngle, 0.69813170079773179)                 \
    X(bool, graphAutoSmallSegmentLength, GraphAutoSmallSegmentLength, true)          \
    X(double, graphSmallSegmentLength, GraphSmallSegmentLength, 20.0)                \
    X(bool, graphCurveSplitSameSign, GraphCurveSplitSameSign, false)

// Display components of the band, by accessor and fixed index.
#define TQPF_BAND_VG_COMPONENTS(X)              \
    X(displayGraphVerticalTick, 3)              \
    X(displayGraphUphillTangent, 4)             \
    X(displayGraphDownhillTangent, 5)           \
    X(displayGraphHorizontalTangent, 6)         \
    X(displayGraphCrestCurve, 7)                \
    X(displayGraphSagCurve, 8)                  \
    X(displayLabelUphillTangent, 9)             \
    X(displayLabelDownhillTangent, 10)          \
    X(displayLabelHorizontalTangent, 11)        \
    X(displayLabelCrestCurve, 12)               \
    X(displayLabelSagCurve, 13)                 \
    X(displayLabelCrestCurvePlusMinus, 14)      \
    X(displayLabelCrestCurvePlusPlus, 15)       \
    X(displayLabelCrestCurveMinusMinus, 16)     \
    X(displayLabelCrestCurveStartZeroGrade, 17) \
    X(displayLabelCrestCurveEndZeroGrade, 18)   \
    X(displayLabelSagCurveMinusPlus, 19)        \
    X(displayLabelSagCurveMinusMinus, 20)       \
    X(displayLabelSagCurvePlusPlus, 21)         \
    X(displayLabelSagCurveStartZeroGrade, 22)   \
    X(displayLabelSagCurveEndZeroGrade, 23)     \
    X(displayProjStationLabel, 24)              \
    X(displayProjTangentLabel, 25)              \
    X(displayProjCurveLabel, 26)

// Label layouts, by accessor and place (the filing and registration order).
#define TQPF_BAND_VG_LAYOUTS(X)          \
    X(layoutUphillTangent, 0)            \
    X(layoutDownhillTangent, 1)          \
    X(layoutHorizontalTangent, 2)        \
    X(layoutCrestCurve, 3)               \
    X(layoutSagCurve, 4)                 \
    X(layoutCrestCurvePlusMinus, 5)      \
    X(layoutCrestCurvePlusPlus, 6)       \
    X(layoutCrestCurveMinusMinus, 7)     \
    X(layoutCrestCurveStartZeroGrade, 8) \
    X(layoutCrestCurveEndZeroGrade, 9)   \
    X(layoutSagCurveMinusPlus, 10)       \
    X(layoutSagCurveMinusMinus, 11)      \
    X(layoutSagCurvePlusPlus, 12)        \
    X(layoutSagCurveStartZeroGrade, 13)  \
    X(layoutSagCurveEndZeroGrade, 14)

class TqDbProfileViewBandStyleVG : public TqDbProfileViewBandStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileViewBandStyleVG, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 8;
    static constexpr int kComponentCount = 27;
    static constexpr int kLayoutCount = 15;
    static constexpr const wchar_t* kDefaultStationFormat =
        L"<[(Uds_m|Fst_s|P0|Rn|Sn|Ap|En|B2|Tp|Dn|W0|Or_s)]>";

    // What is being labelled, read by the feature callbacks. One record for
    // every vertical-geometry band style: labels are drawn one at a time.
    struct LayoutData {
        TqDbProfileView* view = nullptr;
        TqDbProfileViewBandStyleVG* style = nullptr;
        TqDbProfile* profile = nullptr;
        int pviIndex = -1;
        // 1 tangent before the PVI, 2 after it, 3 crest curve, 4 sag curve.
        int elementKind = 0;
        double bandTopY = 0.0;
        double bandBottomY = 0.0;
        bool hideCurves = false;
        bool graphSegmentValid = false;
        ZcGeLineSeg2d graphSegment;
        bool graphReversed = false;
        bool useNegateOffset = false;
    };
    static LayoutData layout_data;

    // Element kinds of LayoutData::elementKind.
    enum ElementKind : int {
        kElementTangentBefore = 1,
        kElementTangentAfter = 2,
        kElementCrest = 3,
        kElementSag = 4,
    };

    TqDbProfileViewBandStyleVG();
    TqDbProfileViewBandStyleVG(const TqDbProfileViewBandStyleVG& other);
    // The layouts are copied and bound to this style again.
    TqDbProfileViewBandStyleVG& operator=(const TqDbProfileViewBandStyleVG& other);
    ~TqDbProfileViewBandStyleVG() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // Versions 0 to 8; a newer one is refused (eMakeMeProxy) with nothing
    // kept. An older record's components are brought up to the 27 of this
    // build. The project-graphics form is never on in a style just read.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    void createDefault() override;
    // Hides in the editor the curve labels the mode does not use and the
    // three project-graphics components.
    void updateDisplayStyleForDrawLabelMode() override;

    // Grades, lengths, stations and curve texts in every layout.
    void createDefaultFG();
    // Grades only, on tangents; curve layouts left empty.
    void createDefaultEG();
    // Fills the curve layouts older records did not have, when empty.
    void updateDefaultCurve();

    // ---- Drawing. `bottom` is the band's lower edge, `start` and `end` its
    // station range. A superimposed profile draws nothing (0).
    int drawBand(ZcGiWorldDraw* draw, double bottom, TqDbProfileView* view, TqDbProfile* profile,
                 double start, double end, TqRsStyleSelector* selector);
    // 0 outside a plan view; else 1.
    int drawBandFull(ZcGiWorldDraw* draw, double bottom, TqDbProfileView* view,
                     TqDbProfile* profile, double start, double end, TqRsStyleSelector* selector);
    int drawBandProj(ZcGiWorldDraw* draw, double bottom, TqDbProfileView* view,
                     TqDbProfile* profile, double start, double end, TqRsStyleSelector* selector);

    // The name of a component position 0 to 26 as a new style has it.
    static const wchar_t* componentName(int index);
    // The name of a layout place 0 to 14.
    static const wchar_t* layoutName(int index);

#define TQPF_BAND_VG_COMPONENT_ACCESSOR(NAME, INDEX) TqRsDisplayStyle* NAME() const;
    TQPF_BAND_VG_COMPONENTS(TQPF_BAND_VG_COMPONENT_ACCESSOR)
#undef TQPF_BAND_VG_COMPONENT_ACCESSOR

#define TQPF_BAND_VG_LAYOUT_ACCESSOR(NAME, INDEX) \
    TqRsLabelLayout& NAME();                      \
    const TqRsLabelLayout& NAME() const;
    TQPF_BAND_VG_LAYOUTS(TQPF_BAND_VG_LAYOUT_ACCESSOR)
#undef TQPF_BAND_VG_LAYOUT_ACCESSOR
    // The layout at place 0 to 14; null outside.
    TqRsLabelLayout* layoutAt(int index);

#define TQPF_BAND_VG_SETTING_ACCESSOR(TYPE, NAME, UPPER, DEFAULT) \
    TYPE NAME() const;                                            \
    void set##UPPER(TYPE value);
    TQPF_BAND_VG_SETTINGS(TQPF_BAND_VG_SETTING_ACCESSOR)
#undef TQPF_BAND_VG_SETTING_ACCESSOR
    double projMinTextHeight() const;
    // False, with nothing changed, for a height below 0.
    [[nodiscard]] bool setProjMinTextHeight(double height);

    // The PVI has a circular, parabolic or asymmetric curve.
    static bool pviHasCurveType(const TqRsProfilePVI* pvi);
    // Left and right exchanged when the graph runs reversed.
    static double mirrorInX(bool reversed, double value);
    static ZcGeVector2d mirrorInX(bool reversed, const ZcGeVector2d& value);
    static ZcGeVector3d mirrorInX(bool reversed, const ZcGeVector3d& value);
    static ZcDbMText::AttachmentPoint mirrorInX(bool reversed, ZcDbMText::AttachmentPoint value);

    // The feature callbacks over layout_data; 1 on success.
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetLocation(unsigned int locationNumber, ZcGePoint2d& point,
                                         const TqRsLabelEntity* entity);
    static int layout_FeatureGetDirectionOnLocation(ZcGeVector2d& direction,
                                                    unsigned int locationNumber);
    static int layout_FeatureGetIsGraphReversed(bool& reversed);

    struct Settings {
#define TQPF_BAND_VG_SETTING_MEMBER(TYPE, NAME, UPPER, DEFAULT) TYPE NAME = DEFAULT;
        TQPF_BAND_VG_SETTINGS(TQPF_BAND_VG_SETTING_MEMBER)
#undef TQPF_BAND_VG_SETTING_MEMBER
        double projMinTextHeight = 0.5;
    };

protected:
    void connectToTangentLayout(TqRsLabelLayout* layout, const CString& name,
                                TqPf::ViewBandDrawLabelMode mode);
    void connectToCurveLayout(TqRsLabelLayout* layout, const CString& name,
                              TqPf::ViewBandDrawLabelMode mode);

private:
    void bind(TqRsLabelLayout* layout, const CString& name, TqPf::ViewBandDrawLabelMode mode,
              bool curve);
    void bindAll();
    // Brings a stored component list of an older version to the 27 of this
    // build.
    void repairComponents(std::uint32_t version);
    void removeAllLayoutComponents();
    void createDefaultCrestCurve(TqRsLabelLayout& layout, bool withExtremum);
    void createDefaultSagCurve(TqRsLabelLayout& layout, bool withExtremum);

    // Full form.
    double roundedGrade(double grade) const;
    void drawFullCell(ZcGiWorldDraw* draw, double grade, const ZcGeLineSeg2d& segment,
                      TqDbProfileView* view, double start, double end, TqRsStyleSelector* selector);
    int drawFullBandTangent(ZcGiWorldDraw* draw, double grade, const ZcGePoint2d& p1,
                            const ZcGePoint2d& p2, TqDbProfileView* view,
                            TqRsStyleSelector* selector);
    int drawFullBandCurve(ZcGiWorldDraw* draw, int curveSide, double gradeIn, double gradeOut,
                          const ZcGePoint2d& p1, const ZcGePoint2d& p2, TqDbProfileView* view,
                          TqRsStyleSelector* selector);
    void drawLabel(ZcGiWorldDraw* draw, int component, int layout, double width,
                   TqDbProfileView* view, TqRsStyleSelector* selector);

    // Project-graphics form.
    struct ProjText {
        CString text;
        double height = 0.0;
        int component = -1;
    };
    int drawBandProjLine(int index, ZcGiWorldDraw* draw, double bottom, TqDbProfileView* view,
                         TqDbProfile* profile, double start, double end);
    int drawBandProjCurve(int index, ZcGiWorldDraw* draw, double bottom, TqDbProfileView* view,
                          TqDbProfile* profile, double start, double end, bool parabola);
    void drawProjText(ZcGiWorldDraw* draw, TqDbProfileView* view, const ProjText& text,
                      const ZcGePoint3d& location, ZcDbMText::AttachmentPoint attachment,
                      bool upright);

    TqRsLabelLayout m_layouts[kLayoutCount];
    Settings m_settings;
};
