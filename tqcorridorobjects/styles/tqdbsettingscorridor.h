#pragma once
// TqDbSettingsCorridor: the corridor settings of one drawing, kept in the
// corridor style tree: value formats, the layers of assemblies and design
// sections, the templates of subassembly names and of the two tooltips,
// the default assembly style and code style set, the update, grip and
// tooltip switches, the scale types of the corridor styles, the surface
// naming parts, the offset limits of targets and the transient display of
// corridor borders and sample lines.
//
// Every value is registered by key with the base, which files them by key;
// the registration order is the filing order and must not change. The
// name and tooltip texts are filled from ten feature values the module
// keeps once (not per object): formatting is not reentrant and runs on the
// host's document thread only.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqcorridorobjects/tqcrglobals.h"
#include "tqstyles/tqdbsettings.h"
#include "tqstyles/tqstvaluetypes.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbenums.h"
#include "zrx/db/zdbobjectid.h"

class COleVariant;
class TqDbSubassembly;
class TqRsAppliedAssembly;
class TqStFeatureData;
class TqStValue;
class ZcDbDatabase;

class TqDbSettingsCorridor : public TqDbSettings {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSettingsCorridor, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 7;
    static constexpr int kFormatCount = 12;
    static constexpr int kRegisteredValueCount = 42;

    // The default templates of subassembly names and of both tooltips.
    static const CString& defaultNameContent();
    static const CString& defaultTooltipContent();

    // Registers the 42 values and gives every one its default but the two
    // styles (createDefault looks them up); the database is not consulted.
    explicit TqDbSettingsCorridor(ZcDbDatabase* database = nullptr);
    // Registers its own values, then takes the values of `other`, so that a
    // copy files what it holds.
    TqDbSettingsCorridor(const TqDbSettingsCorridor& other);
    TqDbSettingsCorridor& operator=(const TqDbSettingsCorridor& other);
    ~TqDbSettingsCorridor() override;

    // Every default; the two styles are "Стандартный" of their style nodes,
    // null where a node or the style is missing.
    void createDefault(ZcDbDatabase* database) override;
    void upgradeDefault(ZcDbDatabase* database);

    // ---- Switches and templates
    int showSubassemblyTooltip() const;
    void setShowSubassemblyTooltip(int show);
    int showRedSectionTooltip() const;
    void setShowRedSectionTooltip(int show);
    CString subassemblyTooltipContent() const;
    void setSubassemblyTooltipContent(const CString& content);
    CString redSectionTooltipContent() const;
    void setRedSectionTooltipContent(const CString& content);
    CString subassemblyNameContent() const;
    void setSubassemblyNameContent(const CString& content);
    int updateAutomatically() const;
    void setUpdateAutomatically(int update);
    int deleteRealSurfaceWithSufrfaceDescription() const;
    void setDeleteRealSurfaceWithSufrfaceDescription(int remove);
    int deleteRealSurfaceWithSufrfaceDescriptionEdit() const;
    void setDeleteRealSurfaceWithSufrfaceDescriptionEdit(int remove);
    // The setters keep the absolute value.
    int numMaxSubassemblyStrings() const;
    void setNumMaxSubassemblyStrings(int count);
    int numMaxRedSectionStrings() const;
    void setNumMaxRedSectionStrings(int count);
    int showSubassemblyGripPoints() const;
    void setShowSubassemblyGripPoints(int show);
    int showRedSectionGripPoints() const;
    void setShowRedSectionGripPoints(int show);

    // ---- Scale types of the corridor styles
    TqCr::ScaleType scaleTypeHatch() const;
    void setScaleTypeHatch(TqCr::ScaleType type);
    TqCr::ScaleType scaleTypeLine() const;
    void setScaleTypeLine(TqCr::ScaleType type);
    TqCr::ScaleType scaleTypeLabel() const;
    void setScaleTypeLabel(TqCr::ScaleType type);

    // ---- Surfaces and targets
    CString surfaceNamePrefix() const;
    void setSurfaceNamePrefix(const CString& prefix);
    CString surfaceNameSeparator() const;
    void setSurfaceNameSeparator(const CString& separator);
    double targetOffsetMaxDistanceLeft() const;
    void setTargetOffsetMaxDistanceLeft(double distance);
    double targetOffsetMaxDistanceRight() const;
    void setTargetOffsetMaxDistanceRight(double distance);
    // Only 0 and 2 are kept (answer 1); another value is refused (0).
    int surfaceCalculationExtrapolateType() const;
    int setSurfaceCalculationExtrapolateType(int type);

