/*
 * Records drawing entities as plain primitives, finds the direction arrows among the strokes of
 * alignments and shortens them in the recording, while the entities are only opened for read. An
 * arrow is held as the index of its first stroke, so primitives must not be added, removed or
 * reordered between sheetRecord and sheetShrinkArrows. The smallest text height can serve as the
 * length; its 0 for no text then drops the arrows.
 */
#include "hostroadsheetarrows.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "zrx/db.h"

namespace dozuv::road {

namespace {

using Prim = tqheadless::RecordedPrimitive;

// The alignments module is not linked by every library that draws a sheet:
// an alignment is known by its class's name.
bool isAlignment(const ZcDbEntity& entity) {
    // Walks up the parent classes, so a class derived from the alignment counts too.
    for (const ZcRxClass* c = entity.isA(); c; c = c->myParent())
        if (std::wstring(c->name()) == L"TqDbAlignment") return true;
    return false;
}

bool isStroke(const Prim& p) {
    return p.kind == Prim::Kind::kPolyline && p.points.size() == 2;
}

// An alignment draws a direction arrow as three strokes: from its left
// corner to its tip, from its right corner to its tip, and across its base
// from left to right.
bool isArrowAt(const std::vector<Prim>& drawn, std::size_t i) {
    if (i + 2 >= drawn.size()) return false;
    const Prim &toTipLeft = drawn[i], &toTipRight = drawn[i + 1], &base = drawn[i + 2];
    if (!isStroke(toTipLeft) || !isStroke(toTipRight) || !isStroke(base)) return false;
    // The corners must differ, or a stroke drawn three times over itself could pass.
    return toTipLeft.points[1] == toTipRight.points[1] && base.points[0] == toTipLeft.points[0] &&
           base.points[1] == toTipRight.points[0] && !(toTipLeft.points[0] == toTipRight.points[0]);
}

}  // namespace

SheetRecording sheetRecord(ZcDbDatabase* db, const std::vector<ZcDbObjectId>& ids) {
    const tqheadless::WhitePage sheet;
    tqheadless::RecordingWorldDraw draw;
    draw.recordingContext().setDatabase(db);
    SheetRecording recording;
    std::vector<std::pair<std::size_t, std::size_t>> alignments;
    for (const ZcDbObjectId& id : ids) {
        ZcDbEntity* e = nullptr;
        if (zcdbOpenObject(e, id, ZcDb::kForRead) != Zcad::eOk) continue;
        // The entity's primitives run from this index up to the size after drawing; a hidden
        // alignment gets an empty range.
        const std::size_t before = draw.primitives().size();
        if (e->visibility() == ZcDb::kVisible) draw.drawEntity(e);
        if (isAlignment(*e)) alignments.emplace_back(before, draw.primitives().size());
        e->close();
    }
    recording.primitives = draw.primitives();
    for (const auto& [from, to] : alignments)
        for (std::size_t i = from; i + 2 < to; ++i)
            if (isArrowAt(recording.primitives, i)) {
                recording.arrows.push_back(i);
                // With the loop's own step this passes all three strokes, so no stroke belongs to
                // two arrows.
                i += 2;
            }
    return recording;
}

double sheetSmallestText(const std::vector<Prim>& primitives) {
    // Zero also means none found yet, so heights of zero or less must be passed over.
    double smallest = 0.0;
    for (const Prim& p : primitives)
        if (p.kind == Prim::Kind::kText && p.height > 0.0 && std::isfinite(p.height) &&
            p.shown.find_first_not_of(L' ') != std::wstring::npos &&
            (smallest == 0.0 || p.height < smallest))
            smallest = p.height;
    return smallest;
}

void sheetShrinkArrows(SheetRecording& recording, double length) {
    std::vector<Prim>& drawn = recording.primitives;
    std::vector<bool> gone(drawn.size(), false);
    for (const std::size_t i : recording.arrows) {
        const ZcGePoint3d tip = drawn[i].points[1];
        const ZcGePoint3d left = drawn[i].points[0], right = drawn[i + 1].points[0];
        const double drawnLength = (tip - (left + (right - left) * 0.5)).length();
        // The negated test catches NaN as well as zero, which must not reach the division below.
        if (length <= 0.0 || !(drawnLength > 0.0)) {
            gone[i] = gone[i + 1] = gone[i + 2] = true;
            continue;
        }
        if (drawnLength <= length) continue;
        // An arrow 10 long and 4 wide held to 2.5 gets f = 0.25 and becomes 1 wide, its tip
        // unmoved.
        const double f = length / drawnLength;
        const ZcGePoint3d l = tip + (left - tip) * f, r = tip + (right - tip) * f;
        drawn[i].points = {l, tip};
        drawn[i + 1].points = {r, tip};
        drawn[i + 2].points = {l, r};
    }
    std::vector<Prim> kept;
    kept.reserve(drawn.size());
    // Strokes are dropped only now because the loop above needs the recorded indices unshifted.
    for (std::size_t i = 0; i < drawn.size(); ++i)
        if (!gone[i]) kept.push_back(std::move(drawn[i]));
    drawn = std::move(kept);
    recording.arrows.clear();
}

}  // namespace dozuv::road
