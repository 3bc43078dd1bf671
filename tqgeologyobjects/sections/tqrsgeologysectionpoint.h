#pragma once
// A node of a geological section's cut: where a borehole meets a stratum
// boundary (type 0) or a free node between boreholes (type 1). It lists the
// numbers of the borders through it, each once, and resolves them in its
// owning section's set of its own draw mode.
#include <cstdint>

#include "tqgeologyobjects/tqgoglobals.h"
#include "tqobjects/tqrsobject.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/rx/zcarray.h"

class TqDbGeologySection;
class TqRsGeologySectionBorder;

class TqRsGeologySectionPoint : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    enum Type : int {
        kBorehole = 0,
        kFree = 1,
    };

    TqRsGeologySectionPoint(ZcDbObject* owner, TqGo::SectionDrawMode mode);
    TqRsGeologySectionPoint(const TqRsGeologySectionPoint& other);
    TqRsGeologySectionPoint& operator=(const TqRsGeologySectionPoint& other);
    ~TqRsGeologySectionPoint() override;

    int number() const;
    void setNumber(int number);
    Type type() const;
    void setType(Type type);
    // x the station, y the elevation.
    ZcGePoint2d position() const;
    void setPosition(const ZcGePoint2d& position);
    double station() const;
    void setStation(double station);
    double elevation() const;
    void setElevation(double elevation);
    ZcDbObjectId boreholeId() const;
    void setBoreholeId(const ZcDbObjectId& id);
    int topElementNumber() const;
    void setTopElementNumber(int number);
    int bottomElementNumber() const;
    void setBottomElementNumber(int number);
    TqGo::SectionDrawMode drawMode() const;

    // The owner when it is a section, else null.
    TqDbGeologySection* ownerSection() const;

    // A number already listed is not listed again.
    void borderAppend(const TqRsGeologySectionBorder* border);
    void borderAppend(int number);
    int borderCount() const;
    int borderNumberAt(int index) const;
    // The owner's border of the number at the index (within the count).
    TqRsGeologySectionBorder* borderAt(int index) const;
    // Null unless the list holds the number.
    TqRsGeologySectionBorder* borderFind(int number) const;
    int borderContains(int number) const;
    void borderRemoveAt(int index);
    void borderRemove(int number);
    void borderRemoveAll();

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    int m_number = -1;
    Type m_type = kFree;
    ZcGePoint2d m_position;
    ZcDbObjectId m_boreholeId;
    int m_topElementNumber = -1;
    int m_bottomElementNumber = -1;
    ZcArray<int> m_borders;
    TqGo::SectionDrawMode m_drawMode;
};
