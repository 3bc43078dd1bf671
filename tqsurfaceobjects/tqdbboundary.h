#pragma once
// The boundary of a terrain surface: a 3D polyline with arcs that carries
// its number within the surface, a description, the surface's name and a
// boundary type. It writes every vertex elevation beside the line, files its
// own record after the polyline's, and splits and offsets into boundaries
// that keep its elevations. Copies made by the database or the copy
// constructor are detached from the surface (no name, number -1).
#include <cstdint>

#include "tqobjects/tqdb3dpolyline.h"

class TqDbBoundary : public TqDb3dPolyline {
public:
    TQBS_DECLARE_RX_CLASS(TqDbBoundary, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // The boundary type is the low 8 bits of the argument; 0 for the host's
    // pseudo-constructor.
    explicit TqDbBoundary(int type);
    // Geometry, properties, type and description; detached.
    TqDbBoundary(const TqDbBoundary& source);
    TqDbBoundary& operator=(const TqDbBoundary&) = delete;
    ~TqDbBoundary() override;

    // Everything of the other boundary, number and surface name included.
    using TqDb3dPolyline::loadData;
    void loadData(const TqDbBoundary& other);
    ZcRxObject* clone() const override;

    virtual int number() const;
    virtual Zcad::ErrorStatus setNumber(int number);
    virtual CString description() const;
    virtual Zcad::ErrorStatus setDescription(const wchar_t* text);
    virtual CString surfaceName() const;
    virtual Zcad::ErrorStatus setSurfaceName(const wchar_t* name);
    virtual unsigned char boundaryType() const;
    // Types 0 and 3 put every vertex at elevation 0.
    virtual Zcad::ErrorStatus setBoundaryType(unsigned char type);

    CString typeString() const override;
    TqSt::EntityType entityType() const override;

    // New boundaries from the plan's offsets; type 1 takes its elevations
    // from the nearest points of this one when the vertex count changes.
    Zcad::ErrorStatus getOffsetCurves(double distance, ZcDbVoidPtrArray& curves) const override;
    // Closed pieces on this surface, layer and colour; the first keeps the
    // number, the others are numbered with the no-value integer.
    Zcad::ErrorStatus getSplitCurves(const ZcGeDoubleArray& params,
                                     ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus getSplitCurves(const ZcGePoint3dArray& points,
                                     ZcDbVoidPtrArray& curves) const override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

protected:
    bool subWorldDraw(ZcGiWorldDraw* wd) override;
    Zcad::ErrorStatus subDeepClone(ZcDbObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                   bool isPrimary) const override;
    Zcad::ErrorStatus subWblockClone(ZcRxObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                     bool isPrimary) const override;
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entities) const override;

private:
    // The pieces of a host split made into boundaries in their places.
    Zcad::ErrorStatus makePieces(int first, ZcDbVoidPtrArray& curves) const;
    // A detached copy on the offset's plan geometry.
    TqDbBoundary* offsetCopy(ZcDbPolyline* plan, bool rederive) const;

    unsigned char m_type = 0;
    std::int32_t m_number = -1;
    CString m_description;
    CString m_surfaceName;
};
