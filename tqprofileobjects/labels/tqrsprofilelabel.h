#pragma once
// TqRsProfileLabel: a profile label the user moved by its grip; what a
// profile generator keeps of it is its label fields (TqRsLabel). The record
// files only its own version.
#include <cstdint>

#include "tqstyles/tqrslabel.h"

class TqRsProfileLabel : public TqRsLabel {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsProfileLabel(ZcDbObject* owner = nullptr);
    // The label's fields and owner binding, as the base copies them.
    TqRsProfileLabel(const TqRsProfileLabel& other);
    TqRsProfileLabel& operator=(const TqRsProfileLabel& other);
    ~TqRsProfileLabel() override;

    // The version word alone; the label fields are not written.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // A newer version answers eMakeMeProxy.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
};
