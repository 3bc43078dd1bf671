#pragma once
// The host's layout manager: which layout of the working drawing is shown.
// Model space shows while TILEMODE is 1; otherwise one paper layout is
// current (at first the first paper layout by tab order).
#include <string>

#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zrxobject.h"

class ZcDbDatabase;

class ZcDbLayoutManager : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbLayoutManager);

    // The name of the active layout of the drawing (null: the working one).
    // Without `allowModel` a drawing showing model space answers the paper
    // layout that was current last. eNoDatabase without a drawing,
    // eKeyNotFound when it has no such layout.
    Zcad::ErrorStatus getActiveLayoutName(std::wstring& name, bool allowModel,
                                          const ZcDbDatabase* db = nullptr) const;
    // The same as a pointer that stays valid until the next call; null on failure.
    const ZCHAR* findActiveLayout(bool allowModel);
    ZcDbObjectId findLayoutNamed(const ZCHAR* name, const ZcDbDatabase* db = nullptr) const;
    // Makes the layout current in its drawing: eWrongObjectType for an object
    // that is no layout, the open status for one that does not open.
    Zcad::ErrorStatus setCurrentLayoutId(ZcDbObjectId layoutId);
    Zcad::ErrorStatus setCurrentLayout(const ZCHAR* name);

private:
    std::wstring m_lastName;
};

ZcDbLayoutManager* zcdbLayoutManager();
