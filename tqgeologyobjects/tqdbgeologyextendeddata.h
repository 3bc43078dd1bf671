#pragma once
// The geology extended data that link a site to a sample object (a
// geological sample line, an alignment or a cross-section sample line): the
// boreholes projected onto that object and whether the section built from
// them must be recalculated. The class is registered under its name, so that
// drawings keep objects of it; it files its base part only so far.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleentity.h"

class TqDbGeologyExtendedData : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyExtendedData, TqBsAppNameCallback);

    TqDbGeologyExtendedData();
    ~TqDbGeologyExtendedData() override;

    // The projected boreholes in the order they were appended; an index
    // passed to `boreholeId` lies within the list.
    int boreholeCount() const;
    void boreholeAppend(const ZcDbObjectId& id);
    void boreholeAppend(const ZcDbObjectIdArray& ids);
    // The first index of the id, or -1.
    int boreholeFind(const ZcDbObjectId& id) const;
    bool boreholeContains(const ZcDbObjectId& id) const;
    ZcDbObjectId boreholeId(int index) const;
    // An index outside the list changes nothing.
    void boreholeRemoveAt(int index);

    bool isNeedRecalculateSection() const;
    void setIsNeedRecalculateSection(bool need);

private:
    ZcDbObjectIdArray m_boreholes;
    bool m_needRecalculate = false;
};
