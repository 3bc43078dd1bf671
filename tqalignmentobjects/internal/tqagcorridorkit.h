#pragma once
// What the plan corridor's records share: the style-set entry a string or
// a surface strip draws with, the entity its display components are asked
// about, the box of a point list, and the head of their filed records.
#include <cstdint>

#include "tqagfieldaccessors.h"

#include "wincore/cstring.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqRsCorridorRegion;
class TqRsCorridorStyleSetCode;
class TqRsObject;
class ZcDbDatabase;
class ZcDbDwgFiler;
class ZcDbEntity;
class ZcDbExtents;

// The number, name and description every record of a corridor has, from
// its members m_number, m_name and m_description; the name is stored only
// when it differs (with regard to case).
#define TQAG_CORRIDOR_RECORD_TEXTS(CLASS)                                             \
    TQAG_FIELD_ACCESSORS(CLASS, int, int, number, setNumber, m_number)                \
    TQAG_FIELD_ACCESSORS(CLASS, CString, const CString&, description, setDescription, \
                         m_description)                                               \
    CString CLASS::name() const {                                                     \
        assertReadEnabled();                                                          \
        return m_name;                                                                \
    }                                                                                 \
    void CLASS::setName(const CString& name) {                                        \
        assertWriteEnabled();                                                         \
        if (m_name != name) m_name = name;                                            \
    }

namespace tqag {

// The entry of the region's style set whose code is `code` (without regard
// to case), else the set's no-code entry; the default entry never draws.
// Null without a region.
const TqRsCorridorStyleSetCode* corridorDrawEntry(const TqRsCorridorRegion* region,
                                                  const CString& code, bool surface);
// The entity that owns the record, as display components want it (null
// when the record's owner is not an entity).
ZcDbEntity* corridorDrawOwner(const TqRsObject& record);
// The box of the points; eInvalidExtents, the box untouched, without points.
Zcad::ErrorStatus corridorPointsExtents(const ZcGePoint3dArray& points, ZcDbExtents& extents);

// Has every plan corridor of the active project drawn again (a string or
// surface style some entity uses changed); nothing without the module.
void updateCorridors(ZcDbDatabase* database);

// The head every record of a corridor files: version, number, name and
// description.
struct CorridorRecordHead {
    std::int32_t number = -1;
    CString name;
    CString description;
};
void writeCorridorHead(ZcDbDwgFiler* filer, std::uint32_t version, const CorridorRecordHead& head);
// A newer version answers eMakeMeProxy (301) before anything else is read.
Zcad::ErrorStatus readCorridorHead(ZcDbDwgFiler* filer, std::uint32_t current,
                                   CorridorRecordHead& head);

}  // namespace tqag
