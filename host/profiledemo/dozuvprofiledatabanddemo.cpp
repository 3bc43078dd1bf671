// Profile-data bands under a profile view on an alignment with a cut
// station: three in the full form (stations and kilometres, the design's
// elevations, cut stations and distances) and three in project graphics
// (stations, elevations, distances with the cut station), each drawn by its
// style with the view's alignment open, as the view draws its bands.

#include "dozuvprofiledemo.h"
#include "internal/dozuvprofiledemokit.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleprofile.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using DataBandStyle = TqDbProfileViewBandStyleProfile;

// Picks both the default contents of a band style and, for the project-graphics rows, its graphic
// mode.
enum class DataBandDemoKind { kStations, kElevations, kDistances };

// One band and the style made for it. With project set, the style gets the same default contents
// as in the full form and is then switched to the graphic mode of its kind.
struct DataBandDemoRow {
    DataBandDemoKind kind;
    bool project;
    double height;
    const wchar_t* description;
};

// Nearest the grid first.
constexpr DataBandDemoRow kDataBandDemoRows[] = {
    {DataBandDemoKind::kStations, false, 6.0, L"пикеты"},
    {DataBandDemoKind::kElevations, false, 16.0, L"отметки проекта"},
    {DataBandDemoKind::kDistances, false, 10.0, L"расстояния и резаный пикет"},
    {DataBandDemoKind::kStations, true, 6.0, L"пикеты, проектная графика"},
    {DataBandDemoKind::kElevations, true, 14.0, L"отметки, проектная графика"},
    {DataBandDemoKind::kDistances, true, 8.0, L"расстояния, проектная графика"},
};

// Builds the style in two steps, default contents by kind and then the project-graphics switch,
// and files it so that the band can name it by id. The row for elevations in project graphics, for
// example, runs createDefaultElevation, hides the second profile's points, then sets
// kProjectGraphicElevations and a minor step of 50. Returns a null id when the drawing refuses the
// style.
ZcDbObjectId addDataBandDemoStyle(ZcDbDatabase* db, const DataBandDemoRow& row) {
    auto* style = new DataBandStyle();
    switch (row.kind) {
        case DataBandDemoKind::kStations:
            style->createDefaultStation();
            break;
        case DataBandDemoKind::kElevations:
            style->createDefaultElevation();
            // The second profile of these bands is the ground; this part of its display is turned
            // off, so the elevations band keeps to the design's.
            style->displayProfile2VGP()->setVisible(false);
            break;
        case DataBandDemoKind::kDistances:
            style->createDefaultDistance();
            break;
    }
    if (row.project) {
        style->setUseProjectGraphic(true);
        // Whatever is neither stations nor elevations falls through to distances, so a new kind
        // needs a branch of its own here as well as a case in the switch above.
        style->setProjectGraphicMode(
            row.kind == DataBandDemoKind::kStations     ? DataBandStyle::kProjectGraphicStations
            : row.kind == DataBandDemoKind::kElevations ? DataBandStyle::kProjectGraphicElevations
                                                        : DataBandStyle::kProjectGraphicDistances);
        style->setProjPointStationMinorStep(50.0);
    }
    style->setName(row.description);
    style->setHeight(row.height);
    style->setTitleTextHeight(2.5);
    style->setTitleTextContent(L"<[Описание полоски]>");
    // The frame's colour tells the two forms apart: 5 (blue) for project graphics, 1 (red) for the
    // full form.
    style->displayBandBorder()->setColor(tqedStringToColor(CString(row.project ? L"5" : L"1")));
    return dozuv::demoAddObject(db, style);
}

}  // namespace

