// The geology site: its report data, member lists and their names, its
// stored model, its erase of its members and its filing.
#include "tqgeologyobjects/tqdbgeologysite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "tqgeologyobjects/tqdbgeologyaquifer.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysampleline.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "wincore/codepage.h"
#include "wincore/visibletext.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/db/zdbxrecord.h"

namespace {

using Site = ZcDbObjectPointer<TqDbGeologySite>;

// Keeps one site in the drawing under siteId. Tests that need real members work on that one,
// opening it briefly each time; tests of plain lists or filing use a local site outside the
// drawing, with made-up ids.
struct GeologySite : gotest::LoadedGeology {
    void SetUp() override {
        gotest::LoadedGeology::SetUp();
        siteId = tqtest::addObject(db(), new TqDbGeologySite());
    }
    // A member of the site in model space (elements, boreholes, sample lines)
    // named as given and listed by the site.
    template <class Member>
    ZcDbObjectId addMember(const wchar_t* name) {
        // The member is in model space before the site lists its id. It is not told which site it
        // belongs to, so only the site's list ties the two together; a test that needs the link
        // back sets it itself.
        auto* member = new Member();
        member->setName(name);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), member);
        Site site(siteId, ZcDb::kForWrite);
        if constexpr (std::is_same_v<Member, TqDbGeologyElement>) site->elementAppend(id);
        if constexpr (std::is_same_v<Member, TqDbGeologyBorehole>) site->boreholeAppend(id);
        if constexpr (std::is_same_v<Member, TqDbGeologySampleLine>) site->sampleLineAppend(id);
        if constexpr (std::is_same_v<Member, TqDbGeologyExtendedData>) site->extendedDataAppend(id);
        return id;
    }
    // Unlike the other members, an aquifer goes into the database as a plain object, not into
    // model space, and it also gets the link back to the site.
    ZcDbObjectId addAquifer(const wchar_t* name) {
        auto* aquifer = new TqDbGeologyAquifer();
        const ZcDbObjectId id = tqtest::addObject(db(), aquifer);
        {
            // The inner block closes the aquifer before the site is opened for write to list it.
            ZcDbObjectPointer<TqDbGeologyAquifer> open(id, ZcDb::kForWrite);
            open->setName(name);
            open->setGeologySiteId(siteId);
        }
        Site site(siteId, ZcDb::kForWrite);
        site->aquiferAppend(id);
        return id;
    }
    ZcDbObjectId siteId;
};

TEST_F(GeologySite, ANewSiteIsNumberOneWithTodaysDatesAndEmptyLists) {
    TqDbGeologySite site;
    EXPECT_EQ(site.number(), 1u);
    EXPECT_FALSE(site.isAnalysis());
    EXPECT_FALSE(site.is3dModelValid());
    ZcDbDate today(ZcDbDate::kInitLocalTime);
    // Only the day is compared, since the times of the two dates differ by the moments between the
    // calls.
    EXPECT_EQ(site.infoStartWorkDate().julianDay(), today.julianDay());
    EXPECT_EQ(site.infoEndWorkDate().julianDay(), today.julianDay());
    for (int count : {site.elementCount(), site.aquiferCount(), site.boreholeCount(),
                      site.sampleLineCount(), site.extendedDataCount()})
        EXPECT_EQ(count, 0);
    ZcDbDate date;
    // 3 and 7 come out in the other order, as 07.03.2024. Two different numbers are needed here,
    // or a swap of day and month would go unnoticed.
    date.setDate(3, 7, 2024);
    site.setInfoStartWorkDate(date);
    EXPECT_EQ(site.infoStartWorkDateString(), CString(L"07.03.2024"));
}

TEST_F(GeologySite, ListsKeepEachIdOnceAndIgnoreWhatTheyDoNotHold) {
    // These ids name no object of the drawing. That is enough, as the lists compare ids and need
    // not open what they hold.
    ZcDbObjectId a, b;
    a.setFromOldId(101);
    b.setFromOldId(102);
    TqDbGeologySite site;
    site.elementAppend(a);
    site.elementAppend(a);
    site.elementAppend(b);
    ASSERT_EQ(site.elementCount(), 2);
    ZcDbObjectId missing;
    missing.setFromOldId(103);
    // An id not held, an index below zero and an index equal to the count must each leave both
    // entries in place.
    site.elementRemove(missing);
    site.elementRemoveAt(-1);
    site.elementRemoveAt(2);
    EXPECT_EQ(site.elementCount(), 2);
    site.elementRemoveAt(0);
    ASSERT_EQ(site.elementCount(), 1);
    EXPECT_EQ(site.elementAt(0), b);
    // The array starts with an id that is no longer in the list. A length of one afterwards shows
    // that its contents are replaced, not added to, which differs from how the model's arrays are
    // handed out.
    ZcDbObjectIdArray copy;
    copy.append(a);
    site.elementObjectIdArray(copy);
    EXPECT_EQ(copy.length(), 1);
    // The same for the other lists.
    site.extendedDataAppend(a);
    site.extendedDataAppend(a);
    site.aquiferAppend(b);
    site.aquiferRemove(b);
    site.boreholeAppend(a);
    site.boreholeRemoveAll();
    EXPECT_EQ(site.extendedDataCount(), 1);
    EXPECT_EQ(site.aquiferCount(), 0);
    EXPECT_EQ(site.boreholeCount(), 0);
}

