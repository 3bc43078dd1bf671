#include "hostroadsectioncommands.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "host/demokit/dozuvdemotext.h"
#include "host/demokit/dozuvdemoview.h"
#include "../hostroaddrawing.h"
#include "../hostroadprofiles.h"
#include "hostroadsamplecrossings.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbcrosssectionlabelset.h"
#include "tqsectionobjects/tqdbcrosssectionsource.h"
#include "tqsectionobjects/tqdbgroupplotstyle.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqrssectionviewalignment.h"
#include "tqsectionobjects/tqrssectionviewalignmentset.h"
#include "tqsectionobjects/tqscglobals.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "tqsectionobjects/tqscstylemanager.h"
#include "tqsectionobjects/tqdbsectionviewstyle.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentity.h"
#include "headless/recordingworlddraw.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using dozuv::demoLine;

// The ground source the sections of the drawing's surface are made from.
constexpr const wchar_t* kGroundSource = L"Земля";
// More sample lines than this along one alignment is a step too small.
constexpr double kMaxLines = 2000;
// The section views' drawing units a metre, and the margin (drawing units)
// between what neighbouring views draw on the sheet.
constexpr double kSheetScale = 2.0;
constexpr double kSheetMargin = 10.0;
// The metres of elevation a view keeps below its sections' lowest point,
// and above their highest for the mark's texts hanging from its top.
constexpr double kRoomBelow = 1.0;
constexpr double kRoomAbove = 3.0;
// The mark of the design at the centre line, a label style of the sheet.
constexpr const wchar_t* kMarkStyle = L"Лист: ось дороги";
// Stations closer than this (metres) are one.
constexpr double kSameStation = 0.001;

int roadFail(dozuv::DemoRun& run, const std::wstring& error) {
    run.error = error;
    return -1;
}

std::wstring roadStationText(double length, TqDbAlignment* alignment) {
    return tqdbStationToString(length, alignment, 0).GetString();
}

// The plan lengths of the lines: every step of the stations from the first
// whole step at or after the start, the start and end of every plan element;
// in order, stations closer than a millimetre taken once.
std::vector<double> roadLineLengths(const TqDbAlignment& alignment, double step,
                                    int& geometryPoints) {
    const TqRsAlignmentPlan& plan = alignment.plan();
    const double start = plan.startStation(), end = plan.endStation();
    std::vector<double> lengths;
    const double firstStation = alignment.lengthToStation(start);
    const double lastStation = alignment.lengthToStation(end);
    for (double s = std::ceil(firstStation / step - 1e-9) * step; s <= lastStation + kSameStation;
         s += step) {
        double length = alignment.stationToLength(s);
        if (!(length > -1e19)) continue;
        // Stations back and forth may miss the plan's ends by a rounding.
        if (std::abs(length - start) < 1e-9) length = start;
        if (std::abs(length - end) < 1e-9) length = end;
        lengths.push_back(std::clamp(length, start, end));
    }
    std::vector<double> geometry;
    for (int i = 0; i < plan.count(); ++i) geometry.push_back(plan.at(i)->startStation());
    geometry.push_back(end);
    geometryPoints = 0;
    for (double g : geometry) {
        const bool known = std::any_of(lengths.begin(), lengths.end(),
                                       [&](double l) { return std::abs(l - g) < kSameStation; });
        if (!known) {
            lengths.push_back(g);
            ++geometryPoints;
        }
    }
    std::sort(lengths.begin(), lengths.end());
    return lengths;
}

// The container of the alignment's sections, made and linked on first use.
ZcDbObjectId roadSections(ZcDbDatabase* db, const ZcDbObjectId& alignmentId,
                          std::vector<ZcDbObjectId>& made) {
    {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
        if (alignment.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
        ZcDbObjectPointer<TqDbSections> sections(alignment->sectionsId(), ZcDb::kForRead);
        if (sections.openStatus() == Zcad::eOk) return alignment->sectionsId();
    }
    auto* container = new TqDbSections();
    container->setAlignmentId(alignmentId);
    container->setDatabaseDefaults(db);
    const ZcDbObjectId id = dozuv::demoAddToModelSpace(db, container);
    if (id.isNull()) return id;
    made.push_back(id);
    ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForWrite);
    if (alignment.openStatus() == Zcad::eOk) alignment->setSectionsId(id);
    return id;
}

