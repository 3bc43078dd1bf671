#pragma once
// One piece of an offset curve: the offset of one base piece (a line segment
// or a circular arc) as first made, and the parameter interval that joining
// it to its neighbours gave it. An empty piece stands for a base piece that
// has no offset.
#include <memory>

#include "zrx/ge/zcgecurve3d.h"
#include "zrx/ge/zcgeinterval.h"

class TqGeImpSegment3d {
public:
    enum Kind { kEmpty = 0, kLine = 1, kArc = 2 };

    TqGeImpSegment3d();
    // A copy of a line segment or circular arc; empty for any other curve.
    explicit TqGeImpSegment3d(const ZcGeCurve3d& curve);
    TqGeImpSegment3d(const TqGeImpSegment3d& other);
    TqGeImpSegment3d& operator=(const TqGeImpSegment3d& other);
    virtual ~TqGeImpSegment3d();

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == kEmpty; }
    // The curve as first made, never cut (null when empty); its parameters
    // are those of the base piece.
    const ZcGeCurve3d* fullCurve() const { return m_full.get(); }
    // The parameters the piece keeps after joining (any values for a line:
    // a cut at an outer corner extends it past its first range).
    ZcGeInterval interval() const { return m_interval; }
    // The start point of the trimmed piece (the origin when empty).
    ZcGePoint3d startPoint() const;
    ZcGePoint3d endPoint() const;
    // A new curve of the piece's kind over [lower, upper] of the full curve
    // (null when empty); the caller owns it.
    ZcGeCurve3d* curveOver(double lower, double upper) const;
    // The trimmed piece as a new curve.
    ZcGeCurve3d* trimmedCopy() const;
    // The point at a parameter of the full curve.
    ZcGePoint3d pointAt(double param) const;
    // The parameter of a point on the piece's infinite line or full circle,
    // the one nearest `near` for a circle; false when the point lies off it.
    bool paramOfOn(const ZcGePoint3d& point, double near, double& param) const;

    void setLower(double lower);
    void setUpper(double upper);
    void clear();

private:
    Kind m_kind = kEmpty;
    std::unique_ptr<ZcGeCurve3d> m_full;
    ZcGeInterval m_interval;
};
