#pragma once
// What the corridor data's surface and slope descriptions share: the
// intervals each lists, as the corridor data's interval numbers with, in
// step, their implicit-station switches (1 or 0), and the unique naming of
// a record among its list. The two arrays always have the same length.
#include <cstdint>

#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqDbCorridorData;
class ZcDbDwgFiler;

namespace tqcr {

using IntervalNumbers = ZcArray<std::int32_t>;

// -1 when the number is not listed.
int indexOfIntervalNumber(const IntervalNumbers& numbers, int number);

// What adding a number the corridor data does not know (or adding without
// corridor data) does.
enum class UnknownInterval { kAppended, kIgnored };

// In station order before the first listed interval it does not end after;
// a listed number changes nothing.
void addInterval(const TqDbCorridorData* data, IntervalNumbers& numbers, IntervalNumbers& switches,
                 int number, bool useImplicitStations, UnknownInterval unknown);
// An index outside the arrays is ignored.
void removeIntervalAt(IntervalNumbers& numbers, IntervalNumbers& switches, int index);
// Drops the numbers the corridor data no longer has, with their switches.
void dropUnknownIntervals(const TqDbCorridorData* data, IntervalNumbers& numbers,
                          IntervalNumbers& switches);
// The first entry with the number, or every one (a damaged record may list
// a number twice).
enum class SwitchEntries { kFirst, kEvery };
void setIntervalSwitch(const IntervalNumbers& numbers, IntervalNumbers& switches, int number,
                       bool use, SwitchEntries entries);
// False for a number not listed.
bool intervalSwitch(const IntervalNumbers& numbers, const IntervalNumbers& switches, int number);
// The sample lines of the listed intervals the corridor data knows.
ZcArray<ZcDbObjectId> intervalSampleLines(const TqDbCorridorData* data,
                                          const IntervalNumbers& numbers);
// 1 when one of the corridor's first `count` intervals (by position, not by
// the listed numbers) interpolates its sections and holds the station, ends
// included.
int isInterpolatedInFirstIntervals(const TqDbCorridorData* data, int count, double station);

// Both arrays, each as a count and its numbers.
void writeIntervals(ZcDbDwgFiler* filer, const IntervalNumbers& numbers,
                    const IntervalNumbers& switches);
// A count the stream cannot hold, or arrays of unequal length, answer
// eInvalidInput; the arrays are filled as read, so the caller reads into
// arrays of its own and keeps them only when the whole record was read.
Zcad::ErrorStatus readIntervals(ZcDbDwgFiler* filer, IntervalNumbers& numbers,
                                IntervalNumbers& switches);

// " (n)" after the name.
CString numberedName(const CString& name, int counter);

// The name, made unique among `count` records by " (n)" after it; the
// asking record's own name takes part, so renaming "Road (1)" to "Road"
// beside "Road" gives "Road (2)". nameAt(i) answers the i-th record's name.
template <class NameAt>
CString uniqueRecordName(const CString& name, int count, NameAt nameAt) {
    CString candidate = name;
    int counter = 1;
    for (bool clash = true; clash;) {
        clash = false;
        for (int i = 0; i < count; ++i) {
            if (nameAt(i) != candidate) continue;
            candidate = numberedName(name, counter++);
            clash = true;
            break;
        }
    }
    return candidate;
}

}  // namespace tqcr
