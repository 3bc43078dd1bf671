// A profile view that draws itself: its title, the grid of each fault
// piece, its bands, its labels and the grips it offers for itself and for
// its labels.
#include <cstdint>
#include <memory>

#include "dozuvprofiledemo.h"
#include "host/demokit/dozuvdemogrips.h"
#include "host/demokit/dozuvdemotext.h"
#include "internal/dozuvprofiledemokit.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqdbprofileviewbandstyle.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleprofile.h"
#include "tqprofileobjects/tqdbprofileviewbandstylesd.h"
#include "tqprofileobjects/tqdbprofileviewbandstylevg.h"
#include "tqprofileobjects/tqdbprofileviewlabel.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofilestationdata.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "tqprofileobjects/tqrsprofileviewlabelset.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

constexpr double kProfileViewsDemoFault = 250.0;
// The gap of the band above the view, in drawing units.
constexpr double kProfileViewsDemoTopGap = 20.0;
struct ProfileViewsDemoBand {
    TqRsProfileViewBand::BandType type;
    bool top;
    double height;
    const wchar_t* description;
    const wchar_t* colour;
    // The station-data table a station-data band shows.
    const wchar_t* record = nullptr;
};

constexpr ProfileViewsDemoBand kProfileViewsDemoBands[] = {
    {TqRsProfileViewBand::kBandTypeVerticalGeometry, true, 12.0, L"уклоны", L"5"},
    {TqRsProfileViewBand::kBandTypeProfile, false, 16.0, L"отметки", L"1"},
    {TqRsProfileViewBand::kBandTypeStationData, false, 12.0, L"колодцы", L"30", L"Колодцы"},
    {TqRsProfileViewBand::kBandTypeStationData, false, 10.0, L"покрытие", L"30", L"Покрытие"},
};

// The profile's station data: wells at stations and at a PVI, and the
// pavement over station ranges (one ending at the last PVI).
void addProfileViewsDemoStationData(TqDbProfile& profile) {
    auto* wells = new TqRsProfileStationData();
    wells->setName(L"Колодцы");
    wells->columnAppend(L"Колодец", TqSt::kValueString, CString());
    wells->columnAppend(L"Глубина", TqSt::kValueDistance, CString());
    struct Well {
        double station;
        std::int32_t pvi;
        const wchar_t* name;
        double depth;
    };
    for (const Well& w : {Well{40.0, -1, L"К-1", 2.1}, Well{0.0, 1, L"К-2", 2.6},
                          Well{215.0, -1, L"К-3", 3.0}, Well{330.0, -1, L"К-4", 2.4}}) {
        TqRsProfileStationDataValue* row = wells->newValue();
        row->setStation(w.station);
        if (w.pvi >= 0) row->setStationPVI(w.pvi);
        row->setValue(0, CString(w.name));
        row->setValue(1, w.depth);
    }
    profile.stationDataSet().append(wells);
    auto* pavement = new TqRsProfileStationData();
    pavement->setName(L"Покрытие");
    pavement->setIsValueRange(true);
    pavement->columnAppend(L"Покрытие", TqSt::kValueString, CString());
    struct Layer {
        double from, to;
        std::int32_t toPvi;
        const wchar_t* name;
    };
    for (const Layer& l : {Layer{0.0, 150.0, -1, L"асфальтобетон"},
                           Layer{150.0, 0.0, TqRsProfileStationDataValue::kLastPVI, L"щебень"}}) {
        TqRsProfileStationDataValue* row = pavement->newValue();
        row->setStartStation(l.from);
        row->setEndStation(l.to);
        if (l.toPvi >= 0) row->setEndStationPVI(l.toPvi);
        row->setValue(0, CString(l.name));
    }
    profile.stationDataSet().append(pavement);
}

