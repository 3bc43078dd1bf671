#pragma once
// TqDbProfileViewBandStyleProfile: the style of the profile-data band, which
// tabulates one or two profiles along a view's stations: elevations and
// their differences, stations and kilometre marks, cut and irregular
// stations, PVIs, vertical-curve points, crossings, curve extremes,
// station-data points and the distances between division points. 26
// display components follow the base's three at fixed indexes; eighteen
// label layouts, held here, are registered with the base in both draw-label
// modes and bound to the band's features. The same style can draw a compact
// project-graphics form instead.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqdbprofileviewbandstyle.h"
#include "tqstyles/tqrslabellayout.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/rx/zcarray.h"

class COleVariant;
class TqDbAlignment;
class TqDbProfile;
class TqDbProfileView;
class TqRsLabelEntity;
class TqRsStyleSelector;
class TqStValue;
class ZcGiWorldDraw;

// Settings, in their declared order: type, getter, setter suffix, default,
// and what a setter accepts. A non-positive kilometre ratio would make
// every station number a division by zero, so it is refused.
#define TQPF_BAND_PROFILE_SETTINGS(X)                                                            \
    X(int, precision, Precision, 4, true)                                                        \
    X(int, kilometreRatio, KilometreRatio, 10, value > 0)                                        \
    X(bool, kilometreShift, KilometreShift, false, true)                                         \
    X(int, stationDigit, StationDigit, 1, true)                                                  \
    X(bool, stationShift, StationShift, false, true)                                             \
    X(double, pointInterval, PointInterval, 50.0, true)                                          \
    X(bool, stationUse, StationUse, true, true)                                                  \
    X(bool, pointUse, PointUse, false, true)                                                     \
    X(bool, profile1UsePVI, Profile1UsePVI, false, true)                                         \
    X(bool, profile2UsePVI, Profile2UsePVI, false, true)                                         \
    X(bool, profile1UseVGP, Profile1UseVGP, true, true)                                          \
    X(bool, profile2UseVGP, Profile2UseVGP, true, true)                                          \
    X(bool, stationDataUse, StationDataUse, true, true)                                          \
    X(bool, equationUse, EquationUse, false, true)                                               \
    X(double, muteDistance, MuteDistance, 100.0, true)                                           \
    X(bool, useProjectGraphic, UseProjectGraphic, false, true)                                   \
    X(ProjectGraphicMode, projectGraphicMode, ProjectGraphicMode, kProjectGraphicStations, true) \
    X(double, projMinTextDist, ProjMinTextDist, 0.2, true)                                       \
    X(double, projKilometreTextHeight, ProjKilometreTextHeight, 2.0, true)                       \
    X(double, projStationTextHeight, ProjStationTextHeight, 2.0, true)                           \
    X(CString, projKilometreFormat, ProjKilometreFormat, CString(), true)                        \
    X(CString, projStationFormat, ProjStationFormat, CString(kDefaultStationFormat), true)       \
    X(double, projElevationTextHeight, ProjElevationTextHeight, 2.0, true)                       \
    X(CString, projElevationFormat, ProjElevationFormat, CString(), true)                        \
    X(double, projElevationDifferenceTextHeight, ProjElevationDifferenceTextHeight, 2.0, true)   \
    X(CString, projElevationDifferenceFormat, ProjElevationDifferenceFormat, CString(), true)    \
    X(bool, projPointStart, ProjPointStart, true, true)                                          \
    X(bool, projPointEnd, ProjPointEnd, true, true)                                              \
    X(bool, projPointKilometre, ProjPointKilometre, true, true)                                  \
    X(bool, projPointStationMajor, ProjPointStationMajor, true, true)                            \
    X(bool, projPointStationMinor, ProjPointStationMinor, true, true)                            \
    X(double, projPointStationMinorStep, ProjPointStationMinorStep, 20.0, true)                  \
    X(bool, projPointPVIProfile1, ProjPointPVIProfile1, true, true)                              \
    X(bool, projPointPVIProfile2, ProjPointPVIProfile2, true, true)                              \
    X(bool, projPointVGProfile1, ProjPointVGProfile1, true, true)                                \
    X(bool, projPointVGProfile2, ProjPointVGProfile2, true, true)                                \
    X(bool, projPointStationData, ProjPointStationData, true, true)                              \
    X(bool, projPointIntersect, ProjPointIntersect, true, true)                                  \
    X(bool, projPointExtremumProfile1, ProjPointExtremumProfile1, true, true)                    \
    X(bool, projPointExtremumProfile2, ProjPointExtremumProfile2, true, true)                    \
    X(double, projDistanceTextHeight, ProjDistanceTextHeight, 2.0, true)                         \
    X(double, projEquationTextHeight, ProjEquationTextHeight, 2.0, true)                         \
    X(CString, projDistanceFormat, ProjDistanceFormat, CString(), true)                          \
    X(CString, projEquationFormat, ProjEquationFormat, CString(), true)                          \
    X(double, projMinTextHeight, ProjMinTextHeight, 0.5, true)                                   \
    X(double, irregularPrecision, IrregularPrecision, 0.01, true)                                \
    X(double, distanceSDPercent, DistanceSDPercent, 1.0, true)                                   \
    X(bool, roundDistance, RoundDistance, true, true)                                            \
    X(int, roundDistancePrecision, RoundDistancePrecision, 0, true)

