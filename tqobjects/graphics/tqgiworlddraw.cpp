/*
 * Ties together the parts of a recording: the traits, the geometry that builds entities from
 * primitives, the context and the list they end in. An entity draws through geometry(), which
 * reads the current traits from this object and hands each new entity back through appendEntity().
 * The list holds bare pointers and frees none of them.
 */
#include "tqobjects/tqgiworlddraw.h"

#include "tqobjects/tqgicontext.h"
#include "tqobjects/tqgisubentitytraits.h"
#include "tqobjects/tqgiworldgeometry.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"

TQBS_DEFINE_RX_ABSTRACT_CLASS(TqGiWorldDraw, L"AcGiWorldDraw")

bool TqGiWorldDraw::g_transferInProgress = false;

// The geometry only stores the pointer to this object here, so it may be handed over before
// construction ends.
TqGiWorldDraw::TqGiWorldDraw()
    : m_pTraits(new TqGiSubEntityTraits()),
      m_entities(0, 8),
      m_pGeometry(new TqGiWorldGeometry(this)),
      m_pContext(new TqGiContext()),
      m_regenType(kZcGiStandardDisplay) {
    if (ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase()) {
        ZcDbHeaderValue value;
        // A missing or negative ISOLINES leaves the declared 4.
        if (db->getHeaderVar(L"ISOLINES", value) == Zcad::eOk && value.integer >= 0)
            m_isolines = static_cast<std::uint32_t>(value.integer);
    }
}

TqGiWorldDraw::TqGiWorldDraw(const ZcDbEntity* pEnt) : TqGiWorldDraw() {
    setInitialProps(pEnt);
}

TqGiWorldDraw::~TqGiWorldDraw() {
    delete m_pGeometry;
    delete m_pTraits;
    delete m_pContext;
}

void TqGiWorldDraw::setInitialProps(const ZcDbEntity* pEnt) {
    if (!pEnt || !(pEnt->isReadEnabled() || pEnt->isWriteEnabled())) return;
    m_pTraits->setLayer(pEnt->layerId());
    m_pTraits->setTrueColor(pEnt->color());
    m_pTraits->setLineType(pEnt->linetypeId());
    m_pTraits->setLineTypeScale(pEnt->linetypeScale());
    m_pTraits->setLineWeight(pEnt->lineWeight());
}

void TqGiWorldDraw::entityArray(ZcDbVoidPtrArray& entities) const {
    entities.append(m_entities);
}

int TqGiWorldDraw::entityCount() const {
    return m_entities.length();
}

void TqGiWorldDraw::appendEntity(ZcDbEntity* pEnt) {
    m_entities.append(pEnt);
}

void TqGiWorldDraw::appendEntities(const ZcDbVoidPtrArray& entities) {
    // Room is made once for the worst case and never shrinks: length 5, room 8 and 10 new pointers
    // give room for 15.
    m_entities.setPhysicalLength(
        std::max(m_entities.physicalLength(), m_entities.length() + entities.length()));
    for (void* p : entities)
        if (p) m_entities.append(p);
}

void TqGiWorldDraw::removeEntityAt(int index) {
    if (index < 0 || index >= m_entities.length()) return;
    m_entities.removeAt(index);
}

ZcGiSubEntityTraits& TqGiWorldDraw::subEntityTraits() const {
    return *m_pTraits;
}

ZcGiGeometry* TqGiWorldDraw::rawGeometry() const {
    return m_pGeometry;
}

ZcGiWorldGeometry& TqGiWorldDraw::geometry() const {
    return *m_pGeometry;
}

ZcGiContext* TqGiWorldDraw::context() {
    return m_pContext;
}
