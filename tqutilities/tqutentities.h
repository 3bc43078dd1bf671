#pragma once
// Entities, documents and layouts of the working drawing: appending,
// erasing, updating and redrawing entities; blocks, texts and multiline texts
// inserted through the drawing helper; a block read from another drawing
// file; attribute values; document locks with the base module's bookkeeping;
// the current layout and the viewport numbers.
#include "wincore/cstring.h"
#include "zrx/ap.h"
#include "zrx/db.h"

ZcDbDatabase* tqdbGetDb();
// Space 1 is model space, any other value paper space. When the append
// fails the entity is deleted; when the space does not open it is left to
// the caller.
Zcad::ErrorStatus tqdbAppendEntity(ZcDbEntity* pEnt, int nSpace = 1);
Zcad::ErrorStatus tqdbAppendEntityWithID(ZcDbEntity* pEnt, ZcDbObjectId& id, int nSpace = 1);
// True whenever the object opened for write, whatever the erase answered.
bool tqdbEraseObject(ZcDbObjectId id);
// True only when the erase itself succeeded.
bool tqdbEraseEntity(ZcDbObjectId id);
// The host's entity update (RTNORM 5100), or the failure of naming the entity.
int tqdbUpdateEntity(ZcDbObjectId id);
void tqdbRedrawEntity(ZcDbObjectId id, int nMode);
// Erases every entity on the layer (its name taken literally, wildcard
// characters included) and answers how many were found, also those that
// could not be erased (on a locked layer). 0 for a name over 255 characters.
int tqutEraseAllEntitiesByLayer(const ZCHAR* pszLayer);
// Model space open for write, held until tqdbCloseDatabase; null on failure.
ZcDbBlockTableRecord* tqdbOpenDatabase();
void tqdbCloseDatabase();
Zcad::ErrorStatus tqdbReadBlockFromDrawing(const ZCHAR* pszBlockName, const ZCHAR* pszFileName,
                                           ZcDbObjectId& id);
// Under a user coordinate system seen from below (its Z axis pointing down
// in the world) the rotation passed on is π − rotation.
ZcDbObjectId tqdbInsertBlock(const CString& name, const ZcGePoint3d& pt, double rotation,
                             const ZcGeScale3d& scale, const CString& colour, const CString& layer,
                             const CString& textStyle);
ZcDbObjectId tqdbInsertText(const CString& text, const ZcGePoint3d& pt, double height,
                            double rotation, const CString& colour, const CString& layer,
                            const CString& textStyle);
ZcDbObjectId tqdbInsertMText(const CString& text, const ZcGePoint3d& pt, double height,
                             double rotation, const CString& colour, const CString& layer,
                             const CString& textStyle);
// Every attribute whose tag equals `pszTag` exactly (case counts) gets the
// text; `pAttId` receives the last one changed.
bool tqdbSetAttributeValue(ZcDbObjectId blockRefId, const ZCHAR* pszTag, const ZCHAR* pszText,
                           ZcDbObjectId* pAttId = nullptr);
// The base module's watcher hears of each successful lock and unlock of the
// document that was locked (null: the current one).
Zcad::ErrorStatus tqdbLockDocument(ZcApDocument* pDoc = nullptr,
                                   ZcAp::DocLockMode mode = ZcAp::kWrite,
                                   const ZCHAR* pszGlobalCmdName = nullptr,
                                   const ZCHAR* pszLocalCmdName = nullptr, bool bPrompt = true);
Zcad::ErrorStatus tqdbUnlockDocument(ZcApDocument* pDoc = nullptr);
ZcDbObjectId tqdbGetCurrentLayoutId(bool bAllowModel = true);
// A refused layout makes "Model" current instead.
bool tqdbSetCurrentLayoutId(ZcDbObjectId layoutId);
bool tqedGetViewportNumbers(ZcDbIntArray& numbers);
