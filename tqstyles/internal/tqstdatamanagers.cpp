/*
 * Small shared steps on drawing objects and property sets: one reopens an object so that it gets
 * redrawn, the others look up a property by name in an open set and close that set themselves.
 */
#include "tqstdatamanagers.h"

#include "com/colevariant.h"
#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqrsdatapropertykinds.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstglobals.h"
#include "tqutilities/tqutentities.h"
#include "zrx/db/zdbobject.h"

namespace tqstyles {

void touchAndRedraw(const ZcDbObjectId& id) {
    ZcDbObject* object = nullptr;
    if (zcdbOpenObject(object, id, ZcDb::kForWrite) != Zcad::eOk) return;
    // Closed before the redraw is asked for, so this function no longer holds the object open for
    // write by then.
    object->close();
    tqdbUpdateEntity(id);
}

// ---- property sets

void booleanCaption(TqDbDataPropertySet* set, const CString& name, COleVariant& value) {
    if (!set) return;
    const TqRsDataProperty* property = set->atName(name);
    if (property && property->propertyType() == TqSt::kDataPropertyBoolean) {
        const auto* boolean = static_cast<const TqRsDataPropertyBoolean*>(property);
        value = COleVariant(boolean->captionValue(value.iVal != 0));
    }
    set->close();
}

void propertyDefaultValue(TqDbDataPropertySet* set, const CString& name, TqStValue*& value) {
    if (!set) return;
    // The value is made while the set is still open, because the property belongs to the set.
    if (const TqRsDataProperty* property = set->atName(name))
        value = tqstDefaultValue(property->valueType(), property->nameForExpression(),
                                 property->valueFormat());
    set->close();
}

}  // namespace tqstyles
