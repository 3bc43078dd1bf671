#pragma once
// The corridor of one alignment: an invisible entity, one per alignment,
// holding the design profile, the code style set its design sections draw
// with and the station intervals (each an assembly, its targets and its
// sampling rules), and keeping the design sections of the alignment's
// sample lines in step with them.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqcorridorobjects/tqrscorridorinterval.h"
#include "tqcorridorobjects/tqrscorridorslopedescription.h"
#include "tqcorridorobjects/tqrscorridorsurfacedescription.h"
#include "tqstyles/tqdbstyleentity.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"

class TqDbAlignment;

class TqDbCorridorData : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbCorridorData, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 2;
    // Drawings of this data version and older file the class version
    // before the base fields.
    static constexpr int kLastOldLayoutDrawingVersion = 30;

    explicit TqDbCorridorData(const ZcDbObjectId& alignmentId = ZcDbObjectId::kNull,
                              int checkDrawingVersion = 1);
    // A copy has checkDrawingVersion clear.
    TqDbCorridorData(const TqDbCorridorData& other);
    TqDbCorridorData& operator=(const TqDbCorridorData& other);
    ~TqDbCorridorData() override;

    // ---- Filing. Written to the drawing file of a drawing of data version
    // 30 or older (or of none), the class version comes before the base
    // fields; everywhere else after them. Reading takes either order, as
    // the record shows it, whatever the object's checkDrawingVersion: so
    // every reader reads what any writer wrote. A newer version answers
    // eMakeMeProxy, a damaged record its status; the object's own fields
    // change only when all of it was read.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    // ---- Data
    ZcDbObjectId alignmentId() const;
    void setAlignmentId(const ZcDbObjectId& id);
    ZcDbObjectId profileId() const;
    void setProfileId(const ZcDbObjectId& id);
    ZcDbObjectId corridorStyleSet() const;
    void setCorridorStyleSet(const ZcDbObjectId& id);
    // The alignment open in the mode (the caller closes it); null when it
    // does not open.
    TqDbAlignment* alignment(ZcDb::OpenMode mode) const;
    std::uint32_t nextIntervalNumber() const;
    // Set by the pseudo-constructor, clear in a copy and in what the module
    // makes for an alignment; the filing does not depend on it.
    int checkDrawingVersion() const { return m_checkDrawingVersion; }
    void resetCheckDrawingVersion() { m_checkDrawingVersion = 0; }

    // ---- Intervals (indexes must be valid)
    int intervalCount() const;
    const TqRsCorridorInterval& intervalAt(int index) const;
    TqRsCorridorInterval& intervalAt(int index);
    const TqRsCorridorInterval* intervalByNumber(int number) const;
    TqRsCorridorInterval* intervalByNumber(int number);
    int intervalIndexByNumber(int number) const;
    // "Интервал" (made unique) over the whole plan, or from the last
    // interval's end to the plan's end; null when the alignment does not
    // open.
    TqRsCorridorInterval* appendInterval();
    // A copy of the interval, of zero length at its start or end.
    TqRsCorridorInterval* insertIntervalBefore(int index);
    TqRsCorridorInterval* insertIntervalAfter(int index);
    // Cuts the interval at the station (its ends included); false, nothing
    // changed, for a station outside it.
    bool breakInterval(int index, double station);
    // Erases the design sections of the interval's sample lines, then
    // removes it.
    void removeIntervalAt(int index);

    // ---- Surface descriptions (the element getters check neither access
    // nor index)
    int surfaceDescriptionsCount() const;
    // A new description owned by this object; its index.
    int createSurfaceDescription();
    // An index outside the array is ignored; nothing in the drawing goes.
    void removeSurfaceDescription(int index);
    const TqRsCorridorSurfaceDescription& surfaceDescriptionAt(int index) const;
    TqRsCorridorSurfaceDescription& surfaceDescriptionAt(int index);

    // ---- Slope descriptions, alike
    int slopeDescriptionsCount() const;
    int createSlopeDescription();
    void removeSlopeDescription(int index);
    const TqRsCorridorSlopeDescription& slopeDescriptionAt(int index) const;
    TqRsCorridorSlopeDescription& slopeDescriptionAt(int index);

    // ---- Corridor services
    // Each interval's targets brought in line with its assembly.
    void updateTargetData();
    // The sample lines of the intervals (in ascending station order), a
    // line on the boundary of two listed intervals once, for the first.
    ZcArray<ZcDbObjectId> formatSampleLineIds(const ZcArray<int>& intervalIndexes) const;
    ZcArray<ZcDbObjectId> formatSampleLineIds(int intervalIndex) const;
    // Their design sections, null ones included.
    ZcArray<ZcDbObjectId> formatRedSectionIds(const ZcArray<int>& intervalIndexes) const;
    // Start, plan, profile, target and additional stations and end of each
    // interval named, sorted, with stations closer than the point
    // tolerance kept once; numbers naming no interval add nothing.
    ZcArray<double> implicitStations(const ZcArray<int>& intervalNumbers) const;
    // A design section for every sample line of every interval, made or
    // brought up to date and calculated.
    void updateRedSections();

protected:
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    void subList() const override;

private:
    // The data version of the object's drawing; -1 when there is none.
    int drawingVersion() const;
    bool versionFirstOut(const ZcDbDwgFiler* filer) const;
    static bool versionFirstIn(ZcDbDwgFiler* filer);
    void takeIntervals(const ZcArray<TqRsCorridorInterval>& intervals);
    TqRsCorridorInterval* insertCopy(int index, bool before);
    void takeSurfaceDescriptions(const ZcArray<TqRsCorridorSurfaceDescription>& descriptions);
    void takeSlopeDescriptions(const ZcArray<TqRsCorridorSlopeDescription>& descriptions);

    ZcDbObjectId m_alignmentId;
    ZcDbObjectId m_profileId;
    ZcArray<TqRsCorridorInterval> m_intervals;
    ZcArray<TqRsCorridorSurfaceDescription> m_surfaceDescriptions;
    ZcArray<TqRsCorridorSlopeDescription> m_slopeDescriptions;
    ZcDbObjectId m_corridorStyleSet;
    std::uint32_t m_nextIntervalNumber = 1;
    int m_checkDrawingVersion = 1;
};
