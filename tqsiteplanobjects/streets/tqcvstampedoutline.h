#pragma once
// What a street's outline is made from (its vertices, widths and sections,
// joins, streets met, continued ends, junction radii, offset names and the
// junction results), held as any stamped value of the module is
// (TqCvStamped): read as it is, changed only through write(), which checks
// that the street is open for write and moves the count. What is worked
// out from the outline (the pieces its queries walk, the walk kept for
// appends) is kept while the count stays.
#include "tqsiteplanobjects/tqcvstamped.h"

template <class Fields>
class TqCvStampedOutline : public TqCvStamped<Fields> {
public:
    using TqCvStamped<Fields>::TqCvStamped;
};
