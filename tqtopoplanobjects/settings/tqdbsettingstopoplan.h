#pragma once
// The topographic plan's settings of one drawing, kept under the entry
// "Topoplan_Settings" of the style tree's "Topoplan" node: the layer new 2D
// slopes go on and the style they take. Filed by name through the base.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbsettings.h"
#include "tqtopoplanobjects/tqtcglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"

class ZcDbDatabase;

class TqDbSettingsTopoplan : public TqDbSettings {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSettingsTopoplan, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr int kCurrentSettingsVersion = 1;
    static constexpr int kRegisteredValueCount = 3;

    // Registers the values; the database is not looked at.
    explicit TqDbSettingsTopoplan(ZcDbDatabase* database = nullptr);
    // Registers the values too, so that a copy files what it holds.
    TqDbSettingsTopoplan(const TqDbSettingsTopoplan& other);
    TqDbSettingsTopoplan& operator=(const TqDbSettingsTopoplan& other);
    ~TqDbSettingsTopoplan() override;

    // The slope layer, the working drawing's standard slope style and the
    // current layout.
    void createDefault(ZcDbDatabase* database) override;
    // Only marks the values as of the current layout.
    void upgradeDefault(ZcDbDatabase* database);

    // Kind 30 alone; "0" (a null id) for any other, whose setter does nothing.
    CString layerName(TqTc::ObjectType type) const;
    void setLayerName(TqTc::ObjectType type, const CString& name);
    // Kind 120 alone.
    ZcDbObjectId styleId(TqTc::StyleType type) const;
    void setStyleId(TqTc::StyleType type, const ZcDbObjectId& id);
    int savedSettingsVersion() const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    struct Values {
        CString layerSlope2d;
        ZcDbObjectId slope2dStyle;
        int savedSettingsVersion = 0;
    };

    void registerValues();

    Values m_v;
};
