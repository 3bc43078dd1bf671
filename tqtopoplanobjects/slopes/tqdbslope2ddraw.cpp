// How a slope shows itself: its drawing in plan (background, strokes, dots,
// crest and toe through the style's components) and in other views (the
// regions), the explode and the plan and 3D models, and the listing. The
// drawing reads the stored strokes only; it never computes them.
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "tqobjects/tqgiworlddraw.h"
#include "tqobjects/tqobfunctions.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqtopoplanobjects/tqdbslope2d.h"
#include "tqtopoplanobjects/tqdbslope2dstyle.h"
#include "tqtopoplanobjects/tqtcobdatacache.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdblinetypetablerecord.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbwipeout.h"
#include "zrx/ed/zedhostservices.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/ed/zeducs.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/gi/zgicontext.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

// The drawing current in the host, which need not be the one the slope lives in. Null without host
// services, so the colour, number and model code below tests it before reading from it.
ZcDbDatabase* slopeDrawWorkingDatabase() {
    return zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase()
                                         : nullptr;
}

// The traits a part of the drawing changes and gives back.
struct SlopeDrawTraits {
    double linetypeScale;
    ZcDb::LineWeight lineWeight;
    ZcDbObjectId linetype;
    std::uint16_t color;
    ZcCmColor trueColor;

    // Taken before the slope sets anything of its own. Layer, fill type and selection marker are
    // not part of the snapshot: code that changes the fill type has to set it back itself, and a
    // marker stays in force across a restore.
    explicit SlopeDrawTraits(const ZcGiSubEntityTraits& traits)
        : linetypeScale(traits.lineTypeScale()),
          lineWeight(traits.lineWeight()),
          linetype(traits.lineTypeId()),
          color(traits.color()),
          trueColor(traits.trueColor()) {}
    void restore(ZcGiSubEntityTraits& traits) const {
        traits.setLineWeight(lineWeight);
        traits.setLineType(linetype);
        traits.setLineTypeScale(linetypeScale);
        traits.setColor(color);
    }
};

// The component when the style shows it for the slope, its traits applied.
bool slopeDrawComponent(TqRsDisplayStyle* component, ZcGiWorldDraw* draw, ZcDbEntity* entity) {
    // A missing or hidden component returns false before any trait is touched, so the caller can
    // skip the part and still restore without harm.
    if (!component || !component->visibleForDraw(entity)) return false;
    component->setSubEntityTraits(&draw->subEntityTraits(), entity);
    return true;
}

void slopeDrawSegment(ZcGiWorldDraw* draw, const ZcGePoint3d& a, const ZcGePoint3d& b) {
    // Both ends may be the same point: the dots are drawn that way, as segments of no length.
    const ZcGePoint3d ends[2] = {a, b};
    draw->geometry().polyline(2, ends);
}

// The background behind the strokes: white while plotting, else the model or
// layout background of the host's current colours (red, green and blue in
// the colour value's first three bytes).
ZcCmColor slopeBackground(ZcGiWorldDraw* draw) {
    ZcCmColor color;
    if (draw->context() && draw->context()->isPlotGeneration()) {
        color.setRGB(255, 255, 255);
        return color;
    }
    ZcColorSettings colours;
    zcedGetCurrentColors(&colours);
    // Tilemode on means model space. Without a working database the model background is taken.
    const ZcDbDatabase* db = slopeDrawWorkingDatabase();
    const DWORD value =
        db && !db->tilemode() ? colours.dwGfxLayoutBkColor : colours.dwGfxModelBkColor;
    // Red sits in the lowest byte: a value of 0x00332211 gives red 0x11, green 0x22 and blue 0x33.
    color.setRGB(static_cast<std::uint8_t>(value & 0xFF),
                 static_cast<std::uint8_t>((value >> 8) & 0xFF),
                 static_cast<std::uint8_t>((value >> 16) & 0xFF));
    return color;
}

