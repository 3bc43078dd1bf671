// Bands of a profile view: two stacked above the grid and two below it,
// each a strip as wide as the grid with its frame and its title box, drawn
// by its band style.
#include <cstdint>

#include "dozuvprofiledemo.h"
#include "internal/dozuvprofiledemokit.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqdbprofileviewbandstyle.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db.h"

namespace {

struct ProfileBandsDemoRow {
    TqRsProfileViewBand::BandType type;
    bool top;
    double height, gap;
    const wchar_t* description;
    const wchar_t* colour;
};

// Nearest the grid first in each list.
constexpr ProfileBandsDemoRow kProfileBandsDemoRows[] = {
    {TqRsProfileViewBand::kBandTypeVerticalGeometry, true, 12.0, 6.0, L"уклоны проектной линии",
     L"5"},
    {TqRsProfileViewBand::kBandTypeHorizontalGeometry, true, 16.0, 3.0, L"план трассы", L"3"},
    {TqRsProfileViewBand::kBandTypeProfile, false, 20.0, 6.0, L"отметки земли и проекта", L"1"},
    {TqRsProfileViewBand::kBandTypeStationData, false, 10.0, 3.0, L"пикетаж", L"30"},
};

}  // namespace

DOZUV_DEMO_ENTRY(dozuvProfileBandsDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    dozuv::ProfileDemoSpace space{db};
    TqDbProfileView view;
    view.setStyleId(TqPfStyleManager::styleStandard(TqPfStyleManager::kStyleView, db));
    view.setStationElevation(0, 90, 400, 120);
    view.setScale(1, 5, 1);
    TqDbProfileViewBandSet* set = view.bandSet();
    for (const ProfileBandsDemoRow& row : kProfileBandsDemoRows) {
        const ZcDbObjectId styleId =
            dozuv::addProfileDemoBandStyle(db, row.description, row.height, row.colour);
        if (styleId.isNull()) {
            run.error = L"the drawing refused a band style";
            return -1;
        }
        auto* band = new TqRsProfileViewBand(row.type);
        band->setStyle(styleId);
        band->setGap(row.gap);
        band->setDescription(row.description);
        if (row.top)
            set->bandTopAppend(band);
        else
            set->bandBottomAppend(band);
    }

    // The grid by the view's style, then every band, top list first, all
    // counting into the same lists.
    // The view has no alignment to write stations by: the top axis shows
    // its ticks only, and the window title stands above the top bands.
    TqDbProfileViewStyle style;
    style.displayTopAxeMajorText()->setVisible(false);
    style.displayTopAxeTitle()->setVisible(false);
    style.setTitleOffsetY(55.0);
    style.displayLeftAxeMajorGrid()->setVisible(true);
    style.displayLeftAxeMajorGrid()->setColor(tqedStringToColor(CString(L"9")));
    TqGiWorldDraw recorder;
    int marker = 1;
    ZcGePoint2dArray starts, ends;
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
    dozuv::addProfileDemoRecorded(space, recorder);
    run.report.push_back(
        dozuv::demoLine(L"  %d lines with selection markers: %d of the grid, %d of the band frames",
                        marker - 1, gridLines, marker - 1 - gridLines));
    return space.added;
}
