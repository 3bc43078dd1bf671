#pragma once
// A listener to line-type changes of the drawings: the module's line-type
// event manager reports, when a command ends (or, outside commands, when a
// document's write lock changes), the line types added to a drawing and the
// line types given to entities and to layers during it. Every call does
// nothing here; a listener overrides what it wants to hear. The runtime
// class "TqTcEventLineType" is declared on first use, not registered with
// the module's classes.
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zrxobject.h"

class ZcDbDatabase;

class TqTcEventLineType : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(TqTcEventLineType);

    TqTcEventLineType() = default;
    // Copies nothing: the class holds no data.
    TqTcEventLineType(const TqTcEventLineType&) : ZcRxObject() {}
    TqTcEventLineType(TqTcEventLineType&&) noexcept : ZcRxObject() {}
    TqTcEventLineType& operator=(const TqTcEventLineType&) { return *this; }
    TqTcEventLineType& operator=(TqTcEventLineType&&) noexcept { return *this; }
    ~TqTcEventLineType() override;

    // The entity's line type changed from the old one during a command.
    virtual void eventEntityLineTypeChanged(const ZcDbObjectId& entityId,
                                            const ZcDbObjectId& oldLinetypeId,
                                            ZcDbDatabase* database);
    // A line type was added to the drawing.
    virtual void eventLinetypeAppend(const CString& name, const ZcDbObjectId& linetypeId,
                                     ZcDbDatabase* database);
    // The layer's line type changed from the old one.
    virtual void eventLayerLinetypeChanged(const ZcDbObjectId& layerId,
                                           const ZcDbObjectId& oldLinetypeId,
                                           ZcDbDatabase* database);

protected:
    void veto() {}
};
