#pragma once
// The grading object of the second generation: an earthwork slope built
// outward from a design crest line, its footprint. What exists so far is what
// the surface module's application and grading reactor use: the footprint's
// source curve and whether the footprint follows it, the used part of that
// curve, the target kind and surface, the contour re-read, the footprint
// re-read, the calculation's call of the installed grading mathematics and
// the embedded display style. Its other parameters, results, drawing and
// filing come with it.
#include "tqobjects/tqdb3dpolyline.h"
#include "tqobjects/tqdbentity.h"
#include "tqsurfaceobjects/tqdbgradenewstyle.h"
#include "wincore/cstring.h"

class ZcDbCurve;

class TqDbGradeNew : public TqDbEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGradeNew, TqBsAppNameChange);

    // What the slopes run to.
    enum GradeTarget : std::uint8_t {
        kTargetSurface = 0,
        kTargetElevation = 1,
        kTargetDistance = 2,
        kTargetContour = 3,
    };
    // A curve parameter not given.
    static constexpr double kNoParam = -1e20;

    TqDbGradeNew();
    TqDbGradeNew(const TqDbGradeNew&) = delete;
    TqDbGradeNew& operator=(const TqDbGradeNew&) = delete;
    ~TqDbGradeNew() override;

    // The curve the footprint is read from; null when none.
    ZcDbObjectId footprintObjectId() const;
    void setFootprintObjectId(const ZcDbObjectId& id);
    // Whether the footprint follows that curve.
    bool updateFromObject() const;
    void setUpdateFromObject(bool on);
    double footprintStartParam() const;
    double footprintEndParam() const;
    // Stores the used part of the curve and, while the footprint follows the
    // curve, re-reads it.
    void setFootprintParams(double start, double end);

    GradeTarget gradeTarget() const;
    void setGradeTarget(GradeTarget target);
    CString targetSurfaceName() const;
    void setTargetSurfaceName(const CString& name);
    // The contour polyline of target 3.
    ZcDbObjectId contourObjectId() const;
    void setContourObjectId(const ZcDbObjectId& id);

    // The footprint as last read.
    const TqDb3dPolyline* footprint() const;
    const ZcGePoint3dArray& contour() const;

    // Re-reads the contour from its curve: 0, or 1 when it cannot be opened.
    int updateContour();
    // Re-reads the footprint from its curve between the stored parameters
    // (the whole curve where none is stored): from `curve` when given (a
    // curve open for notify cannot be opened again), else from the curve
    // opened by id. 0, or 1 when there is no curve to read.
    int loadFootprintFromObject(const ZcDbCurve* curve = nullptr);
    // Recomputes the grading: asks the installed grading mathematics for the
    // target surface by name. 0.
    int calculate();

    const TqDbGradeNewStyle& style() const;
    void setStyle(const TqDbGradeNewStyle& style);

    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

private:
    ZcDbObjectId m_footprintObjectId;
    bool m_updateFromObject = true;
    double m_footprintStartParam = kNoParam;
    double m_footprintEndParam = kNoParam;
    GradeTarget m_gradeTarget = kTargetElevation;
    CString m_targetSurfaceName;
    ZcDbObjectId m_contourObjectId;
    TqDb3dPolyline m_footprint{1.0, 0.0};
    ZcGePoint3dArray m_contour;
    TqDbGradeNewStyle m_style;
};
