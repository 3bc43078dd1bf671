// Bands of a profile view: two stacked above the grid and four below it,
// each a strip as wide as the grid with its frame and its title box, drawn
// by its band style. The profile-data bands also show their contents for a
// design and a ground profile: the elevations at stations, points and curve
// points, the distances between division points, and in project graphics
// the elevation differences.
#include <cstdint>
#include <utility>

#include "dozuvprofiledemo.h"
#include "internal/dozuvprofiledemokit.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqdbprofileviewbandstyle.h"
#include "tqprofileobjects/tqdbprofileviewbandstylehg.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleprofile.h"
#include "tqprofileobjects/tqdbprofileviewbandstylevg.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// What a profile-data band shows; kNone for the other kinds.
enum class ProfileBandsDemoData { kNone, kElevations, kDistances, kDifferences };

struct ProfileBandsDemoRow {
    TqRsProfileViewBand::BandType type;
    bool top;
    double height, gap;
    const wchar_t* description;
    const wchar_t* colour;
    ProfileBandsDemoData data = ProfileBandsDemoData::kNone;
};

// Nearest the grid first in each list.
constexpr ProfileBandsDemoRow kProfileBandsDemoRows[] = {
    {TqRsProfileViewBand::kBandTypeVerticalGeometry, true, 12.0, 6.0, L"уклоны проектной линии",
     L"5"},
    {TqRsProfileViewBand::kBandTypeHorizontalGeometry, true, 16.0, 3.0, L"план трассы", L"3"},
    {TqRsProfileViewBand::kBandTypeProfile, false, 20.0, 6.0, L"отметки проекта", L"1",
     ProfileBandsDemoData::kElevations},
    {TqRsProfileViewBand::kBandTypeProfile, false, 10.0, 3.0, L"расстояния", L"1",
     ProfileBandsDemoData::kDistances},
    {TqRsProfileViewBand::kBandTypeProfile, false, 12.0, 3.0, L"рабочие отметки", L"1",
     ProfileBandsDemoData::kDifferences},
    {TqRsProfileViewBand::kBandTypeStationData, false, 10.0, 3.0, L"пикетаж", L"30"},
};

// The profile-data kind with its default contents: the elevations variant
// with its points every 50 and the design's curve points, the distances
// variant, or the project graphics' elevation differences.
TqDbProfileViewBandStyle* newProfileBandsDemoDataStyle(ProfileBandsDemoData data) {
    auto* style = new TqDbProfileViewBandStyleProfile();
    switch (data) {
        case ProfileBandsDemoData::kElevations:
            style->createDefaultElevation();
            style->displayProfile2VGP()->setVisible(false);
            break;
        case ProfileBandsDemoData::kDistances:
            style->createDefaultDistance();
            break;
        default:
            style->createDefault();
            style->setUseProjectGraphic(true);
            style->setProjectGraphicMode(
                TqDbProfileViewBandStyleProfile::kProjectGraphicElevationDifferences);
            style->setProjElevationDifferenceFormat(L"P2");
            style->setProjElevationDifferenceTextHeight(2.5);
            break;
    }
    return style;
}

