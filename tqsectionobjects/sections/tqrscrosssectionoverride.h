#pragma once
// What one section view changes for one cross section: whether the section
// is drawn there, and another section style or label set to draw it with.
// The cross section keeps one per view of its sample line, keyed by the
// view's id; the embedded label set belongs to the same owner as the record.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectid.h"

class TqDbCrossSectionLabelSet;
class TqDbSectionStyleSection;
class ZcDbDatabase;

class TqRsCrossSectionOverride : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsCrossSectionOverride(const ZcDbObjectId& viewId = ZcDbObjectId::kNull,
                                      ZcDbObject* owner = nullptr);
    TqRsCrossSectionOverride(const TqRsCrossSectionOverride& other);
    // Every field; the copied label set stays with this record's owner.
    TqRsCrossSectionOverride& operator=(const TqRsCrossSectionOverride& other);
    ~TqRsCrossSectionOverride() override;

    // The record's owner and its label set's.
    void setOwnerDbObject(ZcDbObject* owner) override;

    ZcDbObjectId sourceObjectId() const;
    void setSourceObjectId(const ZcDbObjectId& viewId);
    bool drawSection() const;
    void setDrawSection(bool draw);
    bool overrideStyle() const;
    void setOverrideStyle(bool on);
    bool overrideLabelSet() const;
    void setOverrideLabelSet(bool on);
    // The stored style; while none is stored, the owner drawing's default
    // section style (the null id without owner).
    ZcDbObjectId styleId() const;
    void setStyleId(const ZcDbObjectId& id);
    // The style opened for read (the caller closes it); null when it does
    // not open.
    TqDbSectionStyleSection* style() const;
    TqDbCrossSectionLabelSet* labelSet() const { return m_labelSet; }

    // The working drawing's default section style and the label set's
    // default generators.
    void createDefault();

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // A version above 1 answers 301; the label set's failure is answered.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    bool m_drawSection = true;
    bool m_overrideStyle = false;
    bool m_overrideLabelSet = false;
    ZcDbObjectId m_styleId;
    TqDbCrossSectionLabelSet* m_labelSet = nullptr;
    ZcDbObjectId m_viewId;
};

// The drawing's default section style: the entry "Стандартный" of the
// section styles of its sections style tree; null when there is none.
ZcDbObjectId tqscDefaultSectionStyle(ZcDbDatabase* database);
