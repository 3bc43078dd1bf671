/*
 * Turns a marker's fields into geometry and files them. The size rule yields two half extents; the
 * base figure and the frame are built from them as offsets, turned, moved to the point and sent to
 * the draw context. The point and block forms go round that rule and draw a temporary host entity
 * instead. The drawing methods use the angle passed in and do not look at the stored rotation or
 * its type, so a caller converts the angle with worldRotation first. Reading and writing must keep
 * to one field order.
 */
#include "tqcorridorobjects/tqcrmarker.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>

#include "tqbase/tqbsfiling.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqstyles/tqstcolors.h"
#include "tqstyles/tqstdraw.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "zrx/db/zdbblockreference.h"
#include "zrx/db/zdbblocktable.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbpoint.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// Asked for on each use, because the working drawing can change between two calls. Null when the
// host gives no services.
ZcDbDatabase* markerDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// An offset from the marker's point, turned by the rotation and moved there.
ZcGePoint3d markerVertex(const ZcGePoint3d& at, double rotation, double x, double y) {
    // The offset is turned about the marker's point first and then moved: (1, 0) turned by a
    // quarter circle becomes (0, 1). The point's z is kept, so figures lie parallel to the XY
    // plane.
    ZcGeVector2d v(x, y);
    v.rotateBy(rotation);
    return ZcGePoint3d(at.x + v.x, at.y + v.y, at.z);
}

// Strokes of two vertices, filled as the figures are: never while the host
// drags, always otherwise; true when the host asked to stop.
bool drawMarkerStrokes(ZcGiWorldDraw* draw,
                       std::initializer_list<std::initializer_list<ZcGePoint3d>> strokes) {
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    // The traits belong to the draw context and outlive this call, so the fill type is put back at
    // the end for whatever is drawn next.
    const ZcGiFillType saved = traits.fillType();
    traits.setFillType(draw->isDragging() ? kZcGiFillNever : kZcGiFillAlways);
    bool aborted = false;
    // The draw call stands to the left of the ||, so the remaining strokes are still drawn after
    // one of them has reported a stop.
    for (const auto& stroke : strokes)
        aborted =
            draw->geometry().polyline(std::uint32_t(stroke.size()), stroke.begin(), nullptr, -1) ||
            aborted;
    traits.setFillType(saved);
    return aborted;
}

// A range test: it holds only while the known size types are neighbouring values, with the output
// scale first and the scaled type last.
bool isMarkerSizeType(TqCr::MarkerSizeType type) {
    return type >= TqCr::kMarkerSizeOutputScale && type <= TqCr::kMarkerSizeScaled;
}

}  // namespace

// The cases fill in a whole extent and the lines after the switch halve it. An absolute size of 4
// gives 2 and 2; the two values can differ only for the scaled type.
bool TqCrMarker::halfSize(double& halfHeight, double& halfWidth) const {
    halfHeight = halfWidth = 0.0;
    switch (sizeType) {
        case TqCr::kMarkerSizeOutputScale:
            halfHeight = halfWidth = size * tqstOutputScale(markerDatabase());
            break;
        case TqCr::kMarkerSizeAbsolute:
            halfHeight = halfWidth = size;
            break;
        case TqCr::kMarkerSizeViewPercent: {
            resbuf rb{};
            if (zcedGetVar(L"VIEWSIZE", &rb) != RTNORM) return false;
            // This case halves once more than the others: with a view height of 200 and a size of
            // 10 it gives 200 * 10 / 100 * 0.5 = 10, and 5 after the common halving. A plus, whose
            // arms reach twice that far, is then 20 long, which is 10 percent of the view.
            halfHeight = halfWidth = size * rb.resval.rreal / 100.0 * 0.5;
            break;
        }
        case TqCr::kMarkerSizeScaled:
            halfHeight = scale.sy * size;
            halfWidth = scale.sx * size;
            break;
        default:
            // No rule sizes another type: nothing is drawn from it.
            return false;
    }
    halfHeight *= 0.5;
    halfWidth *= 0.5;
    return true;
}

double TqCrMarker::worldRotation(double rotation) const {
    if (rotationType == TqCr::kMarkerRotationUcs)
        return TqUtCoordinateTransformation::transUCStoWCS(rotation);
    return rotation;
}

// The negated comparison also catches a size that is not a number. Such a marker, or one of size
// zero, counts as drawn and gives true.
bool TqCrMarker::drawBase(const ZcGePoint3d& point, double rotation, ZcGiWorldDraw* draw) const {
    if (!draw || !(size > 0.0)) return true;
    // A size type of no rule draws no marker at all, the dot included.
    if (!isMarkerSizeType(sizeType)) return false;
    double h = 0.0, w = 0.0;
    switch (type) {
        case TqCr::kMarkerDot: {
            // Two equal points make a stroke of no length, so a dot needs no size rule. The host's
            // polyline returns true to ask for a stop, hence the negation.
            const ZcGePoint3d dot[2] = {point, point};
            return !draw->geometry().polyline(2, dot, nullptr, -1);
        }
        case TqCr::kMarkerPlus:
        case TqCr::kMarkerCross: {
            if (!halfSize(h, w)) return false;
            const double turn =
                rotation + (type == TqCr::kMarkerCross ? std::numbers::pi / 4.0 : 0.0);
            // The arms reach twice the half extents: an absolute size of 4 gives strokes 8 long,
            // while the rectangle frame of the same marker is 4 wide.
            return !drawMarkerStrokes(
                draw,
                {{markerVertex(point, turn, 2 * w, 0), markerVertex(point, turn, -2 * w, 0)},
                 {markerVertex(point, turn, 0, 2 * h), markerVertex(point, turn, 0, -2 * h)}});
        }
        case TqCr::kMarkerTick:
            if (!halfSize(h, w)) return false;
            // A single stroke from the point to one side, as long as the half height.
            return !drawMarkerStrokes(
                draw, {{markerVertex(point, rotation, 0, 0), markerVertex(point, rotation, 0, h)}});
        default:
            return true;
    }
}

