#pragma once
// TqDbSection: how older drawings kept all sections of one sample line in
// one object, with its points, surfaces (kinds of section) and volumes
// inside. It stays registered so such drawings load; the module's one-time
// conversion makes cross-section sources and cross sections of it and
// erases it. Nothing draws or edits it.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqsectionobjects/tqrssectionpoint.h"
#include "tqsectionobjects/tqrssectionsurface.h"
#include "tqsectionobjects/tqrssectionvolume.h"
#include "tqstyles/tqdbstyleentity.h"
#include "zrx/rx/zcarray.h"

class TqDbSectionStyleSet;

class TqDbSection : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSection, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbSection();
    TqDbSection(const TqDbSection& other);
    TqDbSection& operator=(const TqDbSection& other);
    ~TqDbSection() override;

    int pointCount() const;
    TqRsSectionPoint* pointAt(int index) const;
    // Takes the record.
    void pointAppend(TqRsSectionPoint* point);
    int surfaceCount() const;
    TqRsSectionSurface* surfaceAt(int index) const;
    void surfaceAppend(TqRsSectionSurface* surface);
    int volumeCount() const;
    TqRsSectionVolume* volumeAt(int index) const;
    void volumeAppend(TqRsSectionVolume* volume);
    void pointRemoveAll();
    void surfaceRemoveAll();
    void volumeRemoveAll();
    TqDbSectionStyleSet* styleSet() const { return m_styleSet; }

    // Class-wide: set while the conversion erases an old section.
    static bool eraseEnable();
    static void setEraseEnable(bool enable);

    // Version 1: the points, surfaces and volumes each counted, the style
    // set, the flag and the object id. Reading stops at the first record or
    // the style set that fails, with its status. Newer: 301.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    ZcArray<TqRsSectionPoint*> m_points;
    ZcArray<TqRsSectionSurface*> m_surfaces;
    ZcArray<TqRsSectionVolume*> m_volumes;
    TqDbSectionStyleSet* m_styleSet = nullptr;
    bool m_flag = true;
    ZcDbObjectId m_objectId;
    static bool s_eraseEnable;
};