// "%%.%df" with the drawing's linear precision: a number as the listing
// prints it.
CString slopeListNumber(double value) {
    const ZcDbDatabase* db = slopeDrawWorkingDatabase();
    CString format, text;
    // The first pass only builds the format: with a precision of 2 it yields "%.2f", and 1.5 then
    // prints as 1.50. Without a drawing 4 decimals are used.
    format.Format(L"%%.%df", db ? static_cast<int>(db->luprec()) : 4);
    text.Format(format, value);
    return text;
}

CString slopeListLineWeight(ZcDb::LineWeight weight) {
    // The three negative values are markers, not widths. Other values are hundredths of a
    // millimetre, so 25 prints as 0.25.
    switch (static_cast<int>(weight)) {
        case -1:
            return L"BYLAYER";
        case -2:
            return L"BYBLOCK";
        case -3:
            return L"Default";
        default: {
            CString text;
            text.Format(L"%.2f", static_cast<int>(weight) / 100.0);
            return text;
        }
    }
}

CString slopeListLinetype(const ZcDbObjectId& id) {
    CString name;
    ZcDbLinetypeTableRecord* record = nullptr;
    // A null or unreadable linetype lists as an empty name and the listing goes on.
    if (zcdbOpenObject(record, id, ZcDb::kForRead) != Zcad::eOk) return name;
    const ZCHAR* text = nullptr;
    // The text is copied into the CString while the record is still open; the pointer must not be
    // used after the close.
    if (record->getName(text) == Zcad::eOk && text) name = text;
    record->close();
    return name;
}

// A stroke length: the length itself, or its percent of the method's reference.
CString slopeListLength(double length, TqDbSlope2d::PercentMethod method) {
    // Zero counts as a percent along with the negative lengths. A length of -50 gives "50.0000%% "
    // and the method's text at 4 decimals. The sign is doubled here in plain concatenation, and
    // the final print in slopeListSetting reduces it to one.
    if (length > 0.0) return slopeListNumber(length);
    return slopeListNumber(std::fabs(length)) + L"%% " + TqDbSlope2d::percentMethodText(method);
}

// The line goes through the host's formatted print whole, so that a doubled
// percent sign in the value prints as one.
void slopeListSetting(const wchar_t* caption, const CString& value) {
    CString line;
    line.Format(L"\n%32s %s", caption, value.GetString());
    zcutPrintf(line.GetString());
}

void slopeListPoint(const wchar_t* label, const ZcGePoint3d& world) {
    // Points are listed in the user coordinate system, so the numbers agree with what the user
    // reads and types in the drawing.
    const ZcGePoint3d p = zcedWcsToUcs(world);
    zcutPrintf(L"\n%16s  X= %s  Y= %s  Z= %s", label, slopeListNumber(p.x).GetString(),
               slopeListNumber(p.y).GetString(), slopeListNumber(p.z).GetString());
}

void slopeListValue(const wchar_t* label, double value) {
    zcutPrintf(L"\n%16s  %s", label, slopeListNumber(value).GetString());
}

// The angle in degrees, in the user coordinate system's XY plane, of the
// direction from the centre to a point.
double slopeListAngle(const ZcGePoint3d& centre, const ZcGePoint3d& point) {
    // Both points are converted before they are subtracted, so a rotated user system turns the
    // angle as well. The result lies between -180 and 180: a point straight below the centre gives
    // -90, not 270.
    const ZcGePoint3d c = zcedWcsToUcs(centre), p = zcedWcsToUcs(point);
    return std::atan2(p.y - c.y, p.x - c.x) * 180.0 / std::numbers::pi;
}

}  // namespace

int TqDbSlope2d::IsPlanView(ZcGiWorldDraw* draw) {
    bool plan = tqutIsPlanView(draw);
    TqTopoPlanObjectsApp* app = tqtcGetObjectApp();
    TqTcObDataCache* cache = app ? app->dataCache() : nullptr;
    ZcDbDatabase* db = slopeDrawWorkingDatabase();
    // After a layout switch the cached direction replaces the utility library's answer altogether.
    // The comparison is exact: a view tilted even slightly from +Z, or one from below with z = -1,
    // is not a plan.
    if (cache && cache->isSwitchedLayout(db)) plan = cache->lastViewDir(db).z == 1.0;
    return plan ? 1 : 0;
}

