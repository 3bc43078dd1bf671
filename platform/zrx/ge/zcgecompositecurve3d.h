#pragma once
// A chain of curves evaluated as one. The composite owns copies of its
// curves. Its parameter runs through the pieces' intervals laid end to end
// from 0: piece i covers [offset_i, offset_i + its interval's length].
#include "zrx/ge/zcgecurve3d.h"

class ZcGeCompositeCurve3d : public ZcGeCurve3d {
public:
    ZcGeCompositeCurve3d() = default;
    // Copies the curves (ZcGeCurve3d pointers); the caller keeps its own.
    explicit ZcGeCompositeCurve3d(const ZcGeVoidPointerArray& curveList);
    ZcGeCompositeCurve3d(const ZcGeCompositeCurve3d& other);
    ZcGeCompositeCurve3d& operator=(const ZcGeCompositeCurve3d& other);
    ~ZcGeCompositeCurve3d() override;

    ZcGeCompositeCurve3d& setCurveList(const ZcGeVoidPointerArray& curveList);
    // New copies of the pieces, in order; the caller owns and deletes them
    // (so that deleting what this hands out never touches the composite).
    void getCurveList(ZcGeVoidPointerArray& curveList) const;
    int numCurves() const { return mCurves.length(); }
    // The piece holding a composite parameter and the parameter on it.
    int globalToLocalParam(double param, double& localParam) const;
    double localToGlobalParam(double localParam, int segNum) const;

    ZcGe::EntityId type() const override { return ZcGe::kCompositeCrv3d; }
    ZcGeEntity3d* copy() const override { return new ZcGeCompositeCurve3d(*this); }
    void getInterval(ZcGeInterval& interval) const override;
    using ZcGeCurve3d::getInterval;
    ZcGePoint3d evalPoint(double param) const override;
    ZcGePoint3d evalPoint(double param, int numDeriv,
                          ZcGeVector3dArray& derivatives) const override;
    double paramOf(const ZcGePoint3d& point, const ZcGeTol& tol = ZcGeContext::gTol) const override;
    ZcGePoint3d closestPointTo(const ZcGePoint3d& point,
                               const ZcGeTol& tol = ZcGeContext::gTol) const override;
    using ZcGeCurve3d::length;
    double length(double fromParam, double toParam,
                  double tol = ZcGeContext::gTol.equalPoint()) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = ZcGeContext::gTol.equalPoint()) const override;
    ZcGeCurve3d& reverseParam() override;
    ZcGeEntity3d& transformBy(const ZcGeMatrix3d& m) override;
    using ZcGeCurve3d::getSamplePoints;
    void getSamplePoints(double fromParam, double toParam, double approxEps,
                         ZcGePoint3dArray& points, ZcGeDoubleArray& params) const override;

private:
    void clear();
    double offsetOf(int i) const;
    double span(int i) const;

    ZcArray<ZcGeCurve3d*> mCurves;
};
