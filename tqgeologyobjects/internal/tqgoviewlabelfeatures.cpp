/*
 * Gives section view labels their feature list and works out one feature's value at a point.
 * Station and elevation come from the point itself, while the element's number and geo-index take
 * a chain of opens: the view's section, the element it has there, and for the index the element's
 * class.
 */
#include "tqgoviewlabelfeatures.h"

#include "com/colevariant.h"
#include "tqgeologyobjects/tqdbgeologyclassgeoindex.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqgofunctions.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbobjectpointer.h"

namespace tqgo {

void appendViewLabelFeatures(TqStFeatureData& data) {
    data.removeAll();
    struct Feature {
        const wchar_t* name;
        int kind;
    };
    static constexpr Feature features[] = {
        {kViewLabelStation, 11},
        {kViewLabelElevation, 5},
        {kViewLabelElementNumber, 1},
        {kViewLabelElementGeoindex, 1},
    };
    for (const Feature& feature : features)
        data.valueAppend(tqstDefaultValue(feature.kind, feature.name, nullptr), 1, 0, 0);
    data.locationAppend(kViewLabelInsertion, kViewLabelInsertionCode, true);
}

namespace {

// The element the view's section has at the point; null when there is none.
ZcDbObjectId elementAt(TqDbGeologySectionView* view, const ZcGePoint2d& at) {
    // The section is closed again on return, so only an id leaves here and the caller opens the
    // element itself.
    ZcDbObjectPointer<TqDbGeologySection> section(view->sectionId(), ZcDb::kForRead);
    if (section.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    return section->getElementByPoint(at);
}

}  // namespace

bool viewLabelValue(TqDbGeologySectionView* view, const ZcGePoint2d& at, const CString& name,
                    COleVariant& value, const TqStValue* format) {
    // The point carries the station in x and the elevation in y, so these two answers need no
    // view.
    if (name == kViewLabelStation) {
        value = tqgoStationToString(at.x, 1, format);
        return true;
    }
    if (name == kViewLabelElevation) {
        value = at.y;
        return true;
    }
    const bool number = name == kViewLabelElementNumber;
    // An unknown name is turned away before value is touched, so on false the caller's value is
    // unchanged.
    if (!number && name != kViewLabelElementGeoindex) return false;
    // Without an element the field shows nothing rather than an error mark.
    value = CString();
    if (!view) return true;
    // A null id from elementAt does not open either, so a point outside the elements ends as an
    // empty value and true.
    ZcDbObjectPointer<TqDbGeologyElement> element(elementAt(view, at), ZcDb::kForRead);
    if (element.openStatus() != Zcad::eOk) return true;
    if (number) {
        value = element->name();
        return true;
    }
    ZcDbObjectPointer<TqDbGeologyClassGeoindex> geoindex(element->geoindex(), ZcDb::kForRead);
    if (geoindex.openStatus() == Zcad::eOk) value = geoindex->indexFormat();
    return true;
}

}  // namespace tqgo
