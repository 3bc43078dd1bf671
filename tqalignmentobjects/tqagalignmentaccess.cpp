#include "tqalignmentobjects/tqagalignmentaccess.h"

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmenterrorstyle.h"

namespace {

// The callers test the class exactly before they ask.
const TqDbAlignment* accessedAlignment(const ZcDbObject* object) {
    return static_cast<const TqDbAlignment*>(object);
}

// What the alignment and its design-check style answer themselves.
TqAgAlignmentAccess alignmentAccessOfTheModule() {
    TqAgAlignmentAccess access;
    access.surveyObjectId = [](const ZcDbObject* a) {
        return accessedAlignment(a)->surveyObejctId();
    };
    access.checkError = [](const ZcDbObject* a) { return accessedAlignment(a)->checkError(); };
    access.errorStyleId = [](const ZcDbObject* a) { return accessedAlignment(a)->errorStyleId(); };
    // The reactor asks only after the style opened as a design-check style.
    access.borderLayerId = [](const ZcDbObject* s) {
        return static_cast<const TqDbAlignmentErrorStyle*>(s)->borderLayerId();
    };
    access.asAlignment = [](ZcDbObject* a) { return TqDbAlignment::cast(a); };
    access.errorBorderArray = [](ZcDbObject* a) -> ZcGePoint3dArray* {
        TqDbAlignment* alignment = TqDbAlignment::cast(a);
        return alignment ? &alignment->errorBorderArray() : nullptr;
    };
    access.sectionsId = [](const ZcDbObject* a) { return accessedAlignment(a)->sectionsId(); };
    access.labelIds = [](const ZcDbObject* a, ZcDbObjectIdArray& ids) {
        ids.append(accessedAlignment(a)->labelSet().getLabelsArray());
    };
    return access;
}

}  // namespace

TqAgAlignmentAccess& tqagAlignmentAccess() {
    static TqAgAlignmentAccess access = alignmentAccessOfTheModule();
    return access;
}
