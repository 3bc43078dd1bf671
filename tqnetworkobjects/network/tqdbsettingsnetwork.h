#pragma once
// The networks module's settings of one drawing, kept under the node
// "Network_Settings": the layers of network labels and report tables and the
// styles new labels and tables get, per kind. Every value is registered by
// name with the base, which files them by name; the registration order is
// the filing order and must not change.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqnetworkobjects/tqntglobals.h"
#include "tqstyles/tqdbsettings.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"

class ZcDbDatabase;

class TqDbSettingsNetwork : public TqDbSettings {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSettingsNetwork, TqBsAppNameCallback);

    // The class's own filing version.
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    // The version of the default contents (see upgradeDefault).
    static constexpr int kCurrentSettingsVersion = 2;
    static constexpr int kRegisteredValueCount = 22;

    // Registers the values; nothing is looked up in the database here.
    explicit TqDbSettingsNetwork(ZcDbDatabase* database = nullptr);
    // Copies the values only: a copy registers its own members.
    TqDbSettingsNetwork(const TqDbSettingsNetwork& other);
    TqDbSettingsNetwork& operator=(const TqDbSettingsNetwork& other);
    ~TqDbSettingsNetwork() override;

    // The values of a new drawing. The styles are looked up in the working
    // drawing's tree: a named style missing there falls back to its
    // collection's "Стандартный".
    void createDefault(ZcDbDatabase* database) override;
    // Settings saved before the current contents version get the table
    // layers and styles of a new drawing; labels keep what was stored.
    void upgradeDefault(ZcDbDatabase* database);

    // Table layers for object types 30 and 31; "0" for other types.
    CString layerName(TqNt::ObjectType type) const;
    void setLayerName(TqNt::ObjectType type, const CString& name);

    // The default style of label kinds 31-35 and table kinds 51 and 52 as
    // stored; other kinds answer their collection's "Стандартный".
    ZcDbObjectId styleId(TqNt::StyleType type) const;
    void setStyleId(TqNt::StyleType type, const ZcDbObjectId& id);

    // Per label-adding operation 0-10; other codes answer the empty text or
    // the null id and change nothing.
    CString labelLayerName(TqNt::AddLabelNetworkOperationType code) const;
    void setLabelLayerName(TqNt::AddLabelNetworkOperationType code, const CString& name);
    ZcDbObjectId labelStyleId(TqNt::AddLabelNetworkOperationType code) const;
    void setLabelStyleId(TqNt::AddLabelNetworkOperationType code, const ZcDbObjectId& id);

    // The styles of station labels placed in a row: the inner ones, the
    // first and the last.
    ZcDbObjectId networkLabelStyleStationMulti() const { return m_v.stationMulti; }
    void setNetworkLabelStyleStationMulti(const ZcDbObjectId& id) { m_v.stationMulti = id; }
    ZcDbObjectId networkLabelStyleStationMultiStart() const { return m_v.stationMultiStart; }
    void setNetworkLabelStyleStationMultiStart(const ZcDbObjectId& id) {
        m_v.stationMultiStart = id;
    }
    ZcDbObjectId networkLabelStyleStationMultiEnd() const { return m_v.stationMultiEnd; }
    void setNetworkLabelStyleStationMultiEnd(const ZcDbObjectId& id) { m_v.stationMultiEnd = id; }

    // Tooltip switches the module does not use: always 0, nothing stored.
    int showTooltip(TqNt::ObjectType type) const;
    void setShowTooltip(TqNt::ObjectType type, int value);
    int newObjectTooltip(TqNt::ObjectType type) const;
    void setNewObjectTooltip(TqNt::ObjectType type, int value);

    // The contents version the values were last brought to.
    int savedSettingsVersion() const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    struct Values {
        CString
            labelLayers[7];  // network type, station, vertex, segment, point on, case, intersection
        CString tableLayerEntity, tableLayerWell;
        ZcDbObjectId labelStyleType, labelStyleStation;
        ZcDbObjectId labelStyles[5];  // kinds 31-35
        ZcDbObjectId tableStyleEntity, tableStyleWell;
        ZcDbObjectId stationMulti, stationMultiStart, stationMultiEnd;
        int savedSettingsVersion = 0;
    };

    void registerValues();
    CString* labelLayerSlot(int code);
    ZcDbObjectId* labelStyleSlot(int code);
    ZcDbObjectId* styleSlot(TqNt::StyleType type);
    void setDefaultTables();

    Values m_v;
};
