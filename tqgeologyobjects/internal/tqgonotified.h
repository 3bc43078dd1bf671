#pragma once
// A borehole whose change the geology reactor is handling is open for that
// notification and cannot be opened again until it ends; what the reactor
// does for it (the site's model, the lines through it) reads it from here.
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "zrx/db/zdbobjectpointer.h"

namespace tqgo {

// The borehole being told about; null when none is or the id is another's.
const TqDbGeologyBorehole* notifiedBorehole(const ZcDbObjectId& id);

// Names the borehole for the reactor's work on it; nests.
class NotifiedBoreholeScope {
public:
    explicit NotifiedBoreholeScope(const TqDbGeologyBorehole* borehole);
    ~NotifiedBoreholeScope();
    NotifiedBoreholeScope(const NotifiedBoreholeScope&) = delete;
    NotifiedBoreholeScope& operator=(const NotifiedBoreholeScope&) = delete;

private:
    const TqDbGeologyBorehole* m_previous;
};

// A borehole to read: opened for read, or the one being told about.
class BoreholeRead {
public:
    explicit BoreholeRead(const ZcDbObjectId& id)
        : m_notified(notifiedBorehole(id)),
          m_open(m_notified ? ZcDbObjectId() : id, ZcDb::kForRead) {}
    const TqDbGeologyBorehole* get() const {
        if (m_notified) return m_notified;
        return m_open.openStatus() == Zcad::eOk ? m_open.object() : nullptr;
    }
    const TqDbGeologyBorehole* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    const TqDbGeologyBorehole* m_notified;
    ZcDbObjectPointer<TqDbGeologyBorehole> m_open;
};

}  // namespace tqgo
