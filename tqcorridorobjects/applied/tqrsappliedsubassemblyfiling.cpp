// The DWG and archive forms of the applied subassembly.
#include <cstdint>
#include <memory>
#include <string>

#include "afx/carchive.h"
#include "afx/cexception.h"
#include "tqbase/tqbsfiling.h"
#include "../internal/tqcrarchive.h"
#include "../internal/tqcrcodes.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// The least bytes an item of each kind takes in the DWG stream: every item
// carries a tag byte, and elements and values begin with a 4-byte version.
constexpr std::size_t kRecordBytes = 5;
// The number takes 5 bytes, a tag and a 32-bit integer, which leaves 5 as the least for the list
// of codes.
constexpr std::size_t kCodeEntryBytes = 10;
// Two strings, each with at least its tag byte.
constexpr std::size_t kTextPairBytes = 2;

// The count goes first because dwgInFields reads exactly that many elements back and appends them
// in the same order. The status of a single write is not looked at here; dwgOutFields answers with
// the filer's status at the end.
template <class Element>
void writeElements(ZcDbDwgFiler* filer, const ZcArray<Element*>& elements) {
    filer->writeUInt32(static_cast<std::uint32_t>(elements.length()));
    for (const Element* element : elements) element->dwgOutFields(filer);
}

// The map's keys are not written: readValueInto puts each value back under its own key(). The
// values are used unchecked because putValue, setParamsChanged and addParamsOutput skip nulls.
void writeValues(ZcDbDwgFiler* filer, const TqCrParamValueMap& values) {
    filer->writeUInt32(static_cast<std::uint32_t>(values.GetCount()));
    for (POSITION at = values.GetStartPosition(); at;) {
        CString key;
        TqRsParamValue* value = nullptr;
        values.GetNextAssoc(at, key, value);
        value->dwgOutFields(filer);
    }
}

// Entries go out in the map's own order, which carries no meaning, since the reader stores each by
// its number. A number kept with an empty list of codes is written like the others.
void writeCodeTable(ZcDbDwgFiler* filer, const TqRsAppliedSubassembly::CodeTable& table) {
    filer->writeUInt32(static_cast<std::uint32_t>(table.GetCount()));
    for (POSITION at = table.GetStartPosition(); at;) {
        int number = 0;
        ZcArray<CString> codes;
        table.GetNextAssoc(at, number, codes);
        filer->writeInt32(number);
        tqcr::writeCodes(filer, codes);
    }
}

// Entries replace those of the same number; the first failure's status.
Zcad::ErrorStatus readCodeTable(ZcDbDwgFiler* filer, TqRsAppliedSubassembly::CodeTable& table) {
    // Emptied before the count is read, so a failure leaves at most the entries read so far and
    // none of the old ones.
    table.RemoveAll();
    std::int32_t count = 0;
    // The least entry size lets a damaged count be refused before the loop: 1000 entries, for
    // instance, need at least 10000 bytes.
    Zcad::ErrorStatus es = tqbsReadCount(filer, count, kCodeEntryBytes);
    if (es != Zcad::eOk) return es;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t number = 0;
        ZcArray<CString> codes;
        if ((es = filer->readInt32(&number)) != Zcad::eOk) return es;
        if ((es = tqcr::readCodes(filer, codes)) != Zcad::eOk) return es;
        // Reached only when number and codes were both read, so half an entry never gets into the
        // table.
        table.SetAt(number, codes);
    }
    return filer->filerStatus();
}

// The count of codes comes before the element number here, while the DWG form writes the number
// first. Element 7 with codes A and B goes out as 2, 7, A, B, and the archive's readCodeTable has
// to take them in that order.
void serializeCodeTable(CArchive& ar, const TqRsAppliedSubassembly::CodeTable& table) {
    ar << static_cast<std::int32_t>(table.GetCount());
    for (POSITION at = table.GetStartPosition(); at;) {
        int number = 0;
        ZcArray<CString> codes;
        table.GetNextAssoc(at, number, codes);
        ar << static_cast<std::int32_t>(codes.length());
        ar << static_cast<std::int32_t>(number);
        for (const CString& code : codes) ar.WriteCString(code);
    }
}

// There is no status to return: a short archive throws, serializeIn catches it, and the entries
// stored up to then stay.
void readCodeTable(CArchive& ar, TqRsAppliedSubassembly::CodeTable& table) {
    table.RemoveAll();
    const int count = tqcr::readArchiveCount(ar);
    for (int i = 0; i < count; ++i) {
        const int codeCount = tqcr::readArchiveCount(ar);
        std::int32_t number = 0;
        ar >> number;
        ZcArray<CString> codes;
        for (int j = 0; j < codeCount; ++j) codes.append(ar.ReadCString());
        table.SetAt(number, codes);
    }
}

