#pragma once
// A material of a material set: its name (unique within the set), the shape
// style that draws its sections, how its area is found (its type), the
// criteria that name its boundaries and the coefficients of its areas.
// Owned and filed by its set.
#include <cstdint>
#include <vector>

#include "tqobjects/tqrsobject.h"
#include "tqvolumeobjects/tqvlglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqDbVolumeMaterialSet;
class TqRsVolumeMaterialCriteria;
class ZcDbDwgFiler;

class TqRsVolumeMaterial : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    // The last suffix " (n)" the free-name searches try.
    static constexpr int kLastNameSuffix = 999999;

    TqRsVolumeMaterial();
    // Deep copies of the criteria, each owned by this material; the owner
    // object is the source's until the copy is rebound.
    TqRsVolumeMaterial(const TqRsVolumeMaterial& other);
    TqRsVolumeMaterial& operator=(const TqRsVolumeMaterial& other);
    ~TqRsVolumeMaterial() override;

    // Sets the owner on the material and on every criterion.
    void setOwnerDbObject(ZcDbObject* owner) override;

    CString name() const;
    // Within a set the name is made unique among the set's materials, this
    // one included, letter case counting: "name (n)" with the first free n.
    // Without a set the name is stored as given.
    void setName(const CString& name);
    TqVl::CriteriaType type() const;
    void setType(TqVl::CriteriaType type);
    ZcDbObjectId styleId() const;
    void setStyleId(const ZcDbObjectId& id);
    double coeffCut() const;
    void setCoeffCut(double value);
    double coeffSlope() const;
    void setCoeffSlope(double value);
    double coeffAdditionalSlope() const;
    void setCoeffAdditionalSlope(double value);

    // The number of criteria (the name callers know).
    int crieriaCount() const;
    // Takes the criterion over (owner material and owner object); its index.
    // -1 for a null criterion.
    int addCriteria(TqRsVolumeMaterialCriteria* criterion);
    // A new criterion named criteriaNext(name), appended; owned here.
    TqRsVolumeMaterialCriteria* addCriteria(const CString& name);
    // Null for an index outside the list.
    TqRsVolumeMaterialCriteria* criteriaAt(int index) const;
    // The first criterion of the name, letter case counting; null when none.
    TqRsVolumeMaterialCriteria* criteriaAt(const CString& name) const;
    // Letter case ignored.
    bool criteriaContains(const CString& name) const;
    // The name, or "name (n)" with the first n not taken, letter case
    // ignored.
    CString criteriaNext(const CString& name) const;
    // Nothing for an index outside the list.
    void criteriaRemoveAt(int index);
    // The first criterion of the name, letter case counting; nothing when
    // none.
    void criteriaRemoveAt(const CString& name);

    // The owning set; null without one.
    TqDbVolumeMaterialSet* volumeMaterialSet() const;

    // The record: version, name, style, type, criteria, coefficients.
    // Reading replaces the criteria and answers the status of the version
    // read when that fails, the filer's status otherwise.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;

private:
    // The fields and deep copies of the criteria, without the write check.
    void assign(const TqRsVolumeMaterial& other);
    void deleteCriteria();

    CString m_name;
    ZcDbObjectId m_styleId;
    TqVl::CriteriaType m_type = TqVl::kCriteriaCut;
    std::vector<TqRsVolumeMaterialCriteria*> m_criteria;
    double m_coeffCut = 1.0;
    double m_coeffSlope = 1.0;
    double m_coeffAdditionalSlope = 1.0;
};
