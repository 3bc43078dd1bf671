#pragma once
// A geological sample line: the plan line through boreholes along which a
// geological section is cut when it is cut along no alignment or
// cross-section sample line. Its vertices are the plan points of the
// boreholes its geology extended data lists, in their order; stations run
// from 0 at the first vertex, offsets are positive to the right. It belongs
// to a geology site, keeps the section views drawn for it, its label style
// and its extended data. A line read from a drawing older than the extended
// data still holds its section data itself until the drawing's load moves
// it into extended data. Its drawing, grips and labels come later.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleentity.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/rx/zcarray.h"

class TqDbGeologySampleLine : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologySampleLine, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 4;

    // The section data a line of a drawing older than version 4 kept in
    // itself. The kind is that of the extended data's sample object: 0 the
    // line itself, 1 an alignment, 2 a cross-section sample line.
    struct OldSectionData {
        std::int32_t sampleObjectType = 0;
        ZcDbObjectId sampleObjectId;
        ZcDbObjectId sectionId;
        ZcDbObjectId alignmentProfileId;
        CString surfaceName;
        bool isNeedRecalculateSection = false;
        ZcDbObjectIdArray boreholeIds;
    };

    TqDbGeologySampleLine();
    ~TqDbGeologySampleLine() override;

    ZcDbObjectId geologySiteId() const;
    // Also enters the line in the site's list of sample lines (once).
    void setGeologySiteId(const ZcDbObjectId& id);
    ZcDbObjectId labelStyleId() const;
    void setLabelStyleId(const ZcDbObjectId& id);
    ZcDbObjectId geologyExtendedDataId() const;
    void setGeologyExtendedDataId(const ZcDbObjectId& id);
    // Enters the line in its site's list of sample lines (once).
    void updateReferences();

    // At least two vertices.
    bool isValid() const;
    int vertexCount() const;
    // The vertices appended (z 0 for the 3D form); false and nothing
    // appended for a line that is not valid.
    bool getSampleLineForSection(ZcArray<ZcGePoint2d>& points) const;
    bool getSampleLineForSection(ZcArray<ZcGePoint3d>& points) const;
    // (station, offset) of a plan point, and the plan point of a station
    // and offset, along the polyline; (-1e20, -1e20) where the plan of the
    // line gives none.
    ZcGePoint2d stationOffset(const ZcGePoint2d& point) const;
    void stationOffset(const ZcGePoint2d& point, double& station, double& offset) const;
    ZcGePoint2d pointLocation(double station, double offset) const;
    ZcGePoint2d pointLocation(const ZcGePoint2d& stationOffset) const;
    // The vertices again through the plan points of the extended data's
    // boreholes in their order; a borehole that does not open leaves none,
    // extended data that do not open leave the line empty.
    void updateLine();

    int viewCount() const;
    ZcDbObjectId viewAt(int index) const;
    // A view already listed is not listed again.
    void viewAppend(const ZcDbObjectId& id);
    void viewRemove(const ZcDbObjectId& id);
    void viewRemoveAll();
    // Replaces the array's content with the view ids.
    void viewGetObjectIdArray(ZcArray<ZcDbObjectId>& ids) const;

    // Kind 7 lists the views; any other kind nothing.
    bool getChildObjects(int kind, ZcDbObjectIdArray& ids) override;

    // The section data of an older drawing; null for a line of the current
    // layout.
    const OldSectionData* oldSectionData() const;
    // Lets the older section data go once the load has moved them into
    // extended data, so that they are moved only once.
    void clearOldSectionData();

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    // Leaves its site (unless the site erases it; an unerase enters it
    // again) and takes its extended data and views along.
    Zcad::ErrorStatus subErase(bool erasing) override;

private:
    ZcDbObjectId m_siteId;
    ZcDbPolyline m_polyline;
    ZcDbObjectIdArray m_views;
    ZcDbObjectId m_labelStyleId;
    ZcDbObjectId m_extendedDataId;
    bool m_hasOldData = false;
    OldSectionData m_oldData;
};
