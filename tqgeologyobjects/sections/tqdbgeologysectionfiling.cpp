// The filing of TqDbGeologySection: both record sets, the computed arrays
// and the placed labels, with the readers of every older layout. A read is
// kept only when all of it succeeded, so that a broken record loses nothing
// the section held.
#include <memory>

#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqrsgeologysectionborder.h"
#include "tqgeologyobjects/tqrsgeologysectionlabelset.h"
#include "tqgeologyobjects/tqrsgeologysectionpoint.h"
#include "tqgeologyobjects/tqrsgeologysectionstratum.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgedwgio.h"

namespace {

// The least a stored record takes: its version word.
constexpr std::size_t kSectionRecordLeastBytes = 4;
// Multiplied by an entry's field count, this gives the least bytes per entry handed to
// tqbsReadCount: 3 fields make 12 bytes, 5 fields make 20.
constexpr std::size_t kSectionInt32Bytes = 4;

// Writes the count first and then each record through its own dwgOutFields, which is the layout
// sectionReadRecords expects. The array must hold no null pointers, since each one is dereferenced
// untested.
template <class Record>
void sectionWriteRecords(ZcDbDwgFiler* filer, const ZcArray<Record*>& records) {
    filer->writeInt32(records.length());
    for (const Record* record : records) record->dwgOutFields(filer);
}

// Records of a checked count, each read by a new record of the section.
template <class Record>
Zcad::ErrorStatus sectionReadRecords(ZcDbDwgFiler* filer, ZcDbObject* owner,
                                     ZcArray<Record*>& records) {
    std::int32_t count = 0;
    Zcad::ErrorStatus es = tqbsReadCount(filer, count, kSectionRecordLeastBytes);
    if (es != Zcad::eOk) return es;
    // Room is reserved once for the whole count, so the appends below need not grow the array.
    // Records are added to what the array already holds, so the caller must pass an empty one.
    records.setPhysicalLength(count);
    for (std::int32_t i = 0; i < count; ++i) {
        auto record = std::make_unique<Record>(owner, TqGo::kSectionDrawMode0);
        // On an early return the unique_ptr frees the record being read, while those already
        // appended stay in the caller's array.
        if ((es = record->dwgInFields(filer)) != Zcad::eOk) return es;
        // The filer is asked as well, because a record may return eOk although one of its plain
        // reads failed.
        if ((es = filer->filerStatus()) != Zcad::eOk) return es;
        // From here the array holds the bare pointer, and whoever holds the array answers for the
        // record.
        records.append(record.release());
    }
    return Zcad::eOk;
}

// A list of fixed-size entries of Int32 fields behind a checked count.
template <class Entry, class ReadEntry>
Zcad::ErrorStatus sectionReadEntries(ZcDbDwgFiler* filer, std::size_t fields,
                                     ZcArray<Entry>& entries, ReadEntry&& readEntry) {
    std::int32_t count = 0;
    const Zcad::ErrorStatus es = tqbsReadCount(filer, count, fields * kSectionInt32Bytes);
    if (es != Zcad::eOk) return es;
    // Unlike the record reader, this one replaces what the array held, though only after the count
    // has been accepted.
    entries.setLogicalLength(0);
    for (std::int32_t i = 0; i < count; ++i) {
        // Value-initialized, so a field whose read fails does not hold an indeterminate value.
        Entry entry{};
        readEntry(entry);
        entries.append(entry);
    }
    // The entry readers drop the status of each readInt32, so a failure inside the loop shows only
    // here. The loop still ends, being bound by the count.
    return filer->filerStatus();
}

void sectionWriteContents(ZcDbDwgFiler* filer, const ZcArray<ContentsList>& contents) {
    filer->writeInt32(contents.length());
    for (const ContentsList& entry : contents) {
        filer->writeInt32(entry.content);
        filer->writeInt32(entry.first);
        filer->writeInt32(entry.last);
    }
}

// Must read the three fields in the order sectionWriteContents writes them. The 3 passed on has to
// match the number of reads in the lambda, as the count check is based on it.
Zcad::ErrorStatus sectionReadContents(ZcDbDwgFiler* filer, ZcArray<ContentsList>& contents) {
    return sectionReadEntries(filer, 3, contents, [&](ContentsList& entry) {
        filer->readInt32(&entry.content);
        filer->readInt32(&entry.first);
        filer->readInt32(&entry.last);
    });
}

}  // namespace

// Writes only the three record arrays. The edge arrays that complete a stored set are written by
// dwgOutFields straight after each call, where readRecordSet looks for them.
void TqDbGeologySection::writeRecordSet(ZcDbDwgFiler* filer, const RecordSet& set) const {
    sectionWriteRecords(filer, set.points);
    sectionWriteRecords(filer, set.strata);
    sectionWriteRecords(filer, set.borders);
}

