#include "tqgeologyobjects/tqrsgeologysectionlabelset.h"

#include <memory>
#include <vector>

#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqrsgeologysectionlabel.h"
#include "zrx/db/zdbdwgfiler.h"

TqRsGeologySectionLabelSet::TqRsGeologySectionLabelSet(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsGeologySectionLabelSet::TqRsGeologySectionLabelSet(const TqRsGeologySectionLabelSet& other)
    : TqRsObject(other) {}

TqRsGeologySectionLabelSet& TqRsGeologySectionLabelSet::operator=(
    const TqRsGeologySectionLabelSet& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    return *this;
}

TqRsGeologySectionLabelSet::~TqRsGeologySectionLabelSet() {
    for (TqRsGeologySectionLabel* label : m_labels) delete label;
}

int TqRsGeologySectionLabelSet::labelCount() const {
    assertReadEnabled();
    return m_labels.length();
}

TqRsGeologySectionLabel* TqRsGeologySectionLabelSet::labelAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_labels.length() ? m_labels[index] : nullptr;
}

void TqRsGeologySectionLabelSet::labelAppend(TqRsGeologySectionLabel* label) {
    if (!label) return;
    assertWriteEnabled();
    label->setOwnerDbObject(ownerDbObject());
    m_labels.append(label);
}

void TqRsGeologySectionLabelSet::labelRemoveAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_labels.length()) return;
    delete m_labels[index];
    m_labels.removeAt(index);
}

void TqRsGeologySectionLabelSet::labelRemoveAll() {
    assertWriteEnabled();
    for (TqRsGeologySectionLabel* label : m_labels) delete label;
    m_labels.setLogicalLength(0);
}

void TqRsGeologySectionLabelSet::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    for (TqRsGeologySectionLabel* label : m_labels) label->setOwnerDbObject(owner);
}

Zcad::ErrorStatus TqRsGeologySectionLabelSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = filer->writeItem(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeInt32(m_labels.length());
    for (const TqRsGeologySectionLabel* label : m_labels) label->dwgOutFields(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsGeologySectionLabelSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    if (version != 1) return filer->filerStatus();
    std::vector<std::unique_ptr<TqRsGeologySectionLabel>> read;
    es = tqbsReadList(filer, [&] {
        auto label = std::make_unique<TqRsGeologySectionLabel>(ownerDbObject());
        const Zcad::ErrorStatus status = label->dwgInFields(filer);
        read.push_back(std::move(label));
        return status;
    });
    if (es != Zcad::eOk) return es;
    labelRemoveAll();
    for (auto& label : read) m_labels.append(label.release());
    return filer->filerStatus();
}
