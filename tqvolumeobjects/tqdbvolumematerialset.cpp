/*
 * Keeps an ordered list of owned materials inside a style object and copies, names, finds and
 * files them. Each append builds a material, binds it to the set, settles its name and only then
 * lists it, because the name search walks that list. Lookups by name ignore letter case and take
 * the first match, whereas the material's own setName compares exactly. Filing goes from the base
 * style fields to a version, a count and the materials' own records, and reading follows the same
 * order. Pointers handed out stay owned by the set and end with removal, assignment or a new
 * reading.
 */
#include "tqvolumeobjects/tqdbvolumematerialset.h"

#include "tqbase/tqbsfiling.h"
#include "tqvolumeobjects/tqrsvolumematerial.h"
#include "zrx/db/zdbdwgfiler.h"

TQBS_DEFINE_RX_CLASS(TqDbVolumeMaterialSet, L"TqDbStyleObject", 0, L"TQDBVOLUMECRITERIASET",
                     {TqVl::kAppTextModule, L"Набор стилей кодов", TqVl::kAppTextFiller})

namespace {

CString vsSuffixed(const CString& name, int number) {
    CString text;
    text.Format(L"%s (%d)", name.GetString(), number);
    return text;
}

}  // namespace

TqDbVolumeMaterialSet::TqDbVolumeMaterialSet() = default;

TqDbVolumeMaterialSet::TqDbVolumeMaterialSet(const TqDbVolumeMaterialSet& other)
    : TqDbStyleObject(other) {
    for (const TqRsVolumeMaterial* material : other.m_materials) {
        auto* copy = new TqRsVolumeMaterial(*material);
        // The copied material still carries the source's owner, so it is rebound here;
        // setOwnerDbObject passes the new owner on to its criteria as well.
        copy->setOwnerDbObject(this);
        m_materials.push_back(copy);
    }
}

TqDbVolumeMaterialSet& TqDbVolumeMaterialSet::operator=(const TqDbVolumeMaterialSet& other) {
    // Without this test a self-assignment would delete the very materials the loop below is about
    // to copy.
    if (this == &other) return *this;
    TqDbStyleObject::operator=(other);
    deleteMaterials();
    for (const TqRsVolumeMaterial* material : other.m_materials) {
        auto* copy = new TqRsVolumeMaterial(*material);
        copy->setOwnerDbObject(this);
        m_materials.push_back(copy);
    }
    return *this;
}

TqDbVolumeMaterialSet::~TqDbVolumeMaterialSet() {
    deleteMaterials();
}

void TqDbVolumeMaterialSet::deleteMaterials() {
    for (TqRsVolumeMaterial* material : m_materials) delete material;
    m_materials.clear();
}

ZcRxObject* TqDbVolumeMaterialSet::clone() const {
    return new TqDbVolumeMaterialSet(*this);
}

Zcad::ErrorStatus TqDbVolumeMaterialSet::copyFrom(const ZcRxObject* other) {
    // Both refusals come before the write check and the assignment, so an unsuitable source leaves
    // this set as it was.
    if (!other) return Zcad::eNullObjectPointer;
    const TqDbVolumeMaterialSet* set = TqDbVolumeMaterialSet::cast(other);
    if (!set) return Zcad::eWrongObjectType;
    assertWriteEnabled();
    *this = *set;
    return Zcad::eOk;
}

int TqDbVolumeMaterialSet::materialCount() const {
    assertReadEnabled();
    return static_cast<int>(m_materials.size());
}

// Unlike the public lookups this search makes no open check of its own; its callers have made one.
int TqDbVolumeMaterialSet::indexOf(const CString& name) const {
    for (std::size_t i = 0; i < m_materials.size(); ++i)
        if (m_materials[i]->name().CompareNoCase(name) == 0) return static_cast<int>(i);
    return -1;
}

bool TqDbVolumeMaterialSet::materialContains(const CString& name) const {
    assertReadEnabled();
    return indexOf(name) >= 0;
}

// Each candidate is built from the original name, so suffixes do not pile up. With "Fill" and
// "FILL (1)" in the set, "fill" is taken, "fill (1)" is taken too, and "fill (2)" is returned.
CString TqDbVolumeMaterialSet::materialNext(const CString& name) const {
    assertReadEnabled();
    CString candidate = name;
    for (int suffix = 1; indexOf(candidate) >= 0 && suffix <= TqRsVolumeMaterial::kLastNameSuffix;
         ++suffix)
        candidate = vsSuffixed(name, suffix);
    return candidate;
}