    // ---- Transient display of corridor borders and sample lines
    TqCr::CorridorBorderShowType transientCorridorBorderShowType() const;
    void setTransientCorridorBorerShowType(TqCr::CorridorBorderShowType type);
    int transientCorridorBorderColor() const;
    void setTransientCorridorBorderColor(int color);
    ZcDb::LineWeight transientCorridorBorderWeight() const;
    void setTransientCorridorBorderWeight(ZcDb::LineWeight weight);
    int transientSampleLineShow() const;
    void setTransientSampleLineShow(int show);
    int transientSampleLineColor() const;
    void setTransientSampleLineColor(int color);
    ZcDb::LineWeight transientSampleLineWeight() const;
    void setTransientSampleLineWeight(ZcDb::LineWeight weight);

    // ---- By kind
    // Integer, text, double, distance, coordinate, elevation, angle,
    // direction, area, grade, station and the slope (13); the empty text
    // for any other kind, whose setter does nothing.
    CString valueFormat(TqSt::ValueType type) const;
    void setValueFormat(TqSt::ValueType type, const CString& format);
    // The code style set (15) and the assembly style (51); null for other
    // kinds, whose setter does nothing.
    ZcDbObjectId styleId(TqCr::StyleType type) const;
    void setStyleId(TqCr::StyleType type, const ZcDbObjectId& id);
    // Subassemblies and assemblies share a layer, design sections have
    // theirs; the empty text for other kinds, whose setter does nothing.
    CString layerName(TqCr::ObjectType type) const;
    void setLayerName(TqCr::ObjectType type, const CString& name);

    // ---- Names and tooltips
    // The feature tables of the name template and of the two tooltips.
    static void connectToViewNameData(TqStFeatureData& data);
    static void connectToSubassemblyTooltipData(TqStFeatureData& data);
    static void connectToRedSectionTooltipData(TqStFeatureData& data);
    // The module's feature value of the name into the variant (the variant
    // is left as it is for a name not of the ten); 1.
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);

    // The name template filled; while the assembly already has a
    // subassembly of that name, the counter goes up and the name is made
    // again, up to 100 or until the template gives the first name again.
    CString formatSubassemblyName(const CString& libraryItemName, const CString& typeName,
                                  const CString& direction, const ZcDbObjectId& assemblyId) const;
    // The tooltip of the point or link under the graphics marker; the empty
    // text when the marker names none.
    CString formatSubassemblyTooltip(TqDbSubassembly* subassembly, int marker) const;
    // The tooltip of a design section's element, given what the section
    // knows of it: its description and assembly, its applied assembly, and
    // the marker's subassembly (null for the hand-made elements), element
    // kind (0 point, 1 link) and element number.
    CString formatRedSectionTooltip(const CString& description, const ZcDbObjectId& assemblyId,
                                    const TqRsAppliedAssembly& applied,
                                    const ZcDbObjectId& subassemblyId, int elementType,
                                    int number) const;

    // The base's keyed values, then the own version word; a newer version
    // answers eMakeMeProxy.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    // Everything registered, kept together so that copies take it whole.
    struct Values {
        int showSubassemblyTooltip = 1;
        int showRedSectionTooltip = 1;
        CString subassemblyTooltipContent;
        CString redSectionTooltipContent;
        int updateAutomatically = 1;
        ZcDbObjectId assemblyStyle;
        ZcDbObjectId assemblyStyleSet;
        CString formats[kFormatCount];
        CString layerAssembly;
        CString layerRedSection;
        int deleteRealSurface = 1;
        int deleteRealSurfaceEdit = 1;
        int numMaxSubassemblyStrings = 2;
        int numMaxRedSectionStrings = 2;
        int showSubassemblyGripPoints = 1;
        int showRedSectionGripPoints = 1;
        int scaleTypeHatch = 0;
        int scaleTypeLine = 0;
        int scaleTypeLabel = 0;
        CString surfacePrefix;
        CString surfaceSeparator;
        double targetOffsetMaxLeft = 100.0;
        double targetOffsetMaxRight = 100.0;
        CString subassemblyNameContent;
        int surfaceExtrapolateType = 2;
        int borderShowType = 1;
        int borderColor = 1;
        int borderWeight = 60;
        int sampleLineShow = 1;
        int sampleLineColor = 5;
        int sampleLineWeight = 60;
    };

    void registerValues();
    // Everything of the defaults table but the two styles.
    void setDefaultValues();
    // Codes, element type and the template filled, for the element found.
    static CString elementTooltip(const CString& content, const ZcArray<CString>* codes,
                                  int elementType);

    Values m_v;
};
