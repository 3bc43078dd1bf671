#pragma once
// TqDbProfileViewBandEditVG: a strip 10 units high under a profile view's
// grid in which the grades of a profile are drawn as strokes, one for the
// tangent before and one for the tangent after each inner PVI, each with a
// selection marker of its own, so that a command module can pick a grade.
// It is no band of a band set and has no band style; the module never makes
// one and registers its class only when a command module calls rxInit.
#include <cstdint>
#include <unordered_map>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleentity.h"
#include "zrx/db/zdbobjectid.h"

class ZcDbMText;

class TqDbProfileViewBandEditVG : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileViewBandEditVG, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    // The strip's height under the grid, drawing units.
    static constexpr double kStripHeight = 10.0;

    // What a selection marker drawn by the strip stands for.
    struct GsMarkerData {
        enum Kind : std::int32_t { kGradeStroke = 0, kGradeText = 2 };
        std::int32_t kind = kGradeStroke;
        std::int32_t marker = 0;
    };

    TqDbProfileViewBandEditVG();
    ~TqDbProfileViewBandEditVG() override;

    void setData(const ZcDbObjectId& view, const ZcDbObjectId& profile);
    ZcDbObjectId viewId() const;
    ZcDbObjectId profileId() const;
    // The entry of a marker drawn so far; false for one never drawn.
    bool gsMarkerData(std::int32_t marker, GsMarkerData& data) const;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

protected:
    // False when the view or the profile does not open.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    Zcad::ErrorStatus subDeleteSubentPaths(const ZcDbFullSubentPathArray& paths) override;
    // A marker of 0 or less names nothing: eInvalidInput and no path.
    Zcad::ErrorStatus subGetSubentPathsAtGsMarker(ZcDb::SubentType type, ZcGsMarker gsMark,
                                                  const ZcGePoint3d& pickPoint,
                                                  const ZcGeMatrix3d& viewXform, int& numPaths,
                                                  ZcDbFullSubentPath*& subentPaths, int numInserts,
                                                  ZcDbObjectId* entAndInsertStack) const override;
    Zcad::ErrorStatus subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& subPath,
                                                  ZcArray<ZcGsMarker>& gsMarkers) const override;
    Zcad::ErrorStatus subGetGripPointsAtSubentPath(const ZcDbFullSubentPath& path,
                                                   ZcDbGripDataPtrArray& grips,
                                                   double curViewUnitSize, int gripSize,
                                                   const ZcGeVector3d& curViewDir,
                                                   int bitflags) const override;
    Zcad::ErrorStatus subMoveGripPointsAtSubentPaths(const ZcDbFullSubentPathArray& paths,
                                                     const ZcDbVoidPtrArray& gripAppData,
                                                     const ZcGeVector3d& offset,
                                                     int bitflags) override;
    // The text takes half the width it is given.
    void correctTextSize(ZcDbMText* text, double height, double width);

private:
    ZcDbObjectId m_view;
    ZcDbObjectId m_profile;
    // Filled by drawing; entries of earlier drawings stay.
    std::unordered_map<std::int32_t, GsMarkerData> m_markers;
};
