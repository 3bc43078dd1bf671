#pragma once
// TqDbSettingsSection: the sections module's settings of one drawing, kept
// under "Section_Settings" of the sections style tree's sample-line node.
// It holds the default style of each style kind of the module, the defaults
// with which new cross-section sources of the three kinds (manual, relief
// surface, red section) are made, the name templates of new sample lines,
// views and groups, what is brought up to date on its own, and the
// offset-elevation label and marker styles of views. Every value is
// registered by key with the base, which files them by key; the
// registration order is the filing order and must not change.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqsectionobjects/tqscglobals.h"
#include "tqstyles/tqdbsettings.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"

class ZcDbDatabase;

class TqDbSettingsSection : public TqDbSettings {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSettingsSection, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    // The layout of the values themselves (see upgradeDefault).
    static constexpr int kCurrentSettingsVersion = 3;
    static constexpr int kStyleKeyCount = 17;
    static constexpr int kRegisteredValueCount = 57;

    // Registers the values: ids null, texts empty but the three name
    // templates, saved layout 0. The drawing is not looked at.
    explicit TqDbSettingsSection(ZcDbDatabase* database = nullptr);
    // Registers its own values, then takes every value of `other`.
    TqDbSettingsSection(const TqDbSettingsSection& other);
    TqDbSettingsSection& operator=(const TqDbSettingsSection& other);
    ~TqDbSettingsSection() override;

    // The values of a new drawing: the styles named "Стандартный" of their
    // kinds (null where the drawing has none), the sources' defaults and
    // the current layout.
    void createDefault(ZcDbDatabase* database) override;
    // Brings values saved by an older module to the current layout, keeping
    // what they hold; a newer layout keeps its values and takes the current
    // number.
    void upgradeDefault(ZcDbDatabase* database);

    // By style type: 15, 21, 31, 51-53, 55, 65, 70, 81-85 and 91-93; the
    // null id for other types, whose setter does nothing.
    ZcDbObjectId styleId(TqSc::StyleType type) const;
    void setStyleId(TqSc::StyleType type, const ZcDbObjectId& id);

    // What is brought up to date on its own; stored as 0 or 1, any other
    // stored number reads as on.
    bool updateSectionOnUpdateDrawing() const;
    void setUpdateSectionOnUpdateDrawing(bool on);
    bool updateSectionSurface() const;
    void setUpdateSectionSurface(bool on);
    bool updateViewOnRegenAll() const;
    void setUpdateViewOnRegenAll(bool on);
    bool updateViewProjection() const;
    void setUpdateViewProjection(bool on);
    bool updateViewAlignment() const;
    void setUpdateViewAlignment(bool on);
    bool autoCreateSection() const;
    void setAutoCreateSection(bool on);

    // The name templates of new sample lines, section views and groups.
    CString sampleLineNameContent() const;
    void setSampleLineNameContent(const CString& content);
    CString sectionViewNameContent() const;
    void setSectionViewNameContent(const CString& content);
    CString sampleGroupNameContent() const;
    void setSampleGroupNameContent(const CString& content);

    // Sources of the manual kind.
    CString sourceManual_NameContent() const;
    void setSourceManual_NameContent(const CString& content);
    CString sourceManual_Layer() const;
    void setSourceManual_Layer(const CString& layer);
    ZcDbObjectId sourceManual_Style() const;
    void setSourceManual_Style(const ZcDbObjectId& id);
    ZcDbObjectId sourceManual_LabelSet() const;
    void setSourceManual_LabelSet(const ZcDbObjectId& id);
    int sourceManual_ShowTooltip() const;
    void setSourceManual_ShowTooltip(int show);

