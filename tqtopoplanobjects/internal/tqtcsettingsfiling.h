#pragma once
// The filing the module's two settings classes share: the base's named
// values, then the class's own version word.
#include <cstdint>

#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqdbsettings.h"
#include "zrx/db/zdbdwgfiler.h"

namespace tqtcsettings {

inline Zcad::ErrorStatus writeWithVersion(const TqDbSettings& settings, ZcDbDwgFiler* filer,
                                          std::uint32_t version) {
    settings.assertReadEnabled();
    const Zcad::ErrorStatus es = settings.TqDbSettings::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(version);
    return filer->filerStatus();
}

// A version above the current one answers 301 (the record stays a proxy).
inline Zcad::ErrorStatus readWithVersion(TqDbSettings& settings, ZcDbDwgFiler* filer,
                                         std::uint32_t current) {
    Zcad::ErrorStatus es = settings.TqDbSettings::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, current)) != Zcad::eOk) return es;
    return filer->filerStatus();
}

}  // namespace tqtcsettings
