#include "hostroadsheetcuts.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <utility>

#include "host/demokit/dozuvdemoview.h"
#include "headless/recordingworlddraw.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofilelabelset.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqdbprofileviewbandstylevg.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqprofileobjects/tqrsprofilegenerator.h"
#include "tqprofileobjects/tqrsprofileoverride.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "zrx/db.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbtext.h"

namespace dozuv::road {

namespace {

using Prim = tqheadless::RecordedPrimitive;
using Gen = TqRsProfileGenerator;

// A side this close to an element's end (metres) does not cut it; a piece
// this close to a side (drawing units) stands inside.
constexpr double kCutTolerance = 1e-6;

// The stations where the profile's elements meet, as the grades band draws
// them: its PVIs without a curve and its curves' ends, in order; its PVIs
// alone where the band leaves its curves out.
std::vector<double> elementEnds(const TqDbProfile& profile, bool withCurves = true) {
    std::vector<double> ends;
    for (int i = 0; i < profile.pviCount(); ++i) {
        const TqRsProfilePVI* pvi = profile.pviAt(i);
        if (!pvi) continue;
        if (pvi->curveType() == TqRsProfilePVI::kCurveNone || !withCurves) {
            ends.push_back(pvi->station());
        } else {
            ends.push_back(pvi->curveStartPoint().x);
            ends.push_back(pvi->curveEndPoint().x);
        }
    }
    std::sort(ends.begin(), ends.end());
    return ends;
}

// The elements the sheet's sides fall inside (from, to), each once: none
// for a side on an element's end or off the profile.
std::vector<std::pair<double, double>> cutElements(const std::vector<double>& ends, double first,
                                                   double last) {
    std::vector<std::pair<double, double>> cut;
    for (const double side : {first, last}) {
        const auto after = std::upper_bound(ends.begin(), ends.end(), side);
        if (after == ends.begin() || after == ends.end()) continue;
        const std::pair<double, double> element(*(after - 1), *after);
        if (side - element.first > kCutTolerance && element.second - side > kCutTolerance &&
            (cut.empty() || cut.front() != element))
            cut.push_back(element);
    }
    return cut;
}

// A view of the stations from `from` to `to` laid over the sheet, the
// stations drawn from where the sheet draws `shownFrom` to where it draws
// `shownTo`, each elevation where the sheet draws it.
std::unique_ptr<TqDbProfileView> wholeView(TqDbProfileView& sheet, double from, double to,
                                           double shownFrom, double shownTo) {
    auto view = std::make_unique<TqDbProfileView>();
    view->setStyleId(sheet.styleId());
    view->setAlignmentId(sheet.alignmentId());
    const double squeeze = (shownTo - shownFrom) / (to - from);
    static_cast<void>(view->setScale(sheet.scaleHorizontal() * squeeze, sheet.scaleVertical(),
                                     sheet.scaleGround()));
    view->setStationDynamic(false);
    view->setElevationDynamic(false);
    view->setStationElevation(from, sheet.startElevation(), to, sheet.endElevation());
    const ZcGePoint3d at = sheet.transToAcad(shownFrom, sheet.startElevation(), false);
    view->setPosition(ZcGePoint3d(at.x, at.y, 0.0));
    return view;
}

// The curve generators of the design's labels in the sheet's view.
std::vector<Gen> curveGenerators(TqDbProfile& design, const ZcDbObjectId& viewId) {
    const TqRsProfileOverride* record = design.override(viewId);
    const TqDbProfileLabelSet& labels =
        record && record->overrideLabelSet() ? record->labelSet() : design.labelSet();
    std::vector<Gen> found;
    for (int i = 0; i < labels.count(); ++i)
        if (const Gen* g = labels.at(i);
            g && (g->generatorType() == Gen::kCurveCrest || g->generatorType() == Gen::kCurveSag)) {
            found.push_back(*g);
            found.back().setOwnerDbObject(nullptr);
        }
    return found;
}

// The design's curve between the stations labelled in the view, by the
// generators whose own stretch takes it in.
void labelCurve(ZcGiWorldDraw* draw, TqDbProfile& design, std::vector<Gen>& generators,
                TqDbProfileView* view, double from, double to) {
    const bool alignment = TqMtProfile::openAlignmentProfile(&design) != 0;
    for (Gen g : generators) {
        if ((!g.useStart() && g.start() > from) || (!g.useEnd() && to > g.end())) continue;
        g.setUseStart(false);
        g.setStart(from);
        g.setUseEnd(false);
        g.setEnd(to);
        g.generateLabels(draw, &design, view);
    }
    if (alignment) TqMtProfile::closeAlignmentProfile();
}

// The elevation of the curve's end at the station as its label takes it.
double curveEndElevation(const TqDbProfile& design, double station) {
    for (int i = 0; i < design.pviCount(); ++i) {
        const TqRsProfilePVI* pvi = design.pviAt(i);
        if (!pvi || pvi->curveType() == TqRsProfilePVI::kCurveNone) continue;
        if (pvi->curveStartPoint().x == station) return pvi->curveStartPoint().y;
        if (pvi->curveEndPoint().x == station) return pvi->curveEndPoint().y;
    }
    return design.elevationAt(station);
}

// The segment reaches between the sheet's sides.
bool reachesSheet(ZcGePoint3d a, ZcGePoint3d b, double left, double right) {
    if (a.x > b.x) std::swap(a, b);
    return b.x >= left - kCutTolerance && a.x <= right + kCutTolerance;
}

// The segment's point at the x.
ZcGePoint3d atX(const ZcGePoint3d& a, const ZcGePoint3d& b, double x) {
    if (a.x == b.x) return a;
    return a + (b - a) * ((x - a.x) / (b.x - a.x));
}

// The polyline's runs between the sides.
void clipPolyline(const Prim& p, double left, double right, std::vector<Prim>& into) {
    std::vector<ZcGePoint3d> run;
    const auto flush = [&] {
        if (run.size() >= 2) {
            Prim piece = p;
            piece.points = run;
            into.push_back(std::move(piece));
        }
        run.clear();
    };
    for (std::size_t i = 1; i < p.points.size(); ++i) {
        const ZcGePoint3d &a = p.points[i - 1], &b = p.points[i];
        if (!reachesSheet(a, b, left, right)) {
            flush();
            continue;
        }
        const auto held = [&](const ZcGePoint3d& q) {
            return q.x < left ? atX(a, b, left) : q.x > right ? atX(a, b, right) : q;
        };
        const ZcGePoint3d c = held(a), d = held(b);
        if (run.empty() || !(run.back() == c)) {
            flush();
            run.push_back(c);
        }
        run.push_back(d);
        if (!(d == b)) flush();
    }
    flush();
}

bool meetsAny(const ZcGePoint2d& low, const ZcGePoint2d& high,
              const std::vector<std::pair<ZcGePoint2d, ZcGePoint2d>>& boxes) {
    for (const auto& [l, h] : boxes)
        if (low.x < h.x && l.x < high.x && low.y < h.y && l.y < high.y) return true;
    return false;
}

// The entity that draws the primitive as it was drawn: a line, a polyline
// through its points or a text; null for another kind.
ZcDbEntity* entityOf(const Prim& p) {
    if (p.kind == Prim::Kind::kPolyline && p.points.size() == 2)
        return new ZcDbLine(p.points[0], p.points[1]);
    if (p.kind == Prim::Kind::kPolyline && p.points.size() > 2) {
        ZcGePoint3dArray points;
        for (const ZcGePoint3d& q : p.points) points.append(q);
        return new ZcDb3dPolyline(ZcDb::k3dSimplePoly, points);
    }
    if (p.kind != Prim::Kind::kText) return nullptr;
    auto* text = new ZcDbText();
    text->setNormal(p.normal);
    text->setPosition(p.center);
    text->setTextString(p.text.c_str());
    text->setHeight(p.height);
    text->setWidthFactor(p.widthFactor);
    text->setOblique(p.oblique);
    // The direction in the text's plane.
    const ZcGeVector3d along = ZcGeMatrix3d::worldToPlane(p.normal) * p.direction;
    text->setRotation(std::atan2(along.y, along.x));
    return text;
}

ZcDbObjectId appendDrawn(ZcDbDatabase* db, const Prim& p) {
    ZcDbEntity* entity = entityOf(p);
    if (!entity) return ZcDbObjectId::kNull;
    entity->setDatabaseDefaults(db);
    const tqheadless::RecordedTraits& t = p.traits;
    if (!t.layer.isNull()) entity->setLayer(t.layer);
    if (t.hasTrueColor) {
        ZcCmColor colour;
        colour.setRGB(t.trueColor);
        entity->setColor(colour);
    } else {
        entity->setColorIndex(t.colorIndex);
    }
    if (!t.linetype.isNull()) entity->setLinetype(t.linetype);
    entity->setLinetypeScale(t.linetypeScale);
    entity->setLineWeight(t.lineWeight);
    ZcDbObjectId id;
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId(), ZcDb::kForWrite);
    if (space.openStatus() != Zcad::eOk || space->appendZcDbEntity(id, entity) != Zcad::eOk) {
        delete entity;
        return ZcDbObjectId::kNull;
    }
    entity->close();
    return id;
}

}  // namespace

