#pragma once
// Finds the networks module's objects in a drawing and names the layers of
// its report tables. It keeps no root in the drawing's object tree: networks
// and network labels are found by selecting every entity of their DXF name
// in the current drawing.
#include "tqnetworkobjects/tqntglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"

class ZcDbDatabase;

class TqNtObjectManager {
public:
    static constexpr const wchar_t* kNodeKey_Network_Root = L"Network_Root";

    // Nothing to build; 1.
    int createDatabase(ZcDbDatabase* database);
    // The null id: the module keeps no root.
    ZcDbObjectId root(ZcDbDatabase* database) const;
    // 10 for exactly a network, 20 for exactly a network label; -1 for any
    // other class (derived ones too) or an object that does not open.
    TqNt::ObjectType objectType(const ZcDbObjectId& id) const;
    // The current drawing's networks (10) or network labels (20); whether
    // any was found. Other types answer false with the list empty.
    bool getObjectArray(TqNt::ObjectType type, ZcArray<ZcDbObjectId>& ids,
                        ZcDbDatabase* database) const;
    // Regenerates every object of the type; an entity that has no
    // selection name or does not open is skipped.
    void updateObjects(TqNt::ObjectType type, ZcDbDatabase* database) const;
    // The layer of the element (30) or well (31) tables from the drawing's
    // network settings; "0" for other types or without settings.
    CString objectLayer(TqNt::ObjectType type, ZcDbDatabase* database) const;
    void setObjectLayer(TqNt::ObjectType type, const CString& name, ZcDbDatabase* database);
    // The layer named by the pattern with every "*" replaced by starText,
    // then every "#" by hashText; made when missing. Layer "0" when it
    // cannot be made.
    ZcDbObjectId objectLayerId(TqNt::ObjectType type, const CString& pattern,
                               const CString& starText, const CString& hashText,
                               ZcDbDatabase* database) const;
};
