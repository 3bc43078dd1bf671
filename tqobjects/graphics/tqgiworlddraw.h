#pragma once
// A drawing context that draws nothing: every primitive an entity draws into
// it becomes a new host entity with the current traits, collected in order.
// Custom entities explode through it, and whatever must turn an entity's
// graphics into ordinary entities uses it. The captured entities belong to
// no database and outlive the recorder; whoever takes the list owns them.
#include "tqbase/tqbsrxclass.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbentity.h"
#include "zrx/gi/zgiworlddraw.h"

class TqGiContext;
class TqGiSubEntityTraits;
class TqGiWorldGeometry;

class TqGiWorldDraw : public ZcGiWorldDraw {
public:
    TQBS_DECLARE_RX_CLASS(TqGiWorldDraw);

    TqGiWorldDraw();
    // The entity's properties are the initial traits.
    explicit TqGiWorldDraw(const ZcDbEntity* pEnt);
    TqGiWorldDraw(const TqGiWorldDraw&) = delete;
    TqGiWorldDraw& operator=(const TqGiWorldDraw&) = delete;
    ~TqGiWorldDraw() override;

    // Layer, colour, linetype, linetype scale and lineweight of an entity
    // open for reading or writing; nothing for a closed one.
    void setInitialProps(const ZcDbEntity* pEnt);
    // Appends the captured entities, in capture order, to the caller's array.
    void entityArray(ZcDbVoidPtrArray& entities) const;
    int entityCount() const;
    // Appends the pointer, null included.
    void appendEntity(ZcDbEntity* pEnt);
    // Appends the non-null pointers in order.
    void appendEntities(const ZcDbVoidPtrArray& entities);
    // Removes the pointer at the index (the entity stays alive); any index
    // outside the list does nothing.
    void removeEntityAt(int index);

    void setRegenType(ZcGiRegenType type) { m_regenType = type; }
    ZcGiRegenType regenType() const override { return m_regenType; }
    bool regenAbort() const override { return false; }
    ZcGiSubEntityTraits& subEntityTraits() const override;
    ZcGiGeometry* rawGeometry() const override;
    ZcGiWorldGeometry& geometry() const override;
    bool isDragging() const override { return m_dragging; }
    ZcGiContext* context() override;
    std::uint32_t numberOfIsolines() const override { return m_isolines; }
    double deviation(const ZcGiDeviationType, const ZcGePoint3d&) const override { return 0.5; }

    TqGiSubEntityTraits& traits() const { return *m_pTraits; }

    // True only while an entity's drawing is recorded for a transfer into a
    // block: display components then keep their by-block and by-layer values.
    static bool g_transferInProgress;

private:
    TqGiSubEntityTraits* m_pTraits;
    ZcDbVoidPtrArray m_entities;
    TqGiWorldGeometry* m_pGeometry;
    TqGiContext* m_pContext;
    ZcGiRegenType m_regenType;
    std::uint32_t m_isolines = 4;
    bool m_dragging = false;
};
