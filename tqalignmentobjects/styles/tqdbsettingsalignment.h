#pragma once
// The alignments module's settings of one drawing, kept under the node
// "Alignment_Settings": tooltips, the current alignment, layer names for new
// objects, labels and statements, the default style of every style kind,
// the station-offset label and marker styles, the captions the statements
// print, the snap steps and the negative sign. Every value is registered by
// name with the base, which files them by name; the registration order is
// the filing order and must not change.
#include <cstdint>

#include "tqalignmentobjects/tqagglobals.h"
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbsettings.h"
#include "tqstyles/tqrsplanentity.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"

class ZcDbDatabase;

class TqDbSettingsAlignment : public TqDbSettings {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSettingsAlignment, TqBsAppNameCallback);

    static constexpr std::uint32_t kOwnVersionNumber = 1;
    // The layout of the values themselves (see upgradeDefault).
    static constexpr int kCurrentSettingsVersion = 2;
    static constexpr int kTooltipTypeCount = 7;
    static constexpr int kLayerNameCount = 10;
    static constexpr int kStyleIdCount = 15;
    static constexpr int kTableLayerNameCount = 7;
    static constexpr int kTableStyleCount = 4;
    static constexpr int kPointCaptionCount = 10;
    static constexpr int kEntityCaptionCount = 3;
    static constexpr int kCorridorStyleCount = 3;
    static constexpr int kRegisteredValueCount = 82;

    // Registers the values. The database is the one the object is made for
    // (the working one when none is given); nothing is looked up in it here.
    explicit TqDbSettingsAlignment(ZcDbDatabase* database = nullptr);
    // Copies the values only: a copy registers nothing of its own.
    TqDbSettingsAlignment(const TqDbSettingsAlignment& other);
    // Copies the values; the registry stays the target's.
    TqDbSettingsAlignment& operator=(const TqDbSettingsAlignment& other);
    ~TqDbSettingsAlignment() override;

    // The values of a new drawing; the default styles are the styles named
    // "Стандартный" of their kinds. The corridor styles are left alone.
    void createDefault(ZcDbDatabase* database) override;
    // Brings settings of an older drawing to the current layout.
    void upgradeDefault(ZcDbDatabase* database);

    // ---- By object type: tooltips for 0-6 (0 for other types), layer names
    // for 0-6 and 10-19 (the empty text for other types); the setters do
    // nothing for other types.
    int showTooltip(TqAg::ObjectType type) const;
    void setShowTooltip(TqAg::ObjectType type, int value);
    int newObjectTooltip(TqAg::ObjectType type) const;
    void setNewObjectTooltip(TqAg::ObjectType type, int value);
    CString layerName(TqAg::ObjectType type) const;
    void setLayerName(TqAg::ObjectType type, const CString& name);

    // ---- By style type: 20, 31-43, 51-54, 60 and 71-73; the null id for
    // other types, whose setter does nothing.
    ZcDbObjectId styleId(TqAg::StyleType type) const;
    void setStyleId(TqAg::StyleType type, const ZcDbObjectId& id);

    ZcDbObjectId alignmentLabelStyleSOFixed() const;
    void setAlignmentLabelStyleSOFixed(const ZcDbObjectId& id);
    ZcDbObjectId alignmentLabelStyleSOSwitch() const;
    void setAlignmentLabelStyleSOSwitch(const ZcDbObjectId& id);
    ZcDbObjectId alignmentMarkerStyleSO() const;
    void setAlignmentMarkerStyleSO(const ZcDbObjectId& id);
    ZcDbObjectId alignmentMarkerStyleSOFixed() const;
    void setAlignmentMarkerStyleSOFixed(const ZcDbObjectId& id);

    // ---- Statement captions: point types 0-9, element types 0-2; the empty
    // text for other types, whose setter does nothing.
    CString alignmentTablePointTypeCaption(TqAg::AlignmentPointType type) const;
    void setAlignmentTablePointTypeCaption(TqAg::AlignmentPointType type, const CString& caption);
    CString alignmentTableEntityTypeCaption(TqSt::PlanEntityType type) const;
    void setAlignmentTableEntityTypeCaption(TqSt::PlanEntityType type, const CString& caption);

    int useCurrentAlignment() const;
    void setUseCurrentAlignment(int value);
    ZcDbObjectId currentAlignment() const;
    void setCurrentAlignment(const ZcDbObjectId& id);
    int useCurrentProfile() const;
    void setUseCurrentProfile(int value);
    int checkErrorAlignment() const;
    void setCheckErrorAlignment(int value);
    int useFullLength() const;
    void setUseFullLength(int value);
    int useFullLengthExcludeLast() const;
    void setUseFullLengthExcludeLast(int value);
    int useStationSnap() const;
    void setUseStationSnap(int value);
    double stationSnapStep() const;
    void setStationSnapStep(double step);
    int useOffsetSnap() const;
    void setUseOffsetSnap(int value);
    double offsetSnapStep() const;
    void setOffsetSnapStep(double step);
    CString negativeSymbol() const;
    void setNegativeSymbol(const CString& symbol);
    // The layout the values were last brought to ("SavedSettingsVersion").
    int savedSettingsVersion() const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    // Everything registered, kept together so that copies take it whole.
    struct Values {
        int showTooltip[kTooltipTypeCount] = {1, 1, 1, 1, 1, 1, 1};
        int newObjectTooltip[kTooltipTypeCount] = {1, 1, 1, 1, 1, 1, 1};
        int useCurrentAlignment = 0;
        ZcDbObjectId currentAlignment;
        int useCurrentProfile = 0;
        int checkErrorAlignment = 0;
        int useFullLength = 0;
        int useFullLengthExcludeLast = 0;
        CString negativeSymbol;
        CString layerNames[kLayerNameCount];
        ZcDbObjectId styleIds[kStyleIdCount];
        ZcDbObjectId labelStyleSOFixed, labelStyleSOSwitch, markerStyleSO, markerStyleSOFixed;
        CString tableLayerNames[kTableLayerNameCount];
        ZcDbObjectId tableStyles[kTableStyleCount];
        CString pointCaptions[kPointCaptionCount];
        CString entityCaptions[kEntityCaptionCount];
        ZcDbObjectId corridorStyles[kCorridorStyleCount];
        int useStationSnap = 0;
        double stationSnapStep = 1.0;
        int useOffsetSnap = 0;
        double offsetSnapStep = 1.0;
        int savedSettingsVersion = 0;
    };

    // The member of a style type, null for types without one.
    ZcDbObjectId* styleSlot(TqAg::StyleType type);
    CString* layerSlot(TqAg::ObjectType type);
    void setDefaultLabelLayers(bool onlyEmpty);
    void setDefaultSOStyles(ZcDbDatabase* database);
    void setDefaultTables(ZcDbDatabase* database);

    Values m_v;
};
