#pragma once
// What the style demonstrations drew, added to a drawing's model space.
#include "zrx/db/zdbarrays.h"

class TqGiWorldDraw;
class ZcDbDatabase;

// Adds the entities (ZcDbEntity*) to model space in their order, each closed
// when taken and deleted when refused; the count added, -1 when model space
// cannot be opened (every entity is then deleted).
int dozuvAddToModelSpace(ZcDbDatabase* db, const ZcDbVoidPtrArray& entities);

// Adds what `draw` recorded to model space, as dozuvAddToModelSpace does.
int dozuvAddCaptured(ZcDbDatabase* db, TqGiWorldDraw& draw);
