#pragma once
// The grip record of the plan straight and the plan curve: which grip (0
// start, 1 end, 2 middle) and the dimension data last made for it. A record
// owns every dimension data made for its grip, and the second record each
// of them carries as application data, until the host says it is done with
// them or deletes the grips.
#include "zrx/ed/zdbdimdata.h"
#include "zrx/rx/zcarray.h"

namespace tqobjects {

struct PlanGripRecord {
    int kind = 0;
    // The dimension data of the last hover or hot grip; null until first needed.
    ZcArray<ZcDbDimData*>* dims = nullptr;
    ZcArray<ZcDbDimData*> made;

    explicit PlanGripRecord(int k = 0) : kind(k) {}
    PlanGripRecord(const PlanGripRecord&) = delete;
    PlanGripRecord& operator=(const PlanGripRecord&) = delete;
    ~PlanGripRecord() {
        freeDimensions();
        delete dims;
    }
    void freeDimensions() {
        for (ZcDbDimData* d : made) {
            delete static_cast<PlanGripRecord*>(d->appData());
            delete d;
        }
        made.removeAll();
        if (dims) dims->removeAll();
    }
    // Takes the new dimension data as the grip's current ones.
    void keep(const ZcArray<ZcDbDimData*>& data) {
        if (!dims) dims = new ZcArray<ZcDbDimData*>();
        dims->removeAll();
        for (ZcDbDimData* d : data) {
            if (!dims->contains(d)) dims->append(d);
            if (!made.contains(d)) made.append(d);
        }
    }
};

// Every grip record of an entity: freed when the grips are deleted, their
// dimensions when the host is done with them.
inline void freePlanGripRecords(ZcArray<PlanGripRecord*>& records) {
    for (PlanGripRecord* r : records) delete r;
    records.removeAll();
}
inline void freePlanGripDimensions(ZcArray<PlanGripRecord*>& records) {
    for (PlanGripRecord* r : records) r->freeDimensions();
}

}  // namespace tqobjects
