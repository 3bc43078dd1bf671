// Vertical- and horizontal-geometry bands under a profile view, each drawn
// by its style through the band record as the view draws its bands: the
// profile's tangents and crest and sag curves (normal, small and split
// symbols, then the project-graphics form), and the plan of an alignment of
// straights, transition spirals and curves (the projection, the diagram
// with extended labels and with simple labels).

#include <cmath>
#include <numbers>

#include "dozuvprofiledemo.h"
#include "internal/dozuvprofiledemokit.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqmathematics/tqgespiral.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqdbprofileviewbandstylehg.h"
#include "tqprofileobjects/tqdbprofileviewbandstylevg.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using dozuv::ProfileDemoSpace;

// Draws the view's grid and title and then its bottom bands through their
// records, each band's count of entities reported.
int drawGeometryDemoView(dozuv::DemoRun& run, ProfileDemoSpace& space, TqDbProfileView& view) {
    // The style is local, so the grid visibility and colour set here last for this one drawing.
    // Title, grid and bands go to one recorder, which is handed to the demo space at the end.
    TqDbProfileViewStyle style;
    style.displayLeftAxeMajorGrid()->setVisible(true);
    style.displayLeftAxeMajorGrid()->setColor(tqedStringToColor(CString(L"9")));
    TqGiWorldDraw recorder;
    int marker = 1;
    // The same two arrays go to drawView and then to each band, so the view's grid has to be drawn
    // before its bands.
    ZcGePoint2dArray starts, ends;
    // The view is opened in TqMtProfile for the whole drawing and closed after the last band. A
    // return added between the two calls would have to close it as well.
    TqMtProfile::openAlignmentView(&view);
    style.drawViewTitle(&recorder, &view, marker);
    style.drawView(&recorder, &view, marker, starts, ends, nullptr);
    TqDbProfileViewBandSet* set = view.bandSet();
    // The argument 1 picks the bottom side of the set, where appendGeometryDemoBand puts its
    // bands; count and at must be given the same side.
    for (int i = 0; i < set->count(1); ++i) {
        TqRsProfileViewBand* band = set->at(i, 1);
        // The recorder keeps counting across title, grid and bands, so a band's own share is a
        // difference: 40 entities before and 52 after would be reported as 12.
        const int before = recorder.entityCount();
        band->worldDraw(&recorder, marker, starts, ends);
        run.report.push_back(dozuv::demoLine(L"  band %d, \"%ls\": %d entities", i + 1,
                                             band->description().GetString(),
                                             recorder.entityCount() - before));
    }
    TqMtProfile::closeAlignmentView();
    return dozuv::addProfileDemoRecorded(space, recorder);
}

// Applies what the demos' band styles have in common, whatever their kind, and adds the style to
// the drawing. Callers take a null id as a refusal and do not use the style pointer after the
// call.
ZcDbObjectId addGeometryDemoBandStyle(ZcDbDatabase* db, TqDbProfileViewBandStyle* style,
                                      const wchar_t* name, const wchar_t* colour) {
    style->setName(name);
    style->setTitleTextHeight(2.5);
    style->setTitleTextContent(L"<[Описание полоски]>");
    style->displayBandBorder()->setColor(tqedStringToColor(CString(colour)));
    return dozuv::demoAddObject(db, style);
}

void appendGeometryDemoBand(TqDbProfileView& view, TqRsProfileViewBand::BandType type,
                            const ZcDbObjectId& styleId, const wchar_t* description,
                            const ZcDbObjectId& profileId, const ZcDbObjectId& alignmentId) {
    auto* band = new TqRsProfileViewBand(type);
    band->setStyle(styleId);
    band->setGap(2.0);
    band->setDescription(description);
    band->setProfile1(profileId);
    // The vertical-geometry demo passes the null id, which leaves the record without an alignment;
    // the horizontal one passes the alignment whose plan it shows.
    if (!alignmentId.isNull()) band->setAlignment(alignmentId);
    view.bandSet()->bandBottomAppend(band);
}

