/*
 * Registers the label set with the host's run-time classes and files it in drawings. The class
 * handles no data of its own here: copying and assigning hand everything to the style object, and
 * filing adds just a version number after the style object's fields. Reading therefore has to take
 * the two parts in the same order.
 */
#include "tqstyles/tqdblabelset.h"

#include <string>

#include "internal/tqstclassregistration.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

constexpr auto kLabelSetNewerVersion = static_cast<Zcad::ErrorStatus>(301);

ZcRxObject* makeLabelSet() {
    return new TqDbLabelSet();
}

}  // namespace

ZcRxClass* TqDbLabelSet::gpDesc = nullptr;

ZcRxClass* TqDbLabelSet::desc() {
    // A lookup that finds nothing leaves the pointer null, so the next call asks again by name.
    if (!gpDesc) gpDesc = zcrxFindZcRxClass(L"TqDbLabelSet");
    return gpDesc;
}

ZcRxClass* TqDbLabelSet::isA() const {
    return desc();
}

TqDbLabelSet* TqDbLabelSet::cast(const ZcRxObject* inPtr) {
    return inPtr && desc() && inPtr->isKindOf(desc())
               ? static_cast<TqDbLabelSet*>(const_cast<ZcRxObject*>(inPtr))
               : nullptr;
}

void TqDbLabelSet::rxInit() {
    const std::wstring app = tqstyles::applicationText(L"Набор подписей", L"\t\t\t\t\t\t");
    zrx::registerClassOnce(gpDesc, L"TqDbLabelSet", L"TqDbStyleObject", 33, 55, 3071, &makeLabelSet,
                           L"TQDBLABELSET", app.c_str());
}

void TqDbLabelSet::rxInit(const wchar_t* (*)()) {
    rxInit();
}

TqDbLabelSet::TqDbLabelSet() = default;

TqDbLabelSet::TqDbLabelSet(const TqDbLabelSet& other) : TqDbStyleObject(other) {}

TqDbLabelSet& TqDbLabelSet::operator=(const TqDbLabelSet& other) {
    TqDbStyleObject::operator=(other);
    return *this;
}

TqDbLabelSet::~TqDbLabelSet() = default;

Zcad::ErrorStatus TqDbLabelSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The number follows the style object's fields because dwgInFields looks for it there;
    // swapping the two would make both parts read wrongly.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbLabelSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = filer->readUInt32(&version)) != Zcad::eOk) return es;
    // Older and equal numbers pass. A newer one is refused, though the style object's fields have
    // been read into this object by then.
    if (version > kCurrentVersionNumber) return kLabelSetNewerVersion;
    return filer->filerStatus();
}
