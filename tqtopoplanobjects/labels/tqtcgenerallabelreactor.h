#pragma once
// Follows every drawing object that carries general labels of an object:
// when the object is erased its labels go with it (their connection record
// on the object stays), when it is changed its labels are brought up to
// date. Transient: attached again on every drawing load, never filed.
#include "zrx/db/zdbobjectreactor.h"

class TqTcGeneralLabelReactor : public ZcDbObjectReactor {
public:
    TqTcGeneralLabelReactor() = default;
    TqTcGeneralLabelReactor(const TqTcGeneralLabelReactor&) = delete;
    TqTcGeneralLabelReactor& operator=(const TqTcGeneralLabelReactor&) = delete;

    void copied(const ZcDbObject* object, const ZcDbObject* copy) override;
    // Erasing (not un-erasing) the object erases each connected label with
    // its erased-with-object flag raised.
    void erased(const ZcDbObject* object, bool erasing = true) override;
    // A change (not an undo, not of an erased object) lets each connected
    // label take the style of the element under it again and be redrawn.
    void modified(const ZcDbObject* object) override;
};