// The row's band style, filed in the drawing so that the band finds it by
// id: the plain base for the kinds that draw their frames only, the
// profile-data kind titled and framed as the others.
ZcDbObjectId addProfileBandsDemoStyle(ZcDbDatabase* db, const ProfileBandsDemoRow& row) {
    TqDbProfileViewBandStyle* style = nullptr;
    if (row.type == TqRsProfileViewBand::kBandTypeVerticalGeometry) {
        // The design's grades and curves.
        auto* vg = new TqDbProfileViewBandStyleVG();
        vg->createDefaultFG();
        style = vg;
    } else if (row.type == TqRsProfileViewBand::kBandTypeHorizontalGeometry) {
        // The alignment's straights and curves.
        auto* hg = new TqDbProfileViewBandStyleHG();
        hg->createDefault();
        hg->displayGraphVerticalTick()->setVisible(true);
        style = hg;
    } else if (row.data == ProfileBandsDemoData::kNone) {
        return dozuv::addProfileDemoBandStyle(db, row.description, row.height, row.colour);
    } else {
        style = newProfileBandsDemoDataStyle(row.data);
    }
    style->setName(row.description);
    style->setHeight(row.height);
    style->setTitleTextHeight(3.0);
    style->setTitleTextContent(L"<[Тип полоски]>: <[Описание полоски]>");
    style->displayBandBorder()->setColor(tqedStringToColor(CString(row.colour)));
    return dozuv::demoAddObject(db, style);
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvProfileBandsDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    dozuv::ProfileDemoSpace space{db};
    // The alignment the view stands on: the horizontal-geometry band shows
    // its plan.
    const ZcDbObjectId alignmentId = dozuv::addProfileDemoAlignment(db);
    TqDbProfileView view;
    view.setStyleId(TqPfStyleManager::styleStandard(TqPfStyleManager::kStyleView, db));
    view.setAlignmentId(alignmentId);
    view.setStationElevation(0, 90, 400, 120);
    // Positive scales, which the view takes.
    static_cast<void>(view.setScale(1, 5, 1));
    const ZcDbObjectId design = dozuv::addProfileDemoProfileOf(
        space, L"Проект", {{0, 102}, {120, 108}, {260, 98}, {400, 104}}, 80.0);
    const ZcDbObjectId ground = dozuv::addProfileDemoGround(space);
    if (design.isNull() || ground.isNull()) {
        run.error = L"the profiles were not made";
        return -1;
    }
    TqDbProfileViewBandSet* set = view.bandSet();
    for (const ProfileBandsDemoRow& row : kProfileBandsDemoRows) {
        const ZcDbObjectId styleId = addProfileBandsDemoStyle(db, row);
        if (styleId.isNull()) {
            run.error = L"the drawing refused a band style";
            return -1;
        }
        auto* band = new TqRsProfileViewBand(row.type);
        band->setStyle(styleId);
        band->setGap(row.gap);
        band->setDescription(row.description);
        band->setProfile1(design);
        band->setProfile2(ground);
        if (row.type == TqRsProfileViewBand::kBandTypeHorizontalGeometry)
            band->setAlignment(alignmentId);
        if (row.top)
            set->bandTopAppend(band);
        else
            set->bandBottomAppend(band);
    }

    // The grid by the view's style, then every band, top list first, all
    // counting into the same lists.
    // The top axis shows its ticks only (its stations would stand in the
    // bands over it), and the window title stands above the top bands.
    TqDbProfileViewStyle style;
    style.displayTopAxeMajorText()->setVisible(false);
    style.displayTopAxeTitle()->setVisible(false);
    style.setTitleOffsetY(55.0);
    style.displayLeftAxeMajorGrid()->setVisible(true);
    style.displayLeftAxeMajorGrid()->setColor(tqedStringToColor(CString(L"9")));
    TqGiWorldDraw recorder;
    int marker = 1;
    ZcGePoint2dArray starts, ends;
    // The view stands in no drawing: its alignment, which its stations are
    // written by, is handed to what draws it, as a view's own drawing does.
    TqMtProfile::openAlignmentView(&view);
    style.drawViewTitle(&recorder, &view, marker);
    style.drawView(&recorder, &view, marker, starts, ends, nullptr);
    const int gridLines = marker - 1;
    for (unsigned short kind : {0, 1}) {
        for (int i = 0; i < set->count(kind); ++i) {
            TqRsProfileViewBand* band = set->at(i, kind);
            band->worldDraw(&recorder, marker, starts, ends);
            const ZcGeBoundBlock2d box = band->acadBound();
            run.report.push_back(
                dozuv::demoLine(L"  %ls band %d, \"%ls\": height %.0f, gap %.0f, y %.1f to %.1f",
                                kind ? L"bottom" : L"top", i + 1, band->typeString().GetString(),
                                band->height(), band->gap(), box.minPoint().y, box.maxPoint().y));
        }
    }
    TqMtProfile::closeAlignmentView();
    dozuv::addProfileDemoRecorded(space, recorder);
    // The design (red) and the ground (green) in the grid, sampled through
    // the view's transforms: the bands above and below show their data.
    for (const auto& [id, colour] : {std::pair{design, std::uint16_t{1}}, {ground, 3}}) {
        ZcDbObjectPointer<TqDbProfile> profile(id, ZcDb::kForRead);
        if (profile.openStatus() != Zcad::eOk) continue;
        ZcGePoint3dArray line;
        for (double s = 0.0; s <= 400.0; s += 2.0)
            line.append(view.transToAcad(s, profile->elevationAt(s), false));
        space.polyline(line, colour);
    }
    run.report.push_back(
        dozuv::demoLine(L"  %d lines with selection markers: %d of the grid, %d of the band frames",
                        marker - 1, gridLines, marker - 1 - gridLines));
    return space.added;
}
