#pragma once
// A casing: a protective sleeve pipe over a stretch of one span of a
// network, placed by two distances along the network from the span's start
// vertex. It lives in its pipe run record, which owns, files and deletes it.
// Everything about its position is derived from the network on demand.
#include <cstdint>

#include "wincore/cstring.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/rx/zcarray.h"

class ZcGiWorldDraw;

class TqDbNet;
class TqDbSegmentInfo;

class TqDbCase {
public:
    static constexpr std::int16_t kCurrentVersion = 2;

    explicit TqDbCase(TqDbSegmentInfo* owner = nullptr);
    TqDbCase(const TqDbCase&) = default;
    TqDbCase& operator=(const TqDbCase&) = default;
    virtual ~TqDbCase();

    // Everything but the id and the version.
    void copyFrom(const TqDbCase* other);

    std::uint32_t id() const { return m_id; }
    void setId(std::uint32_t id) { m_id = id; }
    TqDbSegmentInfo* ownerSegment() const { return m_owner; }
    void setOwnerSegment(TqDbSegmentInfo* owner) { m_owner = owner; }
    // The network of the owner run; null without one.
    TqDbNet* ownerNet() const;
    double startDist() const { return m_startDist; }
    void setStartDist(double dist) { m_startDist = dist; }
    double endDist() const { return m_endDist; }
    void setEndDist(double dist) { m_endDist = dist; }
    double bulge() const { return m_bulge; }
    void setBulge(double bulge) { m_bulge = bulge; }

    // The diameters keep outer = inner + 2 × wall.
    double diameterOuter() const { return m_diameterOuter; }
    void setDiameterOuter(double diameter);
    double diameterInner() const { return m_diameterInner; }
    void setDiameterInner(double diameter);
    double diameterConditional() const { return m_diameterConditional; }
    void setDiameterConditional(double diameter) { m_diameterConditional = diameter; }
    double wallWidth() const { return m_wallWidth; }
    void setWallWidth(double width);
    int versionTqDbCase() const { return m_version; }

    CString pipeName() const { return m_pipeName; }
    void setPipeName(const CString& text) { m_pipeName = text; }
    CString typePipe() const { return m_typePipe; }
    void setTypePipe(const CString& text) { m_typePipe = text; }
    CString pipeGost() const { return m_pipeGost; }
    void setPipeGost(const CString& text) { m_pipeGost = text; }
    CString tag1() const { return m_tag1; }
    void setTag1(const CString& text) { m_tag1 = text; }
    CString tag2() const { return m_tag2; }
    void setTag2(const CString& text) { m_tag2 = text; }
    CString tag3() const { return m_tag3; }
    void setTag3(const CString& text) { m_tag3 = text; }

    // The ends on the network: its points at the span's start distance plus
    // the start (end) distance, at the stored elevation there; the zero
    // point without an owner.
    ZcGePoint3d startPoint() const;
    ZcGePoint3d endPoint() const;
    // Plan distance (a chord, also on an arc) and 3D distance of the ends.
    double length2d() const;
    double length3d() const;
    // Whether the point lies in the casing's band in plan (a ray along +X
    // crosses the band's outline, arcs and all, an odd number of times).
    virtual int isInside(const ZcGePoint3d& point) const;
    // The closest point of the band's outline taken with straight chords.
    virtual Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& point,
                                                ZcGePoint3d& closest) const;

    // The plan drawing by the network's casing type: 0 the closed band, 1
    // its two sides with end ticks at 45°, 2 with square ticks, 3 the sides
    // alone. True.
    virtual bool draw2d(ZcGiWorldDraw* draw) const;
    // A cylinder 1.5 times the pipe's diameter along the pipe's axis between
    // the casing's ends; nothing for a pipe without a diameter. True.
    virtual bool draw3d(ZcGiWorldDraw* draw) const;
    // Start (glyph 4, kind 3), end (glyph 4, kind 3) and middle (glyph 2,
    // kind 4), each with the casing's id; 1.
    virtual int getGripPoints(ZcGePoint3dArray& points, ZcArray<int>* types = nullptr,
                              ZcGeVector2dArray* directions = nullptr,
                              ZcArray<int>* kinds = nullptr, ZcArray<int>* ids = nullptr) const;
    // The grip index mod 3 (0 start, 1 end, 2 middle) slides along the span
    // by the offset's projection: a start before the span's start stops at
    // 0; the middle moves only when both ends stay inside the span. 0
    // without an owner run, else 1.
    virtual int moveGripPoint(int index, const ZcGeVector3d& offset);

    // Side 1 is the band's chord from corner 1 to corner 2 (left), side 2
    // from corner 4 to corner 3 (right); chord parameters run 0 to 1 from
    // the start end.
    // The chord's point (extrapolated outside 0 to 1) at the network's
    // elevation of the nearest network point.
    ZcGePoint3d pointAtParam(double t, bool side1) const;
    // The network's first derivative (plan) at the network point nearest the
    // chord's point.
    ZcGeVector2d directionAtParam(double t, bool side1) const;
    // The parameter of the chord's point nearest p, within 0 to 1.
    double paramAtPoint(const ZcGePoint2d& point, bool side1) const;
    // The nearer side's closest point (z 0), its parameter and whether it is
    // side 1 (side 2 on a tie).
    void getPointOnSideData(const ZcGePoint3d& point, ZcGePoint3d& onSide, double& t,
                            bool& side1) const;
    // The format's values of a casing label at the side point nearest p.
    CString tooltip(const CString& format, const ZcGePoint3d& point) const;

    // Version 2: id, distances, bulge, outer diameter, then inner and
    // conditional diameters, wall, pipe type, name, standard and tags.
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // Below network stream version 6 nothing is read (version 0). A version
    // newer than 2 answers eMakeMeProxy (301): its extra items could not be
    // skipped. Diameters are taken as stored.
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

protected:
    // The band's corners: left start, left end, right end, right start; the
    // span's piece widened by the network's casing half-width (and its line
    // widths where it draws them).
    void getCorners(ZcGePoint2d corners[4]) const;
    // The signed plan distance along the span from `from` to the span's
    // point nearest `to`.
    double getDistForPnt(const ZcGePoint3d& from, const ZcGePoint3d& to) const;
    // y of the plan line through the ends at x; the start's y for a chord
    // parallel to the Y axis.
    double getYByX(double x) const;

private:
    std::uint32_t m_id = 0;
    TqDbSegmentInfo* m_owner = nullptr;
    double m_startDist = 0.0;
    double m_endDist = 0.0;
    double m_bulge = 0.0;
    double m_diameterOuter = 0.0;
    double m_diameterInner = 0.0;
    double m_diameterConditional = 0.0;
    double m_wallWidth = 0.0;
    std::int16_t m_version = kCurrentVersion;
    CString m_pipeName;
    CString m_typePipe;
    CString m_pipeGost;
    CString m_tag1;
    CString m_tag2;
    CString m_tag3;
};
