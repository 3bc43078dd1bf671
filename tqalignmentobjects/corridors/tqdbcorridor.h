#pragma once
// The plan corridor: a road corridor shown in plan and in 3D along an
// alignment, as a list of numbered regions of coded strings and surface
// strips. Outside command modules build it through these classes; the
// alignments module files it in the project's "Corridor_Root" by its
// number, files it in drawings, draws it through the styles its regions'
// style sets name and reports its extents. It keeps no link to an
// alignment: each region holds the plan it was built along.
#include <cstdint>

#include "tqalignmentobjects/tqrscorridorregion.h"
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleentity.h"
#include "zrx/rx/zcarray.h"

class TqDbCorridor : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbCorridor, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbCorridor();
    // The regions are copied anew and bound to this corridor.
    TqDbCorridor(const TqDbCorridor& other);
    TqDbCorridor& operator=(const TqDbCorridor& other);
    ~TqDbCorridor() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    // ---- Regions. An index outside the list gives null or does nothing.
    int count() const;
    // Takes the region and binds it to this corridor; its index (-1 for null).
    int append(TqRsCorridorRegion* region);
    TqRsCorridorRegion* at(int index) const;
    // The first region of that number, else null.
    TqRsCorridorRegion* atNumber(int number) const;
    void removeAt(int index);
    void removeAll();

    // Stored, copied and filed; nothing else reads it.
    bool showTooltip() const;
    void setShowTooltip(bool show);

    // A region that does not read stops the reading with its status; the
    // corridor then keeps the regions it had.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    // Each region with the marker i + 1; always true.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    // Takes the corridor out of its project's "Corridor_Root", or puts it
    // back under its number when unerased.
    Zcad::ErrorStatus subErase(bool erasing) override;
    // The union of the regions' boxes, hidden regions included.
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;

private:
    bool m_showTooltip = false;
    ZcArray<TqRsCorridorRegion*> m_regions;
};
