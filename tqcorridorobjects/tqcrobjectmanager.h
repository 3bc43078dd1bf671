#pragma once
// The corridors module's register of its drawing objects: the drawing's
// corridor tree (the dictionary "Corridor" beside the style layer's entries
// under "VELMORA", holding the assemblies node "CorridorAssembly" keyed by
// assembly name), the lists of corridor objects by kind, unique names,
// redrawing by kind, the settings answers by kind and the surface
// descriptions older drawings hang on alignments. It keeps no state.
#include "tqcorridorobjects/tqcrglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"

class TqDbTreeNode;
class TqDbCorridorSurfaceDesc;
class TqRsCorridorSurfaceDescription;
class ZcDbObject;
class ZcDbDatabase;

class TqCrObjectManager {
public:
    // ---- Tree
    // Creates what of "VELMORA", "Corridor" and "CorridorAssembly" is
    // missing and changes nothing that exists; true.
    bool createDatabase(ZcDbDatabase* db);
    // The "Corridor" dictionary; null when a step is missing.
    ZcDbObjectId root(ZcDbDatabase* db) const;
    // The assemblies node for kind 1; null for any other kind.
    ZcDbObjectId root(TqCr::ObjectType type, ZcDbDatabase* db) const;
    // Files the id under the trimmed name (a key equal but for letter case
    // is replaced); false without the kind's node.
    bool addObject(TqCr::ObjectType type, const CString& name, const ZcDbObjectId& id,
                   ZcDbDatabase* db);
    bool removeObject(TqCr::ObjectType type, const ZcDbObjectId& id, ZcDbDatabase* db);
    // True at once for names equal but for letter case; true when the entry
    // under the old name took the new one; false otherwise (no node, a node
    // that does not open, no entry under the old name or one under the new).
    bool renameObject(TqCr::ObjectType type, const CString& oldName, const CString& newName,
                      ZcDbDatabase* db);
    // The first assembly of the node whose name equals the name, letter case
    // ignored; null when none.
    ZcDbObjectId getAssembly(const CString& name, ZcDbDatabase* db);

    // ---- Lists; true when the list is not empty. Kinds 0, 1, 2 and 4
    // replace the list; any other kind leaves it as it is.
    bool getObjectArray(TqCr::ObjectType type, ZcArray<ZcDbObjectId>& ids, ZcDbDatabase* db);

    // ---- Names. Whether the name is taken among the kind's objects of the
    // working drawing (among the subassemblies of one assembly). Names
    // compare trimmed and without regard to letter case, as the tree keys
    // do. With makeUnique a taken name becomes the first free "name (i)",
    // i up to 999, and the answer is false; true, the name unchanged, when
    // none is free. The subassembly check answers true when the assembly
    // does not open.
    bool isObjectExist(TqCr::ObjectType type, CString& name, int makeUnique);
    bool isSubassemblyExist(const ZcDbObjectId& assemblyId, CString& name, int makeUnique);

    // ---- Has the host regenerate every object of the kind, then the
    // display once.
    void updateObjects(TqCr::ObjectType type, ZcDbDatabase* db);

    // ---- Settings by kind (the working drawing's corridor settings): the
    // layer, "" and a report without settings; tooltips of subassemblies
    // and design sections, false without settings; their line count, 2
    // for other kinds and without settings.
    CString objectLayer(TqCr::ObjectType type, ZcDbDatabase* db) const;
    bool objectShowTooltip(TqCr::ObjectType type, ZcDbDatabase* db) const;
    int objectMaxTooltipStrings(TqCr::ObjectType type, ZcDbDatabase* db) const;

    // ---- Surface descriptions of older drawings, in the trees of the
    // working drawing's alignments.
    ZcDbObjectId getSurfaceDescription(const CString& name);
    ZcDbObjectId getSurfaceDescription(TqDbTreeNode* node, const CString& name);
    void getSurfaceDescriptionArray(ZcArray<ZcDbObjectId>& ids);
    // True when a description of the name was found and erased.
    bool removeSurfaceDescription(const CString& name);
    // Adds the description object to the drawing, without owner, when the
    // drawing's "Corridor" dictionary opens for write; its new id. Null, the
    // object still the caller's, otherwise.
    ZcDbObjectId tqdbAppendSurfaceDescription(TqDbCorridorSurfaceDesc* description,
                                              ZcDbDatabase* db);

    // ---- The name of a corridor surface: the settings' prefix, separator,
    // the alignment's name, separator and the description's name; the bare
    // description name without settings or when the alignment does not
    // open.
    CString formatSurfaceName(const TqRsCorridorSurfaceDescription* description) const;

protected:
    bool getSubassemblyArray(ZcArray<ZcDbObjectId>& ids, ZcDbDatabase* db);
    bool getRedSectionArray(ZcArray<ZcDbObjectId>& ids, ZcDbDatabase* db);
    bool getVolumeMaterialSectionArray(ZcArray<ZcDbObjectId>& ids, ZcDbDatabase* db);
    void getSurfaceDescription(TqDbTreeNode* node, ZcArray<ZcDbObjectId>& ids);

private:
    // The name check over a list of candidates.
    static bool isNameExist(const ZcArray<ZcDbObjectId>& ids, CString& name, int makeUnique);
};
