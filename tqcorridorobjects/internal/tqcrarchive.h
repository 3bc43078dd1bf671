#pragma once
// What the corridor records' archive forms share: object ids kept as 32-bit
// integers, and counts that a damaged archive cannot turn into a runaway
// read.
//
// An id travels as the low 32 bits of its object's handle and comes back
// through the working drawing, so it names the same object while the host
// runs; 0 is the null id and a value the drawing does not know reads as the
// null id.
#include <cstdint>

#include "afx/carchive.h"
#include "afx/carchiveexception.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdate.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectid.h"

namespace tqcr {

inline std::int32_t idToArchive(const ZcDbObjectId& id) {
    if (id.isNull()) return 0;
    return static_cast<std::int32_t>(id.handle().low());
}

inline ZcDbObjectId idFromArchive(std::int32_t value) {
    ZcDbObjectId id;
    if (value == 0) return id;
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    if (!db) return id;
    const ZcDbHandle handle(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value)));
    if (db->getZcDbObjectId(id, false, handle) != Zcad::eOk) id.setNull();
    return id;
}

// A count read from the archive; a negative one is damage and raises the
// archive's bad-data exception, so the reader stops where it is.
inline int readArchiveCount(CArchive& ar) {
    std::int32_t count = 0;
    ar >> count;
    if (count < 0) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    return count;
}

// A date as seven 16-bit integers: the year, then the day and the month in
// the order the record's form has them, then hour, minute, second and
// millisecond.
enum class DateOrder { kDayFirst, kMonthFirst };

inline void writeArchiveDate(CArchive& ar, const ZcDbDate& date, DateOrder order) {
    ar << date.year();
    if (order == DateOrder::kDayFirst)
        ar << date.day() << date.month();
    else
        ar << date.month() << date.day();
    ar << date.hour() << date.minute() << date.second() << date.millisecond();
}

inline ZcDbDate readArchiveDate(CArchive& ar, DateOrder order) {
    short year = 0, day = 0, month = 0, hour = 0, minute = 0, second = 0, msec = 0;
    ar >> year;
    if (order == DateOrder::kDayFirst)
        ar >> day >> month;
    else
        ar >> month >> day;
    ar >> hour >> minute >> second >> msec;
    ZcDbDate date;
    date.setDate(month, day, year);
    date.setTime(hour, minute, second, msec);
    return date;
}

}  // namespace tqcr
