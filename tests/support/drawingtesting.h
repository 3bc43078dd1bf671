#pragma once
// Builders of test drawings that the test programs share: entities appended
// to model space or a block, plain objects, layers. Each closes what it
// added and fails the running test when the drawing refuses it.
#include <vector>

#include "zrx/db.h"

class ZcApDocument;

namespace tqtest {

// The entity appended to model space, then closed; its id.
ZcDbObjectId addToModelSpace(ZcDbDatabase* db, ZcDbEntity* entity);

// The entity appended to the block table record, then closed; its id.
ZcDbObjectId addToBlock(const ZcDbObjectId& block, ZcDbEntity* entity);

// The object added to the drawing without an owner, then closed; its id.
ZcDbObjectId addObject(ZcDbDatabase* db, ZcDbObject* object);

// Ids a link may hold that name an object of the drawing, but not one of
// the class it links: a proxy entity and a proxy object (as objects whose
// records were damaged are kept), and an entity of another class (a line).
// Each with what it is, for the test's trace.
struct ForeignLink {
    const char* what;
    ZcDbObjectId id;
};
std::vector<ForeignLink> foreignLinks(ZcDbDatabase* db);

// A new layer of that name (frozen when asked) in the drawing's layer table.
ZcDbObjectId addLayer(ZcDbDatabase* db, const wchar_t* name, bool frozen = false);

// Sets the drawing's data version record ("DRAWING_VERSION" under
// "VELMORA"); a negative version takes the record away.
void setDrawingVersion(ZcDbDatabase* db, int version);

// The drawing saved under the name in the test's temporary folder, every
// document closed and the file opened again as `doc`, current and the working
// drawing. Ids of the old drawing end with it: handles name its objects again.
void saveAndReopen(ZcDbDatabase* db, const char* name, ZcApDocument*& doc);

// The same as the host's SAVE and OPEN do it: the document saved through the
// document manager, so that the modules hear of the save, and the file
// opened again as `doc`, which the modules are told is loaded.
void saveDocumentAndReopen(ZcApDocument*& doc, const char* name);

}  // namespace tqtest
