#pragma once
// TqDbProfileViewBandStyleHG: the style of the horizontal-geometry band,
// which shows the plan of the band's alignment along the view's stations:
// tangents, circular curves, spirals, breaks and points of intersection as
// a diagram with a label per element (simple or extended labels), or, in
// the projection form, as a drawing of the plan with its own texts. 30
// display components follow the base's three at fixed indexes; 21 label
// layouts, held here, are registered with the base and bound to one of
// eight feature sets.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqdbprofileviewbandstyle.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrslabellayout.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/rx/zcarray.h"

class COleVariant;
class TqDbProfile;
class TqDbProfileView;
class TqRsLabelEntity;
class TqRsStyleSelector;
class TqStValue;
class ZcGiWorldDraw;

// Settings with plain accessors, in their declared order: type, getter,
// setter suffix, default.
#define TQPF_BAND_HG_SETTINGS(X)                                                     \
    X(bool, curvePIVisibility, CurvePIVisibility, true)                              \
    X(bool, useProjectGraphic, UseProjectGraphic, false)                             \
    X(CString, projStationFormat, ProjStationFormat, CString(kDefaultStationFormat)) \
    X(CString, projTangentFormat, ProjTangentFormat, CString())                      \
    X(CString, projCurveAngFormat, ProjCurveAngFormat, CString())                    \
    X(CString, projCurveLenFormat, ProjCurveLenFormat, CString())                    \
    X(CString, projSpiralFormat, ProjSpiralFormat, CString())                        \
    X(double, projStationTextHeight, ProjStationTextHeight, 1.6)                     \
    X(double, projMinTextHeight, ProjMinTextHeight, 0.5)                             \
    X(double, projTangentTextHeight, ProjTangentTextHeight, 1.6)                     \
    X(double, projCurveTextHeight, ProjCurveTextHeight, 1.6)                         \
    X(double, projSpiralTextHeight, ProjSpiralTextHeight, 1.6)                       \
    X(double, graphCurveShift, GraphCurveShift, 0.2)                                 \
    X(bool, graphRoundCurve, GraphRoundCurve, false)                                 \
    X(bool, graphRoundSpiral, GraphRoundSpiral, false)                               \
    X(bool, drawComboOnly, DrawComboOnly, false)

// Display components of the band, by accessor and fixed index.
#define TQPF_BAND_HG_COMPONENTS(X)         \
    X(displayGraphVerticalTick, 3)         \
    X(displayGraphTangent, 4)              \
    X(displayGraphCurve, 5)                \
    X(displayGraphSpiral, 6)               \
    X(displayLabelTangent, 7)              \
    X(displayLabelSpiralPlus_T_C, 8)       \
    X(displayLabelCurvePlus, 9)            \
    X(displayLabelSpiralPlus_C_T, 10)      \
    X(displayLabelSpiralMinus_T_C, 11)     \
    X(displayLabelCurveMinus, 12)          \
    X(displayLabelSpiralMinus_C_T, 13)     \
    X(displayLabelSpiralPlus_C_C, 14)      \
    X(displayLabelSpiralMinus_C_C, 15)     \
    X(displayLabelComboSpiCurSpiPlus, 16)  \
    X(displayLabelComboSpiCurSpiMinus, 17) \
    X(displayLabelComboSpiSpiPlus, 18)     \
    X(displayLabelComboSpiSpiMinus, 19)    \
    X(displayLabelMultiCurve, 20)          \
    X(displayLabelSpiralStart, 21)         \
    X(displayLabelSpiralMiddle, 22)        \
    X(displayLabelSpiralEnd, 23)           \
    X(displayLabelBreak, 24)               \
    X(displayLabelPI_Left, 25)             \
    X(displayLabelPI_Right, 26)            \
    X(displayProjTangent, 27)              \
    X(displayProjCurve, 28)                \
    X(displayProjTangentLabel, 29)         \
    X(displayProjCurveLabel, 30)           \
    X(displayProjSpiralLabel, 31)          \
    X(displayProjBordersLabel, 32)

// Label layouts, by accessor and place (the filing and registration order).
#define TQPF_BAND_HG_LAYOUTS(X)      \
    X(layoutTangent, 0)              \
    X(layoutSpiralPlus_T_C, 1)       \
    X(layoutCurvePlus, 2)            \
    X(layoutSpiralPlus_C_T, 3)       \
    X(layoutSpiralMinus_T_C, 4)      \
    X(layoutCurveMinus, 5)           \
    X(layoutSpiralMinus_C_T, 6)      \
    X(layoutSpiralPlus_C_C, 7)       \
    X(layoutSpiralMinus_C_C, 8)      \
    X(layoutComboSpiCurSpiPlus, 9)   \
    X(layoutComboSpiCurSpiMinus, 10) \
    X(layoutComboSpiSpiPlus, 11)     \
    X(layoutComboSpiSpiMinus, 12)    \
    X(layoutMultiCurve, 13)          \
    X(layoutSpiralStart, 14)         \
    X(layoutSpiralMiddle, 15)        \
    X(layoutSpiralEnd, 16)           \
    X(layoutBreakLeft, 17)           \
    X(layoutBreakRight, 18)          \
    X(layoutPI_Left, 19)             \
    X(layoutPI_Right, 20)

