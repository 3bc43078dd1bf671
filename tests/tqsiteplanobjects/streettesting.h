#pragma once
// Street records written by hand as drawings of each version hold them, so
// that tests read streets of any version and build streets with vertices.
#include <cstdint>
#include <memory>
#include <vector>

#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqgpdata.h"
#include "tqsiteplanobjects/tqrsstreetvertex.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbgripdata.h"

namespace streettest {

// An id that names nothing, told apart by its number.
inline ZcDbObjectId fakeId(std::int64_t number) {
    ZcDbObjectId id;
    id.setFromOldId(number);
    return id;
}

// A vertex at (x, y) with the left and right band widths (entry 0 the axis),
// one lineweight, linetype and scale per offset, radius and join type.
TqRsStreetVertex vertex(double x, double y, const std::vector<double>& left,
                        const std::vector<double>& right, double radius = 0.0,
                        TqJoinType join = kTqJoinSharp);

// Rows 1 to 9 of a vertex (the layout of streets before version 4).
void writeLayout0(ZcDbDwgFiler& filer, const TqRsStreetVertex& vertex);

struct Record {
    std::uint32_t version = TqDbStreet::kCurrentVersionNumber;
    std::vector<TqRsStreetVertex> vertices;
    std::vector<ZcDbObjectId> adjoining;
    ZcDbObjectId startId, endId, lastJunctionId, startContinuationId, endContinuationId;
    std::uint8_t startJoin = 0, endJoin = 0;
    std::vector<ZcGePoint2d> leftEnd, rightEnd, leftStart, rightStart;
    std::vector<std::int32_t> leftEndVertices, rightEndVertices, leftStartVertices,
        rightStartVertices;
    std::int32_t startDirection = 0, endDirection = 0;
    std::vector<ZcCmColor> colors;
    bool showVertex = true, endContinued = false, startContinued = false;
    ZcGePoint3d startContinuationPoint, endContinuationPoint;
    std::vector<const wchar_t*> names, couplings;
    double radii[4] = {0.0, 0.0, 0.0, 0.0};
};

// The entity's own fields, then the street's rows as the version has them
// (colours of versions 1 and 2 as blocks holding the packed value at bytes
// 4 to 7; names and radii from version 2).
void write(ZcDbDwgFiler& filer, const Record& record);

// A street read from the record; fails the test when it does not read.
TqDbStreet* read(const Record& record);

// A straight street along x from 0 to `length` with the widths at every
// vertex and `count` vertices.
Record straight(int count, double length, const std::vector<double>& left,
                const std::vector<double>& right);

// Makes the street (open for write) keep nothing of its walks: a street
// holding a record it does not own keeps nothing, so its first record is
// given no owner. Every query then walks the street's pieces plainly, and
// every band piece of a street joining it is cut from the whole line.
void keepNothing(TqDbStreet& street);

// A copy of the street, outside the drawing, that keeps nothing.
std::unique_ptr<TqDbStreet> plainTwin(const TqDbStreet& street);

// The street's offset lines drawn piece by piece as its drawing draws them
// (each offset's left piece under marker k + 1, its right piece under the
// offset count + k), through the outline pieces called outside a drawing:
// each piece asks the streets joining the street plainly which of them
// open it or cut its arc. False where the drawing fails.
bool drawOffsetsPieceByPiece(const TqDbStreet& street, ZcGiWorldDraw* draw);

// Drags the grip of vertex `index` by `offset` as a user would, with one
// grip taken; a street that finds the move unmade puts the vertex back and
// still answers eOk. eInvalidInput where the street shows no such grip.
template <class Street>
Zcad::ErrorStatus dragVertexGrip(Street& street, int index, const ZcGeVector3d& offset) {
    ZcDbGripDataPtrArray grips;
    if (const Zcad::ErrorStatus es = street.getGripPoints(grips, 1.0, 5, ZcGeVector3d::kZAxis, 0);
        es != Zcad::eOk)
        return es;
    ZcDbVoidPtrArray moved;
    for (ZcDbGripData* g : grips) {
        auto* data = static_cast<TqGpData*>(g->appData());
        if (moved.isEmpty() && data->gripKind == TqGpData::kVertex && data->vertexIndex == index)
            moved.append(data);
        delete g;
    }
    return moved.length() == 1 ? street.moveGripPointsAt(moved, offset, 0) : Zcad::eInvalidInput;
}

}  // namespace streettest
