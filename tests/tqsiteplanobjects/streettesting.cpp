/*
 * Makes streets for the tests by way of their stored form. A Record is filled by hand or by
 * straight, write puts its fields out in the layout of the record's version, and read lets a new
 * street take them in from the same filer. The order of the writes is the format itself, so a
 * field moved here shifts everything after it. The last functions prepare a copy of a street and
 * draw its offsets step by step, for comparison.
 */
#include "streettesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "zrx/gi/zgiworlddraw.h"

namespace streettest {

// The left list sets the number of entries, and a missing right width repeats the left one. Left
// {3, 5} with right {4} gives the pairs 3/4 and 5/5, thicknesses 0 and 10, scales 1 and 2.
TqRsStreetVertex vertex(double x, double y, const std::vector<double>& left,
                        const std::vector<double>& right, double radius, TqJoinType join) {
    TqRsStreetVertex made;
    made.setVertex(ZcGePoint3d(x, y, 0.0));
    made.setRadius(radius);
    made.setJoinType(join);
    for (std::size_t i = 0; i < left.size(); ++i) {
        made.appendWidth(left[i], i < right.size() ? right[i] : left[i]);
        made.appendThickness(static_cast<std::int32_t>(i * 10));
        made.appendLineType(ZcDbObjectId());
        made.appendScale(1.0 + static_cast<double>(i));
    }
    return made;
}

// The vertex layout of records below version 4. One count serves both sides: all widths of side 1
// come first, then all of side -1. Line types and scales are not written.
void writeLayout0(ZcDbDwgFiler& filer, const TqRsStreetVertex& v) {
    filer.writePoint3d(v.getVertex());
    filer.writeDouble(v.getRadius());
    filer.writeUInt32(static_cast<std::uint32_t>(v.getJoinType()));
    filer.writeUInt32(static_cast<std::uint32_t>(v.WidthNum()));
    for (int i = 0; i < v.WidthNum(); ++i) filer.writeDouble(v.getWidthRelative(i, 1));
    for (int i = 0; i < v.WidthNum(); ++i) filer.writeDouble(v.getWidthRelative(i, -1));
    filer.writeUInt32(static_cast<std::uint32_t>(v.ThicknessNum()));
    for (int i = 0; i < v.ThicknessNum(); ++i)
        filer.writeUInt32(static_cast<std::uint32_t>(v.getThickness(i)));
    filer.writeUInt32(static_cast<std::uint32_t>(v.getSectionIndex()));
}

namespace {

void writeColorBlock(ZcDbDwgFiler& filer, const ZcCmColor& color, std::size_t size) {
    unsigned char block[40];
    // Whatever else a memory image held: not to be read.
    std::memset(block, 0xCD, sizeof block);
    const std::uint32_t value = color.color();
    // The colour takes bytes 4 to 7, and only the first size bytes of the block go out, so size
    // must be at least 8 and at most 40.
    std::memcpy(block + 4, &value, sizeof value);
    filer.writeBytes(block, size);
}

void writeNames(ZcDbDwgFiler& filer, const std::vector<const wchar_t*>& names) {
    filer.writeInt32(static_cast<std::int32_t>(names.size()));
    for (const wchar_t* name : names) {
        // The length is written ahead of the string and leaves out the closing zero.
        filer.writeInt32(static_cast<std::int32_t>(std::wcslen(name)));
        filer.writeString(name);
    }
}

}  // namespace

void write(ZcDbDwgFiler& filer, const Record& r) {
    TqDbStreet base;
    // The qualified call writes only the entity's part from an empty street; the street's own
    // fields follow by hand, in the layout asked for.
    base.ZcDbEntity::dwgOutFields(&filer);
    filer.writeUInt32(r.version);
    if (r.version == 0) return;
    filer.writeSoftPointerId(r.startId);
    filer.writeSoftPointerId(r.endId);
    filer.writeUInt8(r.startJoin);
    filer.writeUInt8(r.endJoin);
    filer.writeInt32(static_cast<std::int32_t>(r.adjoining.size()));
    for (const ZcDbObjectId& id : r.adjoining) filer.writeSoftPointerId(id);
    filer.writeInt32(static_cast<std::int32_t>(r.vertices.size()));
    for (const TqRsStreetVertex& v : r.vertices) {
        // Vertices and colours change layout at different versions: a version 3 record has the old
        // vertices but already the new colours.
        if (r.version >= 4)
            v.dwgOutFields(&filer);
        else
            writeLayout0(filer, v);
    }
    for (const auto* points : {&r.leftEnd, &r.rightEnd, &r.leftStart, &r.rightStart}) {
        filer.writeInt32(static_cast<std::int32_t>(points->size()));
        for (const ZcGePoint2d& p : *points) filer.writePoint2d(p);
    }
    for (const auto* list :
         {&r.leftEndVertices, &r.rightEndVertices, &r.leftStartVertices, &r.rightStartVertices}) {
        filer.writeInt32(static_cast<std::int32_t>(list->size()));
        for (std::int32_t v : *list) filer.writeInt32(v);
    }
    filer.writeInt32(r.startDirection);
    filer.writeInt32(r.endDirection);
    filer.writeInt32(static_cast<std::int32_t>(r.colors.size()));
    for (const ZcCmColor& color : r.colors) {
        if (r.version == 1)
            writeColorBlock(filer, color, 40);
        else if (r.version == 2)
            writeColorBlock(filer, color, 20);
        else
            color.dwgOut(&filer);
    }
    filer.writeSoftPointerId(r.lastJunctionId);
    filer.writeBool(r.showVertex);
    filer.writeBool(r.endContinued);
    filer.writeBool(r.startContinued);
    filer.writeSoftPointerId(r.startContinuationId);
    filer.writePoint3d(r.startContinuationPoint);
    filer.writeSoftPointerId(r.endContinuationId);
    filer.writePoint3d(r.endContinuationPoint);
    // A version 1 record ends here. The radii further down have no count in front, so their number
    // is fixed by the format.
    if (r.version < 2) return;
    writeNames(filer, r.names);
    writeNames(filer, r.couplings);
    for (double radius : r.radii) filer.writeDouble(radius);
}

// The caller owns the street. The checks are not fatal, so it is returned even when reading fails;
// atEnd catches a reader that stops short of the last field.
TqDbStreet* read(const Record& record) {
    ZcDbDwgFiler filer;
    write(filer, record);
    filer.rewind();
    auto* street = new TqDbStreet();
    EXPECT_EQ(street->dwgInFields(&filer), Zcad::eOk);
    EXPECT_TRUE(filer.atEnd());
    return street;
}

Record straight(int count, double length, const std::vector<double>& left,
                const std::vector<double>& right) {
    Record r;
    // Spreads the vertices evenly along x: three over a length of 10 stand at 0, 5 and 10. A
    // single one stands at 0, which avoids dividing by zero.
    for (int i = 0; i < count; ++i)
        r.vertices.push_back(vertex(count > 1 ? length * i / (count - 1) : 0.0, 0.0, left, right));
    for (std::size_t i = 0; i < left.size(); ++i) {
        ZcCmColor color;
        color.setColorIndex(static_cast<std::int16_t>(i + 1));
        r.colors.push_back(color);
    }
    return r;
}

void keepNothing(TqDbStreet& street) {
    if (street.numVerts() == 0) return;
    // Clears the owner of the first vertex only; the check above is needed because an empty street
    // has no vertex 0.
    street.getVertexAt(0)->setOwnerDbObject(nullptr);
}

std::unique_ptr<TqDbStreet> plainTwin(const TqDbStreet& street) {
    std::unique_ptr<TqDbStreet> twin(TqDbStreet::cast(street.clone()));
    if (twin) keepNothing(*twin);
    return twin;
}

bool drawOffsetsPieceByPiece(const TqDbStreet& street, ZcGiWorldDraw* draw) {
    // A continued end counts as one more vertex, so a street with a single vertex and a continued
    // end is still drawn. The loop below visits the real vertices only.
    const int count = street.numVerts() + (street.getEndContinued() ? 1 : 0);
    if (count == 0) return false;
    if (count < 2) return true;
    const int offsets = street.getWidthNum();
    // Kept outside the lambda, so the points of one vertex are still there at the next. Entry 0
    // stays unused, as offsets start at 1.
    std::vector<ZcGePoint3d> left(std::max(offsets, 1)), right(std::max(offsets, 1));
    auto offsetsAt = [&](int vertex) {
        for (int k = 1; k < offsets; ++k) {
            // The markers of the two sides do not meet: with three widths the left offsets get 2
            // and 3, the right ones 4 and 5.
            draw->subEntityTraits().setSelectionMarker(k + 1);
            int index = vertex, side = 1;
            if (street.localCalcStreet(index, left[k], k, side, draw, nullptr, nullptr) != 1)
                return false;
            draw->subEntityTraits().setSelectionMarker(offsets + k);
            // Set again for the right side, so that nothing the left call did to the index carries
            // over.
            index = vertex;
            side = -1;
            if (street.localCalcStreet(index, right[k], k, side, draw, nullptr, nullptr) != 1)
                return false;
        }
        return true;
    };
    if (!offsetsAt(0)) return false;
    for (int i = 1; i < street.numVerts(); ++i)
        if (offsets >= 2 && !offsetsAt(i)) return false;
    return true;
}

}  // namespace streettest
