/*
 * Holds the link from an aquifer to its site and keeps the site's side of that link in step.
 * Setting the site id changes this object alone; updateReferences then enters the aquifer into the
 * site's list. subErase undoes or renews that entry and, on erasing, strips the aquifer from the
 * boreholes.
 */
#include "tqgeologyobjects/tqdbgeologyaquifer.h"

#include "../internal/tqgofiling.h"
#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "zrx/db/zdbobjectpointer.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyAquifer, L"TqDbStyleObject", 0, L"TQDBGEOLOGYWATERLAYER",
                     {TqGo::kModuleName, L"Водоносный горизонт", TqGo::kFillerTabsBlank})

TqDbGeologyAquifer::TqDbGeologyAquifer() = default;

TqDbGeologyAquifer::TqDbGeologyAquifer(const TqDbGeologyAquifer& other) : TqDbStyleObject() {
    *this = other;
}

// The copy names the same site but is not in its list until updateReferences is called.
TqDbGeologyAquifer& TqDbGeologyAquifer::operator=(const TqDbGeologyAquifer& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbStyleObject::operator=(other);
    m_siteId = other.m_siteId;
    return *this;
}

TqDbGeologyAquifer::~TqDbGeologyAquifer() = default;

ZcDbObjectId TqDbGeologyAquifer::geologySiteId() const {
    assertReadEnabled();
    return m_siteId;
}

void TqDbGeologyAquifer::setGeologySiteId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_siteId = id;
}

// Call it once the aquifer is in the database and its site id is set, because the site stores
// objectId().
void TqDbGeologyAquifer::updateReferences() {
    assertWriteEnabled();
    ZcDbObjectPointer<TqDbGeologySite> site(m_siteId, ZcDb::kForWrite);
    if (site.openStatus() == Zcad::eOk) site->aquiferAppend(objectId());
}

Zcad::ErrorStatus TqDbGeologyAquifer::subErase(bool erasing) {
    const Zcad::ErrorStatus es = TqDbStyleObject::subErase(erasing);
    // The base class goes first, so a refused erase changes nothing in the site. During undo, or
    // without a site, the work ends here as well.
    if (es != Zcad::eOk || isUndoing() || m_siteId.isNull()) return es;
    // The site erasing its members keeps its lists and is open already.
    if (idParenForErase() == m_siteId) {
        // Uses the site object already at hand, as opening it for writing a second time would
        // fail. An unerase in this branch changes nothing, since the list was kept.
        auto* site = TqDbGeologySite::cast(parenForErase());
        if (site && erasing) tqgoStripBoreholes(*site, objectId(), false);
        return Zcad::eOk;
    }
    ZcDbObjectPointer<TqDbGeologySite> site(m_siteId, ZcDb::kForWrite);
    // Returns eOk because the aquifer itself is already erased or restored; a site that cannot be
    // opened does not turn that into a failure.
    if (site.openStatus() != Zcad::eOk) return Zcad::eOk;
    // An unerase enters the list again; the observations taken are not restored.
    if (!erasing) {
        site->aquiferAppend(objectId());
        return Zcad::eOk;
    }
    site->aquiferRemove(objectId());
    tqgoStripBoreholes(*site.object(), objectId(), false);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGeologyAquifer::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeItem(kCurrentVersionNumber)) != Zcad::eOk) return es;
    // A hard pointer keeps the site from being purged while the aquifer refers to it.
    filer->writeHardPointerId(ZcDbHardPointerId(m_siteId));
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologyAquifer::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    if (version >= 1) tqgo::readHardId(filer, m_siteId);
    return filer->filerStatus();
}