    // Sources of the relief kind; the border, cleanup, rounding and
    // interpolation values serve every new source.
    CString sourceRelief_NameContent() const;
    void setSourceRelief_NameContent(const CString& content);
    CString sourceRelief_Layer() const;
    void setSourceRelief_Layer(const CString& layer);
    ZcDbObjectId sourceRelief_Style() const;
    void setSourceRelief_Style(const ZcDbObjectId& id);
    ZcDbObjectId sourceRelief_LabelSet() const;
    void setSourceRelief_LabelSet(const ZcDbObjectId& id);
    int sourceRelief_ShowTooltip() const;
    void setSourceRelief_ShowTooltip(int show);
    int sourceRelief_AddThisAlignPoint() const;
    void setSourceRelief_AddThisAlignPoint(int add);
    int sourceRelief_MarkPointType() const;
    void setSourceRelief_MarkPointType(int type);
    int sourceRelief_OutBorderMode() const;
    void setSourceRelief_OutBorderMode(int mode);
    double sourceRelief_OutBorderElevation() const;
    void setSourceRelief_OutBorderElevation(double elevation);
    int sourceRelief_CleanupByGrade() const;
    void setSourceRelief_CleanupByGrade(int cleanup);
    int sourceRelief_CleanupByOffset() const;
    void setSourceRelief_CleanupByOffset(int cleanup);
    double sourceRelief_CleanupGradeValue() const;
    void setSourceRelief_CleanupGradeValue(double value);
    double sourceRelief_CleanupOffsetValue() const;
    void setSourceRelief_CleanupOffsetValue(double value);
    int sourceRelief_RoundElevation() const;
    void setSourceRelief_RoundElevation(int round);
    int sourceRelief_PrecitionElevation() const;
    void setSourceRelief_PrecitionElevation(int precision);
    int sourceRelief_UpdateOnlyInterpolation() const;
    void setSourceRelief_UpdateOnlyInterpolation(int only);
    int sourceRelief_AutoUpdate() const;
    void setSourceRelief_AutoUpdate(int update);

    // Sources of the red-section kind.
    CString sourceRedSection_NameContent() const;
    void setSourceRedSection_NameContent(const CString& content);
    CString sourceRedSection_Layer() const;
    void setSourceRedSection_Layer(const CString& layer);
    ZcDbObjectId sourceRedSection_Style() const;
    void setSourceRedSection_Style(const ZcDbObjectId& id);
    ZcDbObjectId sourceRedSection_LabelSet() const;
    void setSourceRedSection_LabelSet(const ZcDbObjectId& id);
    int sourceRedSection_ShowTooltip() const;
    void setSourceRedSection_ShowTooltip(int show);
    int sourceRedSection_AdditionalCondition() const;
    void setSourceRedSection_AdditionalCondition(int condition);
    int sourceRedSection_AutoUpdate() const;
    void setSourceRedSection_AutoUpdate(int update);

    // Offset-elevation labels and markers of section views.
    ZcDbObjectId viewLabelStyleOEOnSection() const;
    void setViewLabelStyleOEOnSection(const ZcDbObjectId& id);
    ZcDbObjectId viewMarkerStyleOE() const;
    void setViewMarkerStyleOE(const ZcDbObjectId& id);
    ZcDbObjectId viewMarkerStyleOEOnSection() const;
    void setViewMarkerStyleOEOnSection(const ZcDbObjectId& id);

    // The layout the values were last brought to ("SectionSavedSettingsVersion").
    int savedSettingsVersion() const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    // Everything registered, kept together so that copies take it whole.
    struct Values {
        // Rows 1-17 by style type; 3 and 4 are also the manual source's.
        ZcDbObjectId styles[kStyleKeyCount];
        int updateSectionOnRegenAll = 0;
        int updateSectionSurface = 1;
        int updateViewOnRegenAll = 0;
        int updateViewProjection = 1;
        int updateViewAlignment = 1;
        int autoCreateSection = 0;
        CString sampleLineNameContent;
        CString sectionViewNameContent;
        CString sampleGroupNameContent;
        CString manualName;
        CString manualLayer;
        int manualTooltip = 1;
        CString reliefName;
        CString reliefLayer;
        ZcDbObjectId reliefStyle;
        ZcDbObjectId reliefLabelSet;
        int reliefTooltip = 1;
        int addThisAlignPoint = 1;
        int markPointType = 0;
        int outBorderMode = 2;
        double outBorderElevation = 0.0;
        int cleanupByGrade = 0;
        int cleanupByOffset = 0;
        double cleanupGradeValue = 0.1;
        double cleanupOffsetValue = 0.5;
        int roundElevation = 0;
        int precision = 2;
        int updateOnlyInterpolation = 0;
        int reliefAutoUpdate = 0;
        CString redName;
        CString redLayer;
        ZcDbObjectId redStyle;
        ZcDbObjectId redLabelSet;
        int redTooltip = 1;
        int redCondition = 0;
        int redAutoUpdate = 0;
        ZcDbObjectId labelStyleOEOnSection;
        ZcDbObjectId markerStyleOE;
        ZcDbObjectId markerStyleOEOnSection;
        int savedSettingsVersion = 0;
    };

    void registerValues();
    void setDefaultFlags();
    void setDefaultNameContents();
    void setDefaultSources(ZcDbDatabase* database);
    void setDefaultOE(ZcDbDatabase* database);

    Values m_v;
};
