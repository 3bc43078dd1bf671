/*
 * Wraps the host's database and editor calls for the working drawing. Objects that these functions
 * open are closed again before they return, except the model space record, which tqdbOpenDatabase
 * keeps in a file-wide pointer until tqdbCloseDatabase. Inserted blocks and texts get their
 * rotation corrected for the UCS and go through a TqUtAcadX made for that one call. Document locks
 * are reported to TqBsCommandWatcherReactor, so a lock taken here should be released here too.
 */
#include "tqutilities/tqutentities.h"

#include <cmath>
#include <memory>

#include "tqbase/tqbscommandwatcherreactor.h"
#include "tqutilities/tqutacadx.h"
#include "zrx/ed.h"

namespace {

// The model space record held between tqdbOpenDatabase and tqdbCloseDatabase.
ZcDbBlockTableRecord* g_pModelSpace = nullptr;

// Rotation for the world when the UCS is seen from below.
double rotationForUcs(double rotation) {
    ZcGeMatrix3d ucs;
    zcdbUcsMatrix(ucs);
    // Only the sign of the UCS Z axis in world coordinates counts: if it points down, a rotation
    // of π/6 becomes 5π/6, otherwise it passes unchanged.
    const ZcGeVector3d z = ucs * ZcGeVector3d::kZAxis;
    return z.z < 0.0 ? M_PI - rotation : rotation;
}

// The host's wildcard characters taken literally.
std::wstring literalPattern(const std::wstring& name) {
    static const std::wstring special = L"#@.*?~[]-,`";
    std::wstring out;
    for (wchar_t c : name) {
        // The backquote is the escape character of host patterns and is itself in the list, so
        // A-1# becomes A`-1`# and a backquote is doubled.
        if (special.find(c) != std::wstring::npos) out += L'`';
        out += c;
    }
    return out;
}

}  // namespace

ZcDbDatabase* tqdbGetDb() {
    return zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase()
                                         : nullptr;
}

// On success the entity stays open and the caller must close it. The returns before the append
// leave the entity with the caller, who still has to free it; a failed append deletes it unless it
// already belongs to a drawing.
Zcad::ErrorStatus tqdbAppendEntityWithID(ZcDbEntity* pEnt, ZcDbObjectId& id, int nSpace) {
    id.setNull();
    ZcDbDatabase* db = tqdbGetDb();
    if (!db) return Zcad::eNoDatabase;
    if (!pEnt) return Zcad::eNullEntityPointer;
    ZcDbBlockTable* table = nullptr;
    Zcad::ErrorStatus es = db->getBlockTable(table, ZcDb::kForRead);
    if (es != Zcad::eOk) return es;
    ZcDbBlockTableRecord* space = nullptr;
    es = table->getAt(nSpace == 1 ? L"*Model_Space" : L"*Paper_Space", space, ZcDb::kForWrite);
    table->close();
    if (es != Zcad::eOk) return es;
    es = space->appendZcDbEntity(id, pEnt);
    space->close();
    if (es != Zcad::eOk) {
        // An entity that already belongs to a drawing is that drawing's, not
        // the caller's: it is never deleted here.
        if (!pEnt->database()) delete pEnt;
        id.setNull();
    }
    return es;
}

Zcad::ErrorStatus tqdbAppendEntity(ZcDbEntity* pEnt, int nSpace) {
    ZcDbObjectId id;
    return tqdbAppendEntityWithID(pEnt, id, nSpace);
}

bool tqdbEraseObject(ZcDbObjectId id) {
    ZcDbObject* obj = nullptr;
    if (zcdbOpenObject(obj, id, ZcDb::kForWrite) != Zcad::eOk) return false;
    obj->erase();
    obj->close();
    return true;
}

bool tqdbEraseEntity(ZcDbObjectId id) {
    ZcDbObject* obj = nullptr;
    if (zcdbOpenObject(obj, id, ZcDb::kForWrite) != Zcad::eOk) return false;
    const bool erased = obj->erase() == Zcad::eOk;
    // Closed whether or not the erase worked: an object left open would refuse later opens for
    // write.
    obj->close();
    return erased;
}

int tqdbUpdateEntity(ZcDbObjectId id) {
    ads_name name;
    const int rc = zcdbGetAdsName(name, id);
    if (rc != RTNORM) return rc;
    return zcdbEntUpd(name);
}

