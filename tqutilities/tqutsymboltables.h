#pragma once
// Records of the working drawing's symbol tables found by name, layers and
// text styles made, the two drawing-standard text styles, the current
// dimension style, layer locks and named dictionaries. Every table and
// record opened here is closed again unless it is handed to the caller.
#include "zrx/db.h"

// 33 for a null name, 22 for an empty name or a shape-file style, 15
// without a working drawing; the id is set only on success.
Zcad::ErrorStatus tqdbGetTextStyleIdFromString(const ZCHAR* pszName, ZcDbObjectId& id);
Zcad::ErrorStatus tqdbGetDimStyleIdFromString(const ZCHAR* pszName, ZcDbObjectId& id);
Zcad::ErrorStatus tqdbGetLinetypeIdFromString(const ZCHAR* pszName, ZcDbObjectId& id);
Zcad::ErrorStatus tqdbGetLayerIdFromString(const ZCHAR* pszName, ZcDbObjectId& id);
bool tqdbGetTableStyleIdFromString(const ZCHAR* pszName, ZcDbObjectId& id);
// Open in the mode asked; the caller closes it. Null when it cannot be opened.
ZcDbLayerTableRecord* tqdbGetLayerObject(const ZCHAR* pszName, ZcDb::OpenMode mode);
ZcDbBlockTableRecord* tqdbGetBlockDefinition(const ZCHAR* pszName, ZcDb::OpenMode mode);
bool tqdbIsLayerLocked(ZcDbObjectId layerId);
bool tqdbIsEntityLayerLocked(ZcDbObjectId entityId);

// A blank name means "0". An existing layer is switched on, thawed and
// unlocked and keeps its colour and line weight.
Zcad::ErrorStatus tqdbAddLayer(const ZCHAR* pszName, ZcDbObjectId& id, int nColorIndex,
                               ZcDb::LineWeight lineWeight);
// The layer of the drawing named by the pattern with every "*" replaced by
// starText, then every "#" by hashText (also those starText brought in);
// made with the host's defaults when missing. Layer "0" when it cannot be
// made; the null id without a drawing.
ZcDbObjectId tqdbLayerIdByPattern(ZcDbDatabase* db, const ZCHAR* pszPattern,
                                  const ZCHAR* pszStarText, const ZCHAR* pszHashText);
// An existing style is answered as it is; the obliquing angle is in degrees.
Zcad::ErrorStatus tqdbAddTextStyle(ZcDbObjectId& id, const ZCHAR* pszName, const ZCHAR* pszFontFile,
                                   double dHeight, double dWidthFactor, double dObliqueDegrees,
                                   int nFlagBits);
Zcad::ErrorStatus tqutCreateTextStyleESKD1();
Zcad::ErrorStatus tqutCreateTextStyleGost2304();
Zcad::ErrorStatus tqedSetCurrentDimStyle(const ZCHAR* pszName);
// The named dictionary, made when missing, open for write (the caller
// closes it); null when it cannot be reached.
ZcDbDictionary* tqutGetDictionary(const ZCHAR* pszName);
