#pragma once
// The base of the topographic payloads: plain records, not database objects,
// that a rule or sign object embeds and that file themselves with the
// database objects' four operations, answering the filer's status.
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDwgFiler;
class ZcDbDxfFiler;

class CTpDataBase {
public:
    // A diagnostic walk over the children; it prints nothing.
    virtual void Dump() const = 0;
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const = 0;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) = 0;
    virtual Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const = 0;
    virtual Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) = 0;
    virtual ~CTpDataBase();

protected:
    CTpDataBase() = default;
    CTpDataBase(const CTpDataBase&) = default;
    CTpDataBase& operator=(const CTpDataBase&) = default;
};
