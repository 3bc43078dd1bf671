#pragma once
// A calculated shape of a cross section: a ring of points of the same
// applied subassembly (not owned; the first point is not repeated at the
// end), its codes and its number. Volumes take shapes by code and measure
// their polylines.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqCrCalculatedState;
class TqRsAppliedSubassembly;
class TqRsCorridorPoint;
class ZcDbDwgFiler;
class ZcDbPolyline;
class ZcGePolyline2d;

class TqRsCorridorShape : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 0;

    TqRsCorridorShape();
    // A copy points at the same points until its new owner binds it.
    TqRsCorridorShape(const TqRsCorridorShape& other);
    TqRsCorridorShape& operator=(const TqRsCorridorShape& other);
    ~TqRsCorridorShape() override;

    const ZcArray<TqRsCorridorPoint*>& points() const;
    void addPoint(TqRsCorridorPoint* point);
    void addPoint(const ZcArray<TqRsCorridorPoint*>& points);
    // The index must be valid.
    void setPointAt(int index, TqRsCorridorPoint* point);
    // Before the entry at the index; the count appends, anything outside
    // 0..count is ignored.
    void insertPointAt(int index, TqRsCorridorPoint* point);
    void removeAllPoints();
    int number() const;
    TqRsAppliedSubassembly* ownerAppliedSubassembly() const { return m_ownerApplied; }
    void setOwnerAppliedSubassembly(TqRsAppliedSubassembly* owner) { m_ownerApplied = owner; }

    int codesCount() const;
    CString codeAt(int index) const;
    void addCode(const CString& code);
    void addCode(const ZcArray<CString>& codes);
    void removeAllCodes();
    // A whole code equal to the text, letter case ignored.
    bool codeContains(const CString& code) const;

    // The ring's (offset, elevation) closed back to its first vertex unless
    // it already ends there (within the global tolerance). Entries that are
    // null (a point number that did not resolve on reading) are left out.
    void getPolyline(ZcArray<ZcGePoint2d>& vertices) const;
    void getPolyline(ZcGePolyline2d& polyline) const;
    // The same vertices appended to a host polyline (bulge 0, widths -1).
    void getPolyline(ZcDbPolyline& polyline) const;
    // The area inside the ring; 0 for a ring of fewer than three points.
    double area() const;

    // The ring by point numbers, -1 for a missing point.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // The ring resolves through the owner applied subassembly; without one
    // the numbers are read and skipped. A failing read changes nothing.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

protected:
    friend class TqRsAppliedSubassembly;
    friend class TqCrCalculatedState;
    friend class TqRsAppliedAssembly;
    void setNumber(int number);

private:
    ZcArray<TqRsCorridorPoint*> m_points;
    ZcArray<CString> m_codes;
    TqRsAppliedSubassembly* m_ownerApplied = nullptr;
    std::int32_t m_number = 0;
};