ZcDb::LineWeight TqDbSlope2d::drawnLineWeight(ZcDb::LineWeight weight) const {
    // Only -3 is replaced. ByLayer (-1) and ByBlock (-2) pass through for the host to resolve.
    // With a stored -3 and an entity weight of 30 the line draws with 30.
    return static_cast<int>(weight) == -3 ? lineWeight() : weight;
}

// The caller must have set weight, linetype and linetype scale in the traits beforehand, because
// the separate segments copy them from there.
void TqDbSlope2d::drawLine(ZcGiWorldDraw* draw, const ZcDbPolyline& line, ZcGsMarker first,
                           bool recording) const {
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    if (recording) {
        // A recorded line stays one entity, so it carries a single marker instead of one for each
        // segment.
        traits.setSelectionMarker(first);
        draw->geometry().draw(const_cast<ZcDbPolyline*>(&line));
        return;
    }
    ZcDbVoidPtrArray segments;
    line.explode(segments);
    for (int i = 0; i < segments.length(); ++i) {
        // Explode hands over new entities through an array of bare pointers; taking each one into
        // a unique_ptr frees it once it is drawn.
        std::unique_ptr<ZcDbEntity> segment(static_cast<ZcDbEntity*>(segments[i]));
        // A segment draws with its own properties: those in force become its.
        segment->setLineWeight(traits.lineWeight());
        // With no linetype in the traits the segment keeps the one it got from the explode.
        if (!traits.lineTypeId().isNull()) segment->setLinetype(traits.lineTypeId());
        segment->setLinetypeScale(traits.lineTypeScale());
        // With 4 crest and 3 toe vertices, a crest started at 1 gets markers 1 to 3 and a toe
        // started at 4 gets 4 and 5, which leaves 6 for the strokes.
        traits.setSelectionMarker(first + i);
        draw->geometry().draw(segment.get());
    }
}

