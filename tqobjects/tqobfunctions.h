#pragma once
// The objects module's plain functions: a drawing's settings (output scale,
// linear precision), the surface preview's isolines, custom entities turned
// into anonymous blocks and the erase of what was converted, the module-wide
// erase-enabled switch, the grip glyphs every custom entity draws alike and
// multiline text drawn into any context.
#include "afx/cptrarray.h"
#include "tqobjects/tqobsettingsdrawing.h"
#include "zrx/db.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbwipeout.h"
#include "zrx/ge.h"
#include "zrx/gi.h"

CPtrArray* tqobGetPreviewIsolinesArray();
ZcCmColor tqobGetPreviewIsolinesColor();
void tqobSetPreviewIsolinesColor(const ZcCmColor& color);
// LUPREC of the drawing (null: the working one); 0 without either.
std::int16_t tqobGetPrecision(ZcDbDatabase* pDb = nullptr);
void tqobSetPrecision(std::int16_t nPrecision, ZcDbDatabase* pDb = nullptr);
double tqobGetOutputScale(ZcDbDatabase* pDb = nullptr);
void tqobSetOutputScale(double dScale, ZcDbDatabase* pDb = nullptr);
double tqobOutputScaleSize(double dSize, double dScale);
// No check of the scale: 0 gives the floating-point infinity.
double tqobInputScaleSize(double dSize, double dScale);

// Each custom entity of the array gets an anonymous block holding what it
// draws and a reference to it in its own space; every other id leaves the
// array. Layer modes: 0 the entity's layer, 1 `pszLayer`, 2 prefix + the
// entity's layer + suffix. The block table's status when it cannot be
// opened, else success.
Zcad::ErrorStatus tqobConvertTqEntityToBlock(ZcArray<ZcDbObjectId>& ids, int nLayerMode,
                                             const ZCHAR* pszLayer, const ZCHAR* pszPrefix,
                                             const ZCHAR* pszSuffix, bool bPutOnLayer,
                                             bool bFlatten, bool bTransfer);
// Erases the objects with erase-enabled on; those that cannot be opened or
// erased (already erased ones aside) go into `pFailed`. The flag is 0 after.
bool tqobEraseEntitiesForConvertToBlock(const ZcArray<ZcDbObjectId>& ids,
                                        ZcArray<ZcDbObjectId>* pFailed = nullptr);
// Has the host's block application ("AcadBlock", module "acblock.arx")
// make the drawing's preview image; false when it cannot be loaded or its
// "acdbMakeDrawingPreview" is missing or fails.
bool tqobMakeDrawingThumbnail(ZcDbDatabase* pDb);
// A new wipeout over the polygon (closed when it is not), owned by the
// caller; null for fewer than three distinct points.
ZcDbWipeout* tqobCreateWipeout(ZcGePoint2dArray polygon);
int tqobIsEraseEnabled();
void tqobSetEraseEnabled(int nEnabled);

// Draws glyph `nGlyph` (0 to 11; others set the traits only) at the grip
// point in the host's grip colour for the draw type. Always true.
bool tqobGripWorldDraw(int nGlyph, ZcDbGripData* pGripData, ZcGiWorldDraw* pWd,
                       const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType type,
                       ZcGePoint3d* pImageGripPoint, double dGripSize,
                       const ZcGeVector2d& direction);
// Draws the multiline text into any context: the recording context takes it
// whole as one drawable, other contexts get one text primitive per line of
// its explosion, in the text style of its record (nothing for a line whose
// style cannot be read).
void tqobDrawMText(ZcGiWorldDraw* pWd, ZcDbMText* pMText);
// The glyph's vertices (glyphs 0 and 2 to 11; empty for the others).
std::vector<ZcGePoint3d> tqobGripGlyphVertices(int nGlyph, const ZcGePoint3d& point,
                                               double dGripSize, const ZcGeVector2d& direction);
