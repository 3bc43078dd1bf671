#pragma once
// A surface or slope description as drawings kept it before the corridor
// data held its descriptions as records: a stand-alone object hung under a
// tree node of its alignment. It stays registered so that such drawings can
// be read; at drawing load it converts itself into a description of the new
// corridor data. The spelling "Coridor" of the conversions is the exported
// interface's.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqcorridorobjects/tqcradditionalstationset.h"
#include "tqcorridorobjects/tqcrselectedcode.h"
#include "tqstyles/tqdbstyleobject.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"

class TqDbCorridorData;

class TqDbCorridorSurfaceDesc : public TqDbStyleObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbCorridorSurfaceDesc, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 6;

    // One of the three groups of sampling values no one reads any more.
    struct SampleGroup {
        std::int32_t first = 0;
        double step = 10.0;
        std::int32_t count = 10;
    };
    // Side, counting direction and position of one slope edge point.
    struct EdgeGroup {
        std::int32_t side = 0;
        std::int32_t direction = 2;
        std::int32_t position = 0;
    };

    explicit TqDbCorridorSurfaceDesc(const ZcDbObjectId& id = ZcDbObjectId::kNull);
    TqDbCorridorSurfaceDesc(const TqDbCorridorSurfaceDesc& other);
    TqDbCorridorSurfaceDesc& operator=(const TqDbCorridorSurfaceDesc& other);
    ~TqDbCorridorSurfaceDesc() override;

    ZcRxObject* clone() const override;

    // Into a new description of the corridor data (open for write): a
    // surface description unless the object describes a slope, a slope
    // description when it does; the other call does nothing, so callers
    // make both.
    void convertToCoridorSurfaceDescription(TqDbCorridorData* corridorData) const;
    void convertToCoridorSlopeDescription(TqDbCorridorData* corridorData) const;

    // ---- Filing. Version 6 is written; 1 to 6 are read, a newer version
    // answers eMakeMeProxy, 0 or a count the stream cannot hold
    // eInvalidInput; the object changes only when all of it was read. The
    // owner filed with the object becomes its owner; before version 6 it is
    // kept as the former owner instead and the object has none.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    // ---- What the conversions take over
    const ZcArray<TqCrSelectedCode>& codes() const;
    void appendCode(const TqCrSelectedCode& code);
    std::int32_t boundaryType() const;
    void setBoundaryType(std::int32_t type);
    ZcDbObjectId styleId() const;
    void setStyleId(const ZcDbObjectId& id);
    std::int32_t directionType() const;
    void setDirectionType(std::int32_t type);
    bool isSlope() const;
    void setIsSlope(bool slope);
    EdgeGroup lowerGroup() const;
    void setLowerGroup(const EdgeGroup& group);
    EdgeGroup upperGroup() const;
    void setUpperGroup(const EdgeGroup& group);
    std::int32_t priorityLink() const;
    void setPriorityLink(std::int32_t priority);
    bool useDifferentTypeLinks() const;
    void setUseDifferentTypeLinks(bool use);
    int additionalStationSetCount() const;
    void appendAdditionalStationSet(const TqCrAdditionalStationSet& set);
    ZcDbObjectId constructionId() const;
    ZcDbObjectId formerOwnerId() const;

    // The fields no one reads after reading, kept for the next writing.
    struct Kept {
        ZcArray<ZcDbObjectId> objectIds;
        bool firstFlag = false;
        bool secondFlag = true;
        SampleGroup groups[3];
        ZcArray<CString> firstTexts = ZcArray<CString>(0, 8);
        ZcArray<CString> secondTexts = ZcArray<CString>(0, 8);
    };
    const Kept& kept() const;

private:
    struct Fields {
        ZcArray<TqCrSelectedCode> codes = ZcArray<TqCrSelectedCode>(0, 8);
        Kept kept;
        std::int32_t boundaryType = 1;
        ZcDbObjectId constructionId;
        ZcDbObjectId styleId;
        std::int32_t directionType = 0;
        bool isSlope = false;
        EdgeGroup lower;
        EdgeGroup upper;
        std::int32_t priorityLink = 0;
        bool useDifferentTypeLinks = true;
        ZcArray<TqCrAdditionalStationSet> stationSets;
        ZcDbObjectId formerOwner;
    };

    // Every interval of the corridor data, its implicit stations added when
    // the object had station sets.
    template <class Description>
    void addAllIntervals(const TqDbCorridorData* corridorData, Description& description) const;

    Fields m_fields;
};