bool TqDbSlope2d::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    // The style's settings are taken without a write open: they stay the
    // style's, the slope is not changed by being drawn.
    if (TqDbSlope2dStyle* source = style()) {
        // Weights, linetypes and the fill flag follow a changed style at the next draw. Step and
        // stroke lengths are copied too, but the strokes on screen stay those of the last
        // computation.
        m_settings = source->settings();
        source->close();
    }
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    const SlopeDrawTraits saved(traits);
    const int regen = draw->regenType();
    // Hiding, shading and rendering take the region branch whatever the view direction is.
    const bool plan =
        regen != kZcGiHideOrShadeCommand && regen != kZcGiRenderCommand && IsPlanView(nullptr);
    const double scale = linetypeScale() * tqobGetOutputScale(slopeDrawWorkingDatabase());
    traits.setLayer(layerId());

    // The stored strokes belong to the position before the drag, so only the two moving lines are
    // shown, without markers, and the strokes wait for the recomputation.
    if (draw->isDragging()) {
        draw->geometry().pline(*m_polylineUp.polyline());
        draw->geometry().pline(*m_polylineDown.polyline());
        return false;
    }
    traits.setTrueColor(color());
    // True when the drawing goes into the recorder that subExplode uses. Lines are then kept whole
    // and the background becomes wipeout entities instead of filled shells.
    const bool recording = TqGiWorldDraw::cast(draw) != nullptr;
    const int nc = static_cast<int>(m_polylineUp.numVerts());
    const int nt = static_cast<int>(m_polylineDown.numVerts());

    // A slope whose strokes are missing shows a red block over its extents.
    if (!m_shade.valid && (m_polylineUp.numVerts() > 0 || m_polylineDown.numVerts() > 0)) {
        // The bounds start inverted so that the first extents replace them. If neither line yields
        // extents, minX stays above maxX and no block is drawn. A crest over x 0 to 10 and a toe
        // over 5 to 20 give a block from 0 to 20.
        double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
        for (const TqDb3dPolyline* line : {&m_polylineUp, &m_polylineDown}) {
            ZcDbExtents extents;
            if (line->polyline()->numVerts() == 0 ||
                line->polyline()->getGeomExtents(extents) != Zcad::eOk)
                continue;
            minX = std::min(minX, extents.minPoint().x);
            minY = std::min(minY, extents.minPoint().y);
            maxX = std::max(maxX, extents.maxPoint().x);
            maxY = std::max(maxY, extents.maxPoint().y);
        }
        if (minX <= maxX) {
            const ZcGePoint3d block[4] = {
                ZcGePoint3d(minX, minY, 0.0), ZcGePoint3d(minX, maxY, 0.0),
                ZcGePoint3d(maxX, maxY, 0.0), ZcGePoint3d(maxX, minY, 0.0)};
            traits.setFillType(kZcGiFillAlways);
            traits.setColor(1);
            draw->geometry().polygon(4, block);
            traits.setColor(saved.color);
            // The fill type is reset by hand because the drawing does not end here: the branches
            // below still run, and a slope with crossing lines gets both its lines over the block.
            traits.setFillType(kZcGiFillNever);
        }
    }

    // The style stays open for read while its components are used. The deleter closes it instead
    // of deleting it, since the object belongs to the drawing, and so the early returns below
    // close it as well.
    std::unique_ptr<TqDbSlope2dStyle, void (*)(TqDbSlope2dStyle*)> slopeStyle(
        style(), [](TqDbSlope2dStyle* s) {
            if (s) s->close();
        });

    // Tested before the view, so crossing lines show in plan and elsewhere alike. The stored crest
    // is drawn, not the thinned one, and weights and linetypes come from the settings, not from
    // the style's components.
    if (m_shade.crossing) {
        traits.setLineWeight(drawnLineWeight(m_settings.lineWeightUp));
        traits.setLineType(m_settings.linetypeUp);
        drawLine(draw, *m_polylineUp.polyline(), 1, recording);
        saved.restore(traits);
        traits.setLineWeight(drawnLineWeight(m_settings.lineWeightDown));
        traits.setLineType(m_settings.linetypeDown);
        drawLine(draw, *m_polylineDown.polyline(), nc, recording);
        saved.restore(traits);
        return false;
    }

    if (!plan) {
        for (const auto& region : m_shade.regions) draw->geometry().pline(*region);
        return false;
    }

    // Background fill under the strokes.
    if (m_settings.backgroundFill) {
        for (const auto& region : m_shade.regions) {
            const int n = static_cast<int>(region->numVerts());
            if (recording) {
                // An outline needs at least three vertices to enclose an area.
                if (n <= 2) continue;
                ZcGePoint2dArray outline;
                for (int i = 0; i < n; ++i) {
                    ZcGePoint2d p;
                    region->getPointAt(static_cast<unsigned>(i), p);
                    outline.append(p);
                }
                std::unique_ptr<ZcDbWipeout> wipeout(tqobCreateWipeout(outline));
                if (wipeout) draw->geometry().draw(wipeout.get());
                continue;
            }
            if (n == 0) continue;
            std::vector<ZcGePoint3d> points;
            // The shell's face list is the vertex count followed by the vertex indices: a ring of
            // four gives 4, 0, 1, 2, 3.
            std::vector<std::int32_t> faces{n};
            for (int i = 0; i < n; ++i) {
                ZcGePoint3d p;
                region->getPointAt(static_cast<unsigned>(i), p);
                points.push_back(p);
                faces.push_back(i);
            }
            traits.setFillType(kZcGiFillAlways);
            // The fill must be drawn before the strokes or it would cover them. Fill type and
            // colour are put back after each ring, as the strokes would otherwise take on the
            // background colour.
            traits.setTrueColor(slopeBackground(draw));
            draw->geometry().shell(static_cast<std::uint32_t>(n), points.data(),
                                   static_cast<std::uint32_t>(faces.size()), faces.data());
            traits.setFillType(kZcGiFillNever);
            traits.setTrueColor(color());
        }
    }

    // The number just past the last toe segment, shared by long strokes, short strokes and dots.
    // It has to be set before both groups, and the restore between them leaves it in force.
    traits.setSelectionMarker(nc + nt - 1);
    // Long strokes.
    if (slopeStyle ? slopeDrawComponent(slopeStyle->displayLongTouches(draw), draw, this)
                   : (traits.setLineWeight(drawnLineWeight(m_settings.lineWeightLong)), true)) {
        // Without a style the condition above sets the weight and yields true through the comma
        // operator. With a style the strokes appear only when the component is visible.
        for (const auto& touch : m_shade.longTouches)
            slopeDrawSegment(draw, touch->startPoint(), touch->endPoint());
    }
    // Takes back what the long strokes' component or weight set, so that the short strokes do not
    // inherit it.
    saved.restore(traits);
    // Short strokes, then the dots with their traits.
    if (slopeStyle ? slopeDrawComponent(slopeStyle->displayShortTouches(draw), draw, this)
                   : (traits.setLineWeight(drawnLineWeight(m_settings.lineWeightShort)), true)) {
        for (const auto& touch : m_shade.shortTouches)
            slopeDrawSegment(draw, touch->startPoint(), touch->endPoint());
        for (const ZcGePoint3d& dot : m_shade.dots) slopeDrawSegment(draw, dot, dot);
    }
    saved.restore(traits);

    // The crest line as thinned.
    bool shown = true;
    if (slopeStyle) {
        shown = slopeDrawComponent(slopeStyle->displayUpperBorder(draw), draw, this);
    } else {
        traits.setLineWeight(drawnLineWeight(m_settings.lineWeightUp));
        traits.setLineType(m_settings.linetypeUp);
        traits.setLineTypeScale(scale);
    }
    if (shown && m_shade.crestLine.numVerts() > 0) {
        // A clone is drawn because drawLine casts the constness away when recording; the stored
        // crest line cannot be altered by the drawing.
        std::unique_ptr<ZcDbPolyline> crestLine(
            static_cast<ZcDbPolyline*>(m_shade.crestLine.clone()));
        drawLine(draw, *crestLine, 1, recording);
    }
    saved.restore(traits);

    // The toe as stored, its linetype running on over the vertices.
    shown = true;
    if (slopeStyle) {
        shown = slopeDrawComponent(slopeStyle->displayBottomBorder(draw), draw, this);
    } else {
        traits.setLineTypeScale(scale);
        traits.setLineWeight(drawnLineWeight(m_settings.lineWeightDown));
        traits.setLineType(m_settings.linetypeDown);
    }
    if (shown && m_polylineDown.numVerts() > 0) {
        std::unique_ptr<ZcDbPolyline> toe(
            static_cast<ZcDbPolyline*>(m_polylineDown.polyline()->clone()));
        // These properties go on the clone, so the stored toe stays as it is. They count when the
        // toe is recorded whole; otherwise drawLine gives each segment the weight and scale of the
        // traits instead.
        toe->setLineWeight(drawnLineWeight(m_settings.lineWeightDown));
        toe->setLinetypeScale(scale);
        toe->setPlinegen(true);
        drawLine(draw, *toe, nc, recording);
    }
    saved.restore(traits);
    return false;
}