class TqDbProfileViewBandStyleHG : public TqDbProfileViewBandStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileViewBandStyleHG, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 10;
    static constexpr int kComponentCount = 33;
    static constexpr int kLayoutCount = 21;
    static constexpr const wchar_t* kDefaultStationFormat =
        L"Uds_m|Fst_s|P2|Rn|Sn|Ap|En|B2|Tp|Dn|W0|Or_s";

    // The feature sets a layout is bound to.
    enum FeatureSet : int {
        kSetTangent,
        kSetCurve,
        kSetSpiral,
        kSetBreak,
        kSetPI,
        kSetComboSpiCurSpi,
        kSetComboSpiSpi,
        kSetMultiCurve,
    };

    // What is being labelled, read by the feature callbacks. One record for
    // every horizontal-geometry band style: labels are drawn one at a time.
    struct LayoutData {
        int elementIndex = -1;
        int curveIndex = -1;
        int spiral1Index = -1;
        int spiral2Index = -1;
        TqDbProfile* profile1 = nullptr;
        TqDbProfile* profile2 = nullptr;
        TqRsAlignmentPlan::PIInfo piInfo;
        ZcArray<TqRsAlignmentPlan::PIInfo> piArray{0, 8};
        int piNumber = 0;
        CString piDescription;
        double segmentStartX = 0.0;
        double segmentEndX = 0.0;
        double bandTopY = 0.0;
        double bandBottomY = 0.0;
        // Start and end X of the first spiral, the curve and the second
        // spiral of a combination; -1e20 where a part is absent.
        double comboX[6] = {-1e20, -1e20, -1e20, -1e20, -1e20, -1e20};
        bool graphSegmentValid = false;
        ZcGeLineSeg2d graphSegment;
        bool graphReversed = false;
        bool useNegateOffset = false;

        LayoutData();
    };
    static LayoutData layout_data;

    TqDbProfileViewBandStyleHG();
    TqDbProfileViewBandStyleHG(const TqDbProfileViewBandStyleHG& other);
    // The layouts are copied and bound to this style again.
    TqDbProfileViewBandStyleHG& operator=(const TqDbProfileViewBandStyleHG& other);
    ~TqDbProfileViewBandStyleHG() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // Versions 0 to 10; a newer one is refused (eMakeMeProxy). An older
    // record's components are brought up to the 33 of this build. The
    // projection form is never on in a style just read.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    void createDefault() override;
    void updateDisplayStyleForDrawLabelMode() override;
    // Fills the three simple-mode spiral layouts when they are empty.
    void updateDefaultCurve();

    // ---- Drawing. `bottom` is the band's lower edge, `start` and `end` its
    // station range; the band's alignment is TqMtProfile's HG alignment.
    int drawBand(ZcGiWorldDraw* draw, double bottom, TqDbProfileView* view, TqDbProfile* profile1,
                 TqDbProfile* profile2, double start, double end, TqRsStyleSelector* selector);
    // The diagram with extended or simple labels; 0 outside a plan view or
    // without the band's alignment lists. The selector comes before the
    // station range here.
    int drawBandFullExtend(ZcGiWorldDraw* draw, double bottom, TqDbProfileView* view,
                           TqDbProfile* profile1, TqDbProfile* profile2,
                           TqRsStyleSelector* selector, double start, double end);
    int drawBandFullSimple(ZcGiWorldDraw* draw, double bottom, TqDbProfileView* view,
                           TqDbProfile* profile1, TqDbProfile* profile2,
                           TqRsStyleSelector* selector, double start, double end);
    // The plan drawn as itself; 0 for a plan without elements.
    int drawBandProj(ZcGiWorldDraw* draw, double bottom, TqDbProfileView* view,
                     const TqRsAlignmentPlan& plan, double start, double end);
    // The component that labels an element of the kind (0 to 8, TqMtProfile's
    // element kinds) in the diagram modes, by the style's label mode, and the
    // one of its line in the diagram; -1 for another kind. What a caller
    // shows or hides of one element's drawing goes by these.
    int labelComponent(int kind) const;
    static int graphComponent(int kind);
    // The component of the lines across the band at each element's ends.
    static constexpr int kComponentVerticalTick = 3;

    // The name of a component position 0 to 32 as a new style has it.
    static const wchar_t* componentName(int index);
    // Whether a new style shows the component.
    static bool componentVisible(int index);
    // The name, mode and feature set of a layout place 0 to 20.
    static const wchar_t* layoutName(int index);
    static TqPf::ViewBandDrawLabelMode layoutMode(int index);
    static FeatureSet layoutSet(int index);