TqRsVolumeMaterial* TqDbVolumeMaterialSet::materialAppend(const CString& name) {
    assertWriteEnabled();
    auto* material = new TqRsVolumeMaterial();
    material->setOwnerDbObject(this);
    // The owner is set already, so setName searches the set as well. A name found free regardless
    // of letter case is also free under its exact comparison and is stored unchanged.
    material->setName(materialNext(name));
    m_materials.push_back(material);
    return material;
}

TqRsVolumeMaterial* TqDbVolumeMaterialSet::materialAppend(const TqRsVolumeMaterial* material) {
    assertWriteEnabled();
    if (!material) return nullptr;
    auto* copy = new TqRsVolumeMaterial(*material);
    copy->setOwnerDbObject(this);
    // Named before it joins the list: a copy of "Sand" listed first would meet itself and become
    // "Sand (1)" even in a set without that name.
    copy->setName(materialNext(copy->name()));
    m_materials.push_back(copy);
    return copy;
}

bool TqDbVolumeMaterialSet::materialRename(int index, const CString& name) {
    assertWriteEnabled();
    TqRsVolumeMaterial* material = materialAt(index);
    if (!material) return false;
    const CString current = material->name();
    // The same name in other letters is kept as it is; the call still
    // counts as done.
    if (current.CompareNoCase(name) == 0) return current.Compare(name) != 0;
    // The material's own name was dealt with above, so a match here is another material.
    if (indexOf(name) >= 0) return false;
    material->setName(name);
    return true;
}

TqRsVolumeMaterial* TqDbVolumeMaterialSet::materialAt(int index) const {
    assertReadEnabled();
    if (index < 0 || index >= static_cast<int>(m_materials.size())) return nullptr;
    return m_materials[index];
}

TqRsVolumeMaterial* TqDbVolumeMaterialSet::materialAt(const CString& name) const {
    assertReadEnabled();
    const int index = indexOf(name);
    return index < 0 ? nullptr : m_materials[index];
}

bool TqDbVolumeMaterialSet::materialRemoveAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= static_cast<int>(m_materials.size())) return false;
    // The list holds plain pointers, so the erase alone would not free the material. Later
    // materials move down one index.
    delete m_materials[index];
    m_materials.erase(m_materials.begin() + index);
    return true;
}

bool TqDbVolumeMaterialSet::materialRemoveAt(const CString& name) {
    assertWriteEnabled();
    const int index = indexOf(name);
    if (index < 0) return false;
    return materialRemoveAt(index);
}

void TqDbVolumeMaterialSet::materialRemoveAll() {
    assertWriteEnabled();
    deleteMaterials();
}

Zcad::ErrorStatus TqDbVolumeMaterialSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeInt32(static_cast<std::int32_t>(kCurrentVersionNumber));
    filer->writeInt32(static_cast<std::int32_t>(m_materials.size()));
    // The results of these calls are not looked at; a write error shows in the filer's status,
    // which is returned below.
    for (const TqRsVolumeMaterial* material : m_materials) material->dwgOutFields(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbVolumeMaterialSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    // A newer set is refused before the materials held are touched.
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    deleteMaterials();
    // A version 0 record has no count to read, so the set stays empty.
    if (version < 1) return filer->filerStatus();
    std::uint32_t count = 0;
    if ((es = filer->readUInt32(&count)) != Zcad::eOk) return es;
    // Material by material up to the filer's first error: a damaged count
    // costs nothing.
    for (std::uint32_t i = 0; i < count && filer->filerStatus() == Zcad::eOk; ++i) {
        auto* material = new TqRsVolumeMaterial();
        // The owner comes before the reading, because each criterion read takes its owner object
        // from the material at that moment.
        material->setOwnerDbObject(this);
        if (material->dwgInFields(filer) != Zcad::eOk) {
            // Not in the list yet, so nothing else would free it; the materials read before it
            // stay in the set.
            delete material;
            break;
        }
        m_materials.push_back(material);
    }
    return filer->filerStatus();
}