bool TqCrMarker::drawFrame(const ZcGePoint3d& point, double rotation, ZcGiWorldDraw* draw) const {
    if (!draw || size == 0.0) return true;
    double h = 0.0, w = 0.0;
    if (additional & TqCr::kMarkerFrameRectangle) {
        if (!halfSize(h, w)) return false;
        // The first corner is repeated as the fifth, because a polyline does not close itself.
        const ZcGePoint3d corners[5] = {
            markerVertex(point, rotation, -w, -h), markerVertex(point, rotation, -w, h),
            markerVertex(point, rotation, w, h), markerVertex(point, rotation, w, -h),
            markerVertex(point, rotation, -w, -h)};
        draw->geometry().polyline(5, corners, nullptr, -1);
    }
    if (additional & TqCr::kMarkerFrameCircle) {
        if (!halfSize(h, w)) return false;
        // The smaller extent keeps the circle inside the rectangle when the two differ: 2 and 3
        // give a radius of 2.
        draw->geometry().circle(point, std::min(h, w), ZcGeVector3d::kZAxis);
    }
    return true;
}

void TqCrMarker::drawPoint(const ZcGePoint3d& point, double rotation, ZcGiWorldDraw* draw) {
    if (!draw) return;
    ZcDbPoint entity;
    entity.setDatabaseDefaults(markerDatabase());
    entity.setEcsRotation(-rotation);
    entity.setPosition(point);
    draw->geometry().draw(&entity);
}

void TqCrMarker::drawBlock(const ZcGePoint3d& point, double rotation, ZcGiWorldDraw* draw) const {
    if (!draw || block.isNull()) return;
    auto reference = std::make_unique<ZcDbBlockReference>(point, block);
    reference->setDatabaseDefaults(markerDatabase());
    reference->setRotation(rotation);
    // The marker's size plays no part for blocks; only the scaled type changes them, through its
    // scale factors.
    reference->setScaleFactors(sizeType == TqCr::kMarkerSizeScaled ? scale
                                                                   : ZcGeScale3d(1.0, 1.0, 1.0));
    if (TqGiWorldDraw* recording = TqGiWorldDraw::cast(draw)) {
        ZcDbVoidPtrArray parts;
        // The reference is temporary and gone at the end of this method, so the recording context
        // gets the new entities that explode makes.
        reference->explode(parts);
        recording->appendEntities(parts);
    } else {
        tqstDrawBlock(draw, reference.get(), false);
    }
}

bool TqCrMarker::isBlockKnown(const ZcDbObjectId& block) {
    ZcDbDatabase* db = markerDatabase();
    if (!db || block.isNull()) return false;
    ZcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, ZcDb::kForRead) != Zcad::eOk || !table) return false;
    const bool known = table->has(block);
    table->close();
    return known;
}

// The order and the widths of these values are the record's format, which read repeats step by
// step; a change here needs the same change there. The enumerations are filed as one byte, so
// their values have to stay below 256.
void TqCrMarker::write(ZcDbDwgFiler* filer) const {
    filer->writeUInt8(static_cast<std::uint8_t>(type));
    filer->writeUInt8(additional);
    filer->writeUInt8(static_cast<std::uint8_t>(rotationType));
    filer->writeDouble(rotation);
    filer->writeBool(useIndividualRotation);
    filer->writeUInt8(static_cast<std::uint8_t>(sizeType));
    filer->writeDouble(size);
    filer->writeScale3d(scale);
    filer->writeUInt8(static_cast<std::uint8_t>(form));
    // A hard pointer keeps the block from being purged while the marker refers to it.
    filer->writeHardPointerId(block);
}

Zcad::ErrorStatus TqCrMarker::read(ZcDbDwgFiler* filer) {
    std::uint8_t kind = 0, frame = 0, rotationKind = 0, sizeKind = 0, formKind = 0;
    // Everything is read into a local marker and assigned at the very end, so a failure halfway
    // leaves this marker whole.
    TqCrMarker read;
    ZcDbHardPointerId blockId;
    filer->readUInt8(&kind);
    filer->readUInt8(&frame);
    filer->readUInt8(&rotationKind);
    filer->readDouble(&read.rotation);
    filer->readBool(&read.useIndividualRotation);
    filer->readUInt8(&sizeKind);
    filer->readDouble(&read.size);
    filer->readScale3d(&read.scale);
    filer->readUInt8(&formKind);
    filer->readHardPointerId(&blockId);
    // The single reads are not tested; the filer's status after the last one answers for the whole
    // record.
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    // A size no setter takes, or numbers that are none, come from a damaged
    // record: the marker stays as it was.
    if (!std::isfinite(read.size) || read.size < 0.0 || !std::isfinite(read.rotation) ||
        !std::isfinite(read.scale.sx) || !std::isfinite(read.scale.sy) ||
        !std::isfinite(read.scale.sz))
        return Zcad::eInvalidInput;
    read.type = static_cast<TqCr::MarkerType>(kind);
    read.additional = frame;
    read.rotationType = static_cast<TqCr::MarkerRotationType>(rotationKind);
    read.sizeType = static_cast<TqCr::MarkerSizeType>(sizeKind);
    read.form = static_cast<TqCr::MarkerFormType>(formKind);
    read.block = blockId;
    *this = read;
    return Zcad::eOk;
}
