#pragma once
// One field list per class, read and written by one description: a record
// lists its fields once and the writer and reader below walk the list in the
// same order, so the two directions cannot drift apart.
#include <cstdint>
#include <string>

#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector3d.h"

namespace zdbi {

// A reference written as a hard pointer (the record needs its target).
struct HardRef {
    ZcDbObjectId& id;
};

struct FieldWriter {
    ZcDbDwgFiler* filer;
    void operator()(bool& v) { filer->writeBool(v); }
    void operator()(std::int16_t& v) { filer->writeInt16(v); }
    void operator()(std::int32_t& v) { filer->writeInt32(v); }
    void operator()(std::uint32_t& v) { filer->writeUInt32(v); }
    void operator()(double& v) { filer->writeDouble(v); }
    void operator()(std::wstring& v) { filer->writeString(v); }
    void operator()(ZcGePoint2d& v) { filer->writePoint2d(v); }
    void operator()(ZcGePoint3d& v) { filer->writePoint3d(v); }
    void operator()(ZcGeVector3d& v) { filer->writeVector3d(v); }
    void operator()(ZcCmColor& v) { v.dwgOut(filer); }
    void operator()(HardRef v) { filer->writeHardPointerId(v.id); }
};

struct FieldReader {
    ZcDbDwgFiler* filer;
    void operator()(bool& v) { filer->readBool(&v); }
    void operator()(std::int16_t& v) { filer->readInt16(&v); }
    void operator()(std::int32_t& v) { filer->readInt32(&v); }
    void operator()(std::uint32_t& v) { filer->readUInt32(&v); }
    void operator()(double& v) { filer->readDouble(&v); }
    void operator()(std::wstring& v) { filer->readString(v); }
    void operator()(ZcGePoint2d& v) { filer->readPoint2d(&v); }
    void operator()(ZcGePoint3d& v) { filer->readPoint3d(&v); }
    void operator()(ZcGeVector3d& v) { filer->readVector3d(&v); }
    void operator()(ZcCmColor& v) { v.dwgIn(filer); }
    void operator()(HardRef v) {
        ZcDbHardPointerId id;
        filer->readHardPointerId(&id);
        v.id = id;
    }
};

// Writes a record's data (a struct with `template <class V> void visit(V&)`).
template <class D>
Zcad::ErrorStatus writeData(const D& data, ZcDbDwgFiler* filer) {
    FieldWriter w{filer};
    const_cast<D&>(data).visit(w);
    return filer->filerStatus();
}

// Reads into a copy first, so a failed read changes nothing.
template <class D>
Zcad::ErrorStatus readData(D& data, ZcDbDwgFiler* filer) {
    D copy = data;
    FieldReader r{filer};
    copy.visit(r);
    if (filer->filerStatus() == Zcad::eOk) data = copy;
    return filer->filerStatus();
}

}  // namespace zdbi