// Display components of the band, by accessor and fixed index.
#define TQPF_BAND_PROFILE_COMPONENTS(X)   \
    X(displayStartPoint, 3)               \
    X(displayKilometre, 4)                \
    X(displayStation, 5)                  \
    X(displayPoint, 6)                    \
    X(displayEquation, 7)                 \
    X(displayIrregular, 8)                \
    X(displayEndPoint, 9)                 \
    X(displayProfile1PVI, 10)             \
    X(displayProfile2PVI, 11)             \
    X(displayProfile1VGP, 12)             \
    X(displayProfile2VGP, 13)             \
    X(displayIntersect, 14)               \
    X(displayProfile1ExtremumPlus, 15)    \
    X(displayProfile1ExtremumMinus, 16)   \
    X(displayProfile2ExtremumPlus, 17)    \
    X(displayProfile2ExtremumMinus, 18)   \
    X(displayStationData, 19)             \
    X(displayDistance, 20)                \
    X(displayProjKilometre, 21)           \
    X(displayProjStation, 22)             \
    X(displayProjElevation, 23)           \
    X(displayProjElevationDifference, 24) \
    X(displayProjDistanceLabel, 25)       \
    X(displayProjDistanceBorder, 26)      \
    X(displayProjEquationLabel, 27)       \
    X(displayProjEquationBorder, 28)

// Label layouts, by accessor and place (the filing and registration order).
#define TQPF_BAND_PROFILE_LAYOUTS(X)   \
    X(layoutStartPoint, 0)             \
    X(layoutKilometre, 1)              \
    X(layoutStation, 2)                \
    X(layoutPoint, 3)                  \
    X(layoutEquation, 4)               \
    X(layoutIrregular, 5)              \
    X(layoutEndPoint, 6)               \
    X(layoutProfile1PVI, 7)            \
    X(layoutProfile2PVI, 8)            \
    X(layoutProfile1VGP, 9)            \
    X(layoutProfile2VGP, 10)           \
    X(layoutIntersect, 11)             \
    X(layoutProfile1ExtremumPlus, 12)  \
    X(layoutProfile1ExtremumMinus, 13) \
    X(layoutProfile2ExtremumPlus, 14)  \
    X(layoutProfile2ExtremumMinus, 15) \
    X(layoutStationData, 16)           \
    X(layoutDistance, 17)