TEST_F(GeologySite, TheNextElementNameFollowsTheLargestNumericName) {
    {
        Site site(siteId, ZcDb::kForRead);
        // The suggested name plays no part: an empty list gives 1 whatever is passed.
        EXPECT_EQ(site->elementNextName(L"ignored"), CString(L"1"));
    }
    addMember<TqDbGeologyElement>(L"1");
    // "03" counts as the number 3, so the next name is 4. The word, "2a" and "-9" are not taken as
    // numbers and do not move the result.
    addMember<TqDbGeologyElement>(L"03");
    addMember<TqDbGeologyElement>(L"Суглинок");
    addMember<TqDbGeologyElement>(L"2a");
    addMember<TqDbGeologyElement>(L"-9");
    {
        Site site(siteId, ZcDb::kForRead);
        EXPECT_EQ(site->elementNextName(L""), CString(L"4"));
    }
    // The result is one more than the largest number, not the first gap: with 1, 3 and 7 held, 2
    // and 4 to 6 stay unused and the answer is 8.
    addMember<TqDbGeologyElement>(L"7");
    Site site(siteId, ZcDb::kForRead);
    EXPECT_EQ(site->elementNextName(L"x"), CString(L"8"));
}

TEST_F(GeologySite, NamesAreFoundExactlyAndExistIgnoringCase) {
    // Nothing stops a site from listing two elements of one name, so the lookup by name needs a
    // rule for which of them it returns.
    const ZcDbObjectId first = addMember<TqDbGeologyElement>(L"ИГЭ-1");
    const ZcDbObjectId second = addMember<TqDbGeologyElement>(L"ИГЭ-1");
    Site site(siteId, ZcDb::kForRead);
    // Of two of a name the last in the list.
    EXPECT_EQ(site->elementAt(CString(L"ИГЭ-1")), second);
    EXPECT_NE(site->elementAt(CString(L"ИГЭ-1")), first);
    // The lookup takes the name letter by letter, while the question whether a name exists folds
    // case. A caller that is told a name exists may therefore still get a null id for it.
    EXPECT_TRUE(site->elementAt(CString(L"игэ-1")).isNull());
    EXPECT_EQ(site->elementIsNameExist(L"игэ-1"), 1);
    EXPECT_EQ(site->elementIsNameExist(L"ИГЭ-2"), 0);
}

// Two names that look the same are the same name: every list of the site
// answers that a name exists when a member bears it in another letter case
// or with the joiners and selectors that show nothing where they stand,
// while the joiners and selectors a name's writing needs keep it a name of
// its own.
TEST_F(GeologySite, NamesThatLookTheSameExistAsOne) {
    const struct {
        const wchar_t* held;
        const wchar_t* asked;
        int exists;
    } cases[] = {
        {L"B-1", L"B-1\uFE0F", 1},                                    // a digit's selector
        {L"b-2\uFE0F", L"B-2", 1},                                    // held with it
        {L"\u0915\u094D", L"\u0915\u094D\u200C", 1},                  // a word's end after a virama
        {L"\u845B", L"\u845B\U000E0100", 1},                          // an ideograph's variation
        {L"\U0001F642\U0001F642", L"\U0001F642\u200D\U0001F642", 1},  // emoji no sequence joins
        {L"\u0421\u043A\u0432\u200D-3", L"\u0421\u041A\u0412-3", 1},  // inside a Cyrillic word
        {L"\u231A", L"\u231A\uFE0F", 1},                              // an emoji of one form
        {L"K\u2060-4", L"K-4", 1},                                    // the word joiner
        // Names that stand as typed.
        {L"\u0686\u0627\u0647\u0647\u0627", L"\u0686\u0627\u0647\u200C\u0647\u0627", 0},
        {L"\u0915\u094D\u0937", L"\u0915\u094D\u200D\u0937", 0},
        {L"\u26A0", L"\u26A0\uFE0F", 0},
        {L"\U0001F477\u2640\uFE0F", L"\U0001F477\u200D\u2640\uFE0F", 0},
        {L"1\u20E3", L"1\uFE0F\u20E3", 0},
    };
    // The held names of the whole table go into the same lists before any question is asked. A new
    // case must thus not clash with another row: an expected 0 holds only if no held name in the
    // table looks like the asked one.
    for (const auto& c : cases) {
        addMember<TqDbGeologyElement>(c.held);
        addAquifer(c.held);
        addMember<TqDbGeologyBorehole>(c.held);
        addMember<TqDbGeologySampleLine>(c.held);
    }
    Site site(siteId, ZcDb::kForRead);
    for (const auto& c : cases) {
        SCOPED_TRACE(wc::toUtf8(c.asked));
        EXPECT_EQ(site->elementIsNameExist(c.asked), c.exists);
        EXPECT_EQ(site->aquiferIsNameExist(c.asked), c.exists);
        EXPECT_EQ(site->boreholeIsNameExist(c.asked), c.exists);
        EXPECT_EQ(site->sampleLineIsNameExist(c.asked), c.exists);
        // Held as typed: the exact lookup finds the one held alone.
        EXPECT_FALSE(site->boreholeAt(CString(c.held)).isNull());
        // Wrapping one side in a wide string makes this compare the texts, not the two pointers. A
        // name that differs in a joiner, a selector or letter case is not found by the exact
        // lookup, even where the existence check answers 1.
        EXPECT_EQ(site->boreholeAt(CString(c.asked)).isNull(), std::wstring(c.asked) != c.held);
    }
}

