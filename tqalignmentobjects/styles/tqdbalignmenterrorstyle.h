#pragma once
// The design-check style of alignments: the thresholds and switches by which
// an alignment's plan is checked against the design norms, the profile
// thresholds the profiles module reads from here, the layer of the contour
// constraints, and the components that draw the violations. The spiral
// length table gives the allowed spiral lengths by curve radius, linear
// between its rows.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/rx/zcarray.h"

class TqDbAlignment;
class ZcGiWorldDraw;

class TqDbAlignmentErrorStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbAlignmentErrorStyle, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 2;
    // What a bound is when there is none.
    static constexpr double kNoLength = -1e20;

    // One row of the spiral length table.
    struct SpiralLength {
        double radius = 0.0;
        double minLength = 0.0;
        double maxLength = 0.0;
    };

    // The components' indexes in the plan-view lists.
    enum Component : int {
        kPlanSign = 0,
        kPlanSymbol = 1,
        kBorderSign = 2,
        kProfileSign = 3,
        kProfileSymbol = 4,
        kProfileRegionGrade = 5,
        kProfileRegionCurve = 6,
    };
    static constexpr int kComponentCount = 7;
    static constexpr int kHatchComponentCount = 2;

    TqDbAlignmentErrorStyle();
    TqDbAlignmentErrorStyle(const TqDbAlignmentErrorStyle& other);
    TqDbAlignmentErrorStyle& operator=(const TqDbAlignmentErrorStyle& other);
    ~TqDbAlignmentErrorStyle() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    // Has every alignment of the drawing redrawn once anything uses the style.
    void referenceUpdate() const override;

    // ---- Thresholds and switches (setters store without any check)
    ZcDbObjectId planTextStyle() const;
    void setPlanTextStyle(const ZcDbObjectId& value);
    double planSignOffset() const;
    void setPlanSignOffset(double value);
    double planSignSize() const;
    void setPlanSignSize(double value);
    bool tangentCheckAngle() const;
    void setTangentCheckAngle(bool value);
    double tangentMaxAngle() const;
    void setTangentMaxAngle(double value);
    bool tangentCheckMinLength() const;
    void setTangentCheckMinLength(bool value);
    double tangentMinLengthSameDegree() const;
    void setTangentMinLengthSameDegree(double value);
    double tangentMinLengthDifferentDegree() const;
    void setTangentMinLengthDifferentDegree(double value);
    bool tangentCheckMaxLength() const;
    void setTangentCheckMaxLength(bool value);
    double tangentMaxLengthSameDegree() const;
    void setTangentMaxLengthSameDegree(double value);
    double tangentMaxLengthDifferentDegree() const;
    void setTangentMaxLengthDifferentDegree(double value);
    bool curveCheckMinRadius() const;
    void setCurveCheckMinRadius(bool value);
    double curveMinRadius() const;
    void setCurveMinRadius(double value);
    bool curveCheckMaxRadius() const;
    void setCurveCheckMaxRadius(bool value);
    double curveMaxRadius() const;
    void setCurveMaxRadius(double value);
    bool curveCheckMinLength() const;
    void setCurveCheckMinLength(bool value);
    double curveMinLength() const;
    void setCurveMinLength(double value);
    bool curveCheckMaxLength() const;
    void setCurveCheckMaxLength(bool value);
    double curveMaxLength() const;
    void setCurveMaxLength(double value);
    bool curveCheckSameDegreeCount() const;
    void setCurveCheckSameDegreeCount(bool value);
    int curveSameDegreeCount() const;
    void setCurveSameDegreeCount(int value);
    bool curveCheckMaxDeltaSameDegree() const;
    void setCurveCheckMaxDeltaSameDegree(bool value);
    double curveMaxDeltaSameDegree() const;
    void setCurveMaxDeltaSameDegree(double value);
    bool spiralCheckMinLength() const;
    void setSpiralCheckMinLength(bool value);
    double spiralMinLength() const;
    void setSpiralMinLength(double value);
    bool spiralCheckMaxLength() const;
    void setSpiralCheckMaxLength(bool value);
    double spiralMaxLength() const;
    void setSpiralMaxLength(double value);
    bool spiralCheckSamplingStep() const;
    void setSpiralCheckSamplingStep(bool value);
    double spiralSamplingStep() const;
    void setSpiralSamplingStep(double value);
    bool spiralUseSpiralLengthArray() const;
    void setSpiralUseSpiralLengthArray(bool value);
    bool borderCheck() const;
    void setBorderCheck(bool value);
    ZcDbObjectId borderLayerId() const;
    void setBorderLayerId(const ZcDbObjectId& value);
    ZcDbObjectId profileTextStyle() const;
    void setProfileTextStyle(const ZcDbObjectId& value);
    double profileSignOffset() const;
    void setProfileSignOffset(double value);
    double profileSignSize() const;
    void setProfileSignSize(double value);
    double profileVerticalCurveLeftOffset() const;
    void setProfileVerticalCurveLeftOffset(double value);
    double profileVerticalCurveRightOffset() const;
    void setProfileVerticalCurveRightOffset(double value);
    double profileGradeMinimumLeftOffset() const;
    void setProfileGradeMinimumLeftOffset(double value);
    double profileGradeMinimumRightOffset() const;
    void setProfileGradeMinimumRightOffset(double value);
    bool profileCheckGeometry() const;
    void setProfileCheckGeometry(bool value);
    bool profileCheckGradeMinimum() const;
    void setProfileCheckGradeMinimum(bool value);
    double profileGradeMinimum() const;
    void setProfileGradeMinimum(double value);
    bool profileCheckGrade() const;
    void setProfileCheckGrade(bool value);
    double profileGradeIn() const;
    void setProfileGradeIn(double value);
    double profileGradeOut() const;
    void setProfileGradeOut(double value);
    bool profileCheckGradeChange() const;
    void setProfileCheckGradeChange(bool value);
    double profileGradeChangeCrest() const;
    void setProfileGradeChangeCrest(double value);
    double profileGradeChangeSag() const;
    void setProfileGradeChangeSag(double value);
    bool profileCheckRadius() const;
    void setProfileCheckRadius(bool value);
    double profileRadiusCrest() const;
    void setProfileRadiusCrest(double value);
    double profileRadiusSag() const;
    void setProfileRadiusSag(double value);
    bool profileCheckLength() const;
    void setProfileCheckLength(bool value);
    double profileLength() const;
    void setProfileLength(double value);

    // ---- Design check of the plan
    // The violations of the plan thresholds by the alignment's plan: kinds
    // (1, 4, 5 or 6), stations and messages, sorted by station. With
    // `combined` the violations of one PI or one curve or spiral element
    // form one entry (kind 6 from the second on, texts on new lines);
    // tangents are always entries of their own. The arrays are emptied
    // first; true when anything was reported.
    bool validatePlan(TqDbAlignment* alignment, ZcArray<int>& kinds, ZcArray<double>& stations,
                      ZcArray<CString>& messages, bool combined);

    // ---- Drawing of the violations
    // Draws into a plan view the profile zones and signs the profiles module
    // hands over for the design-check profile, the plan's signs and the
    // border crosses, each zone and sign with a marker of its own from
    // 2147483647 down, recorded with its message in the alignment's lists.
    // Any other view draws nothing and keeps the lists.
    void draw(ZcGiWorldDraw* worldDraw, TqDbAlignment* alignment, const ZcDbObjectId& profileId);

    // ---- Spiral length table (no access check: the caller edits it)
    ZcArray<SpiralLength>& spiralLengthArray();
    // Ascending by radius; rows of equal radius keep their order among
    // themselves only as the exchanges leave them.
    void sortSpiralLengthArray();
    // The first row of exactly that radius; -1 when none.
    int findRadius(double radius) const;
    // The bounds at a radius, linear between the rows (the table is sorted
    // first); beyond the table only when `extrapolate`, along the end
    // segments. kNoLength where there is no bound. A table of one row gives
    // that row's lengths wherever it is asked.
    void getSpiralLength(double radius, double& minLength, double& maxLength, int extrapolate);
    // The tighter bounds of two radii: the larger minimum and the smaller
    // maximum, both kNoLength when they cross.
    void getSpiralLength(double radius1, double radius2, double& minLength, double& maxLength,
                         int extrapolate);

    // ---- Components
    TqRsDisplayStyle* displayPlanSign() const;
    TqRsDisplayStyle* displayPlanSymbol() const;
    TqRsDisplayStyle* displayBorderSign() const;
    TqRsDisplayStyle* displayProfileSign() const;
    TqRsDisplayStyle* displayProfileSymbol() const;
    TqRsDisplayStyle* displayProfileRegionGrade() const;
    TqRsDisplayStyle* displayProfileRegionCurve() const;
    TqRsDisplayHatchStyle* displayHatchProfileRegionGrade() const;
    TqRsDisplayHatchStyle* displayHatchProfileRegionCurve() const;

