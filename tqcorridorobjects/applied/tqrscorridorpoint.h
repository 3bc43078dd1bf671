#pragma once
// A calculated point of a cross section: offset and elevation in the
// section plane, its station beside them, its codes and its number within
// the applied subassembly that owns it.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqCrCalculatedState;
class TqRsAppliedSubassembly;
class ZcDbDwgFiler;

class TqRsCorridorPoint : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 0;

    TqRsCorridorPoint();
    TqRsCorridorPoint(const TqRsCorridorPoint& other);
    TqRsCorridorPoint& operator=(const TqRsCorridorPoint& other);
    ~TqRsCorridorPoint() override;

    double offset() const;
    double elevation() const;
    double station() const;
    void setOffset(double offset);
    void setElevation(double elevation);
    void setStation(double station);
    void set(double offset, double elevation);
    void set(double offset, double elevation, double station);
    // Adds x to the offset and y to the elevation.
    void move(const ZcGeVector2d& vector);
    ZcGePoint2d asPoint2d() const;
    ZcGePoint3d asPoint3d() const;

    int number() const;
    TqRsAppliedSubassembly* ownerAppliedSubassembly() const { return m_ownerApplied; }
    void setOwnerAppliedSubassembly(TqRsAppliedSubassembly* owner) { m_ownerApplied = owner; }
    int useToConnect() const;
    void setUseToConnect(int flag);

    // Exact coordinates, the codes position by position (case-sensitive),
    // the number and the flag.
    bool isEqualTo(const TqRsCorridorPoint* other) const;

    int codesCount() const;
    CString codeAt(int index) const;
    void addCode(const CString& code);
    void addCode(const ZcArray<CString>& codes);
    void removeAllCodes();
    // The array becomes a copy of the codes.
    void getCodes(ZcArray<CString>& codes) const;
    void setCodes(const ZcArray<CString>& codes);
    // 1 when a whole code equals the text, letter case ignored.
    int hasCode(const CString& code) const;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // A newer version answers eMakeMeProxy; a read that fails changes
    // nothing.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

protected:
    friend class TqRsAppliedSubassembly;
    friend class TqCrCalculatedState;
    friend class TqRsAppliedAssembly;
    void setNumber(int number);

private:
    double m_offset = 0.0;
    double m_elevation = 0.0;
    double m_station = 0.0;
    ZcArray<CString> m_codes;
    std::int32_t m_number = 0;
    TqRsAppliedSubassembly* m_ownerApplied = nullptr;
    bool m_useToConnect = false;
};