TEST_F(GeologySite, AquiferAndSampleLineNamesTakeTheFirstFreeNumber) {
    addAquifer(L"T");
    addAquifer(L"T (1)");
    addMember<TqDbGeologySampleLine>(L"Разрез");
    Site site(siteId, ZcDb::kForRead);
    // T and T (1) are taken, so the number goes on to 2. A free name such as W comes back without
    // a number.
    EXPECT_EQ(site->aquiferNextName(L"T"), CString(L"T (2)"));
    EXPECT_EQ(site->aquiferNextName(L"W"), CString(L"W"));
    EXPECT_EQ(site->aquiferIsNameExist(L"t (1)"), 1);
    EXPECT_EQ(site->sampleLineNextName(L"Разрез"), CString(L"Разрез (1)"));
    EXPECT_EQ(site->sampleLineIsNameExist(L"РАЗРЕЗ"), 1);
}

TEST_F(GeologySite, BoreholeNamesCountFromTheCounter) {
    addMember<TqDbGeologyBorehole>(L"Скв. 5");
    addMember<TqDbGeologyBorehole>(L"Скв. 6");
    addMember<TqDbGeologyBorehole>(L"Free");
    Site site(siteId, ZcDb::kForRead);
    // The search starts at the counter's value: 5 and 6 are taken, so 7 fills the star. The
    // counter is left at the number used, not at the one after it.
    int counter = 5;
    EXPECT_EQ(site->boreholeNextName(L"Скв. *", &counter), CString(L"Скв. 7"));
    EXPECT_EQ(counter, 7);
    // With no counter the search starts at 1, which is free even though 5 and 6 are not.
    EXPECT_EQ(site->boreholeNextName(L"Скв. *", nullptr), CString(L"Скв. 1"));
    // Without "*": the template when free, else numbered; the counter stays.
    counter = 3;
    EXPECT_EQ(site->boreholeNextName(L"Новая", &counter), CString(L"Новая"));
    // The number in brackets also starts from the counter, here 3, but the counter is left as it
    // was because the template has no star to count.
    EXPECT_EQ(site->boreholeNextName(L"Free", &counter), CString(L"Free (3)"));
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(site->boreholeAt(CString(L"Скв. 6")), site->boreholeAt(1));
    EXPECT_EQ(site->boreholeIsNameExist(L"free"), 1);
}

// Two records of ten different integers, so that fields swapped in filing or copying cannot pass
// for one another.
ZcArray<DescriptiveAdjectives> siteTestAdjectives() {
    ZcArray<DescriptiveAdjectives> adjectives;
    adjectives.append(DescriptiveAdjectives{1, 2, 3, 4, 5});
    adjectives.append(DescriptiveAdjectives{6, 7, 8, 9, 10});
    return adjectives;
}

TEST_F(GeologySite, TheModelIsAppendedToWhatTheCallerHolds) {
    TqDbGeologySite site;
    ZcArray<ZcGePoint3d> points;
    points.append(ZcGePoint3d(1, 2, 3));
    points.append(ZcGePoint3d(4, 5, 6));
    ZcArray<ContentsList> contents;
    contents.append(ContentsList{1, 1, 2});
    // Setting a model by hand also marks the site as analysed, with no analysis run.
    site.setModel(siteTestAdjectives(), points, contents);
    EXPECT_TRUE(site.isAnalysis());
    ZcArray<DescriptiveAdjectives> a;
    // The caller's array already holds one record. The model's two follow it, giving three, and
    // the first of them stands at index 1 with element code 3.
    a.append(DescriptiveAdjectives{0, 0, 0, 0, 0});
    ZcArray<ZcGePoint3d> p;
    ZcArray<ContentsList> c;
    EXPECT_TRUE(site.getDescriptiveAdjectives(a, p, c));
    ASSERT_EQ(a.length(), 3);
    EXPECT_EQ(a[1].elementCode, 3);
    EXPECT_EQ(p.length(), 2);
    EXPECT_EQ(c.length(), 1);
    EXPECT_TRUE(site.Test());
}

