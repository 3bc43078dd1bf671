/*
 * Stores one soil unit of a site as ids of its site, its two soil classes and its index class,
 * with a consistency and a colour. The link to the site has two ends: setGeologySiteId sets only
 * the element's own, and updateReferences then enters the element into the site's list. Erasing
 * undoes the site's end and takes the element's layers out of the site's boreholes.
 */
#include "tqgeologyobjects/tqdbgeologyelement.h"

#include "../internal/tqgofiling.h"
#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "zrx/db/zdbobjectpointer.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyElement, L"TqDbStyleEntity", 0, L"TQDBGEOLOGYELEMENT",
                     {TqGo::kModuleName, L"ИГЭ", TqGo::kFillerTabsBlank})

TqDbGeologyElement::TqDbGeologyElement() = default;

// The assignment copies the base part a second time, then the element's own fields.
TqDbGeologyElement::TqDbGeologyElement(const TqDbGeologyElement& other) : TqDbStyleEntity(other) {
    *this = other;
}

TqDbGeologyElement& TqDbGeologyElement::operator=(const TqDbGeologyElement& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbStyleEntity::operator=(other);
    m_siteId = other.m_siteId;
    m_groundMain = other.m_groundMain;
    m_groundInclude = other.m_groundInclude;
    m_geoindex = other.m_geoindex;
    m_consistency = other.m_consistency;
    m_color = other.m_color;
    return *this;
}

TqDbGeologyElement::~TqDbGeologyElement() = default;

// Generates a getter and setter pair for an id field. The setters only store the id; they neither
// check its class nor tell the object it names.
#define TQGO_ELEMENT_ID(GETTER, SETTER, FIELD)                \
    ZcDbObjectId TqDbGeologyElement::GETTER() const {         \
        assertReadEnabled();                                  \
        return FIELD;                                         \
    }                                                         \
    void TqDbGeologyElement::SETTER(const ZcDbObjectId& id) { \
        assertWriteEnabled();                                 \
        FIELD = id;                                           \
    }

TQGO_ELEMENT_ID(geologySiteId, setGeologySiteId, m_siteId)
TQGO_ELEMENT_ID(groundMain, setGroundMain, m_groundMain)
TQGO_ELEMENT_ID(groundInclude, setGroundInclude, m_groundInclude)
TQGO_ELEMENT_ID(geoindex, setGeoindex, m_geoindex)

#undef TQGO_ELEMENT_ID

std::uint8_t TqDbGeologyElement::consistency() const {
    assertReadEnabled();
    return m_consistency;
}

void TqDbGeologyElement::setConsistency(std::uint8_t consistency) {
    assertWriteEnabled();
    m_consistency = consistency;
}

ZcCmColor TqDbGeologyElement::color() const {
    assertReadEnabled();
    return m_color;
}

void TqDbGeologyElement::setColor(const ZcCmColor& color) {
    assertWriteEnabled();
    m_color = color;
}

// Needs the site id set and the element already in the database, because it is objectId() that
// goes into the list. A repeated call adds nothing, as the site's append passes over an id it
// holds.
void TqDbGeologyElement::updateReferences() {
    assertWriteEnabled();
    ZcDbObjectPointer<TqDbGeologySite> site(m_siteId, ZcDb::kForWrite);
    if (site.openStatus() == Zcad::eOk) site->elementAppend(objectId());
}

// The base class goes first, and its refusal ends the matter. During an undo the site and the
// boreholes are left alone here.
Zcad::ErrorStatus TqDbGeologyElement::subErase(bool erasing) {
    const Zcad::ErrorStatus es = TqDbStyleEntity::subErase(erasing);
    if (es != Zcad::eOk || isUndoing() || m_siteId.isNull()) return es;
    // The site erasing its members keeps its lists and is open already.
    if (idParenForErase() == m_siteId) {
        // The site is taken from the parent pointer rather than opened again. Its list stays
        // whole, which also keeps the ids steady while siteEraseMembers walks them.
        auto* site = TqDbGeologySite::cast(parenForErase());
        if (site && erasing) tqgoStripBoreholes(*site, objectId(), true);
        return Zcad::eOk;
    }
    ZcDbObjectPointer<TqDbGeologySite> site(m_siteId, ZcDb::kForWrite);
    if (site.openStatus() != Zcad::eOk) return Zcad::eOk;
    // An unerase enters the list again; the layers taken are not restored.
    if (!erasing) {
        site->elementAppend(objectId());
        return Zcad::eOk;
    }
    site->elementRemove(objectId());
    tqgoStripBoreholes(*site.object(), objectId(), true);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGeologyElement::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeItem(kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Four ids in a fixed order, which dwgInFields repeats.
    for (const ZcDbObjectId* id : {&m_siteId, &m_groundMain, &m_groundInclude, &m_geoindex})
        filer->writeHardPointerId(ZcDbHardPointerId(*id));
    // The style id once more; readers take the base part's.
    filer->writeHardPointerId(ZcDbHardPointerId(TqDbStyleEntity::styleId()));
    // Filed as a signed byte: 255, no consistency, goes out as -1 and the cast on reading makes it
    // 255 again.
    filer->writeInt8(static_cast<std::int8_t>(m_consistency));
    m_color.dwgOut(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologyElement::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    if (version == 0) return filer->filerStatus();
    for (ZcDbObjectId* id : {&m_siteId, &m_groundMain, &m_groundInclude, &m_geoindex})
        tqgo::readHardId(filer, *id);
    // Read only to move the filer past the repeated style id; without it the consistency would be
    // read from the wrong place.
    ZcDbObjectId styleAgain;
    tqgo::readHardId(filer, styleAgain);
    std::int8_t consistency = 0;
    // A failed read leaves the consistency as it was instead of making it 0.
    if (filer->readInt8(&consistency) == Zcad::eOk)
        m_consistency = static_cast<std::uint8_t>(consistency);
    m_color.dwgIn(filer);
    return filer->filerStatus();
}