// A station-data band style with its default labels: the first column's
// value upright at each point, or between the range's two edges.
ZcDbObjectId addProfileViewsDemoStationDataStyle(ZcDbDatabase* db,
                                                 const ProfileViewsDemoBand& row) {
    auto* style = new TqDbProfileViewBandStyleSD();
    style->createDefault();
    // Texts big enough to read in the picture.
    for (TqRsLabelLayout* layout : {&style->layoutStation(), &style->layoutRangeStation()})
        if (auto* text = dynamic_cast<TqRsLabelEntityText*>(layout->at(layout->count() - 1)))
            text->height() = 3.0;
    style->setName(row.description);
    style->setHeight(row.height);
    style->setTitleTextHeight(3.0);
    style->setTitleTextContent(L"<[Тип полоски]>: <[Описание полоски]>");
    style->displayBandBorder()->setColor(tqedStringToColor(CString(row.colour)));
    return dozuv::demoAddObject(db, style);
}

// The view's own style: its title, the left and bottom axes' grid and the
// station texts.
ZcDbObjectId addProfileViewsDemoStyle(ZcDbDatabase* db) {
    auto* style = dozuv::newProfileDemoViewStyle(L"Демонстрация окна",
                                                 L"Окно профиля, М 1:<[Масштаб горизонтальный]>");
    style->displayHGPGrid()->setVisible(true);
    style->displayHGPGrid()->setColor(tqedStringToColor(CString(L"3")));
    return dozuv::demoAddObject(db, style);
}