TEST_F(GeologySite, FilingKeepsEverythingAndWritesTheAdjectivesInTheirOrder) {
    TqDbGeologySite site;
    site.setNumber(4);
    site.setInfoOrganizationName(L"Изыскатель");
    site.setInfoObjective(L"Трасса");
    ZcDbObjectId a, b;
    a.setFromOldId(201);
    b.setFromOldId(202);
    site.elementAppend(a);
    site.aquiferAppend(b);
    site.boreholeAppend(a);
    site.sampleLineAppend(b);
    site.extendedDataAppend(a);
    ZcArray<ZcGePoint3d> points;
    points.append(ZcGePoint3d(1, 2, 3));
    points.append(ZcGePoint3d(4, 5, 6));
    ZcArray<ContentsList> contents;
    contents.append(ContentsList{1, 2, 3});
    site.setModel(siteTestAdjectives(), points, contents);

    // The base class's part is recorded by itself so that its items can be subtracted at the end.
    // The count then covers only what the site adds and does not change with the base.
    ZcDbRecordingFiler base, recorded;
    site.TqDbStyleObject::dwgOutFields(&base);
    ASSERT_EQ(site.dwgOutFields(&recorded), Zcad::eOk);

    // The adjectives' integers go as 1, 3, 2, 5, 4 of each record.
    ZcDbDwgFiler stream;
    site.dwgOutFields(&stream);
    stream.rewind();
    TqDbGeologySite back;
    // A round trip proves only that reader and writer agree with each other: the same wrong order
    // in both would pass. The reading by hand further down fixes the stored order itself.
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.number(), 4u);
    EXPECT_EQ(back.infoOrganizationName(), CString(L"Изыскатель"));
    EXPECT_EQ(back.infoObjective(), CString(L"Трасса"));
    EXPECT_EQ(back.infoStartWorkDate(), site.infoStartWorkDate());
    EXPECT_EQ(back.elementAt(0), a);
    EXPECT_EQ(back.aquiferAt(0), b);
    EXPECT_EQ(back.boreholeAt(0), a);
    EXPECT_EQ(back.sampleLineAt(0), b);
    ASSERT_EQ(back.extendedDataCount(), 1);
    EXPECT_TRUE(back.isAnalysis());
    ZcArray<DescriptiveAdjectives> adjectives;
    ZcArray<ZcGePoint3d> p;
    ZcArray<ContentsList> c;
    back.getDescriptiveAdjectives(adjectives, p, c);
    ASSERT_EQ(adjectives.length(), 2);
    // The second record held 6, 7, 8, 9, 10 in field order, so these checks show that the reader
    // puts the changed storage order back.
    EXPECT_EQ(adjectives[1].boreholeNumber, 6);
    EXPECT_EQ(adjectives[1].attribute2, 7);
    EXPECT_EQ(adjectives[1].elementCode, 8);
    EXPECT_EQ(adjectives[1].attribute4, 9);
    EXPECT_EQ(adjectives[1].attribute5, 10);
    ASSERT_EQ(p.length(), 2);
    EXPECT_EQ(p[1], ZcGePoint3d(4, 5, 6));
    ASSERT_EQ(c.length(), 1);
    EXPECT_EQ(c[0].last, 3);

    // Read as stored: the first record's integers follow its count.
    ZcDbDwgFiler raw;
    site.dwgOutFields(&raw);
    raw.rewind();
    // This site serves only to read past the base class's part, leaving the filer at the version
    // word. From here the reads must follow the stored order exactly, as one read of the wrong
    // type would put the later ones out of place.
    TqDbGeologySite skip;
    skip.TqDbStyleObject::dwgInFields(&raw);
    std::uint32_t version = 0, number = 0;
    raw.readUInt32(&version);
    raw.readUInt32(&number);
    EXPECT_EQ(version, 2u);
    std::wstring text;
    for (int i = 0; i < 6; ++i) raw.readString(text);
    ZcDbDate date;
    date.dwgIn(&raw);
    date.dwgIn(&raw);
    for (int i = 0; i < 4; ++i) raw.readString(text);
    std::int32_t count = 0;
    ZcDbHardPointerId id;
    ZcDbHardOwnershipId owned;
    // The lists come as elements, aquifers, boreholes and sample lines. The aquifers, at index 1,
    // are stored as owned ids and the others as pointers, matching how the members are put into
    // the drawing.
    for (int list = 0; list < 4; ++list) {
        raw.readInt32(&count);
        ASSERT_EQ(count, 1) << list;
        if (list == 1)
            raw.readHardOwnershipId(&owned);
        else
            raw.readHardPointerId(&id);
    }
    bool flag = false;
    // The values of the two flags do not matter here; they are read to reach the count of the
    // adjectives.
    raw.readBool(&flag);
    raw.readBool(&flag);
    raw.readInt32(&count);
    ASSERT_EQ(count, 2);
    std::int32_t values[5] = {};
    // The first record is 1, 2, 3, 4, 5 in field order, so the stored 1, 3, 2, 5, 4 shows the
    // second and third fields changed about, and the fourth and fifth likewise.
    for (std::int32_t& value : values) raw.readInt32(&value);
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[1], 3);
    EXPECT_EQ(values[2], 2);
    EXPECT_EQ(values[3], 5);
    EXPECT_EQ(values[4], 4);
    // Version, number, six texts, two dates of two words, four texts, four
    // lists of one id, two flags, two adjectives records, two points, one
    // contents record and one extended data id, each list with its count.
    EXPECT_EQ(recorded.items().size() - base.items().size(),
              std::size_t{1 + 1 + 6 + 4 + 4 + 8 + 2 + (1 + 10) + (1 + 2) + (1 + 3) + 2});
}

