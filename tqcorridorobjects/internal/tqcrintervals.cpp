/*
 * Keeps a record's list of corridor intervals as two parallel arrays, interval numbers and their 1
 * or 0 switches, and carries them to and from a drawing filer. Each function that inserts or
 * removes does so at the same index in both arrays, since lookups find a number's position and use
 * it directly in the switches. Station order, unknown numbers and sample lines are resolved
 * through the corridor data, which may be null. Reading takes the arrays in the order they were
 * written.
 */
#include "tqcrintervals.h"

#include <algorithm>
#include <cstddef>

#include "tqcorridorobjects/tqdbcorridordata.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbdwgfiler.h"

namespace tqcr {

namespace {

// The least a number takes in the stream: its tag and 32 bits.
constexpr std::size_t kIntervalNumberBytes = 5;

// Reads a count of 32-bit numbers and the numbers; a count the stream
// cannot hold fails before anything is allocated.
Zcad::ErrorStatus readIntervalArray(ZcDbDwgFiler* filer, IntervalNumbers& numbers) {
    std::uint32_t count = 0;
    Zcad::ErrorStatus es = filer->readUInt32(&count);
    if (es != Zcad::eOk) return es;
    // Dividing the bytes left, rather than multiplying the count, cannot overflow: with 12 bytes
    // left at most 2 numbers pass.
    if (count > filer->bytesLeft() / kIntervalNumberBytes) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    numbers.removeAll();
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t value = 0;
        if ((es = filer->readUInt32(&value)) != Zcad::eOk) return es;
        // Undoes the writer's cast, so -1, stored as 4294967295, comes back as -1.
        numbers.append(static_cast<std::int32_t>(value));
    }
    return Zcad::eOk;
}

void writeIntervalArray(ZcDbDwgFiler* filer, const IntervalNumbers& numbers) {
    filer->writeUInt32(static_cast<std::uint32_t>(numbers.length()));
    for (std::int32_t number : numbers) filer->writeUInt32(static_cast<std::uint32_t>(number));
}

}  // namespace

int indexOfIntervalNumber(const IntervalNumbers& numbers, int number) {
    for (int i = 0; i < numbers.length(); ++i)
        if (numbers[i] == number) return i;
    return -1;
}

void addInterval(const TqDbCorridorData* data, IntervalNumbers& numbers, IntervalNumbers& switches,
                 int number, bool useImplicitStations, UnknownInterval unknown) {
    const TqRsCorridorInterval* added = data ? data->intervalByNumber(number) : nullptr;
    if (!added && unknown == UnknownInterval::kIgnored) return;
    const std::int32_t use = useImplicitStations ? 1 : 0;
    for (int i = 0; i < numbers.length(); ++i) {
        if (numbers[i] == number) return;
        // With no stations to compare, the loop only looks for a duplicate and the number ends up
        // appended.
        if (!added) continue;
        const TqRsCorridorInterval* listed = data->intervalByNumber(numbers[i]);
        if (!listed) continue;
        // Touching ends count as before: with 0-100 and 200-300 listed, adding 100-200 passes the
        // first (200 > 0) and goes in at index 1 (200 <= 200).
        if (added->stationEnd() <= listed->stationStart()) {
            numbers.insertAt(i, number);
            switches.insertAt(i, use);
            return;
        }
    }
    numbers.append(number);
    switches.append(use);
}

void removeIntervalAt(IntervalNumbers& numbers, IntervalNumbers& switches, int index) {
    // Only the numbers are measured; the switches rely on having the same length.
    if (index < 0 || index >= numbers.length()) return;
    numbers.removeAt(index);
    switches.removeAt(index);
}

void dropUnknownIntervals(const TqDbCorridorData* data, IntervalNumbers& numbers,
                          IntervalNumbers& switches) {
    if (!data) return;
    // Runs backwards so that a removal shifts only entries already checked.
    for (int i = numbers.length() - 1; i >= 0; --i) {
        if (data->intervalByNumber(numbers[i])) continue;
        numbers.removeAt(i);
        switches.removeAt(i);
    }
}

void setIntervalSwitch(const IntervalNumbers& numbers, IntervalNumbers& switches, int number,
                       bool use, SwitchEntries entries) {
    for (int i = 0; i < numbers.length(); ++i) {
        if (numbers[i] != number) continue;
        switches[i] = use ? 1 : 0;
        if (entries == SwitchEntries::kFirst) return;
    }
}

bool intervalSwitch(const IntervalNumbers& numbers, const IntervalNumbers& switches, int number) {
    const int index = indexOfIntervalNumber(numbers, number);
    // The index is tested first because -1 must not reach the array.
    return index >= 0 && switches[index] != 0;
}

ZcArray<ZcDbObjectId> intervalSampleLines(const TqDbCorridorData* data,
                                          const IntervalNumbers& numbers) {
    if (!data) return ZcArray<ZcDbObjectId>();
    ZcArray<int> indexes;
    for (std::int32_t number : numbers) {
        const int index = data->intervalIndexByNumber(number);
        if (index >= 0) indexes.append(index);
    }
    return data->formatSampleLineIds(indexes);
}

int isInterpolatedInFirstIntervals(const TqDbCorridorData* data, int count, double station) {
    if (!data) return 0;
    // A count beyond the corridor's intervals is cut to what intervalAt can answer; zero or less
    // checks none and gives 0.
    count = std::min(count, data->intervalCount());
    for (int i = 0; i < count; ++i) {
        const TqRsCorridorInterval& interval = data->intervalAt(i);
        if (interval.intervalSampleData().interpolate() && interval.stationStart() <= station &&
            station <= interval.stationEnd())
            return 1;
    }
    return 0;
}

void writeIntervals(ZcDbDwgFiler* filer, const IntervalNumbers& numbers,
                    const IntervalNumbers& switches) {
    writeIntervalArray(filer, numbers);
    writeIntervalArray(filer, switches);
}

Zcad::ErrorStatus readIntervals(ZcDbDwgFiler* filer, IntervalNumbers& numbers,
                                IntervalNumbers& switches) {
    Zcad::ErrorStatus es = readIntervalArray(filer, numbers);
    if (es != Zcad::eOk) return es;
    if ((es = readIntervalArray(filer, switches)) != Zcad::eOk) return es;
    // Every number has its switch: a record where they differ is damaged.
    if (numbers.length() != switches.length()) {
        // The filer is marked as failed too, because both arrays were read without error and its
        // own status would not show the mismatch.
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    return Zcad::eOk;
}

// uniqueRecordName passes the plain name each time, so suffixes do not pile up: "Road (2)", not
// "Road (1) (2)".
CString numberedName(const CString& name, int counter) {
    return name + L" (" + tqutIntToStr(counter, 0) + L")";
}

}  // namespace tqcr