class TqDbProfileViewBandStyleProfile : public TqDbProfileViewBandStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileViewBandStyleProfile, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 10;
    static constexpr int kComponentCount = 29;
    static constexpr int kLayoutCount = 18;
    static constexpr const wchar_t* kDefaultStationFormat =
        L"Uds_m|Fst_s|P2|Rn|Sn|Ap|En|B2|Tp|Dn|W0|Ol_s";

    // What the project-graphics form writes; any other value draws nothing.
    enum ProjectGraphicMode : std::int32_t {
        kProjectGraphicStations = 0,
        kProjectGraphicElevations = 1,
        kProjectGraphicElevationDifferences = 2,
        kProjectGraphicDistances = 3,
    };

    // The label being drawn, read by the feature callbacks. One record for
    // every profile-data band style: labels are drawn one at a time.
    struct LayoutData {
        TqDbProfile* profile1 = nullptr;
        TqDbProfile* profile2 = nullptr;
        TqDbProfile* pviProfile = nullptr;
        int pviIndex = -1;
        int kilometreNumber = 0;
        double station = 0.0;
        double startStation = 0.0;
        double endStation = 0.0;
        double equationLength = 0.0;
        double irregularLength = 0.0;
        double irregularDifference = 0.0;
        double mainStationLength = 0.0;
        double muteDistance = 100.0;
        double tolerance = 0.0001;
        double distance = 0.0;
        double segmentStartX = 0.0;
        double segmentEndX = 0.0;
        double bandTopY = 0.0;
        double bandBottomY = 0.0;
    };
    static LayoutData layout_data;

    TqDbProfileViewBandStyleProfile();
    TqDbProfileViewBandStyleProfile(const TqDbProfileViewBandStyleProfile& other);
    // The layouts are copied and bound to this style again.
    TqDbProfileViewBandStyleProfile& operator=(const TqDbProfileViewBandStyleProfile& other);
    ~TqDbProfileViewBandStyleProfile() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // Versions 1 to 10; a newer one is refused (eMakeMeProxy) with nothing
    // kept. An older record's components are brought up to the 29 of this
    // build; a damaged record leaves the settings and layouts as they were.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    // Replaces the content of the eighteen layouts by the default texts
    // and lines; no setting or component changes.
    void createDefault() override;
    // The three ready-made variants, each after createDefault.
    virtual void createDefaultElevation();
    virtual void createDefaultDistance();
    virtual void createDefaultStation();

    // ---- Drawing. `bottom` is the band's lower edge, `start` and `end` its
    // station range; either profile may be null. The project-graphics form
    // when the style uses it, else the full form; 0 outside a plan view.
    int drawBand(ZcGiWorldDraw* draw, double bottom, TqDbProfileView* view, TqDbProfile* profile1,
                 TqDbProfile* profile2, double start, double end, double weeding,
                 TqRsStyleSelector* selector, const ZcArray<CString>* stationDataNames);
    int drawBandFull(ZcGiWorldDraw* draw, double bottom, TqDbProfileView* view,
                     TqDbProfile* profile1, TqDbProfile* profile2, double start, double end,
                     double weeding, TqRsStyleSelector* selector,
                     const ZcArray<CString>* stationDataNames);
    int drawBandProj(ZcGiWorldDraw* draw, double bottom, TqDbProfileView* view,
                     TqDbProfile* profile1, TqDbProfile* profile2, double start, double end,
                     const ZcArray<CString>* stationDataNames = nullptr);
    // The stations the compact form's elevation rows collect by the style's
    // point flags for the profiles on the alignment (either may be null; no
    // marks without an alignment), in the order collected, neither sorted
    // nor thinned, those outside a profile's reach among them: what a caller
    // that lays such a band out reads it by.
    void projElevationStations(TqDbAlignment* alignment, TqDbProfile* profile1,
                               TqDbProfile* profile2, ZcArray<double>& stations) const;
    // The tolerance of the style's precision, a unit of its last digit:
    // values this close stand for the same.
    double precisionTolerance() const;
    // A cell of the compact form's distances row as drawBandProj lays it
    // out: its stations (held to the view's), its borders' drawing X (the
    // left one first), and how its length is written. The left edge of the
    // length's text at the full height is given flat wherever a length is
    // written, and upright where the band turned it.
    struct ProjDistanceCell {
        enum Written {
            kNotWritten,  // no length: the labels are off, or a whole hundred metres
            kFlat,
            kUpright,
            kShrunk,   // upright, lower than the style's height
            kDropped,  // too narrow even for the least height
        };
        double start = 0.0, end = 0.0;
        double left = 0.0, right = 0.0;
        double flatLeft = 0.0, uprightLeft = 0.0;
        Written written = kNotWritten;
    };
    // The cells of the distances row that drawBandProj draws with the same
    // arguments, the view's alignment given (drawing takes the one it has
    // cached), in order; none when the style draws no such row: what a
    // caller that lays more over the band reads it by.
    void projDistanceCells(TqDbAlignment* alignment, double bottom, TqDbProfileView* view,
                           TqDbProfile* profile1, TqDbProfile* profile2, double start, double end,
                           ZcArray<ProjDistanceCell>& cells) const;

    // The name of a component position 0 to 28 as a new style has it.
    static const wchar_t* componentName(int index);
    // The name of a layout place 0 to 17.
    static const wchar_t* layoutName(int index);

