#pragma once
// The settings the two material quantity tables share, and their filing.
#include "zrx/rx/zcarray.h"

class ZcDbDwgFiler;

namespace tqtp {

// The settings of a quantity table.
struct QuantityTableSettings {
    ZcArray<int> materialTypes;
    bool allowCount = true;
    bool allowLength = true;
    bool allowArea = true;
    bool lineByLength = true;

    // Whether a value of that attach type is taken.
    bool isAttachAllowed(int attachType) const;
    void write(ZcDbDwgFiler* filer) const;
    // The filed numbers replace the list, a repeated number dropped; false,
    // nothing changed, when the record is cut short.
    bool read(ZcDbDwgFiler* filer);
};

}  // namespace tqtp
