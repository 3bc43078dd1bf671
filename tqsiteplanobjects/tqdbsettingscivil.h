#pragma once
// TqDbSettingsCivil: the site-plan settings of one drawing, kept under
// "Civil_Settings" of the site-plan style tree: whether stations print in
// the station or the distance format, the layer of each statement kind, the
// default style of each statement kind and the version the settings were
// last brought to. Every value is registered by name with the base, which
// files them by name; the registration order is the filing order.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqsiteplanobjects/tqcvglobals.h"
#include "tqstyles/tqdbsettings.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"

class ZcDbDatabase;

class TqDbSettingsCivil : public TqDbSettings {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSettingsCivil, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr int kCurrentSettingsVersion = 1;
    static constexpr int kRegisteredValueCount = 8;

    // Registers the eight values; the database is not consulted.
    explicit TqDbSettingsCivil(ZcDbDatabase* database = nullptr);
    // Registers its own values too, so that a copy files what it holds.
    TqDbSettingsCivil(const TqDbSettingsCivil& other);
    TqDbSettingsCivil& operator=(const TqDbSettingsCivil& other);
    ~TqDbSettingsCivil() override;

    // The statement layers, the standard statement styles of the working
    // drawing and the current settings version.
    void createDefault(ZcDbDatabase* database) override;
    // Brings the settings version to the current one.
    void upgradeDefault(ZcDbDatabase* database);

    int useStationFormatForDistance() const;
    void setUseStationFormatForDistance(const int& value);
    int savedSettingsVersion() const;

    // Kinds 20 to 22; "0" for others, whose setter does nothing.
    CString layerName(TqCv::ObjectType type) const;
    void setLayerName(TqCv::ObjectType type, const CString& name);

    // Style types 41 to 43; null for others, whose setter does nothing.
    ZcDbObjectId styleId(TqCv::StyleType type) const;
    void setStyleId(TqCv::StyleType type, const ZcDbObjectId& id);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    struct Values {
        int useStationFormat = 0;
        CString layers[3];
        ZcDbObjectId styles[3];
        int savedVersion = 0;
    };

    void registerValues();

    Values m_v;
};
