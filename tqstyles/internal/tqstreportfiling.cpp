/*
 * Files a report's selection lists and reads them back: entity kinds as 32-bit integers, then
 * layer names, then object ids. Writer and reader must keep the same order and the same integer
 * width.
 */
#include "tqstreportfiling.h"

#include "tqbase/tqbsfiling.h"

namespace tqstyles {

void writeReportSelection(ZcDbDwgFiler* filer, const ZcArray<TqSt::EntityType>& types,
                          const ZcArray<CString>& layers, const ZcDbObjectIdArray& ids) {
    tqbsWriteList(filer, types.length(),
                  [&](int i) { tqbsWriteEnum<std::int32_t>(filer, types[i]); });
    tqbsWriteList(filer, layers.length(),
                  [&](int i) { filer->writeString(layers[i].GetString()); });
    tqbsWriteIdList(filer, ids);
}

void readReportSelection(ZcDbDwgFiler* filer, ZcArray<TqSt::EntityType>& types,
                         ZcArray<CString>& layers, ZcDbObjectIdArray& ids) {
    // Emptied first, so that reading replaces what the caller's array held.
    types.setLogicalLength(0);
    tqbsReadList(filer, [&] {
        TqSt::EntityType type{};
        const Zcad::ErrorStatus es = tqbsReadEnum<std::int32_t>(filer, type);
        // An item is kept when its own read succeeded, and the status goes back to the list
        // reader.
        if (es == Zcad::eOk) types.append(type);
        return es;
    });
    layers.setLogicalLength(0);
    tqbsReadList(filer, [&] {
        std::wstring text;
        const Zcad::ErrorStatus es = filer->readString(text);
        if (es == Zcad::eOk) layers.append(CString(text.c_str()));
        return es;
    });
    tqbsReadIdList(filer, ids);
}

}  // namespace tqstyles
