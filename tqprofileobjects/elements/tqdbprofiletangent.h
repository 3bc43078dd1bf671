#pragma once
// TqDbProfileTangent: an element kind declared beside the tangent element
// and never made: the host does not know it (it is not registered) and it
// adds nothing to the element base. Drawings hold tangents as
// TqDbProfileEntityTangent.
#include "tqprofileobjects/tqdbprofileentity.h"

class TqDbProfileTangent : public TqDbProfileEntity {
protected:
    TqDbProfileTangent() = default;
};
