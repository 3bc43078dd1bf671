#pragma once
// What the record target and its seed maker share: every module loaded, the
// classes they file by name, and the form of an input, the class's name, a
// NUL, then the record's bytes as dwgOutFields writes them to a file filer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "wincore/codepage.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace fuzz {

// The fifteen modules, lowest first.
inline const wchar_t* const kRecordModules[] = {
    L"TqMathematics23.zrx",     L"TqBase23.zrx",
    L"TqUtilities23.zrx",       L"TqObjects23.zrx",
    L"TqStyles23.zrx",          L"TqTopoPlanObjects23.zrx",
    L"TqSurfaceObjects23.zrx",  L"TqAlignmentObjects23.zrx",
    L"TqProfileObjects23.zrx",  L"TqNetworkObjects23.zrx",
    L"TqSectionObjects23.zrx",  L"TqGeologyObjects23.zrx",
    L"TqSitePlanObjects23.zrx", L"TqCorridorObjects23.zrx",
    L"TqVolumeObjects23.zrx"};

inline ZcDbObject* newRecordObject(const ZcRxClass* cls) {
    ZcRxObject* made = cls->create();
    ZcDbObject* object = ZcDbObject::cast(made);
    if (!object) delete made;
    return object;
}

// Every module loaded once; the classes they registered that make database
// objects, by UTF-8 name. Empty when a module does not load.
inline const std::map<std::string, const ZcRxClass*>& recordClasses() {
    static const std::map<std::string, const ZcRxClass*> classes = [] {
        std::map<std::string, const ZcRxClass*> out;
        const std::vector<std::wstring> host = zcrxClassNames();
        for (const wchar_t* module : kRecordModules)
            if (!zcrxLoadModule(module, false)) return out;
        for (const std::wstring& name : zcrxClassNames()) {
            if (std::find(host.begin(), host.end(), name) != host.end()) continue;
            const ZcRxClass* cls = zcrxFindZcRxClass(name.c_str());
            if (!cls || !cls->constructor() || !cls->isDerivedFrom(ZcDbObject::desc())) continue;
            std::unique_ptr<ZcDbObject> probe(newRecordObject(cls));
            if (probe) out.emplace(wc::toUtf8(name), cls);
        }
        return out;
    }();
    return classes;
}

// The record of the object through a file filer; false when it does not write.
inline bool writeRecord(const ZcDbObject& object, std::vector<std::uint8_t>& bytes) {
    ZcDbDwgFiler filer(ZcDb::kFileFiler);
    const bool ok = object.dwgOutFields(&filer) == Zcad::eOk && filer.filerStatus() == Zcad::eOk;
    bytes = filer.takeBytes();
    return ok;
}

// Read as the drawing reader reads: answered eOk, no filer error, every byte taken.
inline bool readRecord(ZcDbObject& object, std::vector<std::uint8_t> bytes) {
    ZcDbDwgFiler filer(ZcDb::kFileFiler);
    filer.setBytes(std::move(bytes));
    return object.dwgInFields(&filer) == Zcad::eOk && filer.filerStatus() == Zcad::eOk &&
           filer.atEnd();
}

}  // namespace fuzz
