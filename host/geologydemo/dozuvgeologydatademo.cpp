#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "dozuvgeologydemo.h"
#include "host/demokit/dozuvdemotext.h"
#include "host/demokit/dozuvdemoview.h"
#include "internal/dozuvgeologydemokit.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqgoobjectsapp.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Stations and elevations beyond this are taken for a mistake, as the road
// commands take their coordinates.
constexpr double kMaxGroundNumber = 1e8;

// "station,elevation" into the pair; false with the reason when it is not
// two finite numbers of at most kMaxGroundNumber in size.
bool dataDemoPair(const std::wstring& text, ZcGePoint2d& pair, std::wstring& error) {
    wchar_t* end = nullptr;
    pair.x = std::wcstod(text.c_str(), &end);
    const bool first = end && end != text.c_str() && *end == L',';
    const wchar_t* second = first ? end + 1 : nullptr;
    if (second) pair.y = std::wcstod(second, &end);
    if (!second || !end || end == second || *end != L'\0' || !std::isfinite(pair.x) ||
        !std::isfinite(pair.y)) {
        error = L"a ground point is station,elevation, two finite numbers: " + text;
        return false;
    }
    if (std::abs(pair.x) > kMaxGroundNumber || std::abs(pair.y) > kMaxGroundNumber) {
        error =
            std::wstring(std::abs(pair.x) > kMaxGroundNumber ? L"the station" : L"the elevation") +
            L" of a ground point is beyond 1e8 in size: " + text;
        return false;
    }
    return true;
}

// A profile through the ground points, in model space; null when refused.
ZcDbObjectId dataDemoProfile(ZcDbDatabase* db, const std::vector<ZcGePoint2d>& ground) {
    auto* profile = new TqDbProfile();
    profile->setDatabaseDefaults(db);
    for (const ZcGePoint2d& p : ground) profile->pviAppend(p.x, p.y);
    return dozuv::demoAddToModelSpace(db, profile);
}

// A new axis along the line with its profile and the site's extended data
// along it; null, with the reason, when model space refuses one of them.
ZcDbObjectId dataDemoNew(dozuv::DemoRun& run, const ZcDbObjectId& siteId,
                         const ZcGePolyline2d& line, const std::vector<ZcGePoint2d>& ground) {
    auto* axis = new TqDbAlignment();
    axis->setDatabaseDefaults(run.db);
    axis->setName(kGeologyDemoAxisName);
    axis->plan().append(line);
    const ZcDbObjectId axisId = dozuv::demoAddToModelSpace(run.db, axis);
    const ZcDbObjectId profileId = dataDemoProfile(run.db, ground);
    if (axisId.isNull() || profileId.isNull()) {
        run.error = L"model space refused the alignment or its profile";
        return ZcDbObjectId();
    }
    auto* data = new TqDbGeologyExtendedData(siteId, axisId);
    data->setDatabaseDefaults(run.db);
    const ZcDbObjectId dataId = dozuv::demoAddToModelSpace(run.db, data);
    ZcDbObjectPointer<TqDbGeologyExtendedData> open(dataId, ZcDb::kForWrite);
    if (open.openStatus() != Zcad::eOk) return ZcDbObjectId();
    open->updateReferences();
    open->setAlignmentProfileId(profileId);
    return dataId;
}

// What the axis was before it was laid anew, for the transcript.
struct RelaidAxis {
    double length = 0.0;
    int elements = 0;
};

