#pragma once
// What report tables, their styles and data sources file alike: the
// selection lists (entity kinds, layers, chosen objects) and the data filter
// with its extra condition. Lists read item by item up to the filer's first
// error: their counts are not trusted.
#include <cstdint>
#include <string>

#include "tqobjects/tqstentitytype.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/rx/zcarray.h"

namespace tqstyles {

// The entity kinds, the layers and the chosen objects a report selects from.
void writeReportSelection(ZcDbDwgFiler* filer, const ZcArray<TqSt::EntityType>& types,
                          const ZcArray<CString>& layers, const ZcDbObjectIdArray& ids);
void readReportSelection(ZcDbDwgFiler* filer, ZcArray<TqSt::EntityType>& types,
                         ZcArray<CString>& layers, ZcDbObjectIdArray& ids);

// The filter fields of a report table and of its style, in their filed order.
struct ReportFilterFiling {
    template <class Owner>
    static void write(ZcDbDwgFiler* filer, const Owner& owner) {
        filer->writeBool(owner.m_bFilterData);
        filer->writeInt32(owner.m_nFilterColumnIndex);
        filer->writeInt32(owner.m_nFilterType);
        filer->writeString(owner.m_strFilterValue.GetString());
        filer->writeBool(owner.m_bApplyExtraFilterWithAnd);
        filer->writeBool(owner.m_bFilterDataExtra);
        filer->writeInt32(owner.m_nFilterColumnIndexExtra);
        filer->writeInt32(owner.m_nFilterTypeExtra);
        filer->writeString(owner.m_strFilterValueExtra.GetString());
    }

    template <class Owner>
    static void read(ZcDbDwgFiler* filer, Owner& owner) {
        std::wstring text;
        filer->readBool(&owner.m_bFilterData);
        filer->readInt32(&owner.m_nFilterColumnIndex);
        filer->readInt32(&owner.m_nFilterType);
        filer->readString(text);
        owner.m_strFilterValue = text.c_str();
        filer->readBool(&owner.m_bApplyExtraFilterWithAnd);
        filer->readBool(&owner.m_bFilterDataExtra);
        filer->readInt32(&owner.m_nFilterColumnIndexExtra);
        filer->readInt32(&owner.m_nFilterTypeExtra);
        filer->readString(text);
        owner.m_strFilterValueExtra = text.c_str();
    }
};

}  // namespace tqstyles
