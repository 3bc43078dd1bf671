#pragma once
// One vertex of a street's centre line: its plan point, the rounding of the
// corner at it, and per offset of the street the band widths on the left
// (side +1) and on the right (side -1) of the axis, the lineweight, the
// linetype and the linetype scale the offset is drawn with. Offset 0 is the
// axis: its width entries are never added into a distance.
//
// A vertex of a 3D street may take its bands from one of that street's
// cross sections instead (`sectionIndex`).
#include <cstdint>
#include <vector>

#include "tqobjects/tqrsobject.h"
#include "tqsiteplanobjects/tqrsstreetsection.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector3d.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqCvStreetVertexOwner;
class ZcDbDwgFiler;
class ZcDbObject;

// How the corner at a vertex is made; filed as its integer value. Only the
// rounded corner is told apart: every other value is a sharp corner.
enum TqJoinType : std::int32_t {
    kTqJoinSharp = 0,
    kTqJoinRounded = 1,
};

class TqRsStreetVertex : public TqRsObject {
public:
    TqRsStreetVertex();
    explicit TqRsStreetVertex(ZcDbObject* owner);
    TqRsStreetVertex(const TqRsStreetVertex& other);
    // A copy of the record behind the pointer (a null pointer copies nothing).
    explicit TqRsStreetVertex(const TqRsStreetVertex* other);
    TqRsStreetVertex& operator=(const TqRsStreetVertex& other);
    TqRsStreetVertex& operator=(const TqRsStreetVertex* other);
    ~TqRsStreetVertex() override;

    // A street owns its records through TqCvStreetVertexOwner; any other
    // owner only checks the open mode.
    void setOwnerDbObject(ZcDbObject* owner) override;
    // Every change of the record comes here: the owning street learns that
    // one of its vertices changed in place.
    void assertWriteEnabled(bool autoUndo = true, bool recordModified = true) override;
    // The owner when it gives the record its sections (a street of exactly
    // the 3D street's class, not of a class derived from it), else null.
    ZcDbObject* owner3dStreet() const { return m_sections ? ownerDbObject() : nullptr; }

    // A new record without owner holding copies of the fields; the caller
    // owns it.
    TqRsStreetVertex* clone() const;

    // The plan point: z is always 0.
    void setVertex(const ZcGePoint3d& point);
    ZcGePoint3d getVertex() const;
    // A non-finite radius is not taken.
    double getRadius() const;
    void setRadius(double radius);
    TqJoinType getJoinType() const;
    void setJoinType(TqJoinType type);

    // Widths; every index takes its magnitude. A non-finite width is not
    // taken.
    void appendWidth(double left, double right);
    void setWidthAt(int index, double left, double right);
    // Side -1 writes the left list, any other side the right list: callers
    // pass the negated side of getWidth.
    void setWidthSingleAt(int index, int side, double value);
    void removeWidthAt(int index);
    void removeWidthAll();
    // The band's own width: left for side > 0, right otherwise; -1 past the
    // last offset.
    double getWidthRelative(int index, int side) const;
    // The distance of offset `index` from the axis: left for side >= 1,
    // right otherwise; 0 for the axis, -1 past the last offset. A vertex of
    // a 3D street with a section answers the width of band index - 1 of the
    // section (the last band's past the end, 0 without bands).
    double getWidth(int index, int side) const;
    // The number of offsets, the axis included: with a section the larger
    // band count of its two sides plus 1.
    int WidthNum() const;

    // Lineweights; set, remove and get take the magnitude of the index; an
    // index past the end is ignored (get answers 0).
    void appendThickness(std::int32_t value);
    void setThicknessAt(int index, std::int32_t value);
    std::int32_t getThickness(int index) const;
    void removeThicknessAt(int index);
    void removeThicknessAll();
    int ThicknessNum() const;

    // Linetypes and linetype scales: set and get need 0 <= index < count
    // (outside it get answers a null id or 0.0 and set does nothing); remove
    // ignores an index outside the list.
    void appendLineType(const ZcDbObjectId& id);
    void setLineTypeAt(int index, const ZcDbObjectId& id);
    ZcDbObjectId getLineType(int index) const;
    void removeLineTypeAt(int index);
    void removeLineTypeAll();
    int LineTypeCount() const;
    void appendScale(double value);
    void setScaleAt(int index, double value);
    double getScale(int index) const;
    void removeScaleAt(int index);
    void removeScaleAll();
    int ScaleCount() const;

    std::int32_t getSectionIndex() const;
    void setSectionIndex(std::int32_t index);

    // The point at |distance| from the vertex along the normalised
    // direction, z 0.
    ZcGePoint3d getVertexOffset(const ZcGeVector3d& direction, double distance) const;
    // The slope and colour of band index - 1 of the vertex's cross section
    // (left bands for side > 0); 0 and the default colour for a vertex
    // without one. The slope of the last band for the axis or past the end.
    double getSlope(int index, int side) const;
    ZcCmColor getBandColor(int index, int side) const;

    // Layout 1 (with linetypes and scales) is always written. The readers
    // check every count against the bytes left and refuse non-finite
    // numbers; a refused record keeps what it held.
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFieldsVer0(ZcDbDwgFiler* filer);
    virtual Zcad::ErrorStatus dwgInFieldsVer1(ZcDbDwgFiler* filer);

private:
    void copyFields(const TqRsStreetVertex& other);
    // Tells the owning street that the record changed, without the host's
    // write check (an assignment has none).
    void tellOwner() const;
    // The cross section of the owning 3D street that the vertex names; null
    // without one (a section index outside the street's sections included:
    // the vertex then keeps to its own lists).
    const TqRsStreetSection::COneSection* ownSection() const;

    ZcGePoint3d m_point;
    double m_radius = 0.0;
    TqJoinType m_joinType = kTqJoinSharp;
    std::vector<std::int32_t> m_thicknesses;
    std::vector<double> m_scales;
    std::vector<double> m_leftWidths;
    std::vector<double> m_rightWidths;
    std::vector<ZcDbObjectId> m_lineTypes;
    std::int32_t m_sectionIndex = -1;
    // The owner as a street, and the sections it gives its records (they
    // live as long as the street: kept while it owns the record).
    TqCvStreetVertexOwner* m_street = nullptr;
    const TqRsStreetSection* m_sections = nullptr;
};
