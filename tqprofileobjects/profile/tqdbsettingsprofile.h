#pragma once
// TqDbSettingsProfile: the profiles module's settings of one drawing: the
// default style of every kind of profile object, the SE label and marker
// styles of profile views, the fault styles of views, the station and
// elevation snaps, the captions of the four kinds of profile element and
// the layout the values were last brought to. Every value is registered by
// name with the base, which files them by name; the registration order is
// the filing order and must not change.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqstyles/tqdbsettings.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"

class ZcDbDatabase;

class TqDbSettingsProfile : public TqDbSettings {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSettingsProfile, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    // The layout of the values themselves (see upgradeDefault).
    static constexpr int kCurrentSettingsVersion = 3;
    static constexpr int kStyleKeyCount = 22;
    static constexpr int kCaptionCount = 4;
    static constexpr int kRegisteredValueCount = 37;

    // Registers the values; nothing is looked up in the database here.
    explicit TqDbSettingsProfile(ZcDbDatabase* database = nullptr);
    // Registers its own values, then takes the values of `other`, so that
    // a copy files what it holds.
    TqDbSettingsProfile(const TqDbSettingsProfile& other);
    TqDbSettingsProfile& operator=(const TqDbSettingsProfile& other);
    ~TqDbSettingsProfile() override;

    // The values of a new drawing: the styles named "Стандартный" of their
    // kinds (null where the drawing has none), snaps off at 1.0, the
    // element captions and the current layout.
    void createDefault(ZcDbDatabase* database) override;
    // Brings the values saved by an older module to the current layout.
    void upgradeDefault(ZcDbDatabase* database);

    // By style type: 20, 31-38, 41-43, 50, 70, 81, 82 and 91-96; the null id
    // for other types, whose setter does nothing.
    ZcDbObjectId styleId(TqPf::StyleType type) const;
    void setStyleId(TqPf::StyleType type, const ZcDbObjectId& id);

    int useStationSnap() const;
    void setUseStationSnap(int use);
    double stationSnapStep() const;
    void setStationSnapStep(double step);
    int useElevationSnap() const;
    void setUseElevationSnap(int use);
    double elevationSnapStep() const;
    void setElevationSnapStep(double step);

    ZcDbObjectId startFaultStyleId() const;
    void setStartFaultStyleId(const ZcDbObjectId& id);
    ZcDbObjectId midFaultStyleId() const;
    void setMidFaultStyleId(const ZcDbObjectId& id);
    ZcDbObjectId endFaultStyleId() const;
    void setEndFaultStyleId(const ZcDbObjectId& id);

    ZcDbObjectId viewLabelStyleSEOnProfile() const;
    void setViewLabelStyleSEOnProfile(const ZcDbObjectId& id);
    ZcDbObjectId viewMarkerStyleSE() const;
    void setViewMarkerStyleSE(const ZcDbObjectId& id);
    ZcDbObjectId viewMarkerStyleSEOnProfile() const;
    void setViewMarkerStyleSEOnProfile(const ZcDbObjectId& id);

    // Element types 0-3; the empty text for others, whose setter does nothing.
    CString profileEntityTypeCaption(TqPf::ProfileEntityType type) const;
    void setProfileEntityTypeCaption(TqPf::ProfileEntityType type, const CString& caption);

    // The layout the values were last brought to ("ProfileSavedSettingsVersion").
    int savedSettingsVersion() const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    // Everything registered, kept together so that copies take it whole.
    struct Values {
        ZcDbObjectId styles[kStyleKeyCount];
        ZcDbObjectId labelStyleSEOnProfile;
        ZcDbObjectId markerStyleSE;
        ZcDbObjectId markerStyleSEOnProfile;
        int useStationSnap = 0;
        double stationSnapStep = 1.0;
        int useElevationSnap = 0;
        double elevationSnapStep = 1.0;
        ZcDbObjectId faultStyles[3];
        CString captions[kCaptionCount];
        int savedSettingsVersion = 0;
    };

    void registerValues();
    void setDefaultFaultStyles(ZcDbDatabase* database);
    void setDefaultSE(ZcDbDatabase* database);
    void setDefaultTables(ZcDbDatabase* database);
    void setDefaultCaptions();

    Values m_v;
};
