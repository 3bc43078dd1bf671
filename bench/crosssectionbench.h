#pragma once
// What the cross-section benchmarks share: the classes a free-standing cross
// section needs, registered once per process.
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbcrosssectionlabelset.h"
#include "tqstyles/tqdblabelset.h"
#include "tqstyles/tqdbstyleobject.h"
#include "zrx/db.h"

namespace crosssectionbench {

inline void registerClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    TqDbEntity::rxInit();
    TqDbStyleEntity::rxInit();
    TqDbStyleObject::rxInit();
    TqDbLabelSet::rxInit();
    TqDbCrossSectionLabelSet::rxInit();
    TqDbCrossSection::rxInit();
    zcrxBuildClassHierarchy();
}

}  // namespace crosssectionbench