// A straight of 100, a spiral of 50 into a right-hand curve of radius 120
// turning 0.6, a spiral of 50 out of it, a straight of 70, a left-hand
// curve of radius 150 over 60 and a straight to the end.
ZcDbObjectId addGeometryDemoAlignment(ZcDbDatabase* db) {
    auto* alignment = new TqDbAlignment();
    TqRsAlignmentPlan& plan = alignment->plan();
    // The running end of the plan: the point reached and the heading there, in radians
    // counterclockwise from the x axis. Each element starts from the pair and must leave it at its
    // own end, or the next one would not join on.
    ZcGePoint2d at(0.0, 0.0);
    double heading = 0.0;
    const auto direction = [](double angle) {
        return ZcGeVector2d(std::cos(angle), std::sin(angle));
    };
    const auto straight = [&](double length) {
        const ZcGePoint2d to = at + direction(heading) * length;
        plan.append(new TqRsPlanEntityTangent(at, to));
        at = to;
    };
    straight(100.0);
    // A radius of 1e20 is practically straight, so the spiral tightens from the tangent before it
    // to the 120 of the curve after it. The outgoing spiral below has the two radii swapped.
    auto* in = new TqRsPlanEntitySpiral(at, 1e20, heading, 120.0, 50.0, 0);
    plan.append(in);
    at = in->endPoint();
    heading = in->endDirection();
    // The heading turned by -90 degrees: heading 0 gives (0, -1), to the right of travel. The
    // centre lies one radius along it.
    const ZcGeVector2d right(std::sin(heading), -std::cos(heading));
    const ZcGePoint2d centre = at + right * 120.0;
    // Turning the radius vector by -0.6 goes clockwise round the centre, as a right-hand curve
    // does, and gives an arc of 120 * 0.6 = 72.
    auto* curve = new TqRsPlanEntityCurve(at, centre, centre + (at - centre).rotateBy(-0.6), 1);
    plan.append(curve);
    at = curve->endPoint();
    heading = curve->endDirection();
    auto* out = new TqRsPlanEntitySpiral(TqGeSpiral(at, direction(heading), 120.0, 1e20, 50.0, 0));
    plan.append(out);
    at = out->endPoint();
    heading = out->endDirection();
    straight(70.0);
    {
        const double radius = 150.0, length = 60.0;
        const ZcGePoint2d c = at + ZcGeVector2d(-std::sin(heading), std::cos(heading)) * radius;
        // The start angle points from the centre back to the current point, a quarter turn
        // clockwise from the heading. The sweep of 60 / 150 = 0.4 is added because a ZcDbArc runs
        // counterclockwise, which is a left-hand turn.
        const double from = heading - std::numbers::pi / 2.0, to = from + length / radius;
        ZcDbArc arc(ZcGePoint3d(c.x, c.y, 0.0), radius, from, to);
        plan.append(new TqRsPlanEntityCurve(&arc));
        at = c + ZcGeVector2d(std::cos(to), std::sin(to)) * radius;
        heading += length / radius;
    }
    // Brings the plan to 100 + 50 + 72 + 50 + 70 + 60 + 120 = 522, beyond the 480 that the demo's
    // view shows.
    straight(120.0);
    ProfileDemoSpace space{db};
    const ZcDbObjectId id = space.add(alignment, 7);
    return id;
}

}  // namespace

// Gives one profile four vertical curves and shows it in four bands that differ in style and
// description. Returns the count of objects added, or -1 on failure, with run.error telling why
// unless there is no drawing.
DOZUV_DEMO_ENTRY(dozuvProfileVGBandDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    ProfileDemoSpace space{db};
    // A wide crest, a narrow sag, a crest between rising grades and a sag
    // between rising grades.
    const ZcDbObjectId profileId = dozuv::addProfileDemoProfileOf(
        space, L"Вертикальная геометрия",
        {{0, 100}, {80, 106}, {150, 101}, {230, 109}, {310, 111}, {400, 117}}, 0.0);
    const ZcDbObjectId alignmentId = dozuv::addProfileDemoAlignment(db);
    if (profileId.isNull() || alignmentId.isNull()) {
        run.error = L"the profile or the alignment was not made";
        return -1;
    }
    {
        ZcDbObjectPointer<TqDbProfile> profile(profileId, ZcDb::kForWrite);
        if (profile.openStatus() != Zcad::eOk) {
            run.error = L"the profile did not open";
            return -1;
        }
        // One length for each inner PVI, at stations 80, 150, 230 and 310; the end PVIs get no
        // curve. Half lengths of neighbours have to fit between their PVIs: 30 + 4 into 70, 4 + 25
        // into 80, 25 + 20 into 80.
        const double lengths[] = {60.0, 8.0, 50.0, 40.0};
        for (int i = 1; i <= 4; ++i)
            profile->pviAt(i)->setCurve(TqRsProfilePVI::kCurveParabolic,
                                        TqRsProfilePVI::kConditionLengthProjection, lengths[i - 1],
                                        0.0, 0.0);
        if (!profile->calculate()) {
            run.error = L"the profile did not calculate with its curves";
            return -1;
        }
    }

    // The view stays a local object outside the drawing; what is kept is the entities recorded
    // from it.
    TqDbProfileView view;
    view.setStyleId(TqPfStyleManager::styleStandard(TqPfStyleManager::kStyleView, db));
    view.setAlignmentId(alignmentId);
    view.setStationElevation(0, 95, 400, 120);
    // Positive scales, which the view takes.
    static_cast<void>(view.setScale(1, 5, 1));

    auto* simple = new TqDbProfileViewBandStyleVG();
    simple->createDefaultFG();
    simple->setHeight(16.0);
    auto* split = new TqDbProfileViewBandStyleVG();
    split->createDefaultFG();
    split->setHeight(16.0);
    split->setDrawLabelMode(TqPf::kBandDrawLabelMode1);
    // Concerns the curves at 230 and 310, which lie between grades of the same sign: 10% and 2.5%,
    // then 2.5% and about 6.7%.
    split->setGraphCurveSplitSameSign(true);
    auto* grades = new TqDbProfileViewBandStyleVG();
    grades->createDefaultEG();
    auto* project = new TqDbProfileViewBandStyleVG();
    project->setUseProjectGraphic(true);
    project->setHeight(12.0);
    // The row order is the order of the bands. A row's name becomes both the style's name and the
    // band's description, which the report prints.
    const struct {
        TqDbProfileViewBandStyleVG* style;
        const wchar_t* name;
        const wchar_t* colour;
    } rows[] = {{simple, L"уклоны и кривые", L"1"},
                {split, L"кривые по знакам уклонов, разделённые", L"1"},
                {grades, L"только уклоны", L"1"},
                {project, L"проектная графика", L"5"}};
    for (const auto& row : rows) {
        const ZcDbObjectId styleId = addGeometryDemoBandStyle(db, row.style, row.name, row.colour);
        if (styleId.isNull()) {
            run.error = L"the drawing refused a band style";
            return -1;
        }
        appendGeometryDemoBand(view, TqRsProfileViewBand::kBandTypeVerticalGeometry, styleId,
                               row.name, profileId, ZcDbObjectId::kNull);
    }
    drawGeometryDemoView(run, space, view);
    {
        // The profile itself, red, sampled through the view's transforms.
        ZcDbObjectPointer<TqDbProfile> profile(profileId, ZcDb::kForRead);
        if (profile.openStatus() == Zcad::eOk) {
            ZcGePoint3dArray line;
            // Steps of 2 are exact in a double, so s reaches 400 itself and the line gets 201
            // points from one end of the profile to the other.
            for (double s = 0.0; s <= 400.0; s += 2.0)
                line.append(view.transToAcad(s, profile->elevationAt(s), false));
            space.polyline(line, 1);
        }
    }
    return space.added;
}