// The band style of a row without station data: the design's grades and
// curves for the vertical-geometry band, its elevations for the
// profile-data band, framed and titled as the others.
ZcDbObjectId addProfileViewsDemoDataStyle(ZcDbDatabase* db, const ProfileViewsDemoBand& row) {
    TqDbProfileViewBandStyle* style = nullptr;
    if (row.type == TqRsProfileViewBand::kBandTypeVerticalGeometry) {
        auto* vg = new TqDbProfileViewBandStyleVG();
        vg->createDefaultFG();
        style = vg;
    } else if (row.type == TqRsProfileViewBand::kBandTypeProfile) {
        auto* data = new TqDbProfileViewBandStyleProfile();
        data->createDefaultElevation();
        style = data;
    } else {
        return dozuv::addProfileDemoBandStyle(db, row.description, row.height, row.colour);
    }
    style->setName(row.description);
    style->setHeight(row.height);
    style->setTitleTextHeight(3.0);
    style->setTitleTextContent(L"<[Тип полоски]>: <[Описание полоски]>");
    style->displayBandBorder()->setColor(tqedStringToColor(CString(row.colour)));
    return dozuv::demoAddObject(db, style);
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvProfileViewsDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    dozuv::ProfileDemoSpace space{db};
    TqDbProfile* profile = dozuv::newProfileDemoProfile();
    if (!profile) {
        run.error = L"the profile did not calculate";
        return -1;
    }
    addProfileViewsDemoStationData(*profile);
    const ZcDbObjectId profileId = space.add(profile, 1);
    const ZcDbObjectId alignmentId = dozuv::addProfileDemoAlignment(db);
    const ZcDbObjectId styleId = addProfileViewsDemoStyle(db);
    // The ground draws itself in the view's pieces by a style of its own: a
    // profile draws in a view by its own style unless its record for the
    // view says to override it, and the record the view gives it only names
    // the standard style without overriding.
    const ZcDbObjectId groundId = dozuv::addProfileDemoGround(space);
    const ZcDbObjectId groundStyleId = dozuv::addProfileDemoGroundStyle(db);
    if (profileId.isNull() || alignmentId.isNull() || styleId.isNull() || groundId.isNull() ||
        groundStyleId.isNull()) {
        run.error =
            L"the drawing refused the profiles, the alignment, the view style or the ground style";
        return -1;
    }
    {
        ZcDbObjectPointer<TqDbProfile> ground(groundId, ZcDb::kForWrite);
        if (ground.openStatus() != Zcad::eOk) {
            run.error = L"the ground profile did not open";
            return -1;
        }
        ground->setStyleId(groundStyleId);
    }
    --space.added;
    auto* view = new TqDbProfileView();
    view->setStyleId(styleId);
    view->setAlignmentId(alignmentId);
    view->setStationElevation(0, 0, 400, 0);
    // Positive scales, which the view takes.
    static_cast<void>(view->setScale(1, 5, 1));
    view->setName(L"Окно профиля 1");
    const ZcDbObjectId viewId = space.add(view, 7);
    if (viewId.isNull()) {
        run.error = L"model space refused the view";
        return -1;
    }
    {
        ZcDbObjectPointer<TqDbProfileView> opened(viewId, ZcDb::kForWrite);
        opened->profileAppend(profileId);
        opened->profileAppend(groundId);
        opened->updateElevationDynamic();
        opened->faultNew(kProfileViewsDemoFault, opened->startElevation() - 5.0, styleId, styleId);
        opened->setUseFaults(true);
        for (const ProfileViewsDemoBand& row : kProfileViewsDemoBands) {
            auto* band = new TqRsProfileViewBand(row.type);
            band->setStyle(row.record ? addProfileViewsDemoStationDataStyle(db, row)
                                      : addProfileViewsDemoDataStyle(db, row));
            // The band above stands clear of the top axis's stations and title.
            band->setGap(row.top ? kProfileViewsDemoTopGap : 5.0);
            band->setDescription(row.description);
            band->setProfile1(profileId);
            if (row.record) band->setStationDataName(row.record);

            if (row.top)
                opened->bandSet()->bandTopAppend(band);
            else
                opened->bandSet()->bandBottomAppend(band);
        }
        run.report.push_back(dozuv::demoLine(
            L"  view: stations %.0f to %.0f, elevations %.0f to %.0f, a fault at 250 restarting "
            L"at %.0f, %d top and %d bottom bands",
            opened->startStation(), opened->endStation(), opened->startElevation(),
            opened->endElevation(), opened->faultAt(1).y, opened->bandSet()->bandTopCount(),
            opened->bandSet()->bandBottomCount()));
    }

    // The profile's tangents as elements of the view: listed by it, erased
    // with it; in a view broken by faults they draw nothing, so the profile
    // is shown red through the view's pieces.
    {
        ZcDbObjectPointer<TqDbProfile> opened(profileId, ZcDb::kForRead);
        ZcGePoint2dArray line;
        TqDbProfileStyle sampling;
        opened->getPolyline(0, 400, &sampling, line);
        {
            ZcDbObjectPointer<TqDbProfileView> v(viewId, ZcDb::kForRead);
            if (v.openStatus() == Zcad::eOk)
                dozuv::drawProfileDemoLine(space, *v.object(), line, 1, kProfileViewsDemoFault);
        }
        ZcArray<void*> elements;
        opened->getProfileDbEntities(elements, viewId);
        int listed = 0;
        for (void* p : elements) {
            auto* element = static_cast<TqDbProfileEntity*>(p);
            if (!TqDbProfileEntityTangent::cast(element)) {
                delete element;
                continue;
            }
            const ZcDbObjectId id = space.add(element, 3);
            // The module's reactor enters an appended element in its view.
            ZcDbObjectPointer<TqDbProfileView> v(viewId, ZcDb::kForWrite);
            if (id.isNull() || v.openStatus() != Zcad::eOk) continue;
            bool entered = false;
            for (int i = 0; i < v->entityCount() && !entered; ++i) entered = v->entityIdAt(i) == id;
            if (entered || v->entityAppend(id)) ++listed;
        }
        run.report.push_back(
            dozuv::demoLine(L"  %d tangents of the profile listed as the view's elements", listed));
    }

    // Two labels by the standard view label styles, then the view's and
    // their grips.
    dozuv::addProfileDemoLabels(space, viewId, profileId);
    dozuv::showProfileDemoView(space, viewId, run.report);
    return space.added;
}
