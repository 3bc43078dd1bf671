#pragma once
// TqRsProjectionSection: one object of the drawing projected onto the
// vertical plane of a sample line: the projection source (which object, of
// which kind, how its elevation is taken, its semantics) and the points
// projecting it gave, each (offset along the line, elevation). Its owner is
// the sample line; names are unique within the line's set, letter case aside.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "tqstyles/tqrsprojectionsource.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgepoint2d.h"

class TqDbSampleLine;
class TqRsSectionViewProjection;

namespace TqSt {
// The kind of a projection as the commands that make it know it; this
// module keeps and files it, one byte, and reads nothing from it.
enum ProjectionType : std::int8_t {
    kProjectionTypeNone = 0,
};
}  // namespace TqSt

class TqRsProjectionSection : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // The source is copied (a new empty one without it); both take the owner.
    explicit TqRsProjectionSection(const TqRsProjectionSource* source = nullptr,
                                   ZcDbObject* owner = nullptr);
    TqRsProjectionSection(const TqRsProjectionSection& other);
    // Every field; the source takes this record's owner.
    TqRsProjectionSection& operator=(const TqRsProjectionSection& other);
    ~TqRsProjectionSection() override;

    // The record's source follows it to the owner.
    void setOwnerDbObject(ZcDbObject* owner) override;

    CString name() const;
    // False, nothing changed, for an empty name, the current one in any
    // letter case, or one another record of the owning line holds.
    bool setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    TqSt::ProjectionType type() const;
    void setType(TqSt::ProjectionType type);
    bool visibility() const;
    void setVisibility(bool visible);
    ZcDbObjectId styleId() const;
    void setStyleId(const ZcDbObjectId& id);
    ZcDbObjectId pointLabelStyleId() const;
    void setPointLabelStyleId(const ZcDbObjectId& id);
    ZcDbObjectId segmentLabelStyleId() const;
    void setSegmentLabelStyleId(const ZcDbObjectId& id);

    // The points: x the offset along the line, y the elevation (-1e20 none).
    // Indexes must lie within the list.
    int pointCount() const;
    ZcGePoint2d pointAt(int index) const;
    void setPointAt(int index, const ZcGePoint2d& point);
    void appendPoint(const ZcGePoint2d& point);
    void removePointAt(int index);
    void removePointALL();

    TqRsProjectionSource& source();
    const TqRsProjectionSource& source() const;
    // The owner as a sample line; null without one.
    TqDbSampleLine* ownerSampleLine() const;

    // Projects the source's object anew onto the owning line and applies the
    // elevation rule. False without an owner, when the object does not open
    // (the points stay) or when it gives no point (the list stays empty).
    bool updateProjection();
    // Takes over a projection mark of the older, per-view form; answers
    // updateProjection.
    bool setFromOldProjection(const TqRsSectionViewProjection* old);

    // Version 1: name, description, type, the points, visibility, the three
    // styles, then the source. A newer version answers eMakeMeProxy and a
    // record that cannot be read whole its failure, the record unchanged.
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    friend class TqRsProjectionSectionSet;

    CString m_name;
    CString m_description;
    TqSt::ProjectionType m_type = TqSt::kProjectionTypeNone;
    ZcGePoint2dArray m_points;
    bool m_visibility = true;
    ZcDbObjectId m_styleId;
    ZcDbObjectId m_pointLabelStyleId;
    ZcDbObjectId m_segmentLabelStyleId;
    TqRsProjectionSource* m_source = nullptr;
};