// The key is left out as in the DWG form; readValuesFrom takes it from the value it has read.
void serializeValues(CArchive& ar, const TqCrParamValueMap& values) {
    ar << static_cast<std::int32_t>(values.GetCount());
    for (POSITION at = values.GetStartPosition(); at;) {
        CString key;
        TqRsParamValue* value = nullptr;
        values.GetNextAssoc(at, key, value);
        value->serialize(ar);
    }
}

}  // namespace

// The order of the sections is the format and must match dwgInFields step by step. Link codes,
// shape codes, grip values and target descriptions stand last because the reader expects them only
// from versions 1, 2, 3 and 4 on; a further section belongs after them, with a higher version
// number.
Zcad::ErrorStatus TqRsAppliedSubassembly::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeHardPointerId(m_baseSubassemblyId);
    // Points go before links and shapes, which look up their points by number in this record while
    // they are read.
    writeElements(filer, m_points);
    writeElements(filer, m_links);
    writeElements(filer, m_shapes);
    writeValues(filer, m_paramsChanged);
    writeValues(filer, m_paramsOutput);
    writeCodeTable(filer, m_pointCodes);
    writeCodeTable(filer, m_linkCodes);
    writeCodeTable(filer, m_shapeCodes);
    writeValues(filer, m_paramsGripPoints);
    filer->writeUInt32(static_cast<std::uint32_t>(m_targetDescriptions.GetCount()));
    for (POSITION at = m_targetDescriptions.GetStartPosition(); at;) {
        CString key, text;
        m_targetDescriptions.GetNextAssoc(at, key, text);
        filer->writeString(key.str());
        filer->writeString(text.str());
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsAppliedSubassembly::readValueInto(ZcDbDwgFiler* filer,
                                                        TqCrParamValueMap& map) {
    auto value = std::make_unique<TqRsParamValue>();
    const Zcad::ErrorStatus es = value->dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    value->setOwnerDbObject(ownerDbObject());
    // With copy 0 the map takes the value over. A second value with the same key replaces and
    // deletes the first, so of duplicates in the stream the last one stays.
    putValue(map, value.release(), 0);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqRsAppliedSubassembly::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // Read into a local, and before clearAll, so that a failure here leaves the old id and the old
    // contents in place.
    ZcDbHardPointerId baseId;
    if ((es = filer->readHardPointerId(&baseId)) != Zcad::eOk) return es;
    m_baseSubassemblyId = baseId;
    // Grip values and target descriptions are not covered by this call. They are emptied further
    // down, and only if the version has them: after a version 2 record, those held before are
    // still there.
    clearAll();

    // Elements are bound before they read: a link or a shape finds its
    // points by number in the record it belongs to.
    auto readElements = [&](auto& list, auto make) {
        std::int32_t count = 0;
        Zcad::ErrorStatus status = tqbsReadCount(filer, count, kRecordBytes);
        for (std::int32_t i = 0; status == Zcad::eOk && i < count; ++i) {
            auto element = make();
            element->setOwnerAppliedSubassembly(this);
            element->setOwnerDbObject(ownerDbObject());
            // Only a fully read element joins the list; after a failure the unique_ptr deletes it.
            // The points appended here are the ones that links and shapes read later can find.
            if ((status = element->dwgInFields(filer)) == Zcad::eOk) list.append(element.release());
        }
        return status;
    };
    if ((es = readElements(m_points, [] { return std::make_unique<TqRsCorridorPoint>(); })) !=
        Zcad::eOk)
        return es;
    if ((es = readElements(m_links, [] { return std::make_unique<TqRsCorridorLink>(); })) !=
        Zcad::eOk)
        return es;
    if ((es = readElements(m_shapes, [] { return std::make_unique<TqRsCorridorShape>(); })) !=
        Zcad::eOk)
        return es;

    // Adds to the map without emptying it: clearAll has done that for the changed and output
    // values, and the grip values are deleted just before their call.
    auto readValues = [&](TqCrParamValueMap& map) {
        std::int32_t count = 0;
        Zcad::ErrorStatus status = tqbsReadCount(filer, count, kRecordBytes);
        for (std::int32_t i = 0; status == Zcad::eOk && i < count; ++i)
            status = readValueInto(filer, map);
        return status;
    };
    if ((es = readValues(m_paramsChanged)) != Zcad::eOk) return es;
    if ((es = readValues(m_paramsOutput)) != Zcad::eOk) return es;

    if ((es = readCodeTable(filer, m_pointCodes)) != Zcad::eOk) return es;
    // Each version check skips a section that older records do not have; reading it anyway would
    // take whatever follows the record for a count. A version 1 record, for example, ends after
    // the link codes.
    if (version >= 1 && (es = readCodeTable(filer, m_linkCodes)) != Zcad::eOk) return es;
    if (version >= 2 && (es = readCodeTable(filer, m_shapeCodes)) != Zcad::eOk) return es;
    if (version >= 3) {
        deleteValues(m_paramsGripPoints);
        if ((es = readValues(m_paramsGripPoints)) != Zcad::eOk) return es;
    }
    if (version >= 4) {
        m_targetDescriptions.RemoveAll();
        std::int32_t count = 0;
        if ((es = tqbsReadCount(filer, count, kTextPairBytes)) != Zcad::eOk) return es;
        for (std::int32_t i = 0; i < count; ++i) {
            std::wstring key, text;
            if ((es = filer->readString(key)) != Zcad::eOk) return es;
            if ((es = filer->readString(text)) != Zcad::eOk) return es;
            m_targetDescriptions.SetAt(CString(key), CString(text));
        }
    }
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    // Set last, so that a read that stopped early leaves the flag as it was.
    m_updated = true;
    return Zcad::eOk;
}

int TqRsAppliedSubassembly::serialize(CArchive& ar) {
    return ar.IsLoading() ? serializeIn(ar) : serializeOut(ar);
}

// Nothing is caught here: an exception from the archive while writing reaches the caller, whereas
// serializeIn turns one into 0.
int TqRsAppliedSubassembly::serializeOut(CArchive& ar) {
    assertReadEnabled();
    ar << static_cast<std::int32_t>(kCurrentVersionNumber);
    ar << tqcr::idToArchive(m_baseSubassemblyId);
    serializeValues(ar, m_paramsChanged);
    serializeCodeTable(ar, m_pointCodes);
    serializeCodeTable(ar, m_linkCodes);
    serializeCodeTable(ar, m_shapeCodes);
    serializeValues(ar, m_paramsGripPoints);
    ar << static_cast<std::int32_t>(m_targetDescriptions.GetCount());
    for (POSITION at = m_targetDescriptions.GetStartPosition(); at;) {
        CString key, text;
        m_targetDescriptions.GetNextAssoc(at, key, text);
        ar.WriteCString(key);
        ar.WriteCString(text);
    }
    return 1;
}

// Answers the count read, which is 0 for an empty list, or -1 when a value refuses to load.
// Callers must therefore test for a negative result, not for zero.
int TqRsAppliedSubassembly::readValuesFrom(CArchive& ar, TqCrParamValueMap& map) {
    deleteValues(map);
    const int count = tqcr::readArchiveCount(ar);
    for (int i = 0; i < count; ++i) {
        // Owned here until stored: a short archive throws inside serialize.
        auto value = std::make_unique<TqRsParamValue>();
        // A value of a version this build does not know leaves the rest of
        // the archive unreadable: stop rather than take its bytes as the next.
        if (!value->serialize(ar)) return -1;
        value->setOwnerDbObject(ownerDbObject());
        putValue(map, value.release(), 0);
    }
    return count;
}

int TqRsAppliedSubassembly::serializeIn(CArchive& ar) {
    assertWriteEnabled();
    try {
        std::int32_t version = 0;
        ar >> version;
        // Versions 0 to 5 pass and are read with one and the same layout; 6 or -1 returns before
        // any member has changed.
        if (version < 0 || version > static_cast<std::int32_t>(kCurrentVersionNumber)) return 0;
        std::int32_t baseId = 0;
        ar >> baseId;
        // From here on members change as they are read, so a later failure leaves the new
        // subassembly id together with the sections completed by then.
        m_baseSubassemblyId = tqcr::idFromArchive(baseId);
        if (readValuesFrom(ar, m_paramsChanged) < 0) return 0;
        readCodeTable(ar, m_pointCodes);
        readCodeTable(ar, m_linkCodes);
        readCodeTable(ar, m_shapeCodes);
        if (readValuesFrom(ar, m_paramsGripPoints) < 0) return 0;
        m_targetDescriptions.RemoveAll();
        const int count = tqcr::readArchiveCount(ar);
        for (int i = 0; i < count; ++i) {
            const CString key = ar.ReadCString();
            const CString text = ar.ReadCString();
            m_targetDescriptions.SetAt(key, text);
        }
        // Loading does not touch the elements already in the lists, the output values or the
        // updated flag.
        return 1;
    } catch (CException* e) {
        // A short or damaged archive: what was read before stays.
        e->Delete();
        return 0;
    }
}