// Files the profiles, the alignment and the band styles in the drawing, but keeps the view and its
// bands out of it: they are drawn into a recorder, whose contents are then added to model space.
// An early return leaves in the drawing what was already filed.
DOZUV_DEMO_ENTRY(dozuvProfileDataBandDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    dozuv::ProfileDemoSpace space{db};
    TqDbProfile* design = dozuv::newProfileDemoProfile();
    // A profile that was not made gives a null id too, so one test covers both a failed
    // calculation and a refused entity.
    const ZcDbObjectId designId = design ? space.add(design, 1) : ZcDbObjectId::kNull;
    if (designId.isNull()) {
        run.error = L"the design profile was not made";
        return -1;
    }
    // The design serves the bands as data, so it is left out of the returned count.
    --space.added;
    const ZcDbObjectId groundId = dozuv::addProfileDemoGround(space);
    const ZcDbObjectId alignmentId = dozuv::addProfileDemoAlignment(db);
    if (groundId.isNull() || alignmentId.isNull()) {
        run.error = L"the ground profile or the alignment was not made";
        return -1;
    }
    {
        // Stations 1+00 at 100 and 2+00 at 130: a cut station of 30 m.
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForWrite);
        // The pointer lives only in this block, so the write open of the alignment ends before the
        // view and the bands read it.
        if (alignment.openStatus() != Zcad::eOk) {
            run.error = L"the alignment did not open";
            return -1;
        }
        alignment->setUseEquations(true);
        TqStStationEquation::Value cut;
        // Each number goes with the length along the alignment where it stands: number 1 at 100,
        // number 2 at 130. The stretch between them is 130 - 100 = 30 long.
        cut.startLength = 100.0;
        cut.startNumber = 1;
        cut.endLength = 130.0;
        cut.endNumber = 2;
        // The equations are kept in separate lists by numbering form, and the cut goes into this
        // one only. A refused cut ends the demonstration, because the distance bands are there to
        // show it.
        if (!alignment->equations()[TqSt::kStationDigits2].append(cut)) {
            run.error = L"the alignment refused its cut station";
            return -1;
        }
    }

    // A local view that is never filed in the drawing, so nothing draws it by itself: the title,
    // the grid and the bands are drawn by the calls below, in that order.
    TqDbProfileView view;
    view.setStyleId(TqPfStyleManager::styleStandard(TqPfStyleManager::kStyleView, db));
    view.setAlignmentId(alignmentId);
    view.setStationElevation(0, 95, 400, 110);
    // Positive scales, which the view takes.
    static_cast<void>(view.setScale(1, 5, 1));
    TqDbProfileViewBandSet* set = view.bandSet();
    for (const DataBandDemoRow& row : kDataBandDemoRows) {
        const ZcDbObjectId styleId = addDataBandDemoStyle(db, row);
        if (styleId.isNull()) {
            run.error = L"the drawing refused a band style";
            return -1;
        }
        auto* band = new TqRsProfileViewBand(TqRsProfileViewBand::kBandTypeProfile);
        band->setStyle(styleId);
        band->setGap(2.0);
        band->setDescription(row.description);
        band->setProfile1(designId);
        band->setProfile2(groundId);
        // Rows are appended in table order, which stacks them downward from the grid. With a gap
        // of 2, the first band (height 6) spans 2 to 8 below the grid, the second (height 16) 10
        // to 26, and all six end at 72.
        set->bandBottomAppend(band);
    }

    TqDbProfileViewStyle style;
    style.displayLeftAxeMajorGrid()->setVisible(true);
    style.displayLeftAxeMajorGrid()->setColor(tqedStringToColor(CString(L"9")));
    TqGiWorldDraw recorder;
    // One running marker and one pair of point lists go through the title, the grid and every
    // band, so the bands number on from where the grid stopped. Resetting them between calls would
    // give two lines the same marker.
    int marker = 1;
    ZcGePoint2dArray starts, ends;
    // Has to come before the first drawing call and be matched by the close after the last one.
    // Nothing between the two returns early; a new exit there would have to close it too.
    TqMtProfile::openAlignmentView(&view);
    style.drawViewTitle(&recorder, &view, marker);
    style.drawView(&recorder, &view, marker, starts, ends, nullptr);
    // List 1 holds the bands below the grid, list 0 those above it, which stays empty here.
    for (int i = 0; i < set->count(1); ++i) {
        TqRsProfileViewBand* band = set->at(i, 1);
        // The recorder gathers everything in one list, so a band's share is the growth over its
        // own drawing: 40 before and 55 after gives 15.
        const int before = recorder.entityCount();
        band->worldDraw(&recorder, marker, starts, ends);
        run.report.push_back(dozuv::demoLine(L"  band %d, \"%ls\": %d entities", i + 1,
                                             band->description().GetString(),
                                             recorder.entityCount() - before));
    }
    TqMtProfile::closeAlignmentView();
    dozuv::addProfileDemoRecorded(space, recorder);
    return space.added;
}
