#pragma once
// The value object passed between a caller and a subassembly calculator: the
// caller fills in what the calculator reads (subassembly, base point,
// parameters, computed targets, marker points, superelevation values), the
// calculator adds its points, links, shapes and output values, and the
// caller moves the results into an applied subassembly.
//
// The state owns nothing it points to: results pass to an applied
// subassembly (setAppliedSubassembly) or are deleted by the caller
// (deletePointsShapesLinks); targets and input values belong to whoever set
// them. A copy owns its own copies of the results, though (see operator=).
#include <cstdint>

#include "afx/cmapstringtoptr.h"
#include "afx/ctypedptrmap.h"
#include "tqcorridorobjects/tqcrmarkerpoint.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/rx/zcarray.h"

class TqRsAppliedSubassembly;
class TqRsCorridorLink;
class TqRsCorridorPoint;
class TqRsCorridorShape;
class TqRsParamValue;
class TqRsSuperElevationCriticalStation;
class TqRsTarget;
class ZcGePolyline2d;

class TqCrCalculatedState {
public:
    // 0: a subassembly computed on its own, to be drawn in its assembly;
    // 1: computed as part of an applied assembly at a station.
    enum CalculateMode : std::int32_t {
        kCalculateSubassembly = 0,
        kCalculateApplied = 1,
    };
    // Values by parameter key; not owned.
    using ParamMap = CTypedPtrMap<CMapStringToPtr, CString, TqRsParamValue*>;

    explicit TqCrCalculatedState(const ZcDbObjectId& subassemblyId = ZcDbObjectId::kNull,
                                 CalculateMode mode = kCalculateSubassembly);
    // A state with a null subassembly, then assignment.
    TqCrCalculatedState(const TqCrCalculatedState& other);
    // Everything but the subassembly id. Points, links and shapes become
    // new copies owned by the caller; copied links and shapes point at the
    // copied points (by position in the list), never at the other state's.
    TqCrCalculatedState& operator=(const TqCrCalculatedState& other);
    // Forgets the pointers; deletes nothing.
    ~TqCrCalculatedState();

    // ---- Results
    // Null, nothing added, when a point of the number is already here.
    TqRsCorridorPoint* addPoint(double offset, double elevation, int number,
                                const ZcArray<CString>& codes);
    // False, nothing added, when an end is null; a number in use is taken.
    bool addLink(TqRsCorridorPoint* startPoint, TqRsCorridorPoint* endPoint, int number,
                 const ZcArray<CString>& codes);
    bool addShape(const ZcArray<TqRsCorridorPoint*>& points, const ZcArray<CString>& codes);
    // With replace, a value held under the same key is deleted first.
    void addOutputParameter(TqRsParamValue* value, bool replace);
    int pointsCont() const;
    // No bounds check.
    TqRsCorridorPoint* pointAt(int index) const;
    const ZcArray<TqRsCorridorPoint*>& points() const { return m_points; }
    const ZcArray<TqRsCorridorLink*>& links() const { return m_links; }
    const ZcArray<TqRsCorridorShape*>& shapes() const { return m_shapes; }
    const ParamMap& outputParameters() const { return m_outputParams; }
    // Forgets points, shapes and links without deleting them.
    void clearPointsShapesLinks();
    // Deletes points, then shapes, then links, each list from its end.
    void deletePointsShapesLinks();

    // ---- Transfer: the applied subassembly's elements are replaced by the
    // state's (it takes them over), its output values by the state's and
    // its subassembly by the state's. Null does nothing.
    void setAppliedSubassembly(TqRsAppliedSubassembly* appliedSubassembly) const;

    // ---- Parameters
    void setInputParameters(const ParamMap& values);
    // Entries of equal keys are replaced.
    void addInputParameters(const ParamMap& values);
    ParamMap& inputParameters() { return m_inputParams; }

    // ---- Targets (computed by their owner; not owned here)
    void setTargets(const ZcArray<TqRsTarget*>& targets);
    ZcArray<TqRsTarget*>& targets() { return m_targets; }
    // The first target of the key (letter case ignored) and subassembly;
    // false, the value untouched, when none or not calculated.
    bool getTargetOffset(const CString& key, const ZcDbObjectId& subassemblyId,
                         double& value) const;
    bool getTargetElevation(const CString& key, const ZcDbObjectId& subassemblyId,
                            double& value) const;
    bool getTargetSurfacePoly(const CString& key, const ZcDbObjectId& subassemblyId,
                              ZcGePolyline2d& polyline) const;
    // The assembly's targets of offset number n: "O"n and "E"n, null id.
    bool getShiftedAssemblyTargetOffset(int number, double& value) const;
    bool getShiftedAssemblyTargetElevation(int number, double& value) const;

