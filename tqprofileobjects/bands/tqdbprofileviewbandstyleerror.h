#pragma once
// TqDbProfileViewBandStyleError: the style of the design-check band of a
// profile view. It holds the design rules a profile is checked against
// (switches and limits), checks a profile's PVIs, curves and tangents and
// finds its zones flatter than the minimum grade, and draws the findings in
// the band: a filled circle and a one-letter symbol at each violation's
// station, a hatched strip over each flat zone. Each drawn item takes a
// selection marker counting down from the largest, and the band keeps its
// message under that marker.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqdbprofileviewbandstyle.h"
#include "wincore/cstring.h"
#include "zrx/ge.h"
#include "zrx/rx/zcarray.h"

class TqDbAlignmentErrorStyle;
class TqDbProfile;
class TqDbProfileView;
class TqGeParabola;
class TqRsDisplayHatchStyle;
class TqRsDisplayStyle;
class TqRsProfileViewBand;
class ZcGiWorldDraw;

// Settings, in filing order: type, getter, setter suffix, default.
#define TQPF_BAND_ERROR_SETTINGS(X)                      \
    X(bool, checkGeometry, CheckGeometry, true)          \
    X(bool, checkGradeMinimum, CheckGradeMinimum, true)  \
    X(double, gradeMinimum, GradeMinimum, 0.005)         \
    X(bool, checkGrade, CheckGrade, true)                \
    X(double, gradeIn, GradeIn, 0.008)                   \
    X(double, gradeOut, GradeOut, 0.018)                 \
    X(bool, checkGradeChange, CheckGradeChange, true)    \
    X(double, gradeChangeCrest, GradeChangeCrest, 0.012) \
    X(double, gradeChangeSag, GradeChangeSag, 0.012)     \
    X(bool, checkRadius, CheckRadius, true)              \
    X(double, radiusCrest, RadiusCrest, 10000.0)         \
    X(double, radiusSag, RadiusSag, 10000.0)             \
    X(bool, checkLength, CheckLength, true)              \
    X(double, length, Length, 200.0)

class TqDbProfileViewBandStyleError : public TqDbProfileViewBandStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileViewBandStyleError, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    // The base's three, then the sign, the symbol and the flat-zone strip.
    static constexpr int kComponentCount = 6;

    // Violation codes of validateProfile.
    enum ErrorCode : std::int32_t {
        kErrorSpiral = 1,
        kErrorGrade = 2,
        kErrorGradeChange = 3,
        kErrorRadius = 4,
        kErrorLength = 5,
        kErrorSeveral = 6,
    };

    TqDbProfileViewBandStyleError();
    // A validator only: the rules of the alignment's error style, without
    // the band's own components (it draws nothing).
    explicit TqDbProfileViewBandStyleError(const TqDbAlignmentErrorStyle& source);
    TqDbProfileViewBandStyleError(const TqDbProfileViewBandStyleError& other);
    TqDbProfileViewBandStyleError& operator=(const TqDbProfileViewBandStyleError& other);
    ~TqDbProfileViewBandStyleError() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;
    // The defaults come from the constructor.
    void createDefault() override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // Version 0 keeps the constructor's rules; a newer one answers
    // eMakeMeProxy after the base's fields.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

#define TQPF_BAND_ERROR_ACCESSORS(TYPE, NAME, SETTER, DEFAULT) \
    TYPE NAME() const;                                         \
    void set##SETTER(TYPE value);
    TQPF_BAND_ERROR_SETTINGS(TQPF_BAND_ERROR_ACCESSORS)
#undef TQPF_BAND_ERROR_ACCESSORS

    // Null on a validator built from an alignment's error style.
    TqRsDisplayStyle* displaySign() const;
    TqRsDisplayStyle* displaySymbol() const;
    TqRsDisplayStyle* displayRegion() const;
    TqRsDisplayHatchStyle* displayHatchRegion() const;

    // The symbol written for a violation code; empty outside 0 to 6.
    static CString symbolText(int code);

    // Draws the findings on the profile between the band's lower edge and
    // its height; true when the check ran and found something.
    bool drawBand(ZcGiWorldDraw* draw, double bottom, TqDbProfileView* view, TqDbProfile* profile,
                  TqRsProfileViewBand* band);

    // Checks the profile's PVIs, curves and tangents against the rules, and
    // finds its zones flatter than the minimum grade (x the start station, y
    // the end). With `combine` every PVI's violations make one result. True
    // when anything was found; false, every list empty, without an
    // alignment.
    bool validateProfile(TqDbProfile* profile, ZcArray<std::int32_t>& codes,
                         ZcGeDoubleArray& stations, ZcArray<CString>& messages, bool combine,
                         ZcGePoint2dArray& regions, ZcArray<CString>& regionMessages) const;

    // The merged zones flatter than the grade, appended; false (saying so on
    // the command line) when there are none.
    bool getGradeMinimumRegion(TqDbProfile* profile, double grade, ZcGeDoubleArray& starts,
                               ZcGeDoubleArray& ends) const;
    // The flat part of a curve (x its start station, y its end); false when
    // it has none.
    bool getGradeMinimumRegionForVerticalCurve(const ZcGeCircArc2d& arc, double grade,
                                               ZcGePoint2d& region) const;
    bool getGradeMinimumRegionForVerticalCurve(const TqGeParabola& parabola, double grade,
                                               ZcGePoint2d& region) const;

private:
    struct Settings {
#define TQPF_BAND_ERROR_FIELD(TYPE, NAME, SETTER, DEFAULT) TYPE NAME = DEFAULT;
        TQPF_BAND_ERROR_SETTINGS(TQPF_BAND_ERROR_FIELD)
#undef TQPF_BAND_ERROR_FIELD
    };
    TqRsDisplayStyle* ownComponent(int index) const;

    Settings m_settings;
};
