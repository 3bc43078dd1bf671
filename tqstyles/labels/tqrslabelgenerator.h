#pragma once
// One rule of an object's label set: the label style to use, whether the
// rule is on, and the range and step of the positions it labels. The
// object modules derive their generators and compute the positions.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDwgFiler;

class TqRsLabelGenerator : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 2;

    explicit TqRsLabelGenerator(ZcDbObject* owner = nullptr);
    // Copies the fields, not the owner binding.
    TqRsLabelGenerator(const TqRsLabelGenerator& other);
    TqRsLabelGenerator& operator=(const TqRsLabelGenerator& other);
    ~TqRsLabelGenerator() override;

    CString name() const;
    void setName(const CString& name);
    bool visibility() const;
    void setVisibility(bool visibility);
    ZcDbObjectId styleId() const;
    void setStyleId(const ZcDbObjectId& id);
    bool useStart() const;
    void setUseStart(bool use);
    bool useEnd() const;
    void setUseEnd(bool use);
    double start() const;
    void setStart(double start);
    double end() const;
    void setEnd(double end);
    double step() const;
    void setStep(double step);

    bool isValueValid(double position) const;

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    CString m_name;
    bool m_bVisibility = true;
    ZcDbObjectId m_idStyle;
    bool m_bUseStart = true;
    bool m_bUseEnd = true;
    double m_dStart = 0.0;
    double m_dEnd = 0.0;
    double m_dStep = 100.0;
};
