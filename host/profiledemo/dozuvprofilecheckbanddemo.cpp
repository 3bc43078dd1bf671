// A design-check band under a profile view: the violations of the design
// rules found on the view's profile marked at their stations, the zones
// flatter than the minimum grade hatched.
#include "dozuvprofiledemo.h"
#include "host/demokit/dozuvdemotext.h"
#include "internal/dozuvprofiledemokit.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleerror.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqrsprofileoverride.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Makes the view style and files it in the drawing, since the view refers to its style by id. The
// scale field in the title stands for the view's horizontal scale. A null id means the drawing
// refused the style, which the caller tests together with the rules' id.
ZcDbObjectId addCheckBandDemoViewStyle(ZcDbDatabase* db) {
    auto* style = dozuv::newProfileDemoViewStyle(
        L"Демонстрация контроля", L"Контроль профиля, М 1:<[Масштаб горизонтальный]>");
    return dozuv::demoAddObject(db, style);
}

}  // namespace

// Works on objects filed in the drawing: the band, its style, the design and the view refer to
// each other by id, so each is added before the one that names it. The findings are then computed
// a second time for the report, with the same rules style that the band uses.
DOZUV_DEMO_ENTRY(dozuvProfileCheckBandDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    dozuv::ProfileDemoSpace space{db};
    const ZcDbObjectId alignmentId = dozuv::addProfileDemoAlignment(db);
    // Without an alignment the design is not attempted and its id stays null, so the one test
    // below covers both failures.
    const ZcDbObjectId designId = alignmentId.isNull()
                                      ? ZcDbObjectId::kNull
                                      : dozuv::addProfileDemoDesignOn(space, alignmentId, 256);
    if (designId.isNull()) {
        run.error = L"the design or the alignment was not made";
        return -1;
    }
    auto* rules = new TqDbProfileViewBandStyleError();
    rules->setName(L"Контроль нарушений");
    rules->setTitleTextHeight(2.5);
    rules->setTitleTextContent(L"<[Описание полоски]>");
    rules->setHeight(8.0);
    const ZcDbObjectId rulesId = dozuv::demoAddObject(db, rules);
    const ZcDbObjectId viewStyleId = addCheckBandDemoViewStyle(db);
    if (rulesId.isNull() || viewStyleId.isNull()) {
        run.error = L"the drawing refused the styles";
        return -1;
    }
    // Takes one off the count that is returned at the end.
    --space.added;
    auto* view = new TqDbProfileView();
    view->setStyleId(viewStyleId);
    view->setAlignmentId(alignmentId);
    // The order is start station, start elevation, end station, end elevation: stations 0 to 400,
    // elevations 95 to 112.
    view->setStationElevation(0, 95, 400, 112);
    // Positive scales, which the view takes.
    static_cast<void>(view->setScale(1, 5, 1));
    view->setName(L"Окно контроля");
    // The view goes into model space before it gets its profile and band, because the override
    // below is looked up by the view's id, which exists only from here on.
    const ZcDbObjectId viewId = space.add(view, 7);
    if (viewId.isNull()) {
        run.error = L"model space refused the view";
        return -1;
    }
    ZcDbObjectPointer<TqDbProfileView> opened(viewId, ZcDb::kForWrite);
    opened->profileAppend(designId);
    {
        // The design has no style of its own: the view's standard one.
        ZcDbObjectPointer<TqDbProfile> shown(designId, ZcDb::kForWrite);
        // The record belongs to the pair of this profile and this view, so the setting leaves the
        // profile's look in other views alone. No record, no change.
        if (TqRsProfileOverride* record = shown->override(viewId)) record->setOverrideStyle(true);
    }
    auto* band = new TqRsProfileViewBand(TqRsProfileViewBand::kBandTypeError);
    band->setStyle(rulesId);
    band->setGap(12.0);
    band->setDescription(L"Контроль нарушений");
    band->setProfile1(designId);
    // The set takes the band by pointer, and it is not deleted here.
    opened->bandSet()->bandBottomAppend(band);
    // Ends the write open of the view, so its new profile and band are committed before the check
    // below opens the style and the design for reading.
    opened.close();

    // What the band will mark, found as its drawing finds it.
    ZcDbObjectPointer<TqDbProfileViewBandStyleError> style(rulesId, ZcDb::kForRead);
    ZcDbObjectPointer<TqDbProfile> profile(designId, ZcDb::kForRead);
    // Parallel lists: entry i of codes, stations and messages describes one finding. Each region
    // likewise goes with the region message of the same index, its start station in x and its end
    // station in y.
    ZcArray<std::int32_t> codes;
    ZcGeDoubleArray stations;
    ZcArray<CString> messages;
    ZcGePoint2dArray regions;
    ZcArray<CString> regionMessages;
    style->validateProfile(profile.object(), codes, stations, messages, true, regions,
                           regionMessages);
    for (int i = 0; i < codes.length(); ++i) {
        CString text = messages[i];
        // A message may hold several lines, and the report wants one line for each finding: "a",
        // line break, "b" becomes "a; b".
        text.Replace(L"\n", L"; ");
        run.report.push_back(dozuv::demoLine(
            L"  %ls at %.2f: %ls", TqDbProfileViewBandStyleError::symbolText(codes[i]).GetString(),
            stations[i], text.GetString()));
    }
    for (int i = 0; i < regions.length(); ++i)
        run.report.push_back(dozuv::demoLine(L"  zone %.2f to %.2f: %ls", regions[i].x,
                                             regions[i].y, regionMessages[i].GetString()));
    return space.added;
}
