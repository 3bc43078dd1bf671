#pragma once
// An engineering-geological element: one soil unit of a geology site, with
// its main and inclusion soil classes, its geological index class, its
// consistency and its colour. Its site lists it; borehole layers refer to it
// by id. It draws nothing itself: boreholes, columns and sections draw its
// soil through their styles and its element style.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleentity.h"
#include "zrx/cm/zcmcolor.h"

class TqDbGeologyElement : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyElement, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    // The consistency of an element that has none.
    static constexpr std::uint8_t kConsistencyUnset = 255;

    TqDbGeologyElement();
    TqDbGeologyElement(const TqDbGeologyElement& other);
    TqDbGeologyElement& operator=(const TqDbGeologyElement& other);
    ~TqDbGeologyElement() override;

    ZcDbObjectId geologySiteId() const;
    void setGeologySiteId(const ZcDbObjectId& id);
    ZcDbObjectId groundMain() const;
    void setGroundMain(const ZcDbObjectId& id);
    ZcDbObjectId groundInclude() const;
    void setGroundInclude(const ZcDbObjectId& id);
    ZcDbObjectId geoindex() const;
    void setGeoindex(const ZcDbObjectId& id);
    // 0 to 6, or 255 for none.
    std::uint8_t consistency() const;
    void setConsistency(std::uint8_t consistency);
    ZcCmColor color() const;
    void setColor(const ZcCmColor& color);

    // Enters the element into its site's element list once; nothing when
    // the site does not open.
    void updateReferences();

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    // Erased on its own, the element leaves its site's list; erased by its
    // site the list stays. Either way the site's boreholes lose its layers.
    // Unerased it enters the list again, the layers are not restored.
    // Without a site, or with a site that does not open, nothing more happens.
    Zcad::ErrorStatus subErase(bool erasing) override;

private:
    ZcDbObjectId m_siteId;
    ZcDbObjectId m_groundMain;
    ZcDbObjectId m_groundInclude;
    ZcDbObjectId m_geoindex;
    std::uint8_t m_consistency = kConsistencyUnset;
    ZcCmColor m_color;
};
