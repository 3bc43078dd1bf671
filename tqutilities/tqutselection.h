#pragma once
// Interactive selection on the command line: entity by entity or by whole
// layers (with a layer list dialog and a remembered default), a crossing
// selection around a point, single picks with an aperture box and an
// optional curves-only rule, picks that accept keywords, the pick-first set
// and selection sets as object ids. Results are the host's codes: 5100
// normal, 5000 Enter, -5001 error, -5002 cancelled, -5003 rejected, -5005 a
// keyword.
#include "wincore/cstring.h"
#include "zrx/db.h"
#include "zrx/ed/zedselection.h"

// Asks whether to select entities or layers; false leaves the failing code
// in "ERRNO" and, after the layer mode, no set behind.
bool tqdbSelectEntities(const resbuf* pFilter, ads_name ss);
// Crossing selection in the aperture box around the point; true when it
// holds an entity.
bool tqdbSelectEntitiesByCrossing(const resbuf* pFilter, ads_name ss, const ZcGePoint3d& point);
// A pick through the aperture box (APBOX on while it runs); with curves only,
// the curve that passes through the point.
int tqedEntSel(const ZCHAR* pszPrompt, ads_name entity, ZcGePoint3d& point, bool bCurvesOnly);
int tqdbPickEntity(const ZCHAR* pszPrompt, ZcDbObjectId& id, ZcGePoint3d* pPoint = nullptr,
                   bool bMonitor = true, bool bApertureBox = false);
// As tqdbPickEntity with the keyword list set before each pick; -5005
// leaves the keyword to be read from the host.
int tqdbPickEntityWhisKwords(const ZCHAR* pszPrompt, const ZCHAR* pszKeywords, ZcDbObjectId& id,
                             ZcGePoint3d* pPoint = nullptr, bool bMonitor = true);
// Empties the array, then the ids of the set's entities in set order.
void tqdbAdsNameToObjectId(const ads_name ss, ZcDbObjectIdArray& ids);
void tqdbSetPickFirstObjectId(const ZcDbObjectId& id);
void tqdbSetPickFirstObjectIdArray(const ZcDbObjectIdArray& ids);
// The one entity of the pick-first set (of the DXF type when given), or
// null; the pick-first set is cleared either way.
ZcDbObjectId tqdbGetPickFirstObjectId(const ZCHAR* pszType = L"");
ZcDbObjectIdArray tqdbGetPickFirstObjectIdArray(const ZCHAR* pszType = L"");
// Releases every node of a chain; the texts the nodes point to are not released.
void tqutRelResbuf(resbuf* pRb);
// The name as a filter value that matches only itself: wildcard characters
// get the "`" escape.
CString tqutEscapeWildcards(const ZCHAR* pszName);