// Fills a set in stored order: points, strata, borders, then with withEdges the edge starts and
// ends. The records get this section as owner even when the set belongs to a temporary one, so
// they need no new owner when the sets are swapped.
Zcad::ErrorStatus TqDbGeologySection::readRecordSet(ZcDbDwgFiler* filer, RecordSet& set,
                                                    bool withEdges) {
    Zcad::ErrorStatus es;
    if ((es = sectionReadRecords(filer, this, set.points)) != Zcad::eOk) return es;
    if ((es = sectionReadRecords(filer, this, set.strata)) != Zcad::eOk) return es;
    if ((es = sectionReadRecords(filer, this, set.borders)) != Zcad::eOk) return es;
    if (!withEdges) return Zcad::eOk;
    if ((es = ZcGeDwgIO::inFields(filer, set.edgeStarts)) != Zcad::eOk) return es;
    return ZcGeDwgIO::inFields(filer, set.edgeEnds);
}

// Writes every item unconditionally in the newest layout, so kCurrentVersionNumber must be at
// least 7 for dwgInFields to read all of it back. The order is the file format: an item added,
// removed or moved needs a new version number and a matching branch in the reader.
Zcad::ErrorStatus TqDbGeologySection::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeItem(kCurrentVersionNumber)) != Zcad::eOk) return es;
    writeRecordSet(filer, m_set0);
    ZcGeDwgIO::outFields(filer, m_set0.edgeStarts);
    ZcGeDwgIO::outFields(filer, m_set0.edgeEnds);
    writeRecordSet(filer, m_set1);
    ZcGeDwgIO::outFields(filer, m_set1.edgeStarts);
    ZcGeDwgIO::outFields(filer, m_set1.edgeEnds);
    filer->writeBool(m_bCorrect);
    // The label set is used without a null test, here and in the reader, so a section must always
    // have one.
    m_pLabelSet->dwgOutFields(filer);
    // The node descriptors in their stored order: first, third, second,
    // fifth, fourth.
    filer->writeInt32(m_descriptiveAdjectives.length());
    for (const DescriptiveAdjectives& entry : m_descriptiveAdjectives) {
        filer->writeInt32(entry.boreholeNumber);
        filer->writeInt32(entry.elementCode);
        filer->writeInt32(entry.attribute2);
        filer->writeInt32(entry.attribute5);
        filer->writeInt32(entry.attribute4);
    }
    sectionWriteContents(filer, m_contentsList);
    ZcGeDwgIO::outFields(filer, m_analysisPoints);
    ZcGeDwgIO::outFields(filer, m_analysisIndices);
    filer->writeInt32(m_autoCorrelationMode);
    ZcGeDwgIO::outFields(filer, m_fragmentDescription);
    ZcGeDwgIO::outFields(filer, m_topBorder);
    ZcGeDwgIO::outFields(filer, m_bottomBorder);
    filer->writeInt32(m_aquiferBorders.length());
    for (const ZcGePolyline2d& border : m_aquiferBorders) ZcGeDwgIO::outFields(filer, border);
    ZcGeDwgIO::outFields(filer, m_correlationElements);
    ZcGeDwgIO::outFields(filer, m_polygonNodes);
    sectionWriteContents(filer, m_polygonContents);
    ZcGeDwgIO::outFields(filer, m_polygonPoints1);
    ZcGeDwgIO::outFields(filer, m_polygonPoints2);
    ZcGeDwgIO::outFields(filer, m_polygonData);
    // Filed as a hard pointer, to match the readHardPointerId that takes it back from version 6
    // on.
    filer->writeHardPointerId(ZcDbHardPointerId(m_geologyExtendedDataId));
    ZcGeDwgIO::outFields(filer, m_profileNodeData);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologySection::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Version 0 carries nothing this reader takes, so the section's own members stay as they are.
    if (version == 0) return filer->filerStatus();

    // Everything is read aside first; the section takes it over only once
    // the whole record has been read.
    TqDbGeologySection read;
    // Tests both the call's own status and the filer's, as the reads of plain fields before a
    // check drop their results.
    const auto failed = [&](Zcad::ErrorStatus status) {
        return status != Zcad::eOk || filer->filerStatus() != Zcad::eOk;
    };
    // No version has both ids: up to 5 this leading one must be consumed to keep the following
    // reads aligned, and from 6 on an id is stored near the end instead.
    if (version <= 5) {
        // The older layouts began with an id no longer used.
        ZcDbHardPointerId unused;
        filer->readHardPointerId(&unused);
    }
    if (failed(readRecordSet(filer, read.m_set0, true))) return filer->filerStatus();
    if (failed(readRecordSet(filer, read.m_set1, true))) return filer->filerStatus();
    filer->readBool(&read.m_bCorrect);
    if ((es = read.m_pLabelSet->dwgInFields(filer)) != Zcad::eOk) return es;
    es = sectionReadEntries(filer, 5, read.m_descriptiveAdjectives,
                            [&](DescriptiveAdjectives& entry) {
                                // The same order as in dwgOutFields, attribute5 before attribute4.
                                // Stored values 7, 3, 1, 9, 8 give attribute2 = 1, attribute5 = 9
                                // and attribute4 = 8.
                                filer->readInt32(&entry.boreholeNumber);
                                filer->readInt32(&entry.elementCode);
                                filer->readInt32(&entry.attribute2);
                                filer->readInt32(&entry.attribute5);
                                filer->readInt32(&entry.attribute4);
                            });
    if (failed(es)) return filer->filerStatus() != Zcad::eOk ? filer->filerStatus() : es;
    if (failed(sectionReadContents(filer, read.m_contentsList))) return filer->filerStatus();
    ZcGeDwgIO::inFields(filer, read.m_analysisPoints);
    ZcGeDwgIO::inFields(filer, read.m_analysisIndices);
    // Each version test adds to the ones before it. A version 4 record passes the tests for 2, 3
    // and 4 and ends after the polygon contents; the items of 5, 6 and 7 are not looked for.
    if (version >= 2) {
        filer->readInt32(&read.m_autoCorrelationMode);
        ZcGeDwgIO::inFields(filer, read.m_fragmentDescription);
    }
    if (version >= 3) {
        ZcGeDwgIO::inFields(filer, read.m_topBorder);
        ZcGeDwgIO::inFields(filer, read.m_bottomBorder);
        std::int32_t count = 0;
        if (failed(tqbsReadCount(filer, count, kSectionInt32Bytes))) return filer->filerStatus();
        // Stops at the first filer error instead of running through the rest of the count. A
        // border appended from a failed read goes no further, since the check before the takeover
        // returns.
        for (std::int32_t i = 0; i < count && filer->filerStatus() == Zcad::eOk; ++i) {
            ZcGePolyline2d border;
            ZcGeDwgIO::inFields(filer, border);
            read.m_aquiferBorders.append(border);
        }
    }
    if (version >= 4) {
        ZcGeDwgIO::inFields(filer, read.m_correlationElements);
        ZcGeDwgIO::inFields(filer, read.m_polygonNodes);
        if (failed(sectionReadContents(filer, read.m_polygonContents))) return filer->filerStatus();
    }
    if (version >= 5) {
        ZcGeDwgIO::inFields(filer, read.m_polygonPoints1);
        ZcGeDwgIO::inFields(filer, read.m_polygonPoints2);
        ZcGeDwgIO::inFields(filer, read.m_polygonData);
    }
    if (version >= 6) {
        ZcDbHardPointerId id;
        filer->readHardPointerId(&id);
        read.m_geologyExtendedDataId = id;
    }
    if (version >= 7) ZcGeDwgIO::inFields(filer, read.m_profileNodeData);
    // The last point at which a read can fail. The statuses dropped above are covered by this one
    // check, so it must stay ahead of the first change to the section's members.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;

    // Taken over: the items of the version read; the others keep their
    // values.
    std::swap(m_set0, read.m_set0);
    // Swapped rather than assigned because the sets hold bare record pointers: a plain copy of the
    // arrays would leave two sections with the same records. The former records pass to the
    // temporary section.
    std::swap(m_set1, read.m_set1);
    m_bCorrect = read.m_bCorrect;
    std::swap(m_pLabelSet, read.m_pLabelSet);
    // The set just taken over was made by the temporary section, which ends with this call, so it
    // must be given this section as owner. The former set is handed to the temporary one in the
    // same way.
    m_pLabelSet->setOwnerDbObject(this);
    read.m_pLabelSet->setOwnerDbObject(&read);
    m_descriptiveAdjectives = read.m_descriptiveAdjectives;
    m_contentsList = read.m_contentsList;
    m_analysisPoints = read.m_analysisPoints;
    m_analysisIndices = read.m_analysisIndices;
    // The version tests mirror those of the reading half and must change together with them.
    // Without this one, a version 1 record would overwrite both members with the temporary
    // section's initial values.
    if (version >= 2) {
        m_autoCorrelationMode = read.m_autoCorrelationMode;
        m_fragmentDescription = read.m_fragmentDescription;
    }
    if (version >= 3) {
        m_topBorder = read.m_topBorder;
        m_bottomBorder = read.m_bottomBorder;
        m_aquiferBorders = read.m_aquiferBorders;
    }
    if (version >= 4) {
        m_correlationElements = read.m_correlationElements;
        m_polygonNodes = read.m_polygonNodes;
        m_polygonContents = read.m_polygonContents;
    }
    if (version >= 5) {
        m_polygonPoints1 = read.m_polygonPoints1;
        m_polygonPoints2 = read.m_polygonPoints2;
        m_polygonData = read.m_polygonData;
    }
    if (version >= 6) m_geologyExtendedDataId = read.m_geologyExtendedDataId;
    if (version >= 7) m_profileNodeData = read.m_profileNodeData;
    return Zcad::eOk;
}
