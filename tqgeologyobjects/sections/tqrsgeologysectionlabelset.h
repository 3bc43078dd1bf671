#pragma once
// The labels a user placed on a geological section, owned and filed by the
// section. A copy of a set starts empty: placed labels belong to one
// section only.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqRsGeologySectionLabel;
class ZcDbDwgFiler;

class TqRsGeologySectionLabelSet : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsGeologySectionLabelSet(ZcDbObject* owner = nullptr);
    TqRsGeologySectionLabelSet(const TqRsGeologySectionLabelSet& other);
    // Keeps the set's own labels out: only the owner binding is taken.
    TqRsGeologySectionLabelSet& operator=(const TqRsGeologySectionLabelSet& other);
    ~TqRsGeologySectionLabelSet() override;

    int labelCount() const;
    TqRsGeologySectionLabel* labelAt(int index) const;
    // The set owns the label from now on.
    void labelAppend(TqRsGeologySectionLabel* label);
    void labelRemoveAt(int index);
    void labelRemoveAll();
    // The set and every label to the new owner.
    void setOwnerDbObject(ZcDbObject* owner) override;

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // A count the filer cannot hold fails the read; the labels read are
    // kept only when all of them were.
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    ZcArray<TqRsGeologySectionLabel*> m_labels;
};
