// The design section's points by code and the transfer of a coded line: to
// the point list of a cross section, to model points, and as previews in the
// first section view of the sample line.
#include <vector>

#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqrscorridorlink.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqobjects/tqdbentities.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"

namespace {

// Points nearer than this are one place for the lists by link code.
constexpr double kSamePlace = 1e-7;

using Points = ZcArray<TqRsCorridorPoint*>;

// Inserted in ascending offset before the first entry not below it; an entry
// of exactly that offset keeps its place (and, with `sameElevationOnly`,
// only one of equal elevation too).
void insertByOffset(std::vector<ZcGePoint2d>& list, const ZcGePoint2d& p, bool sameElevationOnly) {
    auto at = list.begin();
    while (at != list.end() && at->x < p.x) ++at;
    // The offsets are compared exactly, without a tolerance. With offsets -2, 0 and 3 held, a
    // point at 1 goes in front of 3, while a second one at 0 is dropped. With the flag set, a
    // point at offset 0 of another elevation goes in front of the one held there.
    if (at != list.end() && at->x == p.x && (!sameElevationOnly || at->y == p.y)) return;
    list.insert(at, p);
}

// The view's frame of the preview: scales, datum and position.
struct ViewFrame {
    double sh = 1.0, sv = 1.0, datum = 0.0;
    ZcGePoint3d position;
    ZcGePoint2d place(double originZ, const ZcGePoint2d& p) const {
        // The section's elevations are relative to its origin, so the origin's height above the
        // datum is added before the vertical scale counts. With position (100, 50), sh 1, sv 2,
        // datum 5 and originZ 10, the point (3, 1) lands at x = 100 + 3 and y = 50 + 5 * 2 + 1 * 2
        // = 62.
        return ZcGePoint2d(position.x + p.x * sh, position.y + (originZ - datum) * sv + p.y * sv);
    }
};

// The sample line's section views; false when the line does not open.
bool sectionViews(const ZcDbObjectId& lineId, ZcDbObjectIdArray& views) {
    ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
    if (line.openStatus() != Zcad::eOk) return false;
    line->viewGetObjectIdArray(views, false);
    return true;
}

// Copies the values out, so the view is closed again when this returns. On false the frame keeps
// what it held, and callers must not use it.
bool readFrame(const ZcDbObjectId& viewId, ViewFrame& frame) {
    ZcDbObjectPointer<TqDbSectionView> view(viewId, ZcDb::kForRead);
    if (view.openStatus() != Zcad::eOk) return false;
    frame.sh = view->scaleHorizontal();
    frame.sv = view->scaleVertical();
    frame.datum = view->datumElevation();
    frame.position = view->position();
    return true;
}

}  // namespace

void TqDbRedSection::getSortedPointsByPointCode(const CString& code, Points& left,
                                                Points& right) const {
    ZcArray<CString> codes;
    codes.append(code);
    getSortedPointsByPointCodes(codes, left, right);
}

// Both lists run from the outside in: offsets -5, -2, 0, 3, 7 give left -5, -2 and right 7, 3, 0,
// so the axis itself counts as right. The lists are not emptied first; points already in them take
// part in the order and in the test for equal places.
void TqDbRedSection::getSortedPointsByPointCodes(const ZcArray<CString>& codes, Points& left,
                                                 Points& right) const {
    assertReadEnabled();
    Points found;
    appliedAssembly().getPointsWithCodes(codes, found);
    for (TqRsCorridorPoint* p : found) {
        const bool onLeft = p->offset() < 0;
        Points& list = onLeft ? left : right;
        int at = 0;
        while (at < list.length() &&
               (onLeft ? list[at]->offset() < p->offset() : list[at]->offset() > p->offset()))
            ++at;
        // Any held point of the same place, not only the one found first
        // at that offset, keeps the point out.
        bool held = false;
        // The scan above stops at the first entry not further out than the point, so entries of
        // exactly its offset form a run starting at that index, and the loop can end where the run
        // does.
        for (int k = at; k < list.length() && list[k]->offset() == p->offset(); ++k)
            held = held || list[k]->elevation() == p->elevation();
        if (held) continue;
        list.insertAt(at, p);
    }
}

// The points are appended in the order of the links, start before end, without a sort by offset.
// As above, what the lists already hold stays and is compared too.
void TqDbRedSection::getSortedPointsByLinkCode(const CString& code, Points& left,
                                               Points& right) const {
    assertReadEnabled();
    ZcArray<CString> codes;
    codes.append(code);
    ZcArray<TqRsCorridorLink*> links;
    appliedAssembly().getLinksWithCodes(codes, links);
    for (const TqRsCorridorLink* l : links)
        for (TqRsCorridorPoint* p : {l->startPoint(), l->endPoint()}) {
            if (!p) continue;
            Points& list = p->offset() < 0 ? left : right;
            bool held = false;
            // Neighbouring links meet in a common point, which arrives once from either link. The
            // distance covers offset and elevation together, so two points one above the other are
            // both kept.
            for (const TqRsCorridorPoint* q : list)
                if (q->asPoint2d().distanceTo(p->asPoint2d()) < kSamePlace) {
                    held = true;
                    break;
                }
            if (!held) list.append(p);
        }
}