#define TQPF_BAND_PROFILE_COMPONENT_ACCESSOR(NAME, INDEX) TqRsDisplayStyle* NAME() const;
    TQPF_BAND_PROFILE_COMPONENTS(TQPF_BAND_PROFILE_COMPONENT_ACCESSOR)
#undef TQPF_BAND_PROFILE_COMPONENT_ACCESSOR

#define TQPF_BAND_PROFILE_LAYOUT_ACCESSOR(NAME, INDEX) \
    TqRsLabelLayout& NAME();                           \
    const TqRsLabelLayout& NAME() const;
    TQPF_BAND_PROFILE_LAYOUTS(TQPF_BAND_PROFILE_LAYOUT_ACCESSOR)
#undef TQPF_BAND_PROFILE_LAYOUT_ACCESSOR
    // The layout at place 0 to 17; null outside.
    TqRsLabelLayout* layoutAt(int index);

#define TQPF_BAND_PROFILE_SETTING_ACCESSOR(TYPE, NAME, UPPER, DEFAULT, ACCEPT) \
    TYPE NAME() const;                                                         \
    void set##UPPER(TYPE value);
    TQPF_BAND_PROFILE_SETTINGS(TQPF_BAND_PROFILE_SETTING_ACCESSOR)
#undef TQPF_BAND_PROFILE_SETTING_ACCESSOR

    // The anchor points 80 to 88 of the current segment's label box (a
    // three by three grid: rows top, middle, bottom line; columns start,
    // middle, end); 0 with the point untouched for any other number.
    static int layout_FeatureGetLocation(unsigned int code, ZcGePoint2d& point,
                                         const TqRsLabelEntity* entity);

protected:
    void connectToLayout(TqRsLabelLayout* layout, const CString& name);
    void connectToLayoutStation(TqRsLabelLayout* layout, const CString& name);
    void connectToLayoutKilometre(TqRsLabelLayout* layout, const CString& name);
    void connectToLayoutEquation(TqRsLabelLayout* layout, const CString& name);
    void connectToLayoutIrregular(TqRsLabelLayout* layout, const CString& name);
    void connectToLayoutPVI(TqRsLabelLayout* layout, const CString& name);
    void connectToLayoutDistance(TqRsLabelLayout* layout, const CString& name);

    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetValuePVI(const CString& name, COleVariant& value,
                                         const TqStValue* format);

public:
    struct Settings {
#define TQPF_BAND_PROFILE_SETTING_MEMBER(TYPE, NAME, UPPER, DEFAULT, ACCEPT) TYPE NAME = DEFAULT;
        TQPF_BAND_PROFILE_SETTINGS(TQPF_BAND_PROFILE_SETTING_MEMBER)
#undef TQPF_BAND_PROFILE_SETTING_MEMBER
    };

private:
    enum class Binding;
    void bind(TqRsLabelLayout* layout, const CString& name, Binding binding);
    void bindAll();
    // Brings a stored component list of an older version to the 29 of
    // this build.
    void repairComponents(std::uint32_t version);

    TqRsLabelLayout m_layouts[kLayoutCount];
    Settings m_settings;
};
