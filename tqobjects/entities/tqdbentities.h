#pragma once
// An entity that owns a list of other entities outside any database and
// draws them as its own picture: a module fills it with ready-made geometry
// and appends it to a drawing. It files the kinds of member it can create
// again when reading.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>

#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbentity.h"

class TqDbEntities : public ZcDbEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbEntities, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // A member's kind, by its exact runtime class; 0 for any other class.
    enum EntityType : std::int32_t {
        kUnknown = 0,
        kPoint = 1,
        kLine = 2,
        kArc = 3,
        kCircle = 4,
        kSpiral = 5,
        kBreak = 6,
        kSwitch = 7,
        kSpline = 8,
        kText = 9,
        kMText = 10
    };

    TqDbEntities();
    TqDbEntities(const TqDbEntities&) = delete;
    TqDbEntities& operator=(const TqDbEntities&) = delete;
    ~TqDbEntities() override;

    // The collection takes ownership.
    void append(ZcDbEntity* entity);
    void append(const ZcArray<void*>& entities);
    int count() const;
    ZcDbEntity* at(int index) const;
    EntityType type(int index) const;
    void clear();
    ZcArray<void*>* asArray();
    static EntityType kindOf(const ZcDbEntity* entity);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    bool subWorldDraw(ZcGiWorldDraw* wd) override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;

private:
    ZcArray<void*> m_entities;
};
