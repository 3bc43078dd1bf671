#pragma once
// Display components: how one part of a design object is drawn (shown, layer,
// colour, linetype, linetype scale, lineweight), resolved against the entity
// being drawn while one of the applying operations runs; and the hatch
// component that carries the pattern of an area part.
#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbobjectid.h"

class ZcDbDwgFiler;
class ZcDbEntity;
class ZcDbLayerTableRecord;
class ZcGiSubEntityTraits;

class TqRsDisplayStyle : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 2;
    // The linetype scale that means "the entity's".
    static constexpr double kUnsetScale = -1e20;

    TqRsDisplayStyle(const CString& name = CString(), ZcDbObject* owner = nullptr,
                     bool visible = true, bool hidden = false);
    explicit TqRsDisplayStyle(ZcDbObject* owner);
    TqRsDisplayStyle(const TqRsDisplayStyle& other);
    TqRsDisplayStyle& operator=(const TqRsDisplayStyle& other);
    ~TqRsDisplayStyle() override;

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

    CString name() const;
    void setName(const CString& name);
    bool visible() const;
    void setVisible(bool visible);
    bool isHidden() const;
    void setHidden(bool hidden);
    ZcDbObjectId layerId() const;
    void setLayerId(const ZcDbObjectId& id);
    ZcCmColor color() const;
    void setColor(const ZcCmColor& color);
    ZcDbObjectId linetypeId() const;
    void setLinetypeId(const ZcDbObjectId& id);
    double linetypeScale() const;
    void setLinetypeScale(double scale);
    ZcDb::LineWeight lineWeight() const;
    void setLineWeight(ZcDb::LineWeight weight);

    bool visibleForDraw(ZcDbEntity* entity);
    void setSubEntityTraits(ZcGiSubEntityTraits* traits, ZcDbEntity* entity);
    void setEntityProperties(ZcDbEntity* target, ZcDbEntity* entity);

    CString visibleString() const;
    CString layerString() const;
    CString colorString() const;
    CString linetypeString() const;
    CString linetypeScaleString() const;
    CString lineWeightString() const;

protected:
    // The effective layer opened for reading, or none; the caller closes it.
    ZcDbLayerTableRecord* realLayer() const;

private:
    ZcDbEntity* m_pCurrentEntity = nullptr;
    CString m_name;
    bool m_bVisible = true;
    ZcDbObjectId m_idLayer;
    ZcCmColor m_color;
    ZcDbObjectId m_idLinetype;
    double m_dLinetypeScale = kUnsetScale;
    ZcDb::LineWeight m_lineWeight = ZcDb::kLnWtByLayer;
    bool m_bHidden = false;
};

class TqRsDisplayHatchStyle : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqRsDisplayHatchStyle(const CString& name = CString(), ZcDbObject* owner = nullptr);
    explicit TqRsDisplayHatchStyle(ZcDbObject* owner);
    TqRsDisplayHatchStyle(const TqRsDisplayHatchStyle& other);
    TqRsDisplayHatchStyle& operator=(const TqRsDisplayHatchStyle& other);
    ~TqRsDisplayHatchStyle() override;

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

    CString name() const;
    void setName(const CString& name);
    ZcDbHatch::HatchPatternType type() const;
    // Sets the pattern type (the setter that pairs with type()).
    void setVisible(ZcDbHatch::HatchPatternType type);
    CString hatchName() const;
    void setHatchName(const CString& name);
    double angle() const;
    void setAngle(double angle);
    double scale() const;
    // Patterns are never mirrored through the scale: its absolute value is kept.
    void setScale(double scale);

    CString angleString() const;
    CString scaleString() const;

private:
    CString m_name;
    ZcDbHatch::HatchPatternType m_type = ZcDbHatch::kPreDefined;
    CString m_hatchName;
    double m_dAngle = 0.0;
    double m_dScale = 1.0;
};