    // ---- Marker points; names compare without letter case and an empty
    // name matches nothing.
    int markerPointsCont() const;
    TqCrMarkerPoint markerPointAt(int index) const;
    bool markerPointAt(const CString& name, TqCrMarkerPoint& markerPoint) const;
    void setMarkerPoints(const ZcArray<TqCrMarkerPoint>& markerPoints);
    // Overwrites the marker point named like markerPoint, else appends it;
    // the name argument is not what is matched.
    void setMarkerPointAt(const CString& name, const TqCrMarkerPoint& markerPoint);

    // ---- Run data
    CalculateMode mode() const { return m_mode; }
    ZcDbObjectId subassemblyId() const { return m_subassemblyId; }
    void setSubassemblyId(const ZcDbObjectId& id) { m_subassemblyId = id; }
    ZcGePoint2d subassemblyBasePoint() const { return m_basePoint; }
    void setSubassemblyBasePoint(const ZcGePoint2d& point) { m_basePoint = point; }
    ZcGeVector2d superElevationShiftVector() const { return m_shiftVector; }
    void setSuperElevationShiftVector(const ZcGeVector2d& vector) { m_shiftVector = vector; }

    // ---- Superelevation values; 1e20 is not set.
#define TQCR_STATE_VALUE(NAME, SETTER, INDEX) \
    double NAME() const {                     \
        return m_superValues[INDEX];          \
    }                                         \
    void SETTER(double value) {               \
        m_superValues[INDEX] = value;         \
    }
    TQCR_STATE_VALUE(widthLaneLeftInside, setWidthLaneLeftInside, 0)
    TQCR_STATE_VALUE(widthLaneLeftOutside, setWidthLaneLeftOutside, 1)
    TQCR_STATE_VALUE(widthLaneRightInside, setWidthLaneRightInside, 2)
    TQCR_STATE_VALUE(widthLaneRightOutside, setWidthLaneRightOutside, 3)
    TQCR_STATE_VALUE(gradeLaneLeftInside, setGradeLaneLeftInside, 4)
    TQCR_STATE_VALUE(gradeLaneLeftOutside, setGradeLaneLeftOutside, 5)
    TQCR_STATE_VALUE(gradeLaneRightInside, setGradeLaneRightInside, 6)
    TQCR_STATE_VALUE(gradeLaneRightOutside, setGradeLaneRightOutside, 7)
    TQCR_STATE_VALUE(widthShoulderLeftInside, setWidthShoulderLeftInside, 8)
    TQCR_STATE_VALUE(widthShoulderLeftOutside, setWidthShoulderLeftOutside, 9)
    TQCR_STATE_VALUE(widthShoulderRightInside, setWidthShoulderRightInside, 10)
    TQCR_STATE_VALUE(widthShoulderRightOutside, setWidthShoulderRightOutside, 11)
    TQCR_STATE_VALUE(gradeShoulderLeftInside, setGradeShoulderLeftInside, 12)
    TQCR_STATE_VALUE(gradeShoulderLeftOutside, setGradeShoulderLeftOutside, 13)
    TQCR_STATE_VALUE(gradeShoulderRightInside, setGradeShoulderRightInside, 14)
    TQCR_STATE_VALUE(gradeShoulderRightOutside, setGradeShoulderRightOutside, 15)
#undef TQCR_STATE_VALUE
    // All sixteen from a critical station, which names them side last; the
    // shift vector stays.
    void setFromCriticalStation(const TqRsSuperElevationCriticalStation& criticalStation);

protected:
    // The applied assembly forgets the outputs it handed over, so that the
    // next subassembly of its run does not hand them to a second record.
    friend class TqRsAppliedAssembly;
    bool isPointExist(int number) const;
    bool isLinkExist(int number) const;

private:
    static constexpr int kSuperValueCount = 16;
    // The first calculated target of the key and subassembly, or null.
    const TqRsTarget* calculatedTarget(const CString& key, const ZcDbObjectId& subassemblyId) const;
    static void copyMap(const ParamMap& from, ParamMap& to);

    ZcGePoint2d m_basePoint;
    ZcDbObjectId m_subassemblyId;
    ZcArray<TqRsCorridorPoint*> m_points;
    ZcArray<TqRsCorridorLink*> m_links;
    ZcArray<TqRsCorridorShape*> m_shapes;
    ZcArray<TqRsTarget*> m_targets;
    ParamMap m_inputParams{10};
    ParamMap m_outputParams{10};
    CalculateMode m_mode = kCalculateSubassembly;
    ZcArray<TqCrMarkerPoint> m_markerPoints;
    ZcGeVector2d m_shiftVector;
    // Lane widths, lane grades, shoulder widths, shoulder grades; left
    // inside, left outside, right inside, right outside each.
    double m_superValues[kSuperValueCount];
};
