#pragma once
// TqDbCrossSectionSource: what the cross sections of one kind along one
// alignment are made from and how they look: by hand, from a relief
// surface, or from the corridor. The sections container of the alignment
// owns its sources; every sample line may carry one cross section per
// source. The source keeps the surface name, corridor link codes and
// condition, cleanup and rounding rules, the behaviour outside the surface
// border, and the style, label set, layer and tooltip switch its new
// sections take; outside modules compute the sections from it.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleentity.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/rx/zcarray.h"

class TqDbSections;
class TqRsSectionSurface;

class TqDbCrossSectionSource : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbCrossSectionSource, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 4;

    enum SourceType : std::int32_t {
        kSourceManual = 0,
        kSourceRelief = 1,
        kSourceCorridor = 2,
    };

    TqDbCrossSectionSource();
    TqDbCrossSectionSource(const TqDbCrossSectionSource& other);
    TqDbCrossSectionSource& operator=(const TqDbCrossSectionSource& other);
    ~TqDbCrossSectionSource() override;
    TqDbCrossSectionSource* clone() const override;
    bool isDrawingOnlyObject() const override { return false; }

    // ---- The 24 fields.
    ZcDbObjectId sectionsId() const;
    void setSectionsId(const ZcDbObjectId& id);
    std::int32_t sourceNumber() const;
    void setSourceNumber(std::int32_t number);
    std::int32_t sourceType() const;
    void setSourceType(std::int32_t type);
    bool autoUpdate() const;
    void setAutoUpdate(bool on);
    CString reliefSurfaceName() const;
    void setReliefSurfaceName(const CString& name);
    bool updateOnlyInterpolation() const;
    void setUpdateOnlyInterpolation(bool on);
    bool isAddThisAlignPoint() const;
    void setIsAddThisAlignPoint(bool on);
    bool isMarkPointType() const;
    void setIsMarkPointType(bool on);
    std::int8_t outBorderMode() const;
    double outBorderElevation() const;
    void setOutBorderMode(std::int8_t mode, double elevation);
    bool isRoundElevation() const;
    std::int8_t precitionElevation() const;
    void setRoundElevation(bool on, std::int8_t precision);
    ZcArray<CString>& linkCodes();
    void getLinkCodeArray(ZcArray<CString>& codes) const;
    void setLinkCodeArray(const ZcArray<CString>& codes);
    std::int32_t corridorSurfaceAdditionalCondition() const;
    void setCorridorSurfaceAdditionalCondition(std::int32_t condition);
    ZcDbObjectId sectionStyle() const;
    void setSectionStyle(const ZcDbObjectId& id);
    ZcDbObjectId sectionLabelSet() const;
    void setSectionLabelSet(const ZcDbObjectId& id);
    CString sectionLayer() const;
    void setSectionLayer(const CString& layer);
    bool isCleanupByGrade() const;
    void setIsCleanupByGrade(bool on);
    bool isCleanupByOffset() const;
    void setIsCleanupByOffset(bool on);
    double cleanupGradeValue() const;
    void setCleanupGradeValue(double value);
    double cleanupOffsetValue() const;
    void setCleanupOffsetValue(double value);
    CString blackSourceName() const;
    void setBlackSourceName(const CString& name);
    bool sectionShowTooltip() const;
    void setSectionShowTooltip(bool on);

    // The type, then what the drawing's section settings give for it; only
    // the type when the settings do not open.
    void createDefault(std::int32_t type);
    // From a surface of an old section object.
    void setFromOldSurface(const TqRsSectionSurface* surface);

    // The container opened in the mode (the caller closes it); null when it
    // does not open.
    TqDbSections* sections(ZcDb::OpenMode mode) const;
    // The sections made from this source on the container's sample lines
    // (by station when asked); true when there are any. A container that
    // does not open gives none.
    bool getSectionObjectIdArray(ZcDbObjectIdArray& ids, bool sortByStation) const;
    // Into the container's list of sources (the own container opened when
    // none is given); false when it does not open.
    bool updateReferences(TqDbSections* sections = nullptr);
    bool isChildObjectsOnLockedLayer() const override;
    void setErasedFromProject(bool erased, bool withChildren) override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    Zcad::ErrorStatus subErase(bool erasing) override;

private:
    ZcDbObjectId m_sectionsId;
    std::int32_t m_sourceNumber = -1;
    std::int32_t m_sourceType = kSourceManual;
    bool m_autoUpdate = false;
    CString m_reliefSurfaceName;
    bool m_updateOnlyInterpolation = false;
    bool m_addThisAlignPoint = true;
    bool m_markPointType = true;
    std::int8_t m_outBorderMode = 0;
    double m_outBorderElevation = 0.0;
    bool m_roundElevation = false;
    std::int8_t m_precision = 2;
    ZcArray<CString> m_linkCodes;
    std::int32_t m_corridorCondition = 0;
    ZcDbObjectId m_sectionStyle;
    ZcDbObjectId m_sectionLabelSet;
    CString m_sectionLayer;
    bool m_cleanupByGrade = false;
    bool m_cleanupByOffset = false;
    double m_cleanupGradeValue = 0.1;
    double m_cleanupOffsetValue = 0.5;
    CString m_blackSourceName;
    bool m_showTooltip = false;
};
