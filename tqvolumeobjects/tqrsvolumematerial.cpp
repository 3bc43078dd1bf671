/*
 * Holds one material's name, style, type and three coefficients with the criteria it owns, and
 * reads and writes them as one record. Two links lead upward: the owner object, from which the set
 * is found by a cast when a name is given, and the pointer each criterion holds back to this
 * material. Both are set on a criterion before it is listed, and setOwnerDbObject carries a later
 * change of owner down to the criteria. Criterion names are compared without letter case when a
 * free one is wanted, but exactly when one is fetched or removed.
 */
#include "tqvolumeobjects/tqrsvolumematerial.h"

#include <string>

#include "tqvolumeobjects/tqdbvolumematerialset.h"
#include "tqvolumeobjects/tqrsvolumematerialcriteria.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

CString vmSuffixed(const CString& name, int number) {
    CString text;
    text.Format(L"%s (%d)", name.GetString(), number);
    return text;
}

}  // namespace

TqRsVolumeMaterial::TqRsVolumeMaterial() = default;

// The base copy brings the source's owner object along, so the criteria made by assign get it too;
// the set's copying then replaces it on both levels.
TqRsVolumeMaterial::TqRsVolumeMaterial(const TqRsVolumeMaterial& other) : TqRsObject(other) {
    assign(other);
}

TqRsVolumeMaterial& TqRsVolumeMaterial::operator=(const TqRsVolumeMaterial& other) {
    // The criteria list is emptied before it is copied, so a self-assignment would lose the
    // criteria.
    if (this == &other) return *this;
    assertWriteEnabled();
    // The base part is not assigned, so the target keeps its own owner object and the new criteria
    // are bound to that one.
    assign(other);
    return *this;
}

void TqRsVolumeMaterial::assign(const TqRsVolumeMaterial& other) {
    // Copied as it stands, without the search in setName; the set's append settles the name of its
    // copy afterwards.
    m_name = other.m_name;
    m_styleId = other.m_styleId;
    m_type = other.m_type;
    m_coeffCut = other.m_coeffCut;
    m_coeffSlope = other.m_coeffSlope;
    m_coeffAdditionalSlope = other.m_coeffAdditionalSlope;
    deleteCriteria();
    for (const TqRsVolumeMaterialCriteria* criterion : other.m_criteria) {
        auto* copy = new TqRsVolumeMaterialCriteria(*criterion);
        // The copied criterion still points at the source's material; this call turns its back
        // pointer and its owner object to this one.
        copy->setOwnerVolumeMaterial(this, true);
        m_criteria.push_back(copy);
    }
}

TqRsVolumeMaterial::~TqRsVolumeMaterial() {
    deleteCriteria();
}

void TqRsVolumeMaterial::deleteCriteria() {
    for (TqRsVolumeMaterialCriteria* criterion : m_criteria) delete criterion;
    m_criteria.clear();
}

void TqRsVolumeMaterial::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    // Criteria keep an owner object of their own, so without this loop they would go on pointing
    // at the former owner.
    for (TqRsVolumeMaterialCriteria* criterion : m_criteria) criterion->setOwnerDbObject(owner);
}

CString TqRsVolumeMaterial::name() const {
    assertReadEnabled();
    return m_name;
}

// With "Clay" and "Clay (1)" in the set, "Clay" becomes "Clay (2)", while "clay" is stored as
// given. A material already listed also meets its own name: setting "Clay" on the only "Clay"
// yields "Clay (1)". The set's materialRename avoids that by returning early when the name is the
// same.
void TqRsVolumeMaterial::setName(const CString& name) {
    assertWriteEnabled();
    const TqDbVolumeMaterialSet* set = volumeMaterialSet();
    if (!set) {
        m_name = name;
        return;
    }
    // Letter case counts here, unlike the free-name search of the set.
    CString candidate = name;
    for (int suffix = 1;; ++suffix) {
        bool taken = false;
        for (int i = 0; i < set->materialCount(); ++i)
            if (set->materialAt(i)->m_name.Compare(candidate) == 0) {
                taken = true;
                break;
            }
        if (!taken || suffix > kLastNameSuffix) break;
        candidate = vmSuffixed(name, suffix);
    }
    m_name = candidate;
}

TqVl::CriteriaType TqRsVolumeMaterial::type() const {
    assertReadEnabled();
    return m_type;
}

void TqRsVolumeMaterial::setType(TqVl::CriteriaType type) {
    assertWriteEnabled();
    m_type = type;
}

ZcDbObjectId TqRsVolumeMaterial::styleId() const {
    assertReadEnabled();
    return m_styleId;
}

void TqRsVolumeMaterial::setStyleId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_styleId = id;
}

double TqRsVolumeMaterial::coeffCut() const {
    assertReadEnabled();
    return m_coeffCut;
}

void TqRsVolumeMaterial::setCoeffCut(double value) {
    assertWriteEnabled();
    m_coeffCut = value;
}

double TqRsVolumeMaterial::coeffSlope() const {
    assertReadEnabled();
    return m_coeffSlope;
}

void TqRsVolumeMaterial::setCoeffSlope(double value) {
    assertWriteEnabled();
    m_coeffSlope = value;
}

double TqRsVolumeMaterial::coeffAdditionalSlope() const {
    assertReadEnabled();
    return m_coeffAdditionalSlope;
}

void TqRsVolumeMaterial::setCoeffAdditionalSlope(double value) {
    assertWriteEnabled();
    m_coeffAdditionalSlope = value;
}

int TqRsVolumeMaterial::crieriaCount() const {
    assertReadEnabled();
    return static_cast<int>(m_criteria.size());
}