protected:
    // The closed outline of the band between two stations (either order) and
    // two signed offsets along the alignment: the first edge in order, the
    // second reversed with its bulges negated, closed by the first point
    // again; false when either station has no value or no outline is made.
    bool getRegion(TqDbAlignment* alignment, double station1, double station2, double offset1,
                   double offset2, ZcGePoint2dArray& points, ZcArray<double>& bulges) const;

private:
    // Draws the violations as signs (a filled circle and the kind's letter)
    // beside the alignment.
    void drawSigns(ZcGiWorldDraw* worldDraw, TqDbAlignment* alignment,
                   const ZcDbObjectId& textStyle, double size, double offset, int signComponent,
                   int letterComponent, const ZcArray<int>& kinds, const ZcArray<double>& stations,
                   const ZcArray<CString>& messages, int& marker) const;
    // Draws the zones as hatched bands with their outlines.
    void drawZones(ZcGiWorldDraw* worldDraw, TqDbAlignment* alignment, int hatchComponent,
                   double offset1, double offset2, int loopType, int component,
                   ZcArray<ZcGePoint2d>& zones, const ZcArray<CString>& messages,
                   int& marker) const;

    struct Fields {
        ZcDbObjectId planTextStyle;
        double planSignOffset = 1.0;
        double planSignSize = 3.0;
        bool tangentCheckAngle = true;
        double tangentMaxAngle = 0.0;
        bool tangentCheckMinLength = true;
        double tangentMinLengthSameDegree = 100.0;
        double tangentMinLengthDifferentDegree = 100.0;
        bool tangentCheckMaxLength = false;
        double tangentMaxLengthSameDegree = 5000.0;
        double tangentMaxLengthDifferentDegree = 5000.0;
        bool curveCheckMinRadius = false;
        double curveMinRadius = 1200.0;
        bool curveCheckMaxRadius = false;
        double curveMaxRadius = 4000.0;
        bool curveCheckMinLength = false;
        double curveMinLength = 200.0;
        bool curveCheckMaxLength = false;
        double curveMaxLength = 200.0;
        bool curveCheckSameDegreeCount = false;
        int curveSameDegreeCount = 3;
        bool curveCheckMaxDeltaSameDegree = false;
        double curveMaxDeltaSameDegree = 0.01;
        bool spiralCheckMinLength = false;
        double spiralMinLength = 50.0;
        bool spiralCheckMaxLength = false;
        double spiralMaxLength = 100.0;
        bool spiralCheckSamplingStep = false;
        double spiralSamplingStep = 5.0;
        bool spiralUseSpiralLengthArray = false;
        bool borderCheck = false;
        ZcDbObjectId borderLayerId;
        ZcDbObjectId profileTextStyle;
        double profileSignOffset = -1.0;
        double profileSignSize = 3.0;
        double profileVerticalCurveLeftOffset = 0.0;
        double profileVerticalCurveRightOffset = 1.0;
        double profileGradeMinimumLeftOffset = -1.0;
        double profileGradeMinimumRightOffset = 0.0;
        bool profileCheckGeometry = true;
        bool profileCheckGradeMinimum = true;
        double profileGradeMinimum = 0.005;
        bool profileCheckGrade = true;
        double profileGradeIn = 0.008;
        double profileGradeOut = 0.018;
        bool profileCheckGradeChange = true;
        double profileGradeChangeCrest = 0.012;
        double profileGradeChangeSag = 0.012;
        bool profileCheckRadius = true;
        double profileRadiusCrest = 10000.0;
        double profileRadiusSag = 10000.0;
        bool profileCheckLength = true;
        double profileLength = 200.0;
    };
    void setDefaultSpiralLengths();

    Fields m_fields;
    ZcArray<SpiralLength> m_spiralLengths;
};