// The result array is replaced only once the section's matrix is known; without one it keeps its
// old content.
void TqDbRedSection::getPoints3DByLinkCodes(const ZcArray<CString>& codes,
                                            ZcGePoint3dArray& points) const {
    assertReadEnabled();
    ZcArray<TqRsCorridorLink*> links;
    appliedAssembly().getLinksWithCodes(codes, links);
    std::vector<ZcGePoint2d> line;
    // A vertical link gives a single point here, because the second end has the same offset as the
    // first and is dropped.
    for (const TqRsCorridorLink* l : links)
        for (const TqRsCorridorPoint* p : {l->startPoint(), l->endPoint()})
            if (p) insertByOffset(line, p->asPoint2d(), false);
    ZcGeMatrix3d matrix;
    if (!getTransformMatrix(matrix)) return;
    points.setLogicalLength(0);
    // Offset and elevation serve as x and y of the section's own plane with z 0, and the matrix
    // carries them into the model.
    for (const ZcGePoint2d& p : line) points.append(ZcGePoint3d(p.x, p.y, 0.0).transformBy(matrix));
}

namespace {

// The links' line as (offset, elevation relative to the origin): by offset
// for mode 0, else the lowest (2) or highest envelope.
std::vector<ZcGePoint2d> coded(const TqDbRedSection& section, const ZcArray<CString>& codes,
                               int mode) {
    // Mode 0 takes the end points straight from the assembly's links; the other modes let
    // getSortedPointsByLinkCode2 work out an envelope and then string its links together.
    std::vector<ZcGePoint2d> line;
    if (mode == 0) {
        ZcArray<TqRsCorridorLink*> links;
        section.appliedAssembly().getLinksWithCodes(codes, links);
        for (const TqRsCorridorLink* l : links)
            for (const TqRsCorridorPoint* p : {l->startPoint(), l->endPoint()})
                if (p) insertByOffset(line, p->asPoint2d(), false);
        return line;
    }
    ZcArray<TqRsCorridorLink*> links;
    Points copies;
    // Mode 2 passes 0 for the lowest line; any other non-zero mode passes 1.
    section.getSortedPointsByLinkCode2(codes, links, copies, mode != 2 ? 1 : 0);
    // Links A-B and B-C give A, B, C: the start of a link is left out when it equals the last
    // point taken. Only the last point is compared, so a gap between links is bridged by a
    // straight piece.
    for (const TqRsCorridorLink* l : links)
        for (const TqRsCorridorPoint* p : {l->startPoint(), l->endPoint()})
            if (line.empty() || !line.back().isEqualTo(p->asPoint2d()))
                line.push_back(p->asPoint2d());
    // The links and points of this branch belong to the caller and are freed here, after their
    // coordinates have been copied into the line. The links of mode 0 are the assembly's and must
    // not be deleted.
    for (TqRsCorridorLink* l : links) delete l;
    for (TqRsCorridorPoint* p : copies) delete p;
    return line;
}

}  // namespace

bool TqDbRedSection::transformToSurfaceByLinkCodes(TqDbCrossSection* crossSection,
                                                   const ZcArray<CString>& codes, int mode,
                                                   bool removeAll) {
    assertReadEnabled();
    // Section elevations are relative to the origin; adding its z makes them absolute for the
    // cross section.
    const double z = originPoint().z;
    const std::vector<ZcGePoint2d> line = coded(*this, codes, mode);
    if (!crossSection) return true;
    // Without removeAll the new points follow those the cross section already has.
    if (removeAll) crossSection->pointRemoveAll();
    for (const ZcGePoint2d& p : line) crossSection->pointAppend(p.x, p.y + z);
    return true;
}

bool TqDbRedSection::drawTransformationToSurfaceByPointCodes(const ZcArray<CString>& codes,
                                                             TqDbEntities* entities) {
    assertReadEnabled();
    Points found;
    appliedAssembly().getPointsWithCodes(codes, found);
    std::vector<ZcGePoint2d> list;
    // Points of one offset but different elevations are both kept, since the preview marks places
    // and does not form a line.
    for (const TqRsCorridorPoint* p : found) insertByOffset(list, p->asPoint2d(), true);
    ZcDbObjectIdArray views;
    if (!sectionViews(sampleLineId(), views) || views.isEmpty()) return false;
    // Emptied before the frame is read, so an assembly or view that does not open leaves an empty
    // preview and not the previous one. Without any section view the list is left alone and the
    // result is false.
    if (entities) entities->clear();
    ZcDbObjectPointer<TqDbAssembly> assembly(assemblyId(), ZcDb::kForRead);
    ViewFrame frame;
    if (assembly.openStatus() != Zcad::eOk || !readFrame(views[0], frame) || !entities) return true;
    const double z = originPoint().z;
    for (const ZcGePoint2d& p : list) {
        const ZcGePoint2d c = frame.place(z, p);
        // The two radii are in drawing units and do not follow the view's scales.
        for (double radius : {1.0, 0.5})
            entities->append(
                new ZcDbCircle(ZcGePoint3d(c.x, c.y, 0.0), ZcGeVector3d::kZAxis, radius));
    }
    return true;
}

bool TqDbRedSection::drawTransformationToSurfaceByLinkCodes(const ZcArray<CString>& codes,
                                                            ZcDbPolyline* polyline, int mode) {
    assertReadEnabled();
    const std::vector<ZcGePoint2d> line = coded(*this, codes, mode);
    ZcDbObjectIdArray views;
    if (!sectionViews(sampleLineId(), views) || views.isEmpty()) return false;
    ZcDbObjectPointer<TqDbAssembly> assembly(assemblyId(), ZcDb::kForRead);
    ViewFrame frame;
    if (assembly.openStatus() != Zcad::eOk || !readFrame(views[0], frame) || !polyline) return true;
    const double z = originPoint().z;
    // The old vertices go only after every check has passed; on the earlier returns the polyline
    // is unchanged. An empty line leaves it without vertices.
    polyline->reset(false, 0);
    for (std::size_t i = 0; i < line.size(); ++i)
        polyline->addVertexAt(static_cast<unsigned int>(i), frame.place(z, line[i]), 0.0, -1, -1,
                              0);
    return true;
}