// A site of the given version word with an empty body of that version.
ZcDbDwgFiler siteOfVersion(std::uint32_t version) {
    TqDbGeologySite source;
    ZcDbDwgFiler stream;
    // The base class's part comes first, as in a real filing, so the site's reader finds the
    // version word where it expects it.
    source.TqDbStyleObject::dwgOutFields(&stream);
    stream.writeUInt32(version);
    // Versions 0 and 3 get nothing after the version word, since the reader is expected to stop
    // there. A change to the stored layout has to be followed here by hand.
    if (version == 1 || version == 2) {
        // 9 differs from the 1 of a new site, so a test can tell whether the body was read.
        stream.writeUInt32(9);
        for (int i = 0; i < 6; ++i) stream.writeString(L"");
        ZcDbDate().dwgOut(&stream);
        ZcDbDate().dwgOut(&stream);
        for (int i = 0; i < 4; ++i) stream.writeString(L"");
        // Four empty lists: elements, aquifers, boreholes and sample lines. The two flags, the
        // adjectives, the points and the contents follow, the last three empty as well.
        for (int i = 0; i < 4; ++i) stream.writeInt32(0);
        stream.writeBool(false);
        stream.writeBool(false);
        stream.writeInt32(0);
        ZcGeDwgIO::outFields(&stream, ZcGePoint3dArray());
        stream.writeInt32(0);
        // The extended data list ends a version 2 body. Writing its count for version 1 would
        // leave a value unread.
        if (version == 2) stream.writeInt32(0);
    }
    // The filer stands at its end after writing, so it must go back before a caller can read from
    // it.
    stream.rewind();
    return stream;
}

TEST_F(GeologySite, OlderVersionsReadWhatTheyHoldAndNewerOnesAreRefused) {
    ZcDbObjectId kept;
    kept.setFromOldId(301);
    TqDbGeologySite one;
    // The held id tells a list left alone from one emptied: reading version 1 must not clear what
    // it has no data for.
    one.extendedDataAppend(kept);
    ZcDbDwgFiler v1 = siteOfVersion(1);
    ASSERT_EQ(one.dwgInFields(&v1), Zcad::eOk);
    EXPECT_EQ(one.number(), 9u);
    // Version 1 has no extended data list: the one held stays.
    EXPECT_EQ(one.extendedDataCount(), 1);
    TqDbGeologySite three;
    ZcDbDwgFiler v3 = siteOfVersion(3);
    // A version above the known one is refused with the status that asks for a proxy, so the
    // object's data can be kept without being understood.
    EXPECT_EQ(three.dwgInFields(&v3), Zcad::eMakeMeProxy);
    TqDbGeologySite zero;
    ZcDbDwgFiler v0 = siteOfVersion(0);
    // Version 0 reads without error but changes nothing, so the number is still the 1 of a new
    // site.
    EXPECT_EQ(zero.dwgInFields(&v0), Zcad::eOk);
    EXPECT_EQ(zero.number(), 1u);
}

TEST_F(GeologySite, ADamagedListCountStopsAtTheFilersError) {
    ZcDbDwgFiler stream;
    TqDbGeologySite source;
    source.TqDbStyleObject::dwgOutFields(&stream);
    stream.writeUInt32(2);
    stream.writeUInt32(1);
    for (int i = 0; i < 6; ++i) stream.writeString(L"");
    ZcDbDate().dwgOut(&stream);
    ZcDbDate().dwgOut(&stream);
    for (int i = 0; i < 4; ++i) stream.writeString(L"");
    // The stream ends right after this count. The reader has to watch the filer's status inside
    // its loop, or it would append ids that were never read, up to a million times.
    stream.writeInt32(1000000);  // elements: far more than the stream holds
    stream.rewind();
    TqDbGeologySite back;
    // Any error will do, as the test does not fix which one the filer reports. The list must be
    // empty, with no part of the false count left behind.
    EXPECT_NE(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.elementCount(), 0);
}

