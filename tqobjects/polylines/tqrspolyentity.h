#pragma once
// An element of the element polyline: a straight tangent, a circular curve
// or a fitted spline, named within its polyline by an identifier and linked
// to its neighbours by theirs. Only the polyline creates, links and files
// elements; a record reaches its polyline for the open-mode checks.
#include "tqobjects/tqrsobject.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector3d.h"

class TqDbPolyline;

class TqRsPolyEntity : public TqRsObject {
public:
    enum EntityType : int { kTangent = 0, kCurve = 1, kSpline = 2 };
    enum Constraint : int { kFixed = 0, kFloating = 1, kFree = 2 };

    explicit TqRsPolyEntity(ZcDbObject* owner = nullptr);
    ~TqRsPolyEntity() override;

    // Copies the identifier, the links and the constraint.
    virtual TqRsPolyEntity* operator=(TqRsPolyEntity* other);
    virtual ZcGePoint3d startPoint() const = 0;
    virtual double startEasting() const = 0;
    virtual double startNorthing() const = 0;
    virtual bool setStartPoint(const ZcGePoint3d& point) = 0;
    virtual ZcGePoint3d endPoint() const = 0;
    virtual double endEasting() const = 0;
    virtual double endNorthing() const = 0;
    virtual bool setEndPoint(const ZcGePoint3d& point) = 0;
    virtual ZcGePoint3d passThroughPoint1() const = 0;
    virtual bool setPassThroughPoint1(const ZcGePoint3d& point) = 0;
    virtual ZcGePoint3d passThroughPoint2() const = 0;
    virtual bool setPassThroughPoint2(const ZcGePoint3d& point) = 0;
    virtual ZcGePoint3d passThroughPoint3() const = 0;
    virtual bool setPassThroughPoint3(const ZcGePoint3d& point) = 0;
    virtual double length() const = 0;
    virtual int type() const = 0;
    virtual ZcGePoint3d midPoint() const = 0;
    virtual bool getFirstDeriv(const ZcGePoint3d& point, ZcGeVector3d& deriv) const;

    unsigned int id() const;
    unsigned int entityBefore() const;
    unsigned int entityAfter() const;
    Constraint constraint() const;
    bool setConstraint(Constraint constraint);

protected:
    TqRsPolyEntity(const TqRsPolyEntity&) = default;
    TqRsPolyEntity& operator=(const TqRsPolyEntity&) = default;

private:
    friend class TqDbPolyline;
    friend struct TqDbPolylineAccess;
    unsigned int m_id = 0;
    unsigned int m_entityBefore = 0;
    unsigned int m_entityAfter = 0;
    Constraint m_constraint = kFixed;
};