#define TQPF_BAND_HG_COMPONENT_ACCESSOR(NAME, INDEX) TqRsDisplayStyle* NAME() const;
    TQPF_BAND_HG_COMPONENTS(TQPF_BAND_HG_COMPONENT_ACCESSOR)
#undef TQPF_BAND_HG_COMPONENT_ACCESSOR

#define TQPF_BAND_HG_LAYOUT_ACCESSOR(NAME, INDEX) \
    TqRsLabelLayout& NAME();                      \
    const TqRsLabelLayout& NAME() const;
    TQPF_BAND_HG_LAYOUTS(TQPF_BAND_HG_LAYOUT_ACCESSOR)
#undef TQPF_BAND_HG_LAYOUT_ACCESSOR
    // The layout at place 0 to 20; null outside.
    TqRsLabelLayout* layoutAt(int index);

#define TQPF_BAND_HG_SETTING_ACCESSOR(TYPE, NAME, UPPER, DEFAULT) \
    TYPE NAME() const;                                            \
    void set##UPPER(TYPE value);
    TQPF_BAND_HG_SETTINGS(TQPF_BAND_HG_SETTING_ACCESSOR)
#undef TQPF_BAND_HG_SETTING_ACCESSOR
    // Stored, copied and filed only.
    std::int32_t reservedOption() const;

    // The feature callbacks over layout_data; 1 on success.
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetLocation(unsigned int locationNumber, ZcGePoint2d& point,
                                         const TqRsLabelEntity* entity);
    static int layout_FeatureGetLocationCombo(unsigned int locationNumber, ZcGePoint2d& point,
                                              const TqRsLabelEntity* entity);
    static int layout_FeatureGetDirectionOnLocation(ZcGeVector2d& direction,
                                                    unsigned int locationNumber);
    static int layout_FeatureGetIsGraphReversed(bool& reversed);

    struct Settings {
#define TQPF_BAND_HG_SETTING_MEMBER(TYPE, NAME, UPPER, DEFAULT) TYPE NAME = DEFAULT;
        TQPF_BAND_HG_SETTINGS(TQPF_BAND_HG_SETTING_MEMBER)
#undef TQPF_BAND_HG_SETTING_MEMBER
        std::int32_t reservedOption = 0;
    };

protected:
    void connectToTangentLayout(TqRsLabelLayout* layout, const CString& name,
                                TqPf::ViewBandDrawLabelMode mode);
    void connectToCurveLayout(TqRsLabelLayout* layout, const CString& name,
                              TqPf::ViewBandDrawLabelMode mode);
    void connectToSpiralLayout(TqRsLabelLayout* layout, const CString& name,
                               TqPf::ViewBandDrawLabelMode mode);
    void connectToBreakLayout(TqRsLabelLayout* layout, const CString& name,
                              TqPf::ViewBandDrawLabelMode mode);
    void connectToPILayout(TqRsLabelLayout* layout, const CString& name,
                           TqPf::ViewBandDrawLabelMode mode);
    void connectToComboSpiCurSpi(TqRsLabelLayout* layout, const CString& name,
                                 TqPf::ViewBandDrawLabelMode mode);
    void connectToComboSpiSpi(TqRsLabelLayout* layout, const CString& name,
                              TqPf::ViewBandDrawLabelMode mode);
    void connectToMultiCurve(TqRsLabelLayout* layout, const CString& name,
                             TqPf::ViewBandDrawLabelMode mode);

    // The diagram of one element of `kind` between its neighbours' kinds
    // (-1 for none), and the segment its labels anchor to.
    void drawFullBandGrahp(ZcGiWorldDraw* draw, int kind, int previous, int next);
    void calculateGrahpSegment(int kind, int previous, int next);

private:
    void beginFull(double bottom, TqDbProfileView* view, TqDbProfile* profile1,
                   TqDbProfile* profile2);
    void drawPILabels(ZcGiWorldDraw* draw, TqDbProfileView* view, double from, double to);
    void drawElementLabel(ZcGiWorldDraw* draw, TqDbProfileView* view, int layout,
                          TqRsStyleSelector* selector);
    int drawElements(ZcGiWorldDraw* draw, TqDbProfileView* view, TqRsStyleSelector* selector,
                     double from, double to, bool extended, const ZcArray<int>* drawnCombos);
    void bind(TqRsLabelLayout* layout, const CString& name, TqPf::ViewBandDrawLabelMode mode,
              FeatureSet set);
    void bindAll();
    void repairComponentsByCount();
    void repairComponentsBeforeVersion10();
    void completeComponents();

    TqRsLabelLayout m_layouts[kLayoutCount];
    Settings m_settings;
};
