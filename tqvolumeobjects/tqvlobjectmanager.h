#pragma once
// The volumes module's register of its drawing objects: the dictionary
// "Volume" beside the style layer's entries under "VELMORA", holding the
// registration node "Volume" that lists the drawing's volume computations
// by name; the lists of computations and material sections, unique names,
// redrawing by kind, and the entry of a new computation into the drawing.
// It keeps no state and reports failures through its answers only.
#include "tqvolumeobjects/tqvlglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"

class TqDbVolumeComputeMaterials;
class ZcDbDatabase;

class TqVlObjectManager {
public:
    // Creates what of "VELMORA", "Volume" and its registration node is
    // missing and changes nothing that exists; true.
    bool createDatabase(ZcDbDatabase* db);
    // The dictionary "Volume"; null when a step is missing.
    ZcDbObjectId root(ZcDbDatabase* db) const;
    // The registration node for kComputeMaterials; null for any other kind.
    ZcDbObjectId root(TqVl::ObjectType type, ZcDbDatabase* db) const;
    // Files the id under the trimmed name as a reference; false without the
    // kind's node.
    bool addObject(TqVl::ObjectType type, const CString& name, const ZcDbObjectId& id,
                   ZcDbDatabase* db);
    bool removeObject(TqVl::ObjectType type, const ZcDbObjectId& id, ZcDbDatabase* db);
    // True at once for names equal but for letter case (nothing changes);
    // true when the entry under the old name took the new one; false
    // otherwise (no node, a node that does not open, no entry under the old
    // name or one under the new).
    bool renameObject(TqVl::ObjectType type, const CString& oldName, const CString& newName,
                      ZcDbDatabase* db);
    // The computations of the registration node, or the sections of every
    // computation in their order; true when the list is not empty.
    bool getObjectArray(TqVl::ObjectType type, ZcArray<ZcDbObjectId>& ids, ZcDbDatabase* db);
    // Whether the name (trimmed) is taken among the kind's objects of the
    // working drawing, letter case ignored as the node's keys are. With
    // rename a taken name becomes the first free "name (i)", i up to 999,
    // and a free one its trimmed form; the answer is then false; true, the
    // name unchanged, when none is free.
    bool isObjectExist(TqVl::ObjectType type, CString& name, bool rename);
    // Has the host regenerate every object of the kind, then the display.
    void updateObjects(TqVl::ObjectType type, ZcDbDatabase* db);
    // Enters a new computation the caller filled: named free among the
    // drawing's computations, added to the drawing, its sections made on the
    // sample lines of the group (none for a null group), named on its
    // alignment and filed in the registration node. Its new id, the object
    // closed; null, the object still the caller's, when the drawing has no
    // dictionary "Volume" or refuses the object.
    ZcDbObjectId tqdbAppendComputeMaterial(TqDbVolumeComputeMaterials* object,
                                           const ZcDbObjectId& sampleGroupId, ZcDbDatabase* db);
};