// The axis of the extended data laid anew along the line, its profile
// through the ground points (a new one when the old does not open); false,
// nothing changed, when the axis or the data do not open for write.
bool dataDemoRelay(const ZcDbObjectId& dataId, const ZcGePolyline2d& line,
                   const std::vector<ZcGePoint2d>& ground, RelaidAxis& was) {
    ZcDbObjectPointer<TqDbGeologyExtendedData> data(dataId, ZcDb::kForWrite);
    if (data.openStatus() != Zcad::eOk) return false;
    ZcDbObjectPointer<TqDbAlignment> axis(data->sampleObjectId(), ZcDb::kForWrite);
    if (axis.openStatus() != Zcad::eOk) return false;
    was = {axis->plan().length(), axis->plan().count()};
    // The plan is changed through a member that asserts nothing: the axis
    // asserts write first, so that its pre-image is taken and undo lays the
    // earlier axis back (one the engineer edited, too).
    axis->assertWriteEnabled();
    axis->plan().removeAll();
    axis->plan().append(line);
    ZcDbObjectPointer<TqDbProfile> profile(data->alignmentProfileId(), ZcDb::kForWrite);
    if (profile.openStatus() == Zcad::eOk) {
        profile->pviRemoveAll();
        for (const ZcGePoint2d& p : ground) profile->pviAppend(p.x, p.y);
    } else {
        const ZcDbObjectId made = dataDemoProfile(data->database(), ground);
        if (!made.isNull()) data->setAlignmentProfileId(made);
    }
    return true;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvGeologyDataDemo) {
    TqGoObjectsApp* app = tqgoGetApplication();
    if (!run.db || !app || run.args.size() < 4) return -1;
    std::vector<ZcGePoint2d> ground;
    for (std::size_t i = 2; i < run.args.size(); ++i) {
        ZcGePoint2d pair;
        if (!dataDemoPair(run.args[i], pair, run.error)) return -1;
        // The profile through them runs forward along the stations.
        if (!ground.empty() && !(pair.x > ground.back().x)) {
            run.error = L"the ground points' stations must increase: " + run.args[i] +
                        L" does not come after " + run.args[i - 1];
            return -1;
        }
        ground.push_back(pair);
    }
    ZcArray<ZcDbObjectId> sites, boreholes;
    TqGoObjectManager* manager = app->objectManager();
    if (!manager->getObjectArray(TqGo::kObjectSite, sites, run.db) ||
        !manager->getObjectArray(TqGo::kObjectBorehole, boreholes, run.db)) {
        run.error = L"the drawing has no boreholes";
        return -1;
    }
    // The alignment runs west to east along the boreholes' mean y, 5 before
    // the first and 5 past the last.
    double west = 1e300, east = -1e300, northing = 0.0;
    std::vector<std::pair<double, ZcDbObjectId>> alongAxis;
    for (const ZcDbObjectId& id : boreholes) {
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(id, ZcDb::kForRead);
        west = std::min(west, borehole->position().x);
        east = std::max(east, borehole->position().x);
        northing += borehole->position().y / boreholes.length();
        alongAxis.emplace_back(borehole->position().x, id);
    }
    // The data list them in their order along the axis, which the section
    // correlates neighbour by neighbour: a borehole added west of the
    // others comes first.
    std::stable_sort(alongAxis.begin(), alongAxis.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const ZcGePolyline2d along(ZcGePoint2dArray({{west - 5, northing}, {east + 5, northing}}));
    // The axis of an earlier run is laid anew, with its profile and its
    // boreholes: a second axis of the name would leave the section on the
    // first, without the boreholes added since.
    ZcDbObjectId dataId = geologyDemoAxisData(run.db, manager, true);
    RelaidAxis was;
    const bool again = !dataId.isNull() && dataDemoRelay(dataId, along, ground, was);
    if (!again) {
        dataId = dataDemoNew(run, sites[0], along, ground);
        if (dataId.isNull()) return -1;
    }
    ZcDbObjectPointer<TqDbGeologyExtendedData> open(dataId, ZcDb::kForWrite);
    if (open.openStatus() != Zcad::eOk) return -1;
    open->boreholeRemoveAll();
    for (const auto& [x, id] : alongAxis) open->boreholeAppend(id);
    run.report.push_back(
        dozuv::demoLine(L"extended data of \"%ls\" (sample object kind %d): %d borehole(s)",
                        open->sampleObjectName().GetString(),
                        static_cast<int>(open->sampleObjectType()), open->boreholeCount()));
    // The engineer may have edited the axis since (a PI added): the
    // transcript says it was replaced, what it was, and how to get it back.
    if (again) {
        double length = 0.0;
        int elements = 0;
        if (ZcDbObjectPointer<TqDbAlignment> axis(open->sampleObjectId(), ZcDb::kForRead);
            axis.openStatus() == Zcad::eOk) {
            length = axis->plan().length();
            elements = axis->plan().count();
        }
        run.report.push_back(dozuv::demoLine(
            L"  \"%ls\" of an earlier run laid anew along the boreholes: %.3f m of %d "
            L"element(s) in place of %.3f m of %d (UNDO 1 lays it back)",
            open->sampleObjectName().GetString(), length, elements, was.length, was.elements));
    }

    GeologyDemoPicture picture;
    picture.base = ground.front().y;
    for (const ZcGePoint2d& p : ground) picture.base = std::min(picture.base, p.y);
    auto* line = new ZcDbPolyline();
    for (std::size_t i = 0; i < ground.size(); ++i)
        line->addVertexAt(static_cast<unsigned>(i),
                          ZcGePoint2d(picture.at(ground[i].x, ground[i].y).x,
                                      picture.at(ground[i].x, ground[i].y).y));
    picture.add(line, 3);
    std::vector<GeologyDemoLaid> laid;
    for (int i = 0; i < open->boreholeCount(); ++i) {
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(open->boreholeId(i), ZcDb::kForRead);
        if (borehole.openStatus() != Zcad::eOk) continue;
        const ZcGePoint3d at = borehole->position();
        const double bottom = borehole->bottomElevation();
        const CString name = borehole->name();
        borehole.close();
        laid.push_back({open->boreholeId(i), name.GetString()});
        double station = 0.0, offset = 0.0;
        open->stationOffset(ZcGePoint2d(at.x, at.y), station, offset);
        const double onGround = open->boreholeElevation(i, 0);
        run.report.push_back(dozuv::demoLine(
            L"  %ls: station %.2f, offset %.2f, ground %.2f, mouth %.2f, bottom %.2f",
            name.GetString(), station, offset, onGround, at.z, bottom));
        picture.add(new ZcDbLine(picture.at(station, at.z), picture.at(station, bottom)), 1);
        picture.add(new ZcDbCircle(picture.at(station, onGround), ZcGeVector3d::kZAxis, 0.6), 3);
        // Above the mouth or the ground, whichever is higher, clear of both.
        picture.text(picture.at(station + 0.8, std::max(at.z, onGround)) + ZcGeVector3d(0, 1.0, 0),
                     name.GetString(), 1);
    }
    // What the data were laid along, for GEOLOGYSECTION to name a borehole
    // erased since, which the data forget.
    if (!geologyDemoKeepLaid(*open.object(), laid)) {
        run.error = L"the extended data keep no record of the boreholes they were laid along";
        return -1;
    }
    if (!dozuv::demoAddPicture(run.pictures, picture.draw.primitives(),
                               dozuv::demoReadableWidth(picture.draw.primitives(), 900), run.error))
        return -1;
    return open->boreholeCount();
}
