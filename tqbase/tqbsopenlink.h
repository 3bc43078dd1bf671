#pragma once
// Opening the object a link names (an object id one object keeps of
// another) by one rule for every module. An object the drawing holds as
// another class, a proxy kept for a damaged record or an entity of another
// kind, is none, quietly: whoever follows the link passes it over, as the
// host would have stopped on it. So is an erased one where the link may
// outlive its object. Any other failure (a null or unknown id, an erased
// object where the link goes with it, an object that refuses the mode) is
// a fault the module reports as its getters report theirs, through the
// host's abort with its source and line, and is none after it, as the host
// goes on.
#include <utility>

#include "zrx/db/zdbopen.h"

// What an erased object at the end of a link is.
enum class TqBsErasedLink {
    kFault,  // the link goes with its object: one erased under it is a fault
    kNone,   // the link outlives its object (a view of an erased alignment)
};

// The object the link names, opened as a T in `mode` (the caller closes
// it); null when it is of another class or, with TqBsErasedLink::kNone,
// erased, and null after `fault(status)` has reported any other failure.
template <class T, class Fault>
T* tqbsOpenLink(const ZcDbObjectId& id, ZcDb::OpenMode mode, Fault&& fault,
                TqBsErasedLink erased = TqBsErasedLink::kFault) {
    T* opened = nullptr;
    const Zcad::ErrorStatus es = zcdbOpenObject(opened, id, mode);
    if (es == Zcad::eOk) return opened;
    if (es == Zcad::eNotThatKindOfClass) return nullptr;
    if (es == Zcad::eWasErased && erased == TqBsErasedLink::kNone) return nullptr;
    std::forward<Fault>(fault)(es);
    return nullptr;
}
