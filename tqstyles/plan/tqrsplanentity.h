#pragma once
// The common base of the elements of an alignment plan (tangents, circular
// curves, spirals, breaks and switches): the element's number, the plan that
// holds it and its neighbours there, the geometric queries every kind answers
// and the filing of the common part. Stations of an element's own queries
// are local (0 at its start); offsets are positive to the right of travel;
// directions are radians counter-clockwise from +X in [0, 2π).
#include <cmath>
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgeline2d.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbEntity;
class ZcGiWorldDraw;
class TqRsAlignmentPlan;
class TqRsPlanEntityTangent;
class TqRsPlanEntityCurve;
class TqRsPlanEntitySpiral;
class TqRsPlanEntityBreak;
class TqRsPlanEntitySwitch;

namespace TqSt {
enum PlanEntityType : int {
    kPlanEntityNone = -1,
    kPlanEntityTangent = 0,
    kPlanEntityCurve = 1,
    kPlanEntitySpiral = 2,
    kPlanEntityBreak = 4,
    kPlanEntitySwitch = 5,
};
// How an element samples its points.
enum FixingType : int {
    kFixingEnds = -1,
    kFixingStep = 0,
    kFixingCount = 1,
    kFixingExactStep = 2,
};
}  // namespace TqSt

class TqRsPlanEntity : public TqRsObject {
    friend class TqRsAlignmentPlan;

public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr double kUnsetValue = -1e20;
    static ZcGePoint2d unsetPoint() { return ZcGePoint2d(kUnsetValue, kUnsetValue); }
    static ZcGeVector2d unsetVector() { return ZcGeVector2d(kUnsetValue, kUnsetValue); }

    ~TqRsPlanEntity() override;
    TqRsPlanEntity& operator=(const TqRsPlanEntity& that);
    // A change of an element changes the stations of its plan.
    void assertWriteEnabled(bool autoUndo = true, bool recordModified = true) override;

    int number() const { return m_number; }
    void setNumber(int number);
    TqRsPlanEntity* prevEntity() const { return m_pPrev; }
    TqRsPlanEntity* nextEntity() const { return m_pNext; }
    TqRsAlignmentPlan* plan() const { return m_pPlan; }

    // Every number the element files is finite: what its reader takes and
    // what a plan takes from outside. An element without numbers of its own
    // is finite.
    virtual bool isFinite() const;

    TqRsPlanEntityTangent* asTangent();
    TqRsPlanEntityCurve* asCurve();
    TqRsPlanEntitySpiral* asSpiral();
    TqRsPlanEntityBreak* asBreak();
    TqRsPlanEntitySwitch* asSwitch();

    virtual int intersectWith(const ZcGeLine2d& line, ZcGePoint2dArray& points) const;
    virtual int getSamplePoints(ZcGePoint2dArray& points, TqSt::FixingType mode, double step,
                                int count, int last) const;
    virtual void set(ZcDbEntity* entity);
    virtual TqSt::PlanEntityType type() const;
    virtual ZcGePoint2d startPoint(int full = 0) const;
    virtual double startEasting(int full = 0) const;
    virtual double startNorthing(int full = 0) const;
    virtual ZcGePoint2d endPoint(int full = 0) const;
    virtual double endEasting(int full = 0) const;
    virtual double endNorthing(int full = 0) const;
    virtual double startStation(int full = 0) const;
    virtual double startOffset(int full = 0) const;
    virtual double endStation(int full = 0) const;
    virtual double endOffset(int full = 0) const;
    virtual double startDirection(int full = 0) const;
    virtual double endDirection(int full = 0) const;
    virtual double startAzimuth(int full = 0) const;
    virtual double endAzimuth(int full = 0) const;
    virtual double startDegree() const;
    virtual double endDegree() const;
    virtual double length(int full = 0) const;
    virtual void move(const ZcGeVector2d& offset);
    virtual void rotateBy(double angle, const ZcGePoint2d& base);
    virtual void flip();
    virtual TqRsPlanEntity* clone() const;
    virtual ZcDbEntity* acadEntity() const;
    virtual ZcGePoint2d stationOffset(const ZcGePoint2d& point) const;
    virtual void stationOffset(const ZcGePoint2d& point, double& station, double& offset) const;
    virtual ZcGePoint2d pointLocation(const ZcGePoint2d& stationOffset) const;
    virtual ZcGePoint2d pointLocation(double station, double offset) const;
    virtual ZcGePoint2d pointAtParam(double param) const;
    virtual ZcGeVector2d directionAtParam(double param) const;
    virtual double paramAtPoint(const ZcGePoint2d& point) const;
    virtual ZcGeVector2d direction(double station) const;
    virtual double degree(double station) const;
    virtual int getObjectSplitCurve(const ZcGePoint2d& from, const ZcGePoint2d& to,
                                    TqRsPlanEntity*& piece) const = 0;
    virtual int getObjectSplitCurves(const ZcGePoint2d& at, TqRsPlanEntity*& before,
                                     TqRsPlanEntity*& after) const = 0;
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);
    virtual void draw(ZcGiWorldDraw* worldDraw) const;

    // An angle brought into [0, 2π); one within the host's tolerance of 2π is 0.
    static double normalizeDirection(double angle);
    // (π/2 − direction) in [0, 2π), clockwise from north.
    static double directionToAzimuth(double direction);
    static bool isUnset(const ZcGePoint2d& point);

protected:
    explicit TqRsPlanEntity(ZcDbObject* pOwner = nullptr);
    TqRsPlanEntity(const TqRsPlanEntity& that);

    // The cases of a split that need no geometry; 1 when settled.
    int createSplitCurveIfItOne(const ZcGePoint2d& at, TqRsPlanEntity*& before,
                                TqRsPlanEntity*& after) const;
    // The plan's full-length flags; off without a plan.
    bool planUsesFullLength() const;
    bool planUsesFullLengthExcludeLast() const;
    // The plan station of a point of this element; -1e20 without a plan.
    double planStationAt(const ZcGePoint2d& point) const;
    // Tells the plan that this element's length may have changed (setters
    // that check no write access).
    void planGeometryChanged() const;
    // Refuses a record whose numbers are not all finite: the filer carries
    // the error from here on.
    static Zcad::ErrorStatus refuseNotFinite(ZcDbDwgFiler* filer);
    static bool isKind(const TqRsPlanEntity* entity, TqSt::PlanEntityType kind) {
        return entity && entity->type() == kind;
    }

private:
    std::int32_t m_number = -1;
    // The element's position in its plan, kept by the plan.
    std::int32_t m_index = -1;
    TqRsPlanEntity* m_pPrev = nullptr;
    TqRsPlanEntity* m_pNext = nullptr;
    TqRsAlignmentPlan* m_pPlan = nullptr;
};