// The pointer itself is kept, not a copy. From here on this material deletes it, so it must come
// from new, belong to nobody else and be added only once. Its name is left alone, without the
// search in criteriaNext.
int TqRsVolumeMaterial::addCriteria(TqRsVolumeMaterialCriteria* criterion) {
    assertWriteEnabled();
    if (!criterion) return -1;
    criterion->setOwnerVolumeMaterial(this, true);
    m_criteria.push_back(criterion);
    return static_cast<int>(m_criteria.size()) - 1;
}

TqRsVolumeMaterialCriteria* TqRsVolumeMaterial::addCriteria(const CString& name) {
    assertWriteEnabled();
    auto* criterion = new TqRsVolumeMaterialCriteria();
    criterion->setOwnerVolumeMaterial(this, true);
    // The free-name search ignores letter case, so beside "Top" a request for "top" gives "top
    // (1)".
    criterion->setName(criteriaNext(name));
    m_criteria.push_back(criterion);
    return criterion;
}

TqRsVolumeMaterialCriteria* TqRsVolumeMaterial::criteriaAt(int index) const {
    assertReadEnabled();
    if (index < 0 || index >= static_cast<int>(m_criteria.size())) return nullptr;
    return m_criteria[index];
}

// With "Top" in the list, "top" finds nothing here, although criteriaContains answers true for it.
TqRsVolumeMaterialCriteria* TqRsVolumeMaterial::criteriaAt(const CString& name) const {
    assertReadEnabled();
    for (TqRsVolumeMaterialCriteria* criterion : m_criteria)
        if (criterion->name().Compare(name) == 0) return criterion;
    return nullptr;
}

bool TqRsVolumeMaterial::criteriaContains(const CString& name) const {
    assertReadEnabled();
    for (const TqRsVolumeMaterialCriteria* criterion : m_criteria)
        if (criterion->name().CompareNoCase(name) == 0) return true;
    return false;
}

CString TqRsVolumeMaterial::criteriaNext(const CString& name) const {
    assertReadEnabled();
    CString candidate = name;
    for (int suffix = 1; criteriaContains(candidate) && suffix <= kLastNameSuffix; ++suffix)
        candidate = vmSuffixed(name, suffix);
    return candidate;
}

void TqRsVolumeMaterial::criteriaRemoveAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= static_cast<int>(m_criteria.size())) return;
    delete m_criteria[index];
    m_criteria.erase(m_criteria.begin() + index);
}

void TqRsVolumeMaterial::criteriaRemoveAt(const CString& name) {
    assertWriteEnabled();
    for (std::size_t i = 0; i < m_criteria.size(); ++i)
        if (m_criteria[i]->name().Compare(name) == 0) {
            delete m_criteria[i];
            m_criteria.erase(m_criteria.begin() + static_cast<std::ptrdiff_t>(i));
            // The erase shifts the criteria behind it, so the position in this loop no longer
            // holds; the search ends with the first match.
            return;
        }
}

// Worked out anew on each call, so it follows a change of owner. An owner of another class gives
// null as well, and setName then stores names without a search.
TqDbVolumeMaterialSet* TqRsVolumeMaterial::volumeMaterialSet() const {
    return TqDbVolumeMaterialSet::cast(ownerDbObject());
}

Zcad::ErrorStatus TqRsVolumeMaterial::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // dwgInFields takes these values back by position, so a change of order or width here needs
    // the same change there. The criteria stand between the type and the coefficients, preceded by
    // their count.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_name.str());
    filer->writeHardPointerId(m_styleId);
    filer->writeUInt32(static_cast<std::uint32_t>(m_type));
    filer->writeUInt32(static_cast<std::uint32_t>(m_criteria.size()));
    for (const TqRsVolumeMaterialCriteria* criterion : m_criteria) criterion->dwgOutFields(filer);
    filer->writeDouble(m_coeffCut);
    filer->writeDouble(m_coeffSlope);
    filer->writeDouble(m_coeffAdditionalSlope);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqRsVolumeMaterial::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = filer->readUInt32(&version);
    if (es != Zcad::eOk) return es;
    // Every version so far has the same fields.
    std::wstring text;
    filer->readString(text);
    // Stored directly, since setName would compare it with the names in the set and might add a
    // suffix to a filed name.
    m_name = CString(text);
    ZcDbHardPointerId style;
    filer->readHardPointerId(&style);
    m_styleId = style;
    std::uint32_t type = 0;
    filer->readUInt32(&type);
    m_type = static_cast<TqVl::CriteriaType>(type);
    std::uint32_t count = 0;
    filer->readUInt32(&count);
    // The old criteria go only after the version has been read; the early return above leaves the
    // material untouched.
    deleteCriteria();
    // Criterion by criterion up to the filer's first error: a damaged count
    // costs nothing.
    for (std::uint32_t i = 0; i < count && filer->filerStatus() == Zcad::eOk; ++i) {
        auto* criterion = new TqRsVolumeMaterialCriteria();
        criterion->setOwnerVolumeMaterial(this, true);
        if (criterion->dwgInFields(filer) != Zcad::eOk) {
            // Not listed yet, so it has to be freed here; the criteria read before it are kept.
            delete criterion;
            break;
        }
        m_criteria.push_back(criterion);
    }
    // Read into locals so that a record cut short keeps the earlier coefficients, 1.0 each in a
    // new material, instead of a mixture.
    double cut = 0.0, slope = 0.0, additionalSlope = 0.0;
    filer->readDouble(&cut);
    filer->readDouble(&slope);
    filer->readDouble(&additionalSlope);
    if (filer->filerStatus() == Zcad::eOk) {
        m_coeffCut = cut;
        m_coeffSlope = slope;
        m_coeffAdditionalSlope = additionalSlope;
    }
    // A record cut short is reported, not passed off as read.
    return filer->filerStatus();
}
