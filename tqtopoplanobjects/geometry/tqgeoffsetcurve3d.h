#pragma once
// The offset of a chain of line segments and circular arcs by a signed
// distance (positive on the left of the direction of travel for chains in
// the XY plane): one offset piece per base piece, joined at the corners
// (cut back at inner corners, extended to the mitre corner at outer ones),
// collapsed pieces dropped. It builds no curve of its own: parts and points
// of the base curve are translated onto the offset.
#include <memory>
#include <vector>

#include "tqtopoplanobjects/tqgeimpsegment3d.h"
#include "zrx/ge/zcgecompositecurve3d.h"
#include "zrx/ge/zcgelineseg3d.h"

class TqGeOffsetCurve3d {
public:
    TqGeOffsetCurve3d(const ZcGeCompositeCurve3d& curve, const double& signedDistance);
    // Copies would share nothing they own, but nothing needs them.
    TqGeOffsetCurve3d(const TqGeOffsetCurve3d&) = delete;
    TqGeOffsetCurve3d& operator=(const TqGeOffsetCurve3d&) = delete;
    virtual ~TqGeOffsetCurve3d();

    TqGeOffsetCurve3d& SetCurve(const ZcGeCompositeCurve3d& curve);
    // Evaluates again only when the signed distance changes.
    TqGeOffsetCurve3d& SetOffsetDistance(const double& signedDistance);
    // Null: the offset is used through the translations.
    ZcGeCompositeCurve3d* GetOffsetCurve() const { return m_result.get(); }

    // 1 and a new curve (the caller's) that is the offset counterpart of a
    // part of the base curve; 0 and null when it has none.
    int shift_translate(const ZcGeCurve3d& curve, ZcGeCurve3d*& out) const;
    // 1 and the offset counterpart of a point of the base curve; 0 when the
    // joining cut its place away or its piece has no offset.
    int shift_translate(const ZcGePoint3d& point, ZcGePoint3d& out) const;

    void Dump() const {}
    // Empties the composite's list of curves; nothing for null.
    static void CleanAcGeCurveSegments(ZcGeCompositeCurve3d* curve);

    int side() const { return m_side; }
    double distance() const { return m_distance; }
    int pieceCount() const { return static_cast<int>(m_pieces.size()); }
    const TqGeImpSegment3d& piece(int index) const { return *m_pieces[index]; }
    // How many times the pieces were made (a diagnostic).
    int evaluationCount() const { return m_evaluations; }

private:
    void setDistance(double signedDistance);
    // The base curve's pieces, their intervals and starts.
    void loadBase();
    void evaluate();
    // The join lines from each base vertex to its corner on the offset.
    std::vector<ZcGeLineSeg3d> makePieces();
    void join(const std::vector<ZcGeLineSeg3d>& joins);
    // The point where the earlier piece A meets the later piece B.
    bool fillet(const TqGeImpSegment3d& a, const TqGeImpSegment3d& b, ZcGePoint3d& point) const;
    // The base piece holding a point of the base curve and its parameter there.
    int locate(const ZcGePoint3d& point, double& local) const;

    int m_side = 1;
    double m_distance = 0.0;
    std::unique_ptr<ZcGeCompositeCurve3d> m_base;
    std::vector<std::unique_ptr<TqGeImpSegment3d>> m_pieces;
    std::unique_ptr<ZcGeCompositeCurve3d> m_result;
    // The base pieces with their parameter intervals and where each starts
    // on the composite's parameter: locating a point costs no walk over the
    // whole curve.
    std::vector<std::unique_ptr<ZcGeCurve3d>> m_baseCurves;
    std::vector<ZcGeInterval> m_baseIntervals;
    std::vector<double> m_baseStarts;
    mutable int m_hint = 0;
    int m_evaluations = 0;
};