Zcad::ErrorStatus TqDbSlope2d::subExplode(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    TqGiWorldDraw recorder;
    recorder.setInitialProps(this);
    // A clone draws, so that loading the style's settings leaves this slope alone.
    std::unique_ptr<ZcRxObject> made(clone());
    // If the clone cannot be made, nothing is recorded and the result is still eOk with whatever
    // the recorder holds.
    if (auto* copy = TqDbSlope2d::cast(made.get())) copy->worldDraw(&recorder);
    recorder.entityArray(entities);
    return Zcad::eOk;
}

bool TqDbSlope2d::modelOf(ZcDbVoidPtrArray& entities, bool plan) const {
    assertReadEnabled();
    // Only the length is reset: entities the caller still had in the array are not deleted here.
    entities.setLogicalLength(0);
    ZcDbDatabase* db = slopeDrawWorkingDatabase();
    for (const TqDb3dPolyline* line : {&m_polylineUp, &m_polylineDown}) {
        ZcDbVoidPtrArray made;
        if (plan)
            line->model2d(made);
        else
            line->model3d(made);
        for (int i = 0; i < made.length(); ++i) {
            auto* entity = static_cast<ZcDbEntity*>(made[i]);
            // The entities made by the line are owned here, so those after the first are deleted,
            // not just left out.
            if (i > 0) {
                delete entity;
                continue;
            }
            entity->setPropertiesFrom(this);
            // Has to follow setPropertiesFrom, which brings the slope's own linetype along.
            // Without a working database that linetype stays.
            if (db) entity->setLinetype(db->continuousLinetype());
            // Ownership passes to the caller. The crest's entity comes before the toe's, but a
            // line that yields nothing leaves no gap, so the position alone does not tell which
            // line it is.
            entities.append(entity);
        }
    }
    return true;
}