void tqdbRedrawEntity(ZcDbObjectId id, int nMode) {
    if (id.isNull()) return;
    ads_name name;
    if (zcdbGetAdsName(name, id) == RTNORM) zcedRedraw(name, nMode);
}

int tqutEraseAllEntitiesByLayer(const ZCHAR* pszLayer) {
    if (!pszLayer || std::wcslen(pszLayer) > 255) return 0;
    const std::wstring pattern = literalPattern(pszLayer);
    std::unique_ptr<resbuf, int (*)(resbuf*)> filter(zcutNewRb(8), zcutRelRb);
    filter->resval.rstring = new ZCHAR[pattern.size() + 1];
    std::wmemcpy(filter->resval.rstring, pattern.c_str(), pattern.size() + 1);
    ads_name ss;
    // The _X mode searches the whole drawing without asking the user. A search that finds nothing
    // does not answer RTNORM either, so an empty layer gives 0.
    if (zcedSSGet(L"_X", nullptr, nullptr, filter.get(), ss) != RTNORM) return 0;
    std::int32_t count = 0;
    zcedSSLength(ss, &count);
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name ent;
        ZcDbObjectId id;
        if (zcedSSName(ss, i, ent) != RTNORM || zcdbGetObjectId(id, ent) != RTNORM) continue;
        ZcDbEntity* e = nullptr;
        if (zcdbOpenObject(e, id, ZcDb::kForWrite) != Zcad::eOk) continue;
        e->erase();
        e->close();
    }
    // The host allows only a limited number of selection sets at once, so the set is freed as soon
    // as the loop ends.
    zcedSSFree(ss);
    zcedRedraw(nullptr, 1);
    return count;
}

// Calls do not nest: a second call returns the same record, and a single tqdbCloseDatabase ends it
// for every holder. While it is held, tqdbAppendEntity into space 1 fails, because the record is
// already open for write.
ZcDbBlockTableRecord* tqdbOpenDatabase() {
    // Only one record is held at a time.
    if (g_pModelSpace) return g_pModelSpace;
    ZcDbDatabase* db = tqdbGetDb();
    if (!db) return nullptr;
    ZcDbBlockTableRecord* space = nullptr;
    if (zcdbOpenObject(space, db->modelSpaceId(), ZcDb::kForWrite) != Zcad::eOk) return nullptr;
    g_pModelSpace = space;
    return g_pModelSpace;
}

void tqdbCloseDatabase() {
    if (!g_pModelSpace) return;
    g_pModelSpace->close();
    g_pModelSpace = nullptr;
}

Zcad::ErrorStatus tqdbReadBlockFromDrawing(const ZCHAR* pszBlockName, const ZCHAR* pszFileName,
                                           ZcDbObjectId& id) {
    id.setNull();
    ZcDbDatabase* db = tqdbGetDb();
    if (!db) return Zcad::eNoDatabase;
    if (!pszFileName) return Zcad::eInvalidInput;
    // Built without default contents, as readDwgFile requires, and without a document. The
    // unique_ptr frees it on every return.
    auto side = std::make_unique<ZcDbDatabase>(false, true);
    Zcad::ErrorStatus es = side->readDwgFile(pszFileName);
    if (es != Zcad::eOk) return es;
    // The last argument preserves the side database, so its contents are copied and it can still
    // be destroyed normally afterwards.
    return db->insert(id, pszBlockName, side.get(), true);
}

ZcDbObjectId tqdbInsertBlock(const CString& name, const ZcGePoint3d& pt, double rotation,
                             const ZcGeScale3d& scale, const CString& colour, const CString& layer,
                             const CString& textStyle) {
    const double r = rotationForUcs(rotation);
    TqUtAcadX acadX;
    return acadX.InsertBlock(name, pt, r, scale, colour, layer, textStyle);
}

ZcDbObjectId tqdbInsertText(const CString& text, const ZcGePoint3d& pt, double height,
                            double rotation, const CString& colour, const CString& layer,
                            const CString& textStyle) {
    const double r = rotationForUcs(rotation);
    TqUtAcadX acadX;
    return acadX.InsertText(text, pt, height, r, colour, layer, textStyle);
}

ZcDbObjectId tqdbInsertMText(const CString& text, const ZcGePoint3d& pt, double height,
                             double rotation, const CString& colour, const CString& layer,
                             const CString& textStyle) {
    const double r = rotationForUcs(rotation);
    TqUtAcadX acadX;
    return acadX.InsertMText(text, pt, height, r, colour, layer, textStyle);
}