// The container's ground source, made from the drawing's section settings on
// first use. Its sections are made here, not brought up to date by the
// module.
ZcDbObjectId roadGroundSource(ZcDbDatabase* db, const ZcDbObjectId& sectionsId,
                              std::vector<ZcDbObjectId>& made) {
    {
        ZcDbObjectPointer<TqDbSections> sections(sectionsId, ZcDb::kForRead);
        if (sections.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
        const ZcDbObjectId existing = sections->sourceAtName(kGroundSource);
        if (!existing.isNull()) return existing;
    }
    auto* source = new TqDbCrossSectionSource();
    source->setDatabaseDefaults(db);
    source->createDefault(TqDbCrossSectionSource::kSourceRelief);
    source->setAutoUpdate(false);
    source->setName(kGroundSource);
    source->setSectionsId(sectionsId);
    const ZcDbObjectId id = dozuv::demoAddToModelSpace(db, source);
    if (id.isNull()) return id;
    made.push_back(id);
    ZcDbObjectPointer<TqDbCrossSectionSource> open(id, ZcDb::kForWrite);
    if (open.openStatus() == Zcad::eOk) open->updateReferences();
    return id;
}

// The stations of the container's lines (plan lengths).
std::vector<double> roadExistingStations(const ZcDbObjectId& sectionsId) {
    std::vector<double> stations;
    ZcDbObjectIdArray ids;
    {
        ZcDbObjectPointer<TqDbSections> sections(sectionsId, ZcDb::kForRead);
        if (sections.openStatus() != Zcad::eOk) return stations;
        sections->lineGetObjectIdArray(ids, true);
    }
    for (int i = 0; i < ids.length(); ++i) {
        ZcDbObjectPointer<TqDbSampleLine> line(ids[i], ZcDb::kForRead);
        // A station that is no number stands near none.
        if (line.openStatus() == Zcad::eOk && !std::isnan(line->station()))
            stations.push_back(line->station());
    }
    std::sort(stations.begin(), stations.end());
    return stations;
}

// Whether a line of the stations (in increasing order) stands at the length:
// those within twice the tolerance are asked as every one was before.
bool roadStationTaken(const std::vector<double>& stations, double length) {
    for (auto it = std::lower_bound(stations.begin(), stations.end(), length - 2 * kSameStation);
         it != stations.end() && *it < length + 2 * kSameStation; ++it)
        if (std::abs(*it - length) < kSameStation) return true;
    return false;
}

// What one new line is made of.
struct RoadLine {
    ZcDbObjectId id;
    std::vector<ZcGePoint2d> ground;  // (offset, elevation)
    double station = 0.0;
};

// A sample line across the alignment at the plan length, in the container.
ZcDbObjectId roadSampleLine(ZcDbDatabase* db, const ZcDbObjectId& sectionsId, double length,
                            int number, double left, double right, const ZcDbObjectId& style) {
    auto* line = new TqDbSampleLine();
    line->setDatabaseDefaults(db);
    line->setStyleId(style);
    line->setSectionsId(sectionsId);
    line->setStation(length);
    line->setSampleLineNumber(number);
    line->setGeometryWidth(1.5707963267948966, left, right);
    const ZcDbObjectId id = dozuv::demoAddToModelSpace(db, line);
    if (id.isNull()) return id;
    {
        ZcDbObjectPointer<TqDbSections> sections(sectionsId, ZcDb::kForWrite);
        if (sections.openStatus() == Zcad::eOk) sections->lineAppend(id);
    }
    ZcDbObjectPointer<TqDbSampleLine> open(id, ZcDb::kForWrite);
    if (open.openStatus() == Zcad::eOk) open->updateLine();
    return id;
}

// The surface under the line as (offset, elevation) points: a point at each
// end and wherever the line crosses a triangle's edge, where the surface
// has one. Of the pieces the surface covers without a break, the one that
// holds the centre line, else the longest.
std::vector<ZcGePoint2d> roadGround(const dozuv::road::GroundSurface& surface,
                                    const ZcDbObjectId& lineId) {
    ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
    if (line.openStatus() != Zcad::eOk) return {};
    const double left = line->leftOffset(), right = line->rightOffset();
    const ZcGePoint2d a = line->startPoint(), b = line->endPoint();
    std::vector<std::vector<ZcGePoint2d>> pieces;
    for (const auto& piece : surface.coveredPieces(a, b)) {
        std::vector<ZcGePoint2d>& points = pieces.emplace_back();
        for (const dozuv::road::SurfaceCutPoint& p : piece)
            points.emplace_back(left + (right - left) * p.at, p.point.z);
    }
    std::vector<ZcGePoint2d> best;
    bool holdsCentre = false;
    for (std::vector<ZcGePoint2d>& points : pieces) {
        if (points.size() < 2) continue;
        const bool centre = points.front().x <= 1e-9 && points.back().x >= -1e-9;
        const double span = points.back().x - points.front().x;
        if ((centre && !holdsCentre) ||
            (centre == holdsCentre && (best.empty() || span > best.back().x - best.front().x))) {
            best = std::move(points);
            holdsCentre = centre;
        }
    }
    return best;
}

ZcDbObjectId roadGroundSection(ZcDbDatabase* db, const ZcDbObjectId& sourceId,
                               const ZcDbObjectId& lineId, const std::vector<ZcGePoint2d>& points) {
    ZcDbObjectPointer<TqDbCrossSectionSource> source(sourceId, ZcDb::kForRead);
    if (source.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    auto* section = new TqDbCrossSection(source.object(), lineId, ZcDbObjectId::kNull);
    source.close();
    section->setDatabaseDefaults(db);
    for (const ZcGePoint2d& p : points) section->pointAppend(p);
    // A surface's section has a point at every triangle edge it crosses:
    // labels at each of them would write over one another on a sheet.
    section->labelSet()->removeAll();
    const ZcDbObjectId id = dozuv::demoAddToModelSpace(db, section);
    if (id.isNull()) return id;
    ZcDbObjectPointer<TqDbCrossSection> open(id, ZcDb::kForWrite);
    if (open.openStatus() == Zcad::eOk) open->updateReferences();
    return id;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvRoadSectionsAlong) {
    ZcDbDatabase* db = run.db;
    const std::wstring& name = run.args.at(0);
    const double step = run.numbers.at(0), left = run.numbers.at(1), right = run.numbers.at(2);
    if (!(left > 0 || right > 0)) return roadFail(run, L"the left and right widths are both 0");
    const ZcDbObjectId alignmentId = dozuv::road::findAlignment(db, name);
    if (alignmentId.isNull())
        return roadFail(run, L"the drawing has no alignment \"" + name + L"\"");
    const dozuv::road::GroundSurface surface(db);
    if (surface.empty())
        return roadFail(run, L"the drawing has no surface: run SURFACE with a points file first");

    std::vector<double> lengths;
    int geometryPoints = 0;
    {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
        if (alignment.openStatus() != Zcad::eOk)
            return roadFail(run, L"the alignment \"" + name + L"\" does not open");
        const TqRsAlignmentPlan& plan = alignment->plan();
        if (plan.count() == 0 || !(plan.length() > 0))
            return roadFail(run, L"the alignment \"" + name + L"\" has no length");
        if (plan.length() / step > kMaxLines)
            return roadFail(run, demoLine(L"a step of %.3f makes more than %.0f lines along "
                                          L"%.3f m",
                                          step, kMaxLines, plan.length()));
        lengths = roadLineLengths(*alignment.object(), step, geometryPoints);
    }

    std::vector<ZcDbObjectId> made;
    auto fail = [&](const std::wstring& why) {
        dozuv::road::eraseAll(made);
        return roadFail(run, why);
    };
    const ZcDbObjectId sectionsId = roadSections(db, alignmentId, made);
    if (sectionsId.isNull()) return fail(L"the alignment's sections container was not made");
    const ZcDbObjectId sourceId = roadGroundSource(db, sectionsId, made);
    if (sourceId.isNull()) return fail(L"the ground source was not made");
    const std::vector<double> existing = roadExistingStations(sectionsId);  // in order
    // The lines draw in plan by the drawing's default sample line style.
    ZcDbObjectId lineStyle;
    if (TqScObjectsApp* app = tqscGetApplication()) {
        lineStyle = app->styleManager()->styleDefault(TqSc::kStyleLineObject, db);
        if (lineStyle.isNull())
            lineStyle = app->styleManager()->styleStandard(TqSc::kStyleLineObject, db);
    }
    int number = 0;
    {
        ZcDbObjectPointer<TqDbSections> sections(sectionsId, ZcDb::kForRead);
        if (sections.openStatus() == Zcad::eOk) number = sections->lineCount();
    }

    std::vector<RoadLine> lines;
    int passedOver = 0;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        run.say(L"sample lines", static_cast<long long>(i), static_cast<long long>(lengths.size()));
        const double length = lengths[i];
        if (roadStationTaken(existing, length)) {
            ++passedOver;
            continue;
        }
        RoadLine line;
        line.station = length;
        line.id = roadSampleLine(db, sectionsId, length, ++number, left, right, lineStyle);
        if (line.id.isNull()) return fail(L"model space refused a sample line");
        made.push_back(line.id);
        line.ground = roadGround(surface, line.id);
        if (line.ground.size() >= 2) {
            const ZcDbObjectId section = roadGroundSection(db, sourceId, line.id, line.ground);
            if (section.isNull()) return fail(L"model space refused a ground section");
            made.push_back(section);
        }
        lines.push_back(std::move(line));
    }

    ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
    if (alignment.openStatus() != Zcad::eOk) return fail(L"the alignment does not open");
    int onSurface = 0;
    for (const RoadLine& line : lines) onSurface += line.ground.size() >= 2 ? 1 : 0;
    run.report.push_back(demoLine(
        L"  %ls: %d line(s) every %.3f m and at %d more geometry point(s), %.3f left and %.3f "
        L"right; %d with a section of the surface, %d off it",
        name.c_str(), static_cast<int>(lines.size()), step, geometryPoints, left, right, onSurface,
        static_cast<int>(lines.size()) - onSurface));
    if (passedOver > 0)
        run.report.push_back(
            demoLine(L"  %d station(s) passed over: a line stands there already", passedOver));
    for (const RoadLine& line : lines) {
        const std::wstring station = roadStationText(line.station, alignment.object());
        if (line.ground.size() < 2) {
            run.report.push_back(
                demoLine(L"  %ls (%.3f m along): off the surface", station.c_str(), line.station));
            continue;
        }
        double low = line.ground.front().y, high = low;
        for (const ZcGePoint2d& p : line.ground)
            low = std::min(low, p.y), high = std::max(high, p.y);
        run.report.push_back(
            demoLine(L"  %ls (%.3f m along): ground of %d points from offset %.3f to %.3f, "
                     L"elevations %.3f to %.3f",
                     station.c_str(), line.station, static_cast<int>(line.ground.size()),
                     line.ground.front().x, line.ground.back().x, low, high));
    }
    // Every line of the alignment, those of earlier runs too, against its
    // neighbours.
    ZcDbObjectIdArray all;
    {
        ZcDbObjectPointer<TqDbSections> sections(sectionsId, ZcDb::kForRead);
        if (sections.openStatus() == Zcad::eOk) sections->lineGetObjectIdArray(all, true);
    }
    for (const std::wstring& warning : dozuv::road::sampleLineCrossingWarnings(
             *alignment.object(),
             dozuv::road::sampleLineCrossings(*alignment.object(), {all.begin(), all.end()})))
        run.report.push_back(warning);
    return static_cast<int>(lines.size());
}

namespace {

// The alignment's first design profile and first ground profile; null
// where it has none.
struct RoadProfiles {
    ZcDbObjectId design, ground;
    double designFrom = 0.0, designTo = -1.0;  // the plan lengths the design reaches
};
RoadProfiles roadProfiles(ZcDbDatabase* db, const ZcDbObjectId& alignmentId) {
    RoadProfiles found;
    for (const ZcDbObjectId& id : dozuv::road::profilesOf(db, alignmentId)) {
        ZcDbObjectPointer<TqDbProfile> profile(id, ZcDb::kForRead);
        if (profile.openStatus() != Zcad::eOk) continue;
        const bool ground = dozuv::road::isGroundProfile(*profile.object());
        ZcDbObjectId& slot = ground ? found.ground : found.design;
        if (!slot.isNull()) continue;
        slot = id;
        if (!ground) {
            found.designFrom = profile->startStation();
            found.designTo = profile->endStation();
        }
    }
    return found;
}

// The primitives that lie wholly inside one of the boxes: a design section
// draws itself in every view of its line and once more across the
// alignment in the model, which the sheet leaves to the plan.
std::vector<tqheadless::RecordedPrimitive> roadInsideViews(
    const std::vector<tqheadless::RecordedPrimitive>& drawn,
    const std::vector<ZcGeBoundBlock2d>& boxes) {
    std::vector<tqheadless::RecordedPrimitive> kept;
    for (const tqheadless::RecordedPrimitive& p : drawn) {
        std::vector<ZcGePoint3d> at = p.points;
        at.insert(at.end(), p.outline.begin(), p.outline.end());
        if (p.kind == tqheadless::RecordedPrimitive::Kind::kText ||
            p.kind == tqheadless::RecordedPrimitive::Kind::kCircle)
            at.push_back(p.center);
        if (at.empty()) continue;
        for (const ZcGeBoundBlock2d& box : boxes) {
            const ZcGePoint2d low = box.minPoint(), high = box.maxPoint();
            const bool inside = std::all_of(at.begin(), at.end(), [&](const ZcGePoint3d& q) {
                return q.x >= low.x - 1e-6 && q.x <= high.x + 1e-6 && q.y >= low.y - 1e-6 &&
                       q.y <= high.y + 1e-6;
            });
            if (inside) {
                kept.push_back(p);
                break;
            }
        }
    }
    return kept;
}

// What the drawing shows besides the section views, the sections and
// whatever else the sheet draws (the material areas in the views): the
// sheet goes below it, where a run before put it.
bool roadDrawingBox(ZcDbDatabase* db, const std::vector<ZcDbObjectId>& sheet, ZcGePoint2d& low,
                    ZcGePoint2d& high) {
    ZcDbBlockTableRecord* space = nullptr;
    if (zcdbOpenObject(space, db->modelSpaceId(), ZcDb::kForRead) != Zcad::eOk) return false;
    const std::vector<ZcDbObjectId> ids = space->entityIds();
    space->close();
    tqheadless::RecordingWorldDraw draw;
    draw.recordingContext().setDatabase(db);
    for (const ZcDbObjectId& id : ids) {
        if (std::find(sheet.begin(), sheet.end(), id) != sheet.end()) continue;
        ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
        if (entity.openStatus() != Zcad::eOk || entity->visibility() != ZcDb::kVisible ||
            entity->isKindOf(TqDbSectionView::desc()) || entity->isKindOf(TqDbCrossSection::desc()))
            continue;
        draw.drawEntity(entity.object());
    }
    return dozuv::demoDrawnBox(draw.primitives(), low, high);
}

// The label style of the design's mark on the sheet, made once in the
// drawing: the axis the whole height of the view, the design elevation left
// of it and the road's name right of it, both hanging from the view's top,
// where the view keeps room above its sections. The default mark writes
// them at the design point and up the axis from the view's bottom, across
// the cut and fill. Null when it cannot be made.
ZcDbObjectId roadMarkStyle(TqScObjectsApp* app, ZcDbDatabase* db) {
    const TqScStyleManager* styles = app->styleManager();
    {
        ZcDbObjectPointer<TqDbTreeNode> node(styles->styleRoot(TqSc::kStyleViewLabelAlignment, db),
                                             ZcDb::kForRead);
        ZcDbObjectId id;
        if (node.openStatus() == Zcad::eOk && node->at(kMarkStyle, id) && !id.isNull()) return id;
    }
    const ZcDbObjectId id = styles->createDefault(TqSc::kStyleViewLabelAlignment, kMarkStyle, db);
    ZcDbObjectPointer<TqDbLabelStyle> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    constexpr unsigned kViewTop = 72;
    for (int i = 0; i < style->layout().count(); ++i) {
        TqRsLabelEntity* component = style->layout().at(i);
        if (auto* axis = dynamic_cast<TqRsLabelEntityLine*>(component)) {
            axis->endPointAnchorPoint() = kViewTop;
            axis->endPointYOffset() = 0.0;
            continue;
        }
        auto* text = dynamic_cast<TqRsLabelEntityText*>(component);
        if (!text) continue;
        const bool name = text->name() == L"Название (Текст)";
        text->anchorEntity() = CString(TqSt::kLabelAnchorObject);
        text->anchorPoint() = kViewTop;
        text->offsetX() = name ? 1.0 : -1.0;
        text->offsetY() = -1.0;
        text->attachment() = name ? TqSt::kTextAttachmentTopLeft : TqSt::kTextAttachmentTopRight;
    }
    return id;
}

// The elevations a view shows: whole metres from kRoomBelow under the
// lowest point of the line's sections (and of the design's mark) to
// kRoomAbove over the highest, widened the shorter way to a multiple of the
// style's labelled elevation interval above the bottom when none lies
// there, so that both side axes write an elevation (the left one leaves
// out its bottom tick).
void roadViewRange(TqDbSectionView& view, const TqDbSampleLine& line, double design) {
    double low = design, high = design;
    auto widen = [&](double elevation) {
        if (!std::isfinite(elevation) || std::abs(elevation) > 1e19) return;
        if (!std::isfinite(low) || elevation < low) low = elevation;
        if (!std::isfinite(high) || elevation > high) high = elevation;
    };
    for (int i = 0; i < line.sectionCount(); ++i) {
        ZcDbObjectPointer<TqDbCrossSection> section(line.sectionAt(i), ZcDb::kForRead);
        if (section.openStatus() != Zcad::eOk) continue;
        for (int k = 0; k < section->pointCount(); ++k) widen(section->pointAt(k)->elevation());
    }
    // The corridor's design section, through the bounds the corridors
    // module gives the sections module.
    if (const TqScObjectsApp* app = tqscGetApplication();
        app && app->redSectionBoundFunc && !line.redSectionId().isNull()) {
        // A design section without points (where the profile has no
        // elevation) answers without touching the points: they stay
        // unset, not the origin, so that the view keeps to what it shows.
        const double unset = std::numeric_limits<double>::quiet_NaN();
        ZcGePoint2d upper(unset, unset), lower(unset, unset);
        if (app->redSectionBoundFunc(line.redSectionId(), upper, lower)) {
            widen(upper.y);
            widen(lower.y);
        }
    }
    if (!std::isfinite(low) || !std::isfinite(high)) return;
    double datum = std::floor(low - kRoomBelow), top = std::ceil(high + kRoomAbove);
    double interval = 0.0;
    {
        ZcDbObjectPointer<TqDbSectionViewStyle> style(view.styleId(), ZcDb::kForRead);
        if (style.openStatus() == Zcad::eOk) interval = style->axeLeft().majorInterval;
    }
    if (interval > 0.0 && std::floor(top / interval) * interval <= datum) {
        const double below = std::floor(datum / interval) * interval;
        const double above = below + interval;
        if (datum - below + 1.0 <= above - top)
            datum = below - 1.0;
        else
            top = above;
    }
    view.setElevationDynamic(false);
    view.setElevationRange(datum, top);
    // The line's offsets to a micrometre: measured along the line they come
    // a rounding away from its widths (19.999999999999989 for 20), and the
    // axes tick an offset only up to the view's, so that the last tick, its
    // value and its grid line would go.
    const auto micrometre = [](double offset) { return std::round(offset * 1e6) / 1e6 + 0.0; };
    const double left = micrometre(line.leftOffset()), right = micrometre(line.rightOffset());
    if (left <= 0.0 && right >= 0.0 && left < right) {
        view.setOffsetDynamic(false);
        view.setLeftOffset(left);
        view.setRightOffset(right);
    }
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvRoadSectionSheet) {
    ZcDbDatabase* db = run.db;
    const std::wstring& name = run.args.at(0);
    const double columnsAsked = run.numbers.empty() ? 3.0 : run.numbers.at(0);
    if (columnsAsked < 1 || columnsAsked > 20)
        return roadFail(run, L"the number of columns is a whole number from 1 to 20");
    const int columns = static_cast<int>(columnsAsked);
    const ZcDbObjectId alignmentId = dozuv::road::findAlignment(db, name);
    if (alignmentId.isNull())
        return roadFail(run, L"the drawing has no alignment \"" + name + L"\"");
    ZcDbObjectId sectionsId;
    {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
        if (alignment.openStatus() == Zcad::eOk) sectionsId = alignment->sectionsId();
    }
    ZcDbObjectIdArray lineIds;
    {
        ZcDbObjectPointer<TqDbSections> sections(sectionsId, ZcDb::kForRead);
        if (sections.openStatus() == Zcad::eOk) sections->lineGetObjectIdArray(lineIds, true);
    }
    if (lineIds.isEmpty())
        return roadFail(
            run, L"the alignment \"" + name + L"\" has no sample lines: run SECTIONSALONG first");
    TqScObjectsApp* app = tqscGetApplication();
    ZcDbObjectId viewStyle;
    if (app) {
        viewStyle = app->styleManager()->styleDefault(TqSc::kStyleViewObject, db);
        if (viewStyle.isNull())
            viewStyle = app->styleManager()->styleStandard(TqSc::kStyleViewObject, db);
    }
    if (viewStyle.isNull()) return roadFail(run, L"the drawing has no section view style");

    const RoadProfiles profiles = roadProfiles(db, alignmentId);
    ZcDbObjectId markStyle = app ? roadMarkStyle(app, db) : ZcDbObjectId::kNull;
    if (app && markStyle.isNull()) {
        markStyle = app->styleManager()->styleDefault(TqSc::kStyleViewLabelAlignment, db);
        if (markStyle.isNull())
            markStyle = app->styleManager()->styleStandard(TqSc::kStyleViewLabelAlignment, db);
    }

    std::vector<ZcDbObjectId> made;
    auto fail = [&](const std::wstring& why) {
        dozuv::road::eraseAll(made);
        return roadFail(run, why);
    };
    // A view for each line that has none, titled with its station.
    ZcDbObjectIdArray views;
    std::vector<ZcDbObjectId> shown;    // the views and the sections they show
    std::vector<ZcDbObjectId> designs;  // the corridor's design sections
    int empty = 0;
    for (int i = 0; i < lineIds.length(); ++i) {
        ZcDbObjectId viewId, groundId;
        double station = 0;
        {
            ZcDbObjectPointer<TqDbSampleLine> line(lineIds[i], ZcDb::kForRead);
            if (line.openStatus() != Zcad::eOk) continue;
            station = line->station();
            // A line off the surface has nothing to show.
            if (line->sectionCount() == 0) {
                ++empty;
                continue;
            }
            if (line->viewCount() > 0) viewId = line->viewAt(0);
            for (int k = 0; k < line->sectionCount(); ++k) shown.push_back(line->sectionAt(k));
            // The volumes module's material areas draw in the line's views.
            for (int k = 0; k < line->volumeSectionCount(); ++k)
                shown.push_back(line->volumeSectionAt(k));
            // So does the corridor's design section.
            if (!line->redSectionId().isNull()) designs.push_back(line->redSectionId());
            if (line->sectionCount() > 0) groundId = line->sectionAt(0);
        }
        if (viewId.isNull()) {
            std::wstring title;
            {
                ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
                title = L"ПК " + roadStationText(station, alignment.object());
            }
            auto* view = new TqDbSectionView();
            view->setDatabaseDefaults(db);
            view->setStyleId(viewStyle);
            view->setName(title.c_str());
            view->setSampleLineId(lineIds[i]);
            // Two drawing units a metre both ways: the standard style's
            // texts and ticks are sized for that.
            view->setScale(kSheetScale, kSheetScale);
            view->setOffsetDynamic(true);
            view->setElevationDynamic(true);
            view->updateOffsetDynamic();
            view->updateElevationDynamic();
            viewId = dozuv::demoAddToModelSpace(db, view);
            if (viewId.isNull()) return fail(L"model space refused a section view");
            made.push_back(viewId);
            {
                ZcDbObjectPointer<TqDbSampleLine> line(lineIds[i], ZcDb::kForWrite);
                if (line.openStatus() == Zcad::eOk) line->viewAppend(viewId);
            }
            ZcDbObjectPointer<TqDbSectionView> open(viewId, ZcDb::kForWrite);
            if (open.openStatus() == Zcad::eOk && !groundId.isNull())
                open->setClipSection(groundId);
            // The design profile at the centre line, against the ground
            // profile, as the view marks where an alignment crosses its line.
            // Only where the design reaches: past its ends it has no
            // elevation to show.
            if (open.openStatus() == Zcad::eOk && !profiles.design.isNull() &&
                station >= profiles.designFrom - kSameStation &&
                station <= profiles.designTo + kSameStation) {
                auto* mark = new TqRsSectionViewAlignment();
                mark->setAlignmentEntityId(alignmentId);
                mark->setProfileEntityId(profiles.design);
                mark->setProfileOtherEntityId(profiles.ground);
                mark->setLabelStyleId(markStyle);
                open->alignmentSet().append(mark);
                ZcDbObjectPointer<TqDbSampleLine> line(lineIds[i], ZcDb::kForRead);
                if (line.openStatus() == Zcad::eOk)
                    open->alignmentSet().updateAlignments(line.object());
            }
        }
        // A view made before follows its sections as they are now (the
        // design's and the materials' added since).
        {
            ZcDbObjectPointer<TqDbSectionView> view(viewId, ZcDb::kForWrite);
            ZcDbObjectPointer<TqDbSampleLine> line(lineIds[i], ZcDb::kForRead);
            if (view.openStatus() == Zcad::eOk && line.openStatus() == Zcad::eOk) {
                double design = std::numeric_limits<double>::quiet_NaN();
                TqRsSectionViewAlignmentSet& marks = view->alignmentSet();
                for (int k = 0; k < marks.count(); ++k)
                    if (marks.at(k)->alignmentEntityId() == alignmentId && marks.at(k)->isValid())
                        design = marks.at(k)->elevation();
                roadViewRange(*view.object(), *line.object(), design);
            }
        }
        views.append(viewId);
        shown.push_back(viewId);
    }

    if (views.isEmpty())
        return fail(L"no sample line of the alignment \"" + name + L"\" has a section");
    // The gaps between the cells hold what each view draws outside its
    // frame (its title, the axes' titles and texts), and a margin.
    double above = 0, below = 0, before = 0, after = 0;
    for (int i = 0; i < views.length(); ++i) {
        ZcDbObjectPointer<TqDbSectionView> view(views[i], ZcDb::kForRead);
        if (view.openStatus() != Zcad::eOk) continue;
        tqheadless::RecordingWorldDraw draw;
        draw.recordingContext().setDatabase(db);
        draw.drawEntity(view.object());
        ZcGePoint2d low, high;
        if (!dozuv::demoDrawnBox(draw.primitives(), low, high)) continue;
        const ZcGeBoundBlock2d frame = const_cast<TqDbSectionView*>(view.object())->acadBoundFull();
        above = std::max(above, high.y - frame.maxPoint().y);
        below = std::max(below, frame.minPoint().y - low.y);
        before = std::max(before, frame.minPoint().x - low.x);
        after = std::max(after, high.x - frame.maxPoint().x);
    }
    // Laid out in rows from the upper left, below the drawing.
    ZcGePoint2d base(0, 0), low, high;
    // The design sections draw in the views too (and across the road in
    // the model, where the road is anyway).
    std::vector<ZcDbObjectId> sheetParts = shown;
    sheetParts.insert(sheetParts.end(), designs.begin(), designs.end());
    if (roadDrawingBox(db, sheetParts, low, high))
        base = ZcGePoint2d(low.x + before, low.y - above - 2 * kSheetMargin);
    TqDbGroupPlotStyle plot;
    plot.setPlotRule(TqDbGroupPlotStyle::kRowsInOrder);
    plot.setInRowCount(columns);
    plot.setStartCorner(TqDbGroupPlotStyle::kUpperLeft);
    plot.setRowSpace(above + below + kSheetMargin);
    plot.setColumnSpace(before + after + kSheetMargin);
    {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
        if (alignment.openStatus() != Zcad::eOk) return fail(L"the alignment does not open");
        plot.plotViews(views, base, alignment.object());
    }

    tqheadless::RecordingWorldDraw draw;
    draw.recordingContext().setDatabase(db);
    for (const ZcDbObjectId& id : shown) {
        ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
        if (entity.openStatus() == Zcad::eOk && entity->visibility() == ZcDb::kVisible)
            draw.drawEntity(entity.object());
    }
    std::vector<tqheadless::RecordedPrimitive> seen = draw.primitives();
    if (!designs.empty()) {
        std::vector<ZcGeBoundBlock2d> frames;
        for (int i = 0; i < views.length(); ++i) {
            ZcDbObjectPointer<TqDbSectionView> view(views[i], ZcDb::kForRead);
            if (view.openStatus() == Zcad::eOk)
                frames.push_back(const_cast<TqDbSectionView*>(view.object())->acadBoundFull());
        }
        tqheadless::RecordingWorldDraw designDraw;
        designDraw.recordingContext().setDatabase(db);
        for (const ZcDbObjectId& id : designs) {
            ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
            if (entity.openStatus() == Zcad::eOk && entity->visibility() == ZcDb::kVisible)
                designDraw.drawEntity(entity.object());
        }
        const std::vector<tqheadless::RecordedPrimitive> inViews =
            roadInsideViews(designDraw.primitives(), frames);
        seen.insert(seen.end(), inViews.begin(), inViews.end());
    }
    std::wstring error;
    if (!dozuv::demoAddPicture(run.pictures, seen, dozuv::demoReadableWidth(seen, 1600), error))
        return fail(error);

    if (empty > 0)
        run.report.push_back(demoLine(L"  %d line(s) without a section left off the sheet", empty));
    for (int i = 0; i < views.length(); ++i) {
        ZcDbObjectPointer<TqDbSectionView> view(views[i], ZcDb::kForRead);
        if (view.openStatus() != Zcad::eOk) continue;
        const ZcGePoint3d at = const_cast<TqDbSectionView*>(view.object())->position();
        std::wstring design;
        TqRsSectionViewAlignmentSet& marks =
            const_cast<TqDbSectionView*>(view.object())->alignmentSet();
        for (int k = 0; k < marks.count(); ++k) {
            const TqRsSectionViewAlignment* mark = marks.at(k);
            if (mark->alignmentEntityId() != alignmentId || !mark->isValid()) continue;
            design =
                demoLine(L"; design \"%ls\" %.3f at offset %ls", mark->profileName().GetString(),
                         mark->elevation(), dozuv::road::fixed(mark->offset(), 3).c_str());
        }
        // Past the design's ends the view shows the ground alone.
        if (design.empty() && !profiles.design.isNull()) design = L"; no design elevation here";
        run.report.push_back(demoLine(
            L"  \"%ls\": row %d, column %d at (%.1f, %.1f), offsets %.1f to %.1f, elevations "
            L"%.1f to %.1f%ls",
            view->name().GetString(), i / columns + 1, i % columns + 1, at.x, at.y,
            view->leftOffset(), view->rightOffset(), view->datumElevation(),
            view->maximumElevation(), design.c_str()));
    }
    return views.length();
}
