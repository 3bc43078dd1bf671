#pragma once
// The geology extended data ("Геологические данные") join a site's geology
// to one sample object, the line along which a geological section is drawn:
// a geological sample line, an alignment or a cross-section sample line.
// They keep the boreholes projected onto that object, the surface that gives
// the ground line (or the sample line's cross section of that name), the
// alignment's profile, the section built from them and whether it must be
// recalculated, and answer where a borehole lies along the object, where it
// meets the ground line, what the ground line is and which views show the
// object. The object draws nothing.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleentity.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/rx/zcarray.h"

class TqDbGeologyExtendedData : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyExtendedData, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // By the sample object's exact class.
    enum SampleObjectType : std::int32_t {
        kSampleObjectNone = -1,
        kSampleObjectGeologySampleLine = 0,
        kSampleObjectAlignment = 1,
        kSampleObjectSampleLine = 2,
    };

    TqDbGeologyExtendedData();
    // The kind follows from the sample object's class; none when it does
    // not open.
    TqDbGeologyExtendedData(const ZcDbObjectId& siteId, const ZcDbObjectId& sampleObjectId);
    TqDbGeologyExtendedData(const TqDbGeologyExtendedData& other);
    TqDbGeologyExtendedData& operator=(const TqDbGeologyExtendedData& other);
    ~TqDbGeologyExtendedData() override;

    ZcRxObject* clone() const override;
    // Another extended data is assigned; anything else is refused.
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    ZcDbObjectId geologySiteId() const;
    ZcDbObjectId sectionId() const;
    void setSecionId(const ZcDbObjectId& id);
    SampleObjectType sampleObjectType() const;
    ZcDbObjectId sampleObjectId() const;
    // Open for read; the caller closes it. Null when it does not open.
    ZcDbEntity* sampleObject() const;
    CString surfaceName() const;
    void setSurfaceName(const CString& name);
    ZcDbObjectId alignmentProfileId() const;
    void setAlignmentProfileId(const ZcDbObjectId& id);
    bool isNeedRecalculateSection() const;
    void setIsNeedRecalculateSection(bool need);
    // 0 at every station.
    double elevationAt(double station) const;

    // The projected boreholes in the order they were appended; an index
    // passed to `boreholeId` and `boreholeSetAt` lies within the list.
    int boreholeCount() const;
    void boreholeAppend(const ZcDbObjectId& id);
    void boreholeAppend(const ZcDbObjectIdArray& ids);
    void boreholeSetAt(int index, const ZcDbObjectId& id);
    // The first index of the id, or -1.
    int boreholeFind(const ZcDbObjectId& id) const;
    bool boreholeContains(const ZcDbObjectId& id) const;
    ZcDbObjectId boreholeId(int index) const;
    // An index outside the list changes nothing.
    void boreholeRemoveAt(int index);
    void boreholeRemoveAll();
    // The borehole's plan point with, for flag 0, the ground line's
    // elevation at its station (its own where the line does not reach), for
    // any other flag its own elevation; (-1e20, -1e20, 0) for an index
    // outside the list or a borehole that does not open.
    ZcGePoint3d boreholePosition(int index, int flag) const;
    double boreholeElevation(int index, int flag) const;
    // The station of the borehole's plan point along the sample object.
    double boreholeStation(int index) const;

    // (station, offset) of a plan point along the sample object, and back;
    // (-1e20, -1e20) when the object does not open, (0, 0) for no kind.
    ZcGePoint2d stationOffset(const ZcGePoint2d& point) const;
    void stationOffset(const ZcGePoint2d& point, double& station, double& offset) const;
    ZcGePoint2d pointLocation(double station, double offset) const;
    ZcGePoint2d pointLocation(const ZcGePoint2d& stationOffset) const;
    // The ground line as (station, elevation): the outside function's for a
    // geological sample line with a surface, the profile's points of
    // vertical intersection appended for an alignment, the named cross
    // section's points for a sample line. False when the object does not
    // open or a surface's line cannot be had.
    bool getSectionProfile(ZcArray<ZcGePoint2d>& profile) const;

    // The sample object's views; 1 when the array then holds any.
    int sampleObjectViewArray(ZcArray<ZcDbObjectId>& views) const;
    // "?????" for no kind or an object that does not open.
    CString sampleObjectName() const;
    CString sampleObjectDescription() const;

    // Enters itself in its site's list and links its sample object back
    // (which also fixes the kind).
    void updateReferences();

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    // Leaves its site (unless the site erases it) and unlinks an alignment
    // or sample line (unless that erases it), and takes its section along;
    // an unerase links all of them again and brings the section back.
    Zcad::ErrorStatus subErase(bool erasing) override;

private:
    // Sets (or with null clears) the link of a geological sample line, an
    // alignment or a sample line open for write; the kind of the object.
    static SampleObjectType linkSampleObject(ZcDbEntity* object, const ZcDbObjectId& id);

    SampleObjectType m_sampleObjectType = kSampleObjectNone;
    ZcDbObjectId m_siteId;
    ZcDbObjectIdArray m_boreholes;
    ZcDbObjectId m_sectionId;
    ZcDbObjectId m_sampleObjectId;
    CString m_surfaceName;
    ZcDbObjectId m_alignmentProfileId;
    bool m_needRecalculate = false;
};
