#pragma once
// An aquifer (water-bearing horizon) of a geology site: a named object of
// the drawing that its site lists and the aquifer records of boreholes refer
// to by id.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleobject.h"

class TqDbGeologyAquifer : public TqDbStyleObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyAquifer, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbGeologyAquifer();
    TqDbGeologyAquifer(const TqDbGeologyAquifer& other);
    TqDbGeologyAquifer& operator=(const TqDbGeologyAquifer& other);
    ~TqDbGeologyAquifer() override;

    ZcDbObjectId geologySiteId() const;
    void setGeologySiteId(const ZcDbObjectId& id);

    // Enters the aquifer into its site's aquifer list once; nothing when
    // the site does not open.
    void updateReferences();

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    // Erased on its own, the aquifer leaves its site's list; erased by its
    // site (which it then does not open again) the list stays. Either way
    // the site's boreholes lose their observations of it. Unerased it enters
    // the list again, the observations are not restored. Without a site, or
    // with a site that does not open, nothing more happens.
    Zcad::ErrorStatus subErase(bool erasing) override;

private:
    ZcDbObjectId m_siteId;
};
