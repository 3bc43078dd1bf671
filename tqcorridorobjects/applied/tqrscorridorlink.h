#pragma once
// A calculated link of a cross section: a segment between two points of
// the same applied subassembly (not owned), its codes and its number.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqCrCalculatedState;
class TqRsAppliedSubassembly;
class TqRsCorridorPoint;
class ZcDbDwgFiler;

class TqRsCorridorLink : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 0;

    TqRsCorridorLink();
    // A copy points at the same points until its new owner binds it.
    TqRsCorridorLink(const TqRsCorridorLink& other);
    TqRsCorridorLink& operator=(const TqRsCorridorLink& other);
    ~TqRsCorridorLink() override;

    TqRsCorridorPoint* startPoint() const;
    TqRsCorridorPoint* endPoint() const;
    void setStartPoint(TqRsCorridorPoint* point);
    void setEndPoint(TqRsCorridorPoint* point);
    int number() const;
    TqRsAppliedSubassembly* ownerAppliedSubassembly() const { return m_ownerApplied; }
    void setOwnerAppliedSubassembly(TqRsAppliedSubassembly* owner) { m_ownerApplied = owner; }

    int codesCount() const;
    CString codeAt(int index) const;
    void addCode(const CString& code);
    void addCode(const ZcArray<CString>& codes);
    void removeAllCodes();
    void getCodes(ZcArray<CString>& codes) const;
    void setCodes(const ZcArray<CString>& codes);
    int hasCode(const CString& code) const;

    // The ends by their point numbers, -1 for a missing end.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // The ends resolve through the owner applied subassembly; without one
    // they stay null. A failing read changes nothing.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

protected:
    friend class TqRsAppliedSubassembly;
    friend class TqCrCalculatedState;
    friend class TqRsAppliedAssembly;
    void setNumber(int number);

private:
    TqRsCorridorPoint* m_start = nullptr;
    TqRsCorridorPoint* m_end = nullptr;
    ZcArray<CString> m_codes;
    TqRsAppliedSubassembly* m_ownerApplied = nullptr;
    std::int32_t m_number = 0;
};
