/*
 * Keeps a grading object and the curve its footprint comes from in step through database
 * notifications. The notifying object is recognised by class and id, its partner is looked up at
 * the same index of the other list, and that partner is opened for write and changed. Both lists
 * must therefore have equal length and order at all times, so pairs are added and removed in one
 * step. The reactor does not attach itself to objects: whoever calls append() also has to add it
 * to them.
 */
#include "tqsurfaceobjects/tqsfgrdreactor.h"

#include <utility>

#include "tqsurfaceobjects/tqdbgradenew.h"
#include "zrx/db/zdbcurve.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

constexpr int kGradeReactorGrowLength = 8;
constexpr double kGradeReactorNoParam = -1e20;

}  // namespace

TqSfGrdReactor::TqSfGrdReactor() {
    footprintIds.setGrowLength(kGradeReactorGrowLength);
    gradeIds.setGrowLength(kGradeReactorGrowLength);
}

// Copies the id lists only. The objects hold the reactor pointers, so a copy receives no
// notifications until it is added to them itself.
TqSfGrdReactor::TqSfGrdReactor(const TqSfGrdReactor& other)
    : ZcDbObjectReactor(), footprintIds(other.footprintIds), gradeIds(other.gradeIds) {}

TqSfGrdReactor& TqSfGrdReactor::operator=(const TqSfGrdReactor& other) {
    if (this != &other) {
        footprintIds = other.footprintIds;
        gradeIds = other.gradeIds;
    }
    return *this;
}

TqSfGrdReactor::TqSfGrdReactor(TqSfGrdReactor&& other) noexcept
    : ZcDbObjectReactor(),
      footprintIds(std::move(other.footprintIds)),
      gradeIds(std::move(other.gradeIds)) {
    // The source gets fresh arrays so that both its lists are surely empty and still parallel; a
    // fresh array has the default grow length, so that is set again.
    other.footprintIds = ZcDbObjectIdArray();
    other.gradeIds = ZcDbObjectIdArray();
    other.footprintIds.setGrowLength(kGradeReactorGrowLength);
    other.gradeIds.setGrowLength(kGradeReactorGrowLength);
}

TqSfGrdReactor& TqSfGrdReactor::operator=(TqSfGrdReactor&& other) noexcept {
    if (this != &other) {
        footprintIds = std::move(other.footprintIds);
        gradeIds = std::move(other.gradeIds);
        other.footprintIds = ZcDbObjectIdArray();
        other.gradeIds = ZcDbObjectIdArray();
        other.footprintIds.setGrowLength(kGradeReactorGrowLength);
        other.gradeIds.setGrowLength(kGradeReactorGrowLength);
    }
    return *this;
}

TqSfGrdReactor::~TqSfGrdReactor() = default;

void TqSfGrdReactor::append(const ZcDbObjectId& gradeId, const ZcDbObjectId& footprintId) {
    footprintIds.append(footprintId);
    gradeIds.append(gradeId);
}

void TqSfGrdReactor::remove(const ZcDbObjectId& footprintId) {
    int index = 0;
    if (footprintIds.find(footprintId, index)) removePairAt(index);
}

// The index must come from a successful find, as it is not checked here. Removing index 1 of three
// pairs moves pair 2 to index 1 in both lists, so ids still match.
void TqSfGrdReactor::removePairAt(int index) {
    footprintIds.removeAt(index);
    gradeIds.removeAt(index);
}

void TqSfGrdReactor::erased(const ZcDbObject* object, bool) {
    if (!object) return;
    const ZcDbObjectId id = object->objectId();
    int index = 0;
    // For a curve the partner to change is the grading object; the footprint data it already holds
    // is not touched here, only its link.
    if (ZcDbCurve::cast(object)) {
        if (!footprintIds.find(id, index)) return;
        ZcDbObjectPointer<TqDbGradeNew> grade(gradeIds[index], ZcDb::kForWrite);
        // When the grading object cannot be opened, the pair stays recorded and nothing is
        // changed.
        if (grade.openStatus() != Zcad::eOk) return;
        // With the flag off and the id null, the test in modified() no longer passes for this
        // object.
        grade->setUpdateFromObject(false);
        grade->setFootprintObjectId(ZcDbObjectId::kNull);
        grade->setFootprintParams(kGradeReactorNoParam, kGradeReactorNoParam);
        grade.close();
        removePairAt(index);
        return;
    }
    // An exact class match: an object of a class derived from TqDbGradeNew is ignored.
    if (object->isA() != TqDbGradeNew::desc()) return;
    if (!gradeIds.find(id, index)) return;
    ZcDbObjectPointer<ZcDbCurve> curve(footprintIds[index], ZcDb::kForWrite);
    if (curve.openStatus() != Zcad::eOk) return;
    // The curve must stop pointing to this reactor before the pair goes, since the pair is what
    // leads back to the curve later.
    curve->removeReactor(this);
    curve.close();
    removePairAt(index);
}

void TqSfGrdReactor::modified(const ZcDbObject* object) {
    const ZcDbCurve* curve = ZcDbCurve::cast(object);
    if (!curve || curve->isErased()) return;
    const ZcDbObjectId id = curve->objectId();
    // The loop does not stop at the first match, because several grading objects may follow one
    // curve.
    for (int i = 0; i < footprintIds.length(); ++i) {
        if (footprintIds[i] != id) continue;
        ZcDbObjectPointer<TqDbGradeNew> grade(gradeIds[i], ZcDb::kForWrite);
        if (grade.openStatus() != Zcad::eOk) return;
        // The grading object has the last word: if it no longer follows objects, or now names
        // another curve, the recorded pair is out of date and its footprint is left alone.
        if (grade->updateFromObject() && !grade->footprintObjectId().isNull() &&
            grade->footprintObjectId() == footprintIds[i]) {
            // The curve is open for notify: it cannot be opened again, so
            // it is handed over.
            if (grade->gradeTarget() == TqDbGradeNew::kTargetContour)
                grade->updateContour(curve);
            else
                grade->loadFootprintFromObject(curve);
            grade->calculate();
        }
    }
}
