/*
 * Keeps an ordered list of data items, found by index or by value and type, and files them as one
 * record. Searches by value go through findData, which compares the value exactly and lets
 * kDataAny match each type. Only addData applies the suffixes and the two-item limit; replacing,
 * renaming and reading store what they are given. The limit depends on the type of the material
 * pointed to, so it has no effect until setOwnerVolumeMaterial has bound the criterion to one.
 * That pointer is a plain back reference and is not deleted here.
 */
#include "tqvolumeobjects/tqrsvolumematerialcriteria.h"

#include <string>

#include "tqvolumeobjects/tqrsvolumematerial.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// A typed request matches items of its own type; kDataAny on either side
// (the request or the stored item) matches every type.
bool vcTypeMatches(std::int32_t stored, int requested) {
    return requested == TqVl::kDataAny || stored == TqVl::kDataAny || stored == requested;
}

CString vcSuffixed(const CString& value, int number) {
    CString text;
    text.Format(L"%s (%d)", value.GetString(), number);
    return text;
}

}  // namespace

TqRsVolumeMaterialCriteria::TqRsVolumeMaterialCriteria() = default;

TqRsVolumeMaterialCriteria::TqRsVolumeMaterialCriteria(const TqRsVolumeMaterialCriteria& other)
    : TqRsObject(other),
      m_name(other.m_name),
      m_pVolumeMaterial(other.m_pVolumeMaterial),
      m_data(other.m_data) {}

TqRsVolumeMaterialCriteria& TqRsVolumeMaterialCriteria::operator=(
    const TqRsVolumeMaterialCriteria& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    TqRsObject::operator=(other);
    m_name = other.m_name;
    // The back pointer follows the source, so a criterion assigned from another material's has to
    // be rebound afterwards.
    m_pVolumeMaterial = other.m_pVolumeMaterial;
    m_data = other.m_data;
    return *this;
}

TqRsVolumeMaterialCriteria::~TqRsVolumeMaterialCriteria() = default;

CString TqRsVolumeMaterialCriteria::name() const {
    assertReadEnabled();
    return m_name;
}

void TqRsVolumeMaterialCriteria::setName(const CString& name) {
    assertWriteEnabled();
    m_name = name;
}

int TqRsVolumeMaterialCriteria::dataCount() const {
    assertReadEnabled();
    return static_cast<int>(m_data.size());
}

// With surface items "EG" and "EG (1)" in the list, another surface item "EG" is stored as "EG
// (2)", while the same value under an unused type stays "EG". Types are compared directly here, so
// kDataAny counts as a type of its own and not as a wildcard.
int TqRsVolumeMaterialCriteria::addData(const Data& data) {
    assertWriteEnabled();
    // A material that pairs its boundaries one by one takes two at most.
    if (m_pVolumeMaterial && m_pVolumeMaterial->type() == TqVl::kCriteriaCutAndSlope &&
        m_data.size() >= 2)
        return -1;
    CString candidate = data.value;
    for (int suffix = 1;; ++suffix) {
        bool taken = false;
        for (const Data& item : m_data)
            if (item.type == data.type && item.value.Compare(candidate) == 0) {
                taken = true;
                break;
            }
        if (!taken) break;
        // Round 1 tests the plain value and round n + 1 tests suffix n. Round 9999 has therefore
        // just found "(9998)" taken, and the item is refused after 9999 spellings.
        if (suffix > kLastDataSuffix) return -1;
        candidate = vcSuffixed(data.value, suffix);
    }
    // The caller's item is not changed; the spelling stored can be read back through the index
    // returned.
    m_data.push_back({candidate, data.type, data.upper});
    return static_cast<int>(m_data.size()) - 1;
}

TqRsVolumeMaterialCriteria::Data TqRsVolumeMaterialCriteria::dataAt(int index) const {
    assertReadEnabled();
    if (index < 0 || index >= static_cast<int>(m_data.size())) return {};
    return m_data[index];
}

TqRsVolumeMaterialCriteria::Data TqRsVolumeMaterialCriteria::dataAt(const CString& value,
                                                                    int type) const {
    assertReadEnabled();
    const int index = findData(value, type);
    // The empty item has type kDataSurface and upper 0, values a stored item may have too, so
    // dataContains is the surer test for a miss.
    return index < 0 ? Data{} : m_data[index];
}

