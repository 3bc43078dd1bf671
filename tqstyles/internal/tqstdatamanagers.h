#pragma once
// What the style module's own data managers share beyond the public
// machinery (tqstdatalinks.h and its companions): opening objects by type,
// redrawing, captions and defaults of property-set properties, and taking an
// item out of an extended-data list.
#include "tqstyles/tqstdatalinks.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbresbuf.h"

class COleVariant;
class TqDbDataPropertySet;
class TqStValue;

namespace tqstyles {

// The object open as a `T`; null when it does not open as one.
template <class T>
T* openObjectAs(const ZcDbObjectId& id, ZcDb::OpenMode mode) {
    T* object = nullptr;
    zcdbOpenObject(object, id, mode);
    return object;
}

// Opens the object for write and has the host redraw it.
void touchAndRedraw(const ZcDbObjectId& id);

// ---- property sets (each closed afterwards; nothing happens for a null one)

// A Boolean property's value (a short) turned into its yes/no caption.
void booleanCaption(TqDbDataPropertySet* set, const CString& name, COleVariant& value);
// A new typed value for the property, its default; untouched when there is none.
void propertyDefaultValue(TqDbDataPropertySet* set, const CString& name, TqStValue*& value);

// Takes the first item after the list's head that `matches` out of the list;
// whether one was taken.
template <class Matches>
bool removeFirstListItem(resbuf* list, Matches&& matches) {
    for (resbuf* before = list; before && before->rbnext; before = before->rbnext) {
        resbuf* item = before->rbnext;
        if (!matches(item)) continue;
        before->rbnext = item->rbnext;
        item->rbnext = nullptr;
        zcutRelRb(item);
        return true;
    }
    return false;
}

}  // namespace tqstyles