bool TqDbSlope2d::model2d(ZcDbVoidPtrArray& entities) const {
    return modelOf(entities, true);
}

bool TqDbSlope2d::model3d(ZcDbVoidPtrArray& entities) const {
    return modelOf(entities, false);
}

void TqDbSlope2d::subList() const {
    assertReadEnabled();
    TqDbEntity::subList();
    // These are the settings the slope holds at this moment. The style is not read here; its
    // values arrive when the slope is drawn or evaluated.
    const TqDbSlope2dSettings& s = m_settings;
    slopeListSetting(L"Шаг штриховки:", slopeListNumber(s.stepShading));
    slopeListSetting(
        L"Длина длинных штрихов:",
        slopeListLength(s.lengthLong, static_cast<PercentMethod>(s.percentMethodLong)));
    slopeListSetting(
        L"Длина коротких штрихов:",
        slopeListLength(s.lengthShort, static_cast<PercentMethod>(s.percentMethodShort)));
    slopeListSetting(L"Тип линии бровки:", slopeListLinetype(s.linetypeUp));
    slopeListSetting(L"Тип линии подошвы:", slopeListLinetype(s.linetypeDown));
    slopeListSetting(L"Вес линии бровки:", slopeListLineWeight(s.lineWeightUp));
    slopeListSetting(L"Вес линии подошвы:", slopeListLineWeight(s.lineWeightDown));
    slopeListSetting(L"Вес линии длинных штрихов:", slopeListLineWeight(s.lineWeightLong));
    slopeListSetting(L"Вес линии коротких штрихов:", slopeListLineWeight(s.lineWeightShort));
    zcutPrintf(L"\n");
    zcutPrintf(L"\nКоординаты точек бровки откоса:\n");
    list(m_polylineUp);
    zcutPrintf(L"\n\nКоординаты точек подошвы откоса:\n");
    list(m_polylineDown);
}

void TqDbSlope2d::list(const TqDb3dPolyline& polyline) const {
    const int n = static_cast<int>(polyline.numVerts());
    for (int i = 0; i < n; ++i) {
        CString label;
        label.Format(L"точка %d:", i + 1);
        // Segment i starts at vertex i, so the last vertex has none and must be excluded before
        // segType is asked. With 3 vertices only the first two can be listed as arcs.
        if (i + 1 < n && polyline.segType(i) == TqDb3dPolyline::kArc) {
            ZcGeCircArc3d arc;
            polyline.getArcSegAt(i, arc);
            double bulge = 0.0;
            // The value listed is the bulge, the tangent of a quarter of the arc's included angle:
            // a semicircle gives 1, a straight run 0.
            polyline.getBulgeAt(i, bulge);
            // The arc's start stands for the vertex itself. Its end is not listed as a point here,
            // because it appears as the next vertex.
            slopeListPoint(label, arc.startPoint());
            slopeListValue(L"кривизна:", bulge);
            slopeListPoint(L"центр:", arc.center());
            slopeListValue(L"радиус:", arc.radius());
            slopeListValue(L"начальный угол:", slopeListAngle(arc.center(), arc.startPoint()));
            slopeListValue(L"конечный угол:", slopeListAngle(arc.center(), arc.endPoint()));
        } else {
            slopeListPoint(label, polyline.positionAt(i));
        }
    }
}