std::vector<ZcDbObjectId> sheetCutEntities(ZcDbDatabase* db, const ZcDbObjectId& viewId,
                                           const std::vector<Prim>& drawn) {
    std::vector<ZcDbObjectId> ids;
    for (const Prim& p : sheetCutElements(db, viewId, drawn)) ids.push_back(appendDrawn(db, p));
    return ids;
}

std::vector<Prim> sheetCutElements(ZcDbDatabase* db, const ZcDbObjectId& viewId,
                                   const std::vector<Prim>& drawn) {
    std::vector<Prim> added;
    ZcDbObjectPointer<TqDbProfileView> sheet(viewId, ZcDb::kForRead);
    if (sheet.openStatus() != Zcad::eOk) return added;
    const double first = sheet->startStation(), last = sheet->endStation();
    double left = sheet->transToAcad(first, sheet->startElevation(), false).x;
    double right = sheet->transToAcad(last, sheet->startElevation(), false).x;
    if (left > right) std::swap(left, right);

    tqheadless::RecordingWorldDraw draw;
    draw.recordingContext().setDatabase(db);
    // The grades bands' elements.
    if (TqDbProfileViewBandSet* bands = sheet->bandSet())
        for (int i = 0; i < bands->bandBottomCount(); ++i) {
            TqRsProfileViewBand* band = bands->bandBottomAt(i);
            if (!band || !band->visibility() ||
                band->type() != TqRsProfileViewBand::kBandTypeVerticalGeometry)
                continue;
            // A band of a stretch of its own shows what its stretch cuts
            // as the module draws it.
            if (band->useStartStation() || band->useEndStation()) continue;
            ZcDbObjectPointer<TqDbProfileViewBandStyleVG> style(band->style(), ZcDb::kForRead);
            ZcDbObjectPointer<TqDbProfile> profile(band->profile1Work(), ZcDb::kForRead);
            if (style.openStatus() != Zcad::eOk || profile.openStatus() != Zcad::eOk) continue;
            const std::vector<double> ends =
                elementEnds(*profile.object(), style->curveVisibility());
            for (const auto& [from, to] : cutElements(ends, first, last)) {
                // The element drawn whole over the part the sheet shows, as
                // wide as that part: its cell's line from the band's foot to
                // its top, its texts over the part, or none where the band's
                // selector leaves them out of an element that narrow.
                const std::unique_ptr<TqDbProfileView> whole =
                    wholeView(*sheet.object(), from, to, std::max(from, first), std::min(to, last));
                style->drawBand(&draw, band->bottom(), whole.get(), profile.object(), from, to,
                                &band->styleSelector());
            }
        }
    std::vector<Prim> recorded = draw.primitives();
    // The design's curves.
    for (int i = 0; i < sheet->profileCount(); ++i) {
        ZcDbObjectPointer<TqDbProfile> design(sheet->profileIdAt(i), ZcDb::kForRead);
        if (design.openStatus() != Zcad::eOk) continue;
        std::vector<Gen> generators = curveGenerators(*design.object(), viewId);
        if (generators.empty()) continue;
        const std::vector<double> ends = elementEnds(*design.object());
        for (const auto& [from, to] : cutElements(ends, first, last)) {
            const double shownFrom = std::max(from, first), shownTo = std::min(to, last);
            const std::unique_ptr<TqDbProfileView> whole =
                wholeView(*sheet.object(), from, to, shownFrom, shownTo);
            tqheadless::RecordingWorldDraw label;
            label.recordingContext().setDatabase(db);
            labelCurve(&label, *design.object(), generators, whole.get(), from, to);
            std::vector<Prim> drawnLabel = label.primitives();
            // The curve's end the side cuts off is the side's point of the
            // curve: its leader rises from there.
            for (const auto& [cut, end] :
                 {std::pair{from < first, from}, std::pair{to > last, to}}) {
                if (!cut) continue;
                const double station = end == from ? shownFrom : shownTo;
                const ZcGePoint3d drawnEnd =
                    whole->transToAcad(end, curveEndElevation(*design.object(), end), false);
                const ZcGePoint3d onCurve =
                    sheet->transToAcad(station, design->elevationAt(station), false);
                for (Prim& p : drawnLabel)
                    for (ZcGePoint3d& point : p.points)
                        if (p.kind == Prim::Kind::kPolyline &&
                            std::abs(point.x - drawnEnd.x) < kCutTolerance &&
                            std::abs(point.y - drawnEnd.y) < kCutTolerance)
                            point.y = onCurve.y;
            }
            recorded.insert(recorded.end(), std::make_move_iterator(drawnLabel.begin()),
                            std::make_move_iterator(drawnLabel.end()));
        }
    }

    // Lines cut at the sheet's sides; texts where they stand inside it,
    // clear of the sheet's own.
    std::vector<std::pair<ZcGePoint2d, ZcGePoint2d>> texts;
    for (const Prim& p : drawn) {
        ZcGePoint2d low, high;
        if (p.kind == Prim::Kind::kText && dozuv::demoDrawnBox({p}, low, high))
            texts.emplace_back(low, high);
    }
    for (const Prim& p : tqheadless::finitePrimitives(recorded)) {
        if (p.kind == Prim::Kind::kPolyline) {
            clipPolyline(p, left, right, added);
            continue;
        }
        ZcGePoint2d low, high;
        if (!dozuv::demoDrawnBox({p}, low, high)) continue;
        if (low.x < left - kCutTolerance || high.x > right + kCutTolerance) continue;
        if (p.kind == Prim::Kind::kText) {
            if (meetsAny(low, high, texts)) continue;
            texts.emplace_back(low, high);
        }
        added.push_back(p);
    }
    return added;
}

}  // namespace dozuv::road