TEST_F(GeologySite, ErasingTheSiteErasesItsMembersAndKeepsItsLists) {
    // One member of each kind. Those from addMember have no link back to the site, so the erase
    // has to find them through the site's own lists.
    const ZcDbObjectId element = addMember<TqDbGeologyElement>(L"1");
    const ZcDbObjectId borehole = addMember<TqDbGeologyBorehole>(L"Скв. 1");
    const ZcDbObjectId line = addMember<TqDbGeologySampleLine>(L"Разрез");
    const ZcDbObjectId data = addMember<TqDbGeologyExtendedData>(L"Данные");
    const ZcDbObjectId aquifer = addAquifer(L"T");
    {
        // Gives the element a link back to the site, as the aquifer already has. Erasing a member
        // that knows its site must not take it off the list while the site is being erased.
        ZcDbObjectPointer<TqDbGeologyElement> open(element, ZcDb::kForWrite);
        open->setGeologySiteId(siteId);
    }
    {
        Site site(siteId, ZcDb::kForWrite);
        ASSERT_EQ(site->erase(), Zcad::eOk);
    }
    for (const ZcDbObjectId& id : {element, borehole, line, data, aquifer})
        EXPECT_TRUE(id.isErased()) << id.asOldId();
    // The site is erased by now, so it opens only when erased objects are asked for. Its lists
    // still name the five members, one in each.
    Site site(siteId, ZcDb::kForRead, true);
    ASSERT_EQ(site.openStatus(), Zcad::eOk);
    EXPECT_EQ(site->elementCount(), 1);
    EXPECT_EQ(site->aquiferCount(), 1);
    EXPECT_EQ(site->boreholeCount(), 1);
    EXPECT_EQ(site->sampleLineCount(), 1);
    EXPECT_EQ(site->extendedDataCount(), 1);
}

}  // namespace

