#include "tqstreportfiling.h"

namespace tqstyles {

void writeIdList(ZcDbDwgFiler* filer, const ZcDbObjectIdArray& ids) {
    filer->writeInt32(ids.length());
    for (int i = 0; i < ids.length(); ++i) filer->writeSoftPointerId(ids[i]);
}

void readIdList(ZcDbDwgFiler* filer, ZcDbObjectIdArray& ids) {
    std::int32_t n = 0;
    filer->readInt32(&n);
    ids.setLogicalLength(0);
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Zcad::eOk; ++i) {
        ZcDbSoftPointerId id;
        if (filer->readSoftPointerId(&id) != Zcad::eOk) break;
        ids.append(id);
    }
}

void writeReportSelection(ZcDbDwgFiler* filer, const ZcArray<TqSt::EntityType>& types,
                          const ZcArray<CString>& layers, const ZcDbObjectIdArray& ids) {
    filer->writeInt32(types.length());
    for (int i = 0; i < types.length(); ++i) filer->writeInt32(types[i]);
    filer->writeInt32(layers.length());
    for (int i = 0; i < layers.length(); ++i) filer->writeString(layers[i].GetString());
    writeIdList(filer, ids);
}

void readReportSelection(ZcDbDwgFiler* filer, ZcArray<TqSt::EntityType>& types,
                         ZcArray<CString>& layers, ZcDbObjectIdArray& ids) {
    std::int32_t n = 0;
    filer->readInt32(&n);
    types.setLogicalLength(0);
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Zcad::eOk; ++i) {
        std::int32_t type = 0;
        if (filer->readInt32(&type) != Zcad::eOk) break;
        types.append(static_cast<TqSt::EntityType>(type));
    }
    n = 0;
    filer->readInt32(&n);
    layers.setLogicalLength(0);
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Zcad::eOk; ++i) {
        std::wstring text;
        if (filer->readString(text) != Zcad::eOk) break;
        layers.append(CString(text.c_str()));
    }
    readIdList(filer, ids);
}

}  // namespace tqstyles
