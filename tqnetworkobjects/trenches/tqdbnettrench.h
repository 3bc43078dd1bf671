#pragma once
// A trench: the excavation of a utility network, an ordered list of pits dug
// at wells and an ordered list of runs dug between them. The trench owns its
// records and numbers each list on its own: a new record gets the list's
// last number plus one, and numbers are never given twice until the trench
// is cleared. A record's index is its current place in its list.
#include <cstdint>
#include <map>
#include <vector>

#include "tqbase/tqbsrxclass.h"
#include "tqobjects/tqdbentity.h"
#include "wincore/wintypes.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/rx/zcarray.h"

class TqRsNetTrenchDitch;
class TqRsNetTrenchSegment;

class TqDbNetTrench : public TqDbEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbNetTrench, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // The kind of excavator bucket; 3 (the start value of pits and runs) has
    // no shortfall.
    enum BucketType : std::int32_t {
        kBucketBackhoe = 0,
        kBucketShovel = 1,
        kBucketDragline = 2,
        kBucketNone = 3,
    };
    // The class of bucket volume; 5 is any volume outside the classes.
    enum BucketVolumeType : std::int32_t {
        kBucketVolume025To04 = 0,
        kBucketVolume05To065 = 1,
        kBucketVolume08To125 = 2,
        kBucketVolume15To25 = 3,
        kBucketVolume3To5 = 4,
        kBucketVolumeOther = 5,
    };

    TqDbNetTrench();
    ~TqDbNetTrench() override;
    TqDbNetTrench(const TqDbNetTrench&) = delete;
    TqDbNetTrench& operator=(const TqDbNetTrench&) = delete;

    // ---- Runs
    // An empty run with the next number, appended.
    TqRsNetTrenchSegment* createNewSegment();
    // A copy of `source` with the next number: just after the source when
    // `afterSource` is non-zero, else at the end. Null when the source is not
    // one of this trench's runs.
    TqRsNetTrenchSegment* createNewSegment(TqRsNetTrenchSegment* source, int afterSource);
    TqRsNetTrenchSegment* segmentAt(int index) const;
    TqRsNetTrenchSegment* segmentByNumber(int number) const;
    int segmentIndexByNumber(int number) const;
    // The count of runs.
    int segmentNumber() const;
    // The first run whose plan contour holds the point (or lies within the
    // tolerance of it), or null.
    TqRsNetTrenchSegment* segmentByPoint(const ZcGePoint3d& point, double tolerance) const;
    void removeSegmentAt(int index);
    void removeSegmentByNumber(int number);
    void removeSegment(TqRsNetTrenchSegment* run);
    // One place towards the start (the end) for each run named; a block of
    // named runs already at that end stays, unknown numbers are ignored.
    void moveSegmentsUp(const ZcArray<int>& numbers);
    void moveSegmentsDown(const ZcArray<int>& numbers);
    // Joins every pair of runs whose contours meet, each later run into an
    // earlier one, where they run side by side.
    void mergeSegments();

    // ---- Pits
    TqRsNetTrenchDitch* createNewDitch();
    TqRsNetTrenchDitch* ditchAt(int index) const;
    TqRsNetTrenchDitch* ditchByNumber(int number) const;
    int ditchIndexByNumber(int number) const;
    int ditchNumber() const;
    // The first pit whose top contour holds the point (or lies within the
    // tolerance of it), or null.
    TqRsNetTrenchDitch* ditchByPoint(const ZcGePoint3d& point, double tolerance) const;
    void removeDitchAt(int index);
    void removeDitchByNumber(int number);
    void removeDitch(TqRsNetTrenchDitch* pit);
    void moveDitchesUp(const ZcArray<int>& numbers);
    void moveDitchesDown(const ZcArray<int>& numbers);

    // ---- Whole trench
    // Deletes every record and restarts both numberings; flags and marks stay.
    void clearAll();
    // Every run, then every pit, in list order; then the update flag.
    void calculate();
    bool needToUpdate() const;
    void setNeedToUpdate(bool update);
    // Whether the trench is drawn into a plot.
    bool isDrawOnPlot() const;
    void setDrawOnPlot(bool draw);
    int lastSegmentNumber() const;
    int lastDitchNumber() const;
    // Highlight marks by graphics marker; 1 is highlighted.
    const std::map<std::int32_t, std::int32_t>& highlightMarks() const;
    void setHighlightMark(std::int32_t marker, std::int32_t mark);

    // ---- Drawing
    // With the update flag set: each run's visible parts become the pieces
    // of its contour outside every pit and every other run; the flag is
    // cleared. A run without a contour shows nothing and cuts nothing.
    void updateDrawingEntities();
    // Marks (1) the element at its graphics marker: pits 1..P, runs P+1..P+R.
    void highlightElement(TqRsNetTrenchSegment* run);
    void highlightElement(TqRsNetTrenchDitch* pit);
    int isElementHightlighted(const TqRsNetTrenchSegment* run) const;
    int isElementHightlighted(const TqRsNetTrenchDitch* pit) const;
    void unhighlightElements();
    // The graphics marker of an element of this trench; 0 for another's.
    int markerOf(const TqRsNetTrenchSegment* run) const;
    int markerOf(const TqRsNetTrenchDitch* pit) const;
    // The colour of every pit and run, then the entity's own.
    Zcad::ErrorStatus setColor(const ZcCmColor& color, bool doSubents = true,
                               ZcDbDatabase* db = nullptr);
    Zcad::ErrorStatus setColorIndex(unsigned short index, bool doSubents = true);

    // The soil left for digging by hand, in metres, for a bucket and a volume
    // class; 0 outside the table.
    static double shortageByBucketParams(BucketType type, BucketVolumeType volumeType);
    // The same for a bucket volume in m³, classed by the inclusive ranges.
    static double shortageByBucketParams(BucketType type, double bucketVolume);
    static BucketVolumeType bucketVolumeTypeOf(double bucketVolume);

    // Version 1: runs, pits, the two last numbers, the flags and the marks.
    // Version 0 keeps the trench as it is; a newer one answers eMakeMeProxy.
    // A damaged record leaves the trench as it was.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    // {11511B81-38FE-4D7C-9231-2ADE7CC0F7FB}
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

