#pragma once
// The general objects' settings of one drawing, kept under the entry
// "General_Settings" of the style tree's "General" node: the layer new
// general labels and tables go on and the style they take, per kind, with
// a few station-offset styles of their own. Every value is registered by
// name with the base, which files them by name; the registration order is
// the filing order and must not change.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbsettings.h"
#include "tqtopoplanobjects/tqtcglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"

class ZcDbDatabase;

class TqDbSettingsGeneral : public TqDbSettings {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSettingsGeneral, TqBsAppNameCallback);

    // The filing version of the class's own part.
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    // The layout of the values themselves (see upgradeDefault).
    static constexpr int kCurrentSettingsVersion = 5;
    static constexpr int kRegisteredValueCount = 38;

    // Registers the values; the database is not looked at.
    explicit TqDbSettingsGeneral(ZcDbDatabase* database = nullptr);
    // Registers the values too, so that a copy files what it holds, then
    // copies them.
    TqDbSettingsGeneral(const TqDbSettingsGeneral& other);
    // Copies the values; the registry stays the target's.
    TqDbSettingsGeneral& operator=(const TqDbSettingsGeneral& other);
    ~TqDbSettingsGeneral() override;

    // The values of a new drawing: default layers, the "Стандартный" style
    // of every kind (of the working drawing, whatever database is given).
    // The point-on marker style and the intersection table style keep theirs.
    void createDefault(ZcDbDatabase* database) override;
    // Fills what each newer layout of the values added; label layers and
    // label and marker styles are left alone.
    void upgradeDefault(ZcDbDatabase* database);

    // Kinds 11-13, 20-29 and 40; "0" for any other kind, whose setter does
    // nothing.
    CString layerName(TqTc::ObjectType type) const;
    void setLayerName(TqTc::ObjectType type, const CString& name);
    // Kinds 21, 31-36, 41-48, 73, 74 and 81; null for any other kind, whose
    // setter does nothing.
    ZcDbObjectId styleId(TqTc::StyleType type) const;
    void setStyleId(TqTc::StyleType type, const ZcDbObjectId& id);

    int useStationFormatForDistance() const;
    // Stores the flag only when it differs.
    void setUseStationFormatForDistance(const int& use);
    ZcDbObjectId generalLabelStyleEntitySOFixed() const;
    void setGeneralLabelStyleEntitySOFixed(const ZcDbObjectId& id);
    ZcDbObjectId generalMarkerStyleEntitySO() const;
    void setGeneralMarkerStyleEntitySO(const ZcDbObjectId& id);
    ZcDbObjectId generalMarkerStyleEntitySOFixed() const;
    void setGeneralMarkerStyleEntitySOFixed(const ZcDbObjectId& id);
    ZcDbObjectId generalMarkerStyleEntityPointOn() const;
    void setGeneralMarkerStyleEntityPointOn(const ZcDbObjectId& id);
    // The layout the values were last brought to ("SavedSettingsVersion").
    int savedSettingsVersion() const;

    // The base's named values, then the own version (UInt32); a version
    // above 1 answers 301.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    static constexpr int kLabelLayerCount = 3;
    static constexpr int kTableLayerCount = 11;
    static constexpr int kLabelStyleCount = 7;
    static constexpr int kTableStyleCount = 11;

    // Everything registered, kept together so that copies take it whole.
    struct Values {
        CString labelLayers[kLabelLayerCount];
        ZcDbObjectId labelStyles[kLabelStyleCount];  // kinds 21, 31-36
        ZcDbObjectId labelStyleSOFixed;
        ZcDbObjectId markerStyleSO;
        ZcDbObjectId markerStyleSOFixed;
        ZcDbObjectId markerStylePointOn;
        int useStationFormatForDistance = 0;
        CString tableLayers[kTableLayerCount];
        // Kinds 41-48, then 73, 74 and 81.
        ZcDbObjectId tableStyles[kTableStyleCount];
        int savedSettingsVersion = 0;
    };

    void registerValues();
    CString* layerSlot(TqTc::ObjectType type);
    ZcDbObjectId* styleSlot(TqTc::StyleType type);
    void setDefaultLayer(TqTc::ObjectType type);
    void setDefaultStyle(TqTc::StyleType type);

    Values m_v;
};