void TqRsVolumeMaterialCriteria::setDataAt(int index, const Data& data) {
    assertWriteEnabled();
    if (index < 0 || index >= static_cast<int>(m_data.size())) return;
    // The whole item is overwritten without the search in addData, so keeping values distinct
    // within a type is up to the caller.
    m_data[index] = data;
}

bool TqRsVolumeMaterialCriteria::dataContains(const CString& value, int type) const {
    assertReadEnabled();
    return findData(value, type) >= 0;
}

bool TqRsVolumeMaterialCriteria::removeData(const CString& value, int type) {
    assertWriteEnabled();
    const int index = findData(value, type);
    if (index < 0) return false;
    // Later items move down by one, so an index held from before may now name a different item.
    m_data.erase(m_data.begin() + index);
    return true;
}

bool TqRsVolumeMaterialCriteria::removeData(int index) {
    assertWriteEnabled();
    if (index >= 0 && index < static_cast<int>(m_data.size())) m_data.erase(m_data.begin() + index);
    return true;
}

void TqRsVolumeMaterialCriteria::renameDataValue(int index, const CString& value) {
    assertWriteEnabled();
    if (index < 0 || index >= static_cast<int>(m_data.size())) return;
    m_data[index].value = value;
}

bool TqRsVolumeMaterialCriteria::renameDataValue(const CString& oldValue, const CString& newValue,
                                                 int type) {
    assertWriteEnabled();
    const int index = findData(oldValue, type);
    if (index < 0) return false;
    // Only the value changes; type and upper stay, and the new value is not compared with the
    // other items.
    m_data[index].value = newValue;
    return true;
}

// The owner object is taken as the material has it at this moment; later changes arrive through
// the material's setOwnerDbObject. Without setOwner only the back pointer changes.
void TqRsVolumeMaterialCriteria::setOwnerVolumeMaterial(TqRsVolumeMaterial* material,
                                                        bool setOwner) {
    m_pVolumeMaterial = material;
    if (setOwner) setOwnerDbObject(material ? material->ownerDbObject() : nullptr);
}

TqRsVolumeMaterial* TqRsVolumeMaterialCriteria::volumeMaterial() const {
    return m_pVolumeMaterial;
}

// Items are tried in list order, so a kDataAny request takes the earliest one of that value: with
// "EG" as a surface at index 0 and under another type at index 1, it gives 0.
int TqRsVolumeMaterialCriteria::findData(const CString& value, int type) const {
    for (std::size_t i = 0; i < m_data.size(); ++i)
        if (m_data[i].value.Compare(value) == 0 && vcTypeMatches(m_data[i].type, type))
            return static_cast<int>(i);
    return -1;
}

Zcad::ErrorStatus TqRsVolumeMaterialCriteria::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_name.str());
    filer->writeUInt32(static_cast<std::uint32_t>(m_data.size()));
    for (const Data& item : m_data) {
        // Value, type and upper go out in the order dwgInFields reads them; the two must change
        // together.
        filer->writeString(item.value.str());
        filer->writeInt32(item.type);
        filer->writeInt32(item.upper);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqRsVolumeMaterialCriteria::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = filer->readUInt32(&version);
    if (es != Zcad::eOk) return es;
    // Every version so far has the same fields.
    std::wstring text;
    filer->readString(text);
    m_name = CString(text);
    std::uint32_t count = 0;
    filer->readUInt32(&count);
    // Reached only once the version has been read, so a failure there leaves the old items in
    // place.
    m_data.clear();
    // Item by item up to the filer's first error: a damaged count costs
    // nothing.
    for (std::uint32_t i = 0; i < count && filer->filerStatus() == Zcad::eOk; ++i) {
        Data item;
        filer->readString(text);
        filer->readInt32(&item.type);
        filer->readInt32(&item.upper);
        // Tested before the item is added: one read only in part is dropped, while the complete
        // ones before it stay.
        if (filer->filerStatus() != Zcad::eOk) break;
        item.value = CString(text);
        // Added directly, without suffixes or the two-item limit, so a filed list comes back as it
        // was written.
        m_data.push_back(item);
    }
    // A record cut short is reported, not passed off as read.
    return filer->filerStatus();
}