protected:
    // Pits by their top contours, then each run's visible parts, each with
    // its marker, highlighted ones in the highlight colour. Nothing into a
    // plot unless asked.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    // One path of the class sub-entity type (5) per marker; a trench outside
    // model and paper space answers eInvalidInput, one without a drawing
    // eNullObjectPointer, rather than stopping the host.
    Zcad::ErrorStatus subGetSubentPathsAtGsMarker(ZcDb::SubentType type, ZcGsMarker marker,
                                                  const ZcGePoint3d& pickPoint,
                                                  const ZcGeMatrix3d& viewXform, int& numPaths,
                                                  ZcDbFullSubentPath*& paths, int numInserts,
                                                  ZcDbObjectId* entAndInsertStack) const override;
    Zcad::ErrorStatus subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& path,
                                                  ZcArray<ZcGsMarker>& markers) const override;
    // Removes the picked pits, then the picked runs, by number.
    Zcad::ErrorStatus subDeleteSubentPaths(const ZcDbFullSubentPathArray& paths) override;
    // Snaps on the pit's contour or on the nearest visible part of the run.
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker marker,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;

private:
    std::vector<TqRsNetTrenchSegment*> m_segments;
    std::vector<TqRsNetTrenchDitch*> m_ditches;
    std::int32_t m_lastSegmentNumber = -1;
    std::int32_t m_lastDitchNumber = -1;
    bool m_needToUpdate = true;
    bool m_drawOnPlot = false;
    std::map<std::int32_t, std::int32_t> m_highlightMarks;
};