bool tqdbSetAttributeValue(ZcDbObjectId blockRefId, const ZCHAR* pszTag, const ZCHAR* pszText,
                           ZcDbObjectId* pAttId) {
    if (!pszTag) return false;
    // The iterator outlives the inner scope, so the block reference is closed before an attribute
    // is opened for write.
    std::unique_ptr<ZcDbObjectIterator> it;
    {
        ZcDbObjectPointer<ZcDbBlockReference> ref(blockRefId, ZcDb::kForRead);
        if (ref.openStatus() != Zcad::eOk) return false;
        it.reset(ref.object()->attributeIterator());
    }
    bool changed = false;
    for (; it && !it->done(); it->step()) {
        ZcDbObjectPointer<ZcDbAttribute> attribute(it->objectId(), ZcDb::kForWrite);
        if (attribute.openStatus() != Zcad::eOk) continue;
        if (std::wcscmp(attribute.object()->tagConst(), pszTag) != 0) continue;
        // A null text clears the attribute. One that refuses is skipped, so true means at least
        // one changed; if none did, pAttId is left untouched.
        if (attribute.object()->setTextString(pszText ? pszText : L"") != Zcad::eOk) continue;
        changed = true;
        if (pAttId) *pAttId = it->objectId();
    }
    return changed;
}

Zcad::ErrorStatus tqdbLockDocument(ZcApDocument* pDoc, ZcAp::DocLockMode mode,
                                   const ZCHAR* pszGlobalCmdName, const ZCHAR* pszLocalCmdName,
                                   bool bPrompt) {
    if (!zcDocManager) return Zcad::eNotApplicable;
    ZcApDocument* doc = pDoc ? pDoc : zcDocManager->curDocument();
    Zcad::ErrorStatus es =
        zcDocManager->lockDocument(doc, mode, pszGlobalCmdName, pszLocalCmdName, bPrompt);
    // Returning here keeps a refused lock from being reported to the watcher; tqdbUnlockDocument
    // likewise reports only a successful unlock.
    if (es != Zcad::eOk) return es;
    // The watcher counts the document that was locked, which need not be the
    // current one.
    TqBsCommandWatcherReactor::beginLockDocument(pszGlobalCmdName, doc);
    return Zcad::eOk;
}

Zcad::ErrorStatus tqdbUnlockDocument(ZcApDocument* pDoc) {
    if (!zcDocManager) return Zcad::eNotApplicable;
    // Null means the document current now, not the one current at the lock. If the current
    // document may change in between, pass the same pointer to both calls.
    ZcApDocument* doc = pDoc ? pDoc : zcDocManager->curDocument();
    Zcad::ErrorStatus es = zcDocManager->unlockDocument(doc);
    if (es != Zcad::eOk) return es;
    TqBsCommandWatcherReactor::endLockDocument(doc);
    return Zcad::eOk;
}

ZcDbObjectId tqdbGetCurrentLayoutId(bool bAllowModel) {
    const ZCHAR* name = zcdbLayoutManager()->findActiveLayout(bAllowModel);
    if (!name) return ZcDbObjectId();
    return zcdbLayoutManager()->findLayoutNamed(name, tqdbGetDb());
}

bool tqdbSetCurrentLayoutId(ZcDbObjectId layoutId) {
    // A null id counts as nothing to do. True does not prove that the requested layout is current:
    // after the fallback below, Model is.
    if (layoutId.isNull() || layoutId == tqdbGetCurrentLayoutId(true)) return true;
    if (zcdbLayoutManager()->setCurrentLayoutId(layoutId) == Zcad::eOk) return true;
    return zcdbLayoutManager()->setCurrentLayout(L"Model") == Zcad::eOk;
}

bool tqedGetViewportNumbers(ZcDbIntArray& numbers) {
    numbers.setLogicalLength(0);
    resbuf* list = nullptr;
    if (zcedVports(&list) != RTNORM) return false;
    // The list also holds list marks and corner points; only its short entries are viewport
    // numbers.
    for (resbuf* rb = list; rb; rb = rb->rbnext)
        if (rb->restype == RTSHORT) numbers.append(rb->resval.rint);
    zcutRelRb(list);
    return true;
}