namespace {

// Two boreholes of two layers each, the second layer of each in an element
// the site does not list (element number 0).
struct SiteTestLayers {
    // The three arrays run side by side: a borehole's two layers stand together, boreholes in
    // order, with one number and one point each. Cutting them to lengths 2, 1 and 1 thus leaves
    // the first borehole whole.
    ZcArray<BoreholeElementInfo> layers;
    ZcArray<int> boreholes;
    ZcArray<ZcGePoint3d> points;
    SiteTestLayers() {
        for (int n = 1; n <= 2; ++n) {
            layers.append(BoreholeElementInfo{n, 0, 1, 2.0 + n});
            layers.append(BoreholeElementInfo{n, 0, 0, 1.5});
            boreholes.append(n);
            points.append(ZcGePoint3d(10.0 * n, 0, 100));
        }
    }
};

TEST_F(GeologySite, OnlyASuccessfulModelStepReplacesTheModel) {
    TqDbGeologySite site;
    // One borehole is too few: a site never analysed answers false.
    SiteTestLayers one;
    // The cut leaves a single borehole whose data agree with each other, so the number of
    // boreholes is the only thing wrong with the input.
    one.layers.setLogicalLength(2);
    one.boreholes.setLogicalLength(1);
    one.points.setLogicalLength(1);
    // The answer tells whether the site has a model afterwards, not whether this step succeeded.
    // The two are the same here because there was no model before.
    EXPECT_FALSE(site.analysisFromLayers(one.layers, one.boreholes, one.points));
    EXPECT_FALSE(site.isAnalysis());

    SiteTestLayers two;
    ASSERT_TRUE(site.analysisFromLayers(two.layers, two.boreholes, two.points));
    EXPECT_TRUE(site.isAnalysis());
    ZcArray<DescriptiveAdjectives> adjectives;
    ZcArray<ZcGePoint3d> points;
    ZcArray<ContentsList> contents;
    site.getDescriptiveAdjectives(adjectives, points, contents);
    ASSERT_FALSE(adjectives.isEmpty());
    // One model point for each description.
    EXPECT_EQ(points.length(), adjectives.length());

    // A failing step keeps the earlier model and answers that it is there.
    EXPECT_TRUE(site.analysisFromLayers(one.layers, one.boreholes, one.points));
    // Fresh arrays are needed because the model is appended to whatever they hold; reusing the
    // earlier ones would double the lengths.
    ZcArray<DescriptiveAdjectives> again;
    ZcArray<ZcGePoint3d> againPoints;
    ZcArray<ContentsList> againContents;
    site.getDescriptiveAdjectives(again, againPoints, againContents);
    EXPECT_EQ(again.length(), adjectives.length());
    EXPECT_EQ(againPoints, points);
}

// The site keeps its boreholes' names between questions (a command asks for
// each borehole it adds): after boreholes added, renamed, erased, brought
// back and undone, in and out of undo groups, it answers as a walk of its
// list comparing each name as names are compared (case, and joiners and
// selectors that show nothing, aside) does.
TEST_F(GeologySite, WhetherABoreholeNameIsTakenIsAnsweredAsAWalkOfTheListWould) {
    // Few names for many boreholes, so that several often bear the same one and erasing one of
    // them must not free it. The list has pairs differing in case, the empty name, spellings with
    // an unseen joiner or selector, and a sign that is a different name with its selector.
    const std::vector<std::wstring> names = {
        L"Скв. 1", L"скв. 1", L"С-2", L"с-2",       L"B-3",       L"b-3",    L"Ёж",
        L"ЁЖ",     L"",       L"x",   L"B-3\uFE0F", L"С\u200D-2", L"\u26A0", L"\u26A0\uFE0F"};
    // The fixed seed gives the same steps in each run, so a failure can be repeated from the step
    // number in its message.
    std::mt19937 random(31);
    auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    std::vector<ZcDbObjectId> boreholes;
    // The plain answer to compare with: it opens each listed borehole and compares names one at a
    // time. An erased borehole does not open, so its name counts as free.
    auto walked = [&](const std::wstring& name) {
        Site site(siteId, ZcDb::kForRead);
        for (int i = 0; i < site->boreholeCount(); ++i) {
            ZcDbObjectPointer<TqDbGeologyBorehole> b(site->boreholeAt(i), ZcDb::kForRead);
            if (b.openStatus() == Zcad::eOk && wc::sameName(b->name().GetString(), name)) return 1;
        }
        return 0;
    };
    for (int step = 0; step < 400; ++step) {
        // The changes are 0 add, 1 rename, 2 erase, 3 bring back and 4 undo. With no borehole yet
        // only adding is possible, which also keeps the random index from dividing by zero.
        const std::size_t what = boreholes.empty() ? 0 : below(5);
        // Changes in a group of their own or gathered outside any; an undo
        // takes back the last of either.
        const bool inGroup = what != 4 && below(3) != 0;
        // About two changes in three get a group of their own. An undo never does, as it would
        // then run inside an open group.
        if (inGroup) db()->startUndoGroup(L"STEP");
        if (what == 0) {
            // As a command adds one: into model space, then onto the site.
            auto* borehole = new TqDbGeologyBorehole();
            borehole->setDatabaseDefaults(db());
            borehole->setName(names[below(names.size())].c_str());
            // The site is set while the borehole is still outside the drawing, and
            // updateReferences later uses it to put the borehole on the site's list. The temporary
            // pointer there closes the borehole at the end of its statement.
            borehole->setGeologySiteId(siteId);
            const ZcDbObjectId id = tqtest::addToModelSpace(db(), borehole);
            ZcDbObjectPointer<TqDbGeologyBorehole>(id, ZcDb::kForWrite)->updateReferences();
            boreholes.push_back(id);
        } else if (what == 1) {
            // Erased boreholes are opened too, so a name may change while it does not count and
            // must be right when the borehole comes back. The status is checked because an undo
            // may have taken away the adding of this id.
            ZcDbObjectPointer<TqDbGeologyBorehole> b(boreholes[below(boreholes.size())],
                                                     ZcDb::kForWrite, true);
            if (b.openStatus() == Zcad::eOk) b->setName(names[below(names.size())].c_str());
        } else if (what == 2 || what == 3) {
            ZcDbObjectPointer<TqDbGeologyBorehole> b(boreholes[below(boreholes.size())],
                                                     ZcDb::kForWrite, true);
            // True erases and false brings back. Either may meet a borehole already in that state,
            // which must not upset the answers.
            if (b.openStatus() == Zcad::eOk) b->erase(what == 2);
        } else if (db()->numUndoGroups() > 0) {
            ASSERT_EQ(db()->undoLastGroup(), Zcad::eOk);
        }
        if (inGroup) db()->endUndoGroup();
        // All the names are asked after each step, not just the one involved, so a change that
        // spoils the answer for another name is caught at once.
        for (const std::wstring& name : names) {
            Site site(siteId, ZcDb::kForRead);
            ASSERT_EQ(site->boreholeIsNameExist(name.c_str()), walked(name))
                << "step " << step << ", change " << what << ", name \"" << wc::toUtf8(name)
                << "\"";
        }
    }
}

// The site knows which ids its lists hold without walking them (an append
// asks for each member added): after ids appended (again too), removed by
// index and by id, lists emptied, the site read back from an earlier filing
// and groups undone, each list is what appending only what it lacks makes.
TEST_F(GeologySite, ListsHoldEachIdOnceThroughRemovalsReadsAndUndo) {
    std::vector<ZcDbObjectId> pool;
    // Plain records stand in for members, since the lists deal only in ids. With twelve ids over
    // five lists, repeated appends and removals of ids not held come up often.
    for (int i = 0; i < 12; ++i) pool.push_back(tqtest::addObject(db(), new ZcDbXrecord()));
    using Lists = std::vector<std::vector<ZcDbObjectId>>;
    // Reads the five lists in a fixed order: elements, aquifers, boreholes, sample lines, extended
    // data. The model and the method tables below use the same indices.
    auto listsOf = [this] {
        Site site(siteId, ZcDb::kForRead);
        Lists lists(5);
        for (int i = 0; i < site->elementCount(); ++i) lists[0].push_back(site->elementAt(i));
        for (int i = 0; i < site->aquiferCount(); ++i) lists[1].push_back(site->aquiferAt(i));
        for (int i = 0; i < site->boreholeCount(); ++i) lists[2].push_back(site->boreholeAt(i));
        for (int i = 0; i < site->sampleLineCount(); ++i) lists[3].push_back(site->sampleLineAt(i));
        for (int i = 0; i < site->extendedDataCount(); ++i)
            lists[4].push_back(site->extendedDataAt(i));
        return lists;
    };
    // The site's whole state as bytes. Comparing these after an undo also covers what the lists do
    // not show.
    auto filed = [this] {
        Site site(siteId, ZcDb::kForRead);
        ZcDbDwgFiler filer(ZcDb::kUndoFiler, db());
        site->dwgOutFields(&filer);
        return filer.takeBytes();
    };
    std::mt19937 random(47);
    auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    // The expected lists, kept by simple searches that do what the site has to do by quicker
    // means.
    Lists model(5);
    // beforeGroups is a stack matching the undo history, one state for each group not yet undone.
    // readable keeps some of those states for good, so they can be read back even after their
    // group is gone.
    std::vector<std::pair<Lists, std::vector<std::uint8_t>>> beforeGroups, readable;
    // The history must start empty, or an undo could reach past the first step to the setup and
    // the stack would no longer match it.
    db()->clearUndoHistory();
    for (int step = 0; step < 600; ++step) {
        // Values 0 to 4 append, 5 removes by index, 6 removes by id, 7 empties a list one time in
        // four and otherwise reads back, 8 reads back and 9 undoes. Appending leads so that the
        // lists have something to lose.
        const std::size_t what = below(10), list = below(5);
        const ZcDbObjectId id = pool[below(pool.size())];
        std::vector<ZcDbObjectId>& kept = model[list];
        if (what == 9) {
            if (beforeGroups.empty()) continue;
            ASSERT_EQ(db()->undoLastGroup(), Zcad::eOk);
            model = beforeGroups.back().first;
            EXPECT_EQ(filed(), beforeGroups.back().second) << "step " << step;
            beforeGroups.pop_back();
        } else {
            // The state is taken before the group starts, as that is what undoing the group has to
            // restore. Steps that change nothing, such as appending an id already held, get a
            // group and an entry too.
            beforeGroups.emplace_back(model, filed());
            if (below(8) == 0) readable.push_back(beforeGroups.back());
            db()->startUndoGroup(L"STEP");
            Site site(siteId, ZcDb::kForWrite);
            using Append = void (TqDbGeologySite::*)(const ZcDbObjectId&);
            using RemoveAt = void (TqDbGeologySite::*)(int);
            using Remove = void (TqDbGeologySite::*)(const ZcDbObjectId&);
            // Tables of member functions let one random number choose the list. Their order must
            // be that of listsOf, or a change would be made to one list and expected in another.
            const Append appends[] = {
                &TqDbGeologySite::elementAppend, &TqDbGeologySite::aquiferAppend,
                &TqDbGeologySite::boreholeAppend, &TqDbGeologySite::sampleLineAppend,
                &TqDbGeologySite::extendedDataAppend};
            const RemoveAt removeAts[] = {
                &TqDbGeologySite::elementRemoveAt, &TqDbGeologySite::aquiferRemoveAt,
                &TqDbGeologySite::boreholeRemoveAt, &TqDbGeologySite::sampleLineRemoveAt,
                &TqDbGeologySite::extendedDataRemoveAt};
            const Remove removes[] = {
                &TqDbGeologySite::elementRemove, &TqDbGeologySite::aquiferRemove,
                &TqDbGeologySite::boreholeRemove, &TqDbGeologySite::sampleLineRemove,
                &TqDbGeologySite::extendedDataRemove};
            if (what <= 4) {
                (site.object()->*appends[list])(id);
                if (std::find(kept.begin(), kept.end(), id) == kept.end()) kept.push_back(id);
            } else if (what == 5) {
                // The index runs from -1 to the size, so both ends are out of range: with three
                // ids held it is -1 to 3, and only 0, 1 and 2 remove one.
                const int at = static_cast<int>(below(kept.size() + 2)) - 1;
                (site.object()->*removeAts[list])(at);
                if (at >= 0 && at < static_cast<int>(kept.size())) kept.erase(kept.begin() + at);
            } else if (what == 6) {
                (site.object()->*removes[list])(id);
                // Removing the first match is enough, because the model too holds an id at most
                // once.
                const auto at = std::find(kept.begin(), kept.end(), id);
                if (at != kept.end()) kept.erase(at);
            } else if (what == 7 && below(4) == 0) {
                if (list == 0) site->elementRemoveAll();
                if (list == 1) site->aquiferRemoveAll();
                if (list == 2) site->boreholeRemoveAll();
                if (list == 3) site->sampleLineRemoveAll();
                if (list == 4) site->extendedDataRemoveAll();
                kept.clear();
            } else if (!readable.empty()) {
                // An earlier state read back whole.
                const auto& earlier = readable[below(readable.size())];
                // Reading into a site that is already filled must replace all five lists and
                // whatever the site uses to know its ids. Stale knowledge would show later, as an
                // append wrongly refused or made twice.
                ZcDbDwgFiler filer(ZcDb::kUndoFiler, db());
                filer.setBytes(earlier.second);
                ASSERT_EQ(site->dwgInFields(&filer), Zcad::eOk);
                model = earlier.first;
            }
            // The site is closed before the group ends, so that the change belongs to this group
            // and the check below can open the site again.
            site.close();
            db()->endUndoGroup();
        }
        // The five lists are compared in order as well as in content, so a removal that moved the
        // remaining ids about would fail here.
        ASSERT_EQ(listsOf(), model) << "step " << step << ", change " << what;
    }
}

}  // namespace
