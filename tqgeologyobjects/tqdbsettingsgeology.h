#pragma once
// TqDbSettingsGeology: the geology settings of one drawing: whether tooltips
// are shown, the value format of every value kind, the default style of
// every geology style kind and the layer of every kind of geology object.
// Every value is registered by name with the base, which files them by name;
// the registration order is the filing order and must not change.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqstyles/tqdbsettings.h"
#include "tqstyles/tqstvaluetypes.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"

class ZcDbDatabase;

class TqDbSettingsGeology : public TqDbSettings {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSettingsGeology, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 2;
    static constexpr int kFlagCount = 7;
    static constexpr int kFormatCount = 13;
    static constexpr int kStyleCount = 23;
    static constexpr int kLayerCount = 7;
    static constexpr int kRegisteredValueCount = 50;

    // Registers the values; the database is not consulted.
    explicit TqDbSettingsGeology(ZcDbDatabase* database = nullptr);
    // Registers its own values, then takes the values of `other`, so that a
    // copy files what it holds.
    TqDbSettingsGeology(const TqDbSettingsGeology& other);
    TqDbSettingsGeology& operator=(const TqDbSettingsGeology& other);
    ~TqDbSettingsGeology() override;

    // The values of a new drawing: every flag on, the standard style of
    // every kind, the kinds' default formats and the module's layers.
    void createDefault(ZcDbDatabase* database) override;
    // Fills what older drawings lack: the section label style of boreholes
    // and the layer of section view labels, each only when unset.
    void upgradeDefault(ZcDbDatabase* database);

    // Object types 3, 5, 6 and 7; 0 for others, whose setter does nothing.
    int showTooltip(TqGo::ObjectType type) const;
    void setShowTooltip(TqGo::ObjectType type, int show);
    // Object types 5, 6 and 7; 0 for others.
    int newObjectTooltip(TqGo::ObjectType type) const;

    // Value kinds 0-12; the empty text for others, whose setter does nothing.
    CString valueFormat(TqSt::ValueType type) const;
    void setValueFormat(TqSt::ValueType type, const CString& format);

    // The 23 style kinds the settings keep; the null id for others, whose
    // setter does nothing.
    ZcDbObjectId styleId(TqGo::StyleType type) const;
    void setStyleId(TqGo::StyleType type, const ZcDbObjectId& id);

    // Object types 1, 3, 4, 5, 6, 7 and 8; the empty text for others, whose
    // setter does nothing.
    CString layerName(TqGo::ObjectType type) const;
    void setLayerName(TqGo::ObjectType type, const CString& name);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    // Everything registered, kept together so that copies take it whole.
    struct Values {
        // Tooltips of sample lines, sections, section views and boreholes,
        // then the new-object tooltips of sample lines, sections, views.
        int flags[kFlagCount] = {1, 1, 1, 1, 1, 1, 1};
        CString formats[kFormatCount];
        ZcDbObjectId styles[kStyleCount];
        CString layers[kLayerCount];
    };

    void registerValues();

    Values m_v;
};
