/*
 * Checks the two stored forms of an applied subassembly record, the DWG fields and the CArchive
 * stream. Most tests start from the same filled record, write it, sometimes alter or cut the
 * bytes, and read them into another record. The DWG form carries the whole record, including
 * points, links, shapes and outputs, whereas the archive carries the changes and leaves calculated
 * content in the target alone. Both forms begin with a version word, and a newer version is
 * refused before the record is touched. A read that fails later keeps what it had already taken
 * in.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "afx/carchive.h"
#include "afx/cmemfile.h"
#include "crtesting.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/db/zdbxrecord.h"

namespace {

using tqcrtest::codes;
using tqcrtest::numbers;

TqRsParamValue* value(const wchar_t* key, double number) {
    auto* made = new TqRsParamValue();
    made->setKey(key);
    made->setValueDouble(number);
    made->setRedifined(true);
    return made;
}

// Two points, a link and a shape over them, a changed and an output value,
// three codes kept for point 12 and a target description.
void fill(TqRsAppliedSubassembly& record) {
    record.addPoint(-1.0, 0.5, 1, codes({L"P1"}));
    record.addPoint(2.0, -0.25, 2, codes({L"P2", L"Top"}));
    EXPECT_TRUE(record.addLink(1, 2, 7, codes({L"L"})));
    // The outline goes out and back over the same two points, so point 1 is referenced twice and
    // has to come back twice.
    EXPECT_TRUE(record.addShape(numbers({1, 2, 1}), codes({L"S"})));
    record.addParamChanged(value(L"Width", 3.5), 0);
    TqCrParamValueMap output;
    output.SetAt(L"Out", value(L"Out", 9.0));
    record.setParamsOutput(output);
    // No point has number 12, so after a round trip these codes can come only from the table of
    // codes by number.
    record.setPointCodes(12, codes({L"A", L"B", L"C"}));
    record.setChangedTargetDescription(L"O1", L"Левая бровка");
}

// Runs one writer against a fresh recording filer and returns the kinds of items it wrote, in
// order and without their values.
std::wstring itemsOf(auto writeIt) {
    ZcDbRecordingFiler filer;
    writeIt(&filer);
    return filer.itemNames();
}

// Compares what fill puts in, with b as the record that was read. A failed ASSERT leaves this
// helper but not the test that called it.
void expectSameContent(const TqRsAppliedSubassembly& a, const TqRsAppliedSubassembly& b) {
    ASSERT_EQ(a.points().length(), b.points().length());
    for (int i = 0; i < a.points().length(); ++i)
        EXPECT_TRUE(a.points()[i]->isEqualTo(b.points()[i])) << i;
    ASSERT_EQ(a.links().length(), b.links().length());
    for (int i = 0; i < a.links().length(); ++i) {
        EXPECT_EQ(a.links()[i]->number(), b.links()[i]->number());
        // The copy's link joins the copy's own points.
        ASSERT_NE(b.links()[i]->startPoint(), nullptr);
        EXPECT_EQ(b.links()[i]->startPoint()->ownerAppliedSubassembly(), &b);
        EXPECT_EQ(a.links()[i]->startPoint()->number(), b.links()[i]->startPoint()->number());
        EXPECT_EQ(a.links()[i]->endPoint()->number(), b.links()[i]->endPoint()->number());
    }
    ASSERT_EQ(a.shapes().length(), b.shapes().length());
    for (int i = 0; i < a.shapes().length(); ++i)
        EXPECT_EQ(a.shapes()[i]->points().length(), b.shapes()[i]->points().length());
    for (const wchar_t* key : {L"Width"}) {
        ASSERT_NE(b.changedParamByKey(key), nullptr);
        EXPECT_EQ(*a.changedParamByKey(key) == *b.changedParamByKey(key), 1);
    }
    ASSERT_NE(b.outputParamByKey(L"Out"), nullptr);
    EXPECT_EQ(b.outputParamByKey(L"Out")->valueDouble(), 9.0);
    ZcArray<CString> held;
    EXPECT_EQ(b.getPointCodes(12, held), 1);
    EXPECT_EQ(held, codes({L"A", L"B", L"C"}));
    CString text;
    EXPECT_EQ(b.getChangedTargetDescription(L"O1", text), 1);
    EXPECT_EQ(text, CString(L"Левая бровка"));
}

TEST(TqRsAppliedSubassemblyFiling, TheDwgFormListsEveryFieldAndRoundTrips) {
    TqRsAppliedSubassembly record;
    fill(record);
    ZcDbRecordingFiler filer;
    ASSERT_EQ(record.dwgOutFields(&filer), Zcad::eOk);

    // The items, the elements' and values' own forms taken from themselves.
    const std::wstring id = ZcDbDwgFiler::tagName(ZcDbDwgFiler::Tag::kHardPointerId);
    // Takes an element's part of the expected list from the element itself. The comparison then
    // pins down the record's own counts and their order, and does not depend on how an element
    // lays out its fields.
    auto own = [](const auto* element) {
        return itemsOf([&](ZcDbDwgFiler* f) { element->dwgOutFields(f); });
    };
    std::wstring expected = L"Int32 " + id + L" Int32 " + own(record.points()[0]) + L" " +
                            own(record.points()[1]) + L" Int32 " + own(record.links()[0]) +
                            L" Int32 " + own(record.shapes()[0]) + L" Int32 " +
                            own(record.changedParamByKey(L"Width")) + L" Int32 " +
                            own(record.outputParamByKey(L"Out")) +
                            L" Int32 Int32 Int32 String String String"  // point codes
                            L" Int32 Int32 Int32"                       // link, shape codes, grips
                            L" Int32 String String";                    // descriptions
    EXPECT_EQ(filer.itemNames(), expected);

    // The point code entry: number 12, count 3, the three texts.
    filer.rewind();
    std::uint32_t word = 0;
    filer.readUInt32(&word);
    EXPECT_EQ(word, TqRsAppliedSubassembly::kCurrentVersionNumber);
    ZcDbHardPointerId base;
    filer.readHardPointerId(&base);
    filer.readUInt32(&word);
    EXPECT_EQ(word, 2u);
    // The scratch objects move the filer over the elements. Each has to consume just what was
    // written for it, or the later words no longer line up.
    TqRsCorridorPoint scratchPoint;
    scratchPoint.dwgInFields(&filer);
    scratchPoint.dwgInFields(&filer);
    filer.readUInt32(&word);
    TqRsCorridorLink scratchLink;
    scratchLink.dwgInFields(&filer);
    filer.readUInt32(&word);
    TqRsCorridorShape scratchShape;
    scratchShape.dwgInFields(&filer);
    TqRsParamValue scratchValue;
    for (int map = 0; map < 2; ++map) {
        filer.readUInt32(&word);
        EXPECT_EQ(word, 1u);
        scratchValue.dwgInFields(&filer);
    }
    filer.readUInt32(&word);
    EXPECT_EQ(word, 1u);
    std::int32_t number = 0, count = 0;
    // In the DWG form the number precedes the count, the reverse of the archive.
    filer.readInt32(&number);
    filer.readInt32(&count);
    EXPECT_EQ(number, 12);
    EXPECT_EQ(count, 3);
    for (const wchar_t* code : {L"A", L"B", L"C"}) {
        std::wstring text;
        filer.readString(text);
        EXPECT_EQ(text, code);
    }
    EXPECT_EQ(filer.filerStatus(), Zcad::eOk);

    // The read ends exactly at the end of the stream, so it takes as many items as the write made.
    // A completed read also marks the record as updated.
    filer.rewind();
    TqRsAppliedSubassembly back;
    EXPECT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_TRUE(back.isUpdated());
    EXPECT_TRUE(filer.atEnd());
    expectSameContent(record, back);
}

// The DWG form up to the point codes (version 0's layout), written by hand.
ZcDbDwgFiler versionZeroStream() {
    TqRsAppliedSubassembly source;
    fill(source);
    ZcDbDwgFiler whole;
    source.dwgOutFields(&whole);
    // Version 5 without its last five tables is version 0 with the same
    // leading fields.
    whole.rewind();
    ZcDbDwgFiler out;
    out.writeUInt32(0);
    std::uint32_t version = 0;
    whole.readUInt32(&version);
    // Copies what follows the version word, which is replaced by 0 in the new filer. The tables
    // that version 0 does not read stay at the end of the stream.
    std::vector<std::uint8_t> rest(whole.bytes().begin() + whole.position(), whole.bytes().end());
    out.appendRaw(rest.data(), rest.size());
    out.rewind();
    return out;
}

TEST(TqRsAppliedSubassemblyFiling, AVersionZeroStreamKeepsGripValuesAndDescriptions) {
    TqRsAppliedSubassembly record;
    // The codes kept for link 3 are gone after the read, whereas the grip value and the
    // description, which a version 0 read does not reach, remain.
    record.setLinkCodes(3, codes({L"old"}));
    record.setShapeCodes(0, codes({L"old"}));
    record.addParamGripPoints(value(L"Grip", 1.0), 0);
    record.setChangedTargetDescription(L"Kept", L"held");
    ZcDbDwgFiler stream = versionZeroStream();
    // The stream holds more than version 0 reads; what it reads is whole.
    EXPECT_EQ(record.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(record.points().length(), 2);
    EXPECT_EQ(record.links().length(), 1);
    EXPECT_EQ(record.shapes().length(), 1);
    ZcArray<CString> held;
    EXPECT_EQ(record.getPointCodes(12, held), 1);
    held.setLogicalLength(0);
    EXPECT_EQ(record.getLinkCodes(3, held), 0);
    EXPECT_EQ(record.getShapeCodes(0, held), 1);  // the shape itself answers, not the table
    EXPECT_EQ(held, codes({L"S"}));
    ASSERT_NE(record.gripPointParamByKey(L"Grip"), nullptr);
    CString text;
    EXPECT_EQ(record.getChangedTargetDescription(L"Kept", text), 1);
    // The description O1 is in the stream, but behind the part that version 0 reads.
    EXPECT_EQ(record.getChangedTargetDescription(L"O1", text), 0);
}

TEST(TqRsAppliedSubassemblyFiling, ANewerVersionIsRefusedAndChangesNothing) {
    TqRsAppliedSubassembly record;
    fill(record);
    ZcDbDwgFiler dwg;
    // The record writes version 5, so 6 is newer. The version is checked before old content is
    // cleared, which leaves points, values and tables as they were. The archive below follows the
    // same rule but reports 0 instead of a status.
    dwg.writeUInt32(6);
    dwg.writeHardPointerId(ZcDbObjectId::kNull);
    dwg.writeUInt32(0);
    dwg.rewind();
    EXPECT_EQ(record.dwgInFields(&dwg), Zcad::ErrorStatus(301));
    TqRsAppliedSubassembly reference;
    fill(reference);
    expectSameContent(reference, record);

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << 6 << 0 << 0;
        ar.Close();
    }
    std::vector<BYTE> bytes = file.GetBytes();
    CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&in, CArchive::load);
    EXPECT_EQ(record.serialize(ar), 0);
    expectSameContent(reference, record);
}

// The record is not const because serialize both stores and loads. The inner block closes the
// archive first, so that its buffered bytes are in the file when GetBytes takes them.
std::vector<BYTE> archived(TqRsAppliedSubassembly& record) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        EXPECT_EQ(record.serialize(ar), 1);
        ar.Close();
    }
    return file.GetBytes();
}

std::vector<BYTE> archived(TqRsParamValue& value) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        value.serialize(ar);
        ar.Close();
    }
    return file.GetBytes();
}

using tqcrtest::appendInt32;
using tqcrtest::appendText;

TEST(TqRsAppliedSubassemblyFiling, TheArchivePutsTheCodeCountBeforeTheNumber) {
    TqRsAppliedSubassembly record;
    fill(record);
    std::vector<BYTE> expected;
    // The stream opens with version 5, a null base and one changed value. Points, links, shapes
    // and outputs do not appear, although fill sets them.
    appendInt32(expected, 5);
    appendInt32(expected, 0);  // no subassembly
    appendInt32(expected, 1);
    const std::vector<BYTE> width = archived(*record.changedParamByKey(L"Width"));
    expected.insert(expected.end(), width.begin(), width.end());
    appendInt32(expected, 1);
    appendInt32(expected, 3);
    appendInt32(expected, 12);
    for (const char16_t* code : {u"A", u"B", u"C"}) appendText(expected, code);
    appendInt32(expected, 0);  // link codes
    appendInt32(expected, 0);  // shape codes
    appendInt32(expected, 0);  // grip values
    appendInt32(expected, 1);
    appendText(expected, u"O1");
    appendText(expected, u"Левая бровка");
    EXPECT_EQ(archived(record), expected);
}

TEST(TqRsAppliedSubassemblyFiling, AnArchiveCarriesTheChangesAndLeavesTheResultAlone) {
    TqRsAppliedSubassembly source;
    fill(source);
    source.setLinkCodes(7, codes({L"LinkCode"}));
    source.setShapeCodes(0, codes({L"ShapeCode"}));
    source.addParamGripPoints(value(L"Grip", 4.0), 0);
    const std::vector<BYTE> bytes = archived(source);

    TqRsAppliedSubassembly target;
    // Point 40 and the output Mine do not occur in the archive, so finding them after the read
    // shows that calculated content is not cleared.
    target.addPoint(5.0, 5.0, 40, codes({L"Own"}));
    TqCrParamValueMap output;
    output.SetAt(L"Mine", value(L"Mine", 1.0));
    target.setParamsOutput(output);
    // Assignment merges grip values, but an archive read replaces them, so Stale has to be gone
    // afterwards.
    target.addParamGripPoints(value(L"Stale", 2.0), 0);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(target.serialize(ar), 1);

    ASSERT_NE(target.gripPointParamByKey(L"Grip"), nullptr);
    EXPECT_EQ(target.gripPointParamByKey(L"Grip")->valueDouble(), 4.0);
    EXPECT_EQ(target.gripPointParamByKey(L"Stale"), nullptr);
    CString text;
    EXPECT_EQ(target.getChangedTargetDescription(L"O1", text), 1);
    EXPECT_EQ(text, CString(L"Левая бровка"));
    ZcArray<CString> held;
    EXPECT_EQ(target.getLinkCodes(7, held), 1);
    EXPECT_EQ(held, codes({L"LinkCode"}));
    ASSERT_NE(target.changedParamByKey(L"Width"), nullptr);
    // The calculated part stays as it was.
    ASSERT_EQ(target.points().length(), 1);
    EXPECT_EQ(target.points()[0]->number(), 40);
    ASSERT_NE(target.outputParamByKey(L"Mine"), nullptr);
    EXPECT_EQ(target.outputParamByKey(L"Out"), nullptr);
}

TEST(TqRsAppliedSubassemblyFiling, AValueOfAnUnknownVersionStopsTheArchiveRead) {
    TqRsAppliedSubassembly source;
    fill(source);
    std::vector<BYTE> bytes = archived(source);
    // The changed value's own version word follows the version, the base id
    // and the value count.
    const std::int32_t newer = 1;
    // Three four-byte words come before it, 3 x 4 = 12 bytes. The value refuses its version, and
    // the record has to pass that failure on.
    std::memcpy(bytes.data() + 12, &newer, 4);
    TqRsAppliedSubassembly target;
    // The descriptions come last in the stream, so this one would be lost if the read went on past
    // the refused value.
    target.setChangedTargetDescription(L"Held", L"Своё");
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(target.serialize(ar), 0);
    // The refused value is not kept as an empty one, and nothing after it
    // was taken from the stream.
    EXPECT_EQ(target.changedParamByKey(L""), nullptr);
    CString text;
    EXPECT_EQ(target.getChangedTargetDescription(L"Held", text), 1);
    EXPECT_EQ(target.getChangedTargetDescription(L"O1", text), 0);
}

TEST(TqRsAppliedSubassemblyFiling, ATruncatedStreamFailsWithAStatusAndKeepsWhatItRead) {
    TqRsAppliedSubassembly source;
    fill(source);
    ZcDbDwgFiler whole;
    source.dwgOutFields(&whole);
    const std::vector<std::uint8_t> full = whole.bytes();
    // Every cut inside the record fails; none leaks (the run under the
    // leak checker shows it) and none crashes.
    for (std::size_t cut = 1; cut < full.size(); cut += 3) {
        ZcDbDwgFiler part;
        part.setBytes(std::vector<std::uint8_t>(full.begin(), full.begin() + cut));
        TqRsAppliedSubassembly back;
        EXPECT_NE(back.dwgInFields(&part), Zcad::eOk) << cut;
        EXPECT_FALSE(back.isUpdated()) << cut;
    }
    const std::vector<BYTE> bytes = archived(source);
    // Here the cuts start at 0, so an empty archive fails as well. A shortage comes back as the
    // return value 0 and not as an exception that leaves serialize.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 2) {
        CMemFile file(bytes.data(), static_cast<UINT>(cut));
        CArchive ar(&file, CArchive::load);
        TqRsAppliedSubassembly back;
        EXPECT_EQ(back.serialize(ar), 0) << cut;
    }
}

TEST(TqRsAppliedSubassemblyFiling, ACountBeyondTheDataStopsTheRead) {
    ZcDbDwgFiler dwg;
    dwg.writeUInt32(5);
    dwg.writeHardPointerId(ZcDbObjectId::kNull);
    // This is the largest signed 32-bit number, with no data behind it. The read has to stop with
    // eInvalidInput and not try to make two billion points.
    dwg.writeUInt32(0x7FFFFFFF);  // points
    dwg.rewind();
    TqRsAppliedSubassembly record;
    EXPECT_EQ(record.dwgInFields(&dwg), Zcad::eInvalidInput);
    EXPECT_TRUE(record.points().isEmpty());

    // The archive: one code entry read, the second's count beyond the data.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << 5 << 0 << 0;  // version, subassembly, no changed values
        ar << 2 << 1 << 4;  // two entries; the first: one code under 4
        ar.WriteCString(L"Kept");
        ar << 1000000 << 5;  // the second claims a million codes
        ar.Close();
    }
    std::vector<BYTE> bytes = file.GetBytes();
    CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&in, CArchive::load);
    EXPECT_EQ(record.serialize(ar), 0);
    ZcArray<CString> held;
    // An entry is kept once it is complete, so the codes under 4 outlast the failure of the second
    // entry.
    EXPECT_EQ(record.getPointCodes(4, held), 1);
    EXPECT_EQ(held, codes({L"Kept"}));
}

// Derives from the shared fixture to get a database through db(), which is needed to turn a stored
// handle back into an id.
struct ArchiveIds : tqcrtest::LoadedCorridor {};

TEST_F(ArchiveIds, AnIdTravelsAsItsHandleAndAnUnknownOneReadsAsNull) {
    ZcDbObjectId id;
    auto* object = new ZcDbXrecord();
    ASSERT_EQ(db()->addZcDbObject(id, object), Zcad::eOk);
    object->close();
    TqRsAppliedSubassembly source;
    source.setBaseSubassemblyId(id);
    const std::vector<BYTE> bytes = archived(source);
    std::int32_t stored = 0;
    // The id is the second word, after the version, and holds the low 32 bits of the handle. It is
    // read into a signed integer, hence the cast back to unsigned.
    std::memcpy(&stored, bytes.data() + 4, 4);
    EXPECT_EQ(static_cast<std::uint32_t>(stored), id.handle().low());
    {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        TqRsAppliedSubassembly back;
        EXPECT_EQ(back.serialize(ar), 1);
        EXPECT_EQ(back.idBaseSubassembly(), id);
    }
    std::vector<BYTE> unknown = bytes;
    // The seed is the next handle the database would give out, so a handle 100 beyond it names no
    // object.
    const std::int32_t nothing = static_cast<std::int32_t>(db()->handseed().low() + 100);
    std::memcpy(unknown.data() + 4, &nothing, 4);
    CMemFile file(unknown.data(), static_cast<UINT>(unknown.size()));
    CArchive ar(&file, CArchive::load);
    TqRsAppliedSubassembly back;
    // Set beforehand so that a null id at the end proves the read overwrote it. An unknown handle
    // is not an error, and serialize still returns 1.
    back.setBaseSubassemblyId(id);
    EXPECT_EQ(back.serialize(ar), 1);
    EXPECT_TRUE(back.idBaseSubassembly().isNull());
}

}  // namespace
