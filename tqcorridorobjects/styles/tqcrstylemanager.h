#pragma once
// The corridors module's part of the drawing's style tree: the node
// "Corridor_root" under the style root with its branches of code style sets,
// point, link and shape styles, label styles, slope and surface description
// styles and assembly styles, the standard styles of each, and the corridor
// settings under "Corridor_Settings". It builds what is missing on every
// load of a drawing and changes nothing that exists, and tells the module
// and the volumes module where a node, a standard style or the settings lie
// and what kind of style an object is. It keeps no state.
//
// Where a node that must open does not, the drawing is told on the command
// line (the source and line of the check) and the operation answers its
// "nothing" value: the host goes on.
#include "tqcorridorobjects/tqcrglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"

class TqDbLabelStyle;
class ZcDbDatabase;

class TqCrStyleManager {
public:
    static constexpr const wchar_t* kStandardStyleName = L"Стандартный";
    static constexpr const wchar_t* kSettingsKey = L"Corridor_Settings";

    TqCrStyleManager() = default;
    TqCrStyleManager(const TqCrStyleManager&) = default;
    TqCrStyleManager& operator=(const TqCrStyleManager&) = default;
    virtual ~TqCrStyleManager();

    // Builds or completes the tree, its standard styles and the settings;
    // 1 when done, 0 when the style root does not open for write (or a
    // branch of the tree does not open).
    int createDatabase(ZcDbDatabase* db);

    // ---- Where things lie; null when a node does not open or lacks the key.
    ZcDbObjectId root(ZcDbDatabase* db) const;
    ZcDbObjectId rootCommon(ZcDbDatabase* db) const;
    ZcDbObjectId rootSurfaceDesc(ZcDbDatabase* db) const;
    ZcDbObjectId rootAssembly(ZcDbDatabase* db) const;
    ZcDbObjectId rootObjects(ZcDbDatabase* db) const;
    ZcDbObjectId rootLabels(ZcDbDatabase* db) const;
    ZcDbObjectId rootStyleSet(ZcDbDatabase* db) const;
    ZcDbObjectId rootAssemblyStyle(ZcDbDatabase* db) const;
    // The node of the kind (the root, the branches and the type nodes);
    // null for any other value.
    ZcDbObjectId styleRoot(TqCr::StyleType type, ZcDbDatabase* db) const;
    // "Стандартный" of the kind's node.
    ZcDbObjectId styleStandard(TqCr::StyleType type, ZcDbDatabase* db) const;
    ZcDbObjectId settings(ZcDbDatabase* db) const;

    // ---- Kinds
    // A node by its key, a style by its exact class, a label style by the
    // node (or object) that owns it; 0 for anything else or what does not
    // open.
    TqCr::StyleType styleType(const ZcDbObjectId& id) const;
    CString styleTypeString(TqCr::StyleType type) const;
    CString styleHelpTheme(TqCr::StyleType type) const;
    // A new label style outside any drawing with the default layout of the
    // kind (31, 32 or 33), named and stamped; null for other kinds. The
    // caller owns it.
    TqDbLabelStyle* createDefaultLabelStyle(TqCr::StyleType type, const CString& name) const;

protected:
    // Each builds the style of the name in its node unless the node holds
    // the name; the new style's id, null when none was made.
    ZcDbObjectId createDefaultObjectStylePoint(const CString& name, ZcDbDatabase* db) const;
    ZcDbObjectId createDefaultObjectStyleLink(const CString& name, ZcDbDatabase* db) const;
    ZcDbObjectId createDefaultObjectStyleShape(const CString& name, ZcDbDatabase* db) const;
    ZcDbObjectId createDefaultCorridorStyleSet(const CString& name, ZcDbDatabase* db) const;
    ZcDbObjectId createDefaultCorridorLabelStylePoint(const CString& name, ZcDbDatabase* db) const;
    ZcDbObjectId createDefaultCorridorLabelStyleLink(const CString& name, ZcDbDatabase* db) const;
    ZcDbObjectId createDefaultCorridorLabelStyleShape(const CString& name, ZcDbDatabase* db) const;
    ZcDbObjectId createDefaultObjectStyleSlope(const CString& name, ZcDbDatabase* db) const;
    ZcDbObjectId createDefaultObjectStyleSurfaceDesc(const CString& name, ZcDbDatabase* db) const;
    ZcDbObjectId createDefaultObjectStyleAssembly(const CString& name, ZcDbDatabase* db) const;
    // The name and the default layout only.
    static TqDbLabelStyle* createDefaultLabelStylePoint(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleLink(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleShape(const CString& name);
};
