#pragma once
// A named record of a symbol table (block, layer, linetype ...).
#include <string>

#include "zrx/db/zdbobject.h"
#include "zrx/db/zdbresbuf.h"

class ZcDbSymbolTableRecord : public ZcDbObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbSymbolTableRecord);
    ZcDbSymbolTableRecord() = default;

    // The pointer form allocates with new[]; the caller releases with delete[].
    Zcad::ErrorStatus getName(ZCHAR*& name) const;
    Zcad::ErrorStatus getName(const ZCHAR*& name) const;
    const std::wstring& name() const { return m_name; }
    // The name must be a valid symbol name and free in the owning table.
    virtual Zcad::ErrorStatus setName(const ZCHAR* name);
    // A record of an external reference carries its drawing's name before "|".
    bool isDependent() const { return m_name.find(L'|') != std::wstring::npos; }
    bool isResolved() const { return true; }

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;

    // Host-internal: set by the table when it gives an anonymous name.
    void setNameUnchecked(const std::wstring& name);

private:
    // Takes the name, telling the table that finds records by it.
    void takeName(std::wstring name);

    std::wstring m_name;
};

// The host's symbol-name rule: not empty, at most 255 characters, none of
// < > / \ " : ; ? * = ` , and a vertical bar only when `pipeAllowed`;
// no leading or trailing blank. eOk, else eInvalidSymbolTableName.
Zcad::ErrorStatus zcdbSNValidStatus(const ZCHAR* name, bool pipeAllowed);
// The same rule as the host's function interface answers it: RTNORM for a
// valid name, else RTERROR.
int zcdbSNValid(const ZCHAR* name, bool pipeAllowed);