DOZUV_DEMO_ENTRY(dozuvProfileHGBandDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    ProfileDemoSpace space{db};
    const ZcDbObjectId alignmentId = addGeometryDemoAlignment(db);
    if (alignmentId.isNull()) {
        run.error = L"the drawing refused the alignment";
        return -1;
    }
    --space.added;
    const ZcDbObjectId profileId = dozuv::addProfileDemoProfileOf(
        space, L"Проектный профиль", {{0, 100}, {200, 106}, {480, 101}}, 80.0);

    TqDbProfileView view;
    view.setStyleId(TqPfStyleManager::styleStandard(TqPfStyleManager::kStyleView, db));
    view.setAlignmentId(alignmentId);
    view.setStationElevation(0, 95, 480, 110);
    // Positive scales, which the view takes.
    static_cast<void>(view.setScale(1, 5, 1));

    auto* projection = new TqDbProfileViewBandStyleHG();
    projection->setUseProjectGraphic(true);
    projection->setHeight(20.0);
    // Differs from the simple style below in its label mode, the PI labels on both sides and the
    // two rounding flags; both show the vertical ticks.
    auto* extended = new TqDbProfileViewBandStyleHG();
    extended->createDefault();
    extended->setDrawLabelMode(TqPf::kBandDrawLabelMode1);
    extended->displayGraphVerticalTick()->setVisible(true);
    extended->displayLabelPI_Left()->setVisible(true);
    extended->displayLabelPI_Right()->setVisible(true);
    extended->setGraphRoundCurve(true);
    extended->setGraphRoundSpiral(true);
    auto* simple = new TqDbProfileViewBandStyleHG();
    simple->createDefault();
    simple->displayGraphVerticalTick()->setVisible(true);
    const struct {
        TqDbProfileViewBandStyleHG* style;
        const wchar_t* name;
        const wchar_t* colour;
    } rows[] = {{projection, L"план трассы, проектная графика", L"5"},
                {extended, L"план трассы, подробные подписи", L"3"},
                {simple, L"план трассы, простые подписи", L"3"}};
    for (const auto& row : rows) {
        const ZcDbObjectId styleId = addGeometryDemoBandStyle(db, row.style, row.name, row.colour);
        if (styleId.isNull()) {
            run.error = L"the drawing refused a band style";
            return -1;
        }
        appendGeometryDemoBand(view, TqRsProfileViewBand::kBandTypeHorizontalGeometry, styleId,
                               row.name, profileId, alignmentId);
    }
    drawGeometryDemoView(run, space, view);
    return space.added;
}
