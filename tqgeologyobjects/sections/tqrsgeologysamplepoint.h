#pragma once
// A defining point of a geological sample line: a borehole (type 0) or a
// plan coordinate with an elevation (types 1 and 2). Changing the borehole
// of a type-0 point or the coordinate of a type-1 point rebuilds the line.
#include <cstdint>

#include "tqgeologyobjects/tqgoglobals.h"
#include "tqobjects/tqrsobject.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"

class TqDbGeologySampleLine;

class TqRsGeologySamplePoint : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr double kNoValue = -1e20;

    explicit TqRsGeologySamplePoint(ZcDbObject* owner = nullptr);
    // A copy has no owner.
    TqRsGeologySamplePoint(const TqRsGeologySamplePoint& other);
    // Keeps its own owner.
    TqRsGeologySamplePoint& operator=(const TqRsGeologySamplePoint& other);
    ~TqRsGeologySamplePoint() override;

    TqGo::SamplePointType type() const;
    ZcDbObjectId boreholeId() const;
    void setBoreholeId(const ZcDbObjectId& id);
    ZcGePoint2d coordinate() const;
    void setCoordinate(const ZcGePoint2d& coordinate);
    double elevation() const;
    void setElevation(double elevation);

    // The borehole's position for type 0, (x, y, elevation) for types 1
    // and 2; (-1e20, -1e20, 0) when there is none.
    ZcGePoint3d position() const;
    // The distance along the owning line; -1e20 without one.
    double station() const;

    TqDbGeologySampleLine* ownerSampleLine() const;

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    void updateOwnerLine();

    TqGo::SamplePointType m_type = TqGo::kSamplePointCoordinate;
    ZcDbObjectId m_boreholeId;
    ZcGePoint2d m_coordinate;
    double m_elevation = 0.0;
};
