#pragma once
// The volumes module's part of the drawing's style tree: the node
// "Material_Set" (material sets) under the corridors' style root
// "Corridor_root". It builds the node on every load of a drawing and changes
// nothing that exists, tells where the nodes and standard styles lie and
// what kind of style an object is. It keeps no state.
//
// Where a node that must open does not, the drawing is told on the command
// line (the source and line of the check) and the operation answers its
// "nothing" value: the host goes on.
#include "tqvolumeobjects/tqvlglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"

class ZcDbDatabase;
class ZcDbObject;

class TqVlStyleManager {
public:
    static constexpr const wchar_t* kStandardStyleName = L"Стандартный";

    TqVlStyleManager() = default;
    TqVlStyleManager(const TqVlStyleManager&) = default;
    TqVlStyleManager& operator=(const TqVlStyleManager&) = default;
    virtual ~TqVlStyleManager();

    // Adds "Material_Set" to the corridors' style root unless it holds it;
    // 1 when done, 0 when the root does not open for write.
    int createDatabase(ZcDbDatabase* db);
    // The corridors' style root.
    ZcDbObjectId root(ZcDbDatabase* db) const;
    // The root for kStyleRoot, "Material_Set" for kStyleMaterialSet; null
    // for any other kind or what is missing.
    ZcDbObjectId styleRoot(TqVl::StyleType type, ZcDbDatabase* db) const;
    // "Стандартный" of the kind's node; null when missing.
    ZcDbObjectId styleStandard(TqVl::StyleType type, ZcDbDatabase* db) const;

    // A node by its key, a material set or computation by its exact class;
    // kStyleUnknown for anything else or what does not open.
    TqVl::StyleType styleType(const ZcDbObjectId& id) const;
    TqVl::StyleType styleType(const ZcDbObject* object) const;
    CString styleTypeString(TqVl::StyleType type) const;
    CString styleHelpTheme(TqVl::StyleType type) const;
};
