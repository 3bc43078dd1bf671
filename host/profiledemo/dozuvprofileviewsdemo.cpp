// A profile view that draws itself: its title, the grid of each fault
// piece, its bands, its labels and the grips it offers for itself and for
// its labels.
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
#include "tqprofileobjects/tqdbprofileviewlabel.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "tqprofileobjects/tqrsprofileviewlabelset.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

constexpr double kProfileViewsDemoFault = 250.0;

struct ProfileViewsDemoBand {
    TqRsProfileViewBand::BandType type;
    bool top;
    double height;
    const wchar_t* description;
    const wchar_t* colour;
};

constexpr ProfileViewsDemoBand kProfileViewsDemoBands[] = {
    {TqRsProfileViewBand::kBandTypeVerticalGeometry, true, 12.0, L"уклоны", L"5"},
    {TqRsProfileViewBand::kBandTypeProfile, false, 16.0, L"отметки", L"1"},
    {TqRsProfileViewBand::kBandTypeStationData, false, 10.0, L"пикетаж", L"30"},
};

// The view's own style: its title, the left and bottom axes' grid and the
// station texts.
ZcDbObjectId addProfileViewsDemoStyle(ZcDbDatabase* db) {
    auto* style = dozuv::newProfileDemoViewStyle(L"Демонстрация окна",
                                                 L"Окно профиля, М 1:<[Масштаб горизонтальный]>");
    style->displayHGPGrid()->setVisible(true);
    style->displayHGPGrid()->setColor(tqedStringToColor(CString(L"3")));
    return dozuv::addProfileDemoObject(db, style);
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
    const ZcDbObjectId profileId = space.add(profile, 1);
    const ZcDbObjectId alignmentId = dozuv::addProfileDemoAlignment(db);
    const ZcDbObjectId styleId = addProfileViewsDemoStyle(db);
    if (profileId.isNull() || alignmentId.isNull() || styleId.isNull()) {
        run.error = L"the drawing refused the profile, the alignment or the view style";
        return -1;
    }
    --space.added;

    auto* view = new TqDbProfileView();
    view->setStyleId(styleId);
    view->setAlignmentId(alignmentId);
    view->setStationElevation(0, 0, 400, 0);
    view->setScale(1, 5, 1);
    view->setName(L"Окно профиля 1");
    const ZcDbObjectId viewId = space.add(view, 7);
    if (viewId.isNull()) {
        run.error = L"model space refused the view";
        return -1;
    }
    {
        ZcDbObjectPointer<TqDbProfileView> opened(viewId, ZcDb::kForWrite);
        opened->profileAppend(profileId);
        opened->updateElevationDynamic();
        opened->faultNew(kProfileViewsDemoFault, opened->startElevation() - 5.0, styleId, styleId);
        opened->setUseFaults(true);
        for (const ProfileViewsDemoBand& row : kProfileViewsDemoBands) {
            auto* band = new TqRsProfileViewBand(row.type);
            band->setStyle(
                dozuv::addProfileDemoBandStyle(db, row.description, row.height, row.colour));
            band->setGap(5.0);
            band->setDescription(row.description);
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
