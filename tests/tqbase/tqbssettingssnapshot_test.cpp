/*
 * Checks that a snapshot of a settings section answers exactly as the live dictionary does. The
 * tests store a chain of groups in the section's record, take a snapshot, then ask both the same
 * names as integer and as text, so the dictionary's own reading serves as the reference. Hand-made
 * chains cover repeated names, unexpected value kinds and unselected keys, and random chains look
 * for combinations nobody listed. A last test changes and erases the section to show that the
 * snapshot is independent of it.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tqbase/tqbssettingsdictionary.h"
#include "tqbase/tqbssettingssnapshot.h"
#include "zrx/db.h"

namespace {

// One group of a key's chain as stored: a name or text (code 1), an integer
// (90) or a real (40).
struct SnapshotGroup {
    int code;
    const wchar_t* text = nullptr;
    int number = 0;
};

SnapshotGroup snapshotText(const wchar_t* text) {
    return {1, text, 0};
}
SnapshotGroup snapshotInteger(int number) {
    return {90, nullptr, number};
}
SnapshotGroup snapshotReal() {
    return {40, nullptr, 0};
}

// The chain written into the key as it stands, foreign shapes included.
void snapshotStore(const TqBsSettingsDictionary& settings,
                   const std::vector<SnapshotGroup>& groups) {
    // head stays at the first group for storing and releasing, while tail marks where the next one
    // is linked; with no groups both stay null and an empty chain is stored.
    resbuf *head = nullptr, *tail = nullptr;
    for (const SnapshotGroup& group : groups) {
        // The trailing 0 ends the argument list of zcutBuildList. The real's value is fixed
        // because the tests need it merely as something that is neither integer nor text.
        resbuf* rb = group.code == 90   ? zcutBuildList(90, group.number, 0)
                     : group.code == 40 ? zcutBuildList(40, 2.5, 0)
                                        : zcutBuildList(group.code, group.text, 0);
        (tail ? tail->rbnext : head) = rb;
        tail = rb;
    }
    ZcDbObjectPointer<ZcDbXrecord> record(settings.keyId(), ZcDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Zcad::eOk);
    EXPECT_EQ(record->setFromRbChain(head), Zcad::eOk);
    // The chain is still owned here after being set on the record, so it has to be released.
    zcutRelRb(head);
}

// What a read answers, the value left untouched when it fails.
struct SnapshotAnswer {
    bool integerFound;
    int integer;
    bool textFound;
    CString text;
};

SnapshotAnswer snapshotAsked(TqBsSettingsDictionary& settings, const CString& name) {
    // The starting values are markers no test chain contains. If a failed read touched its output,
    // the answers of dictionary and snapshot would differ from them and the spot checks would
    // notice.
    SnapshotAnswer answer{false, -1234, false, CString(L"untouched")};
    answer.integerFound = settings.read(name, answer.integer);
    // The same name is asked for both kinds, which also checks that a value of one kind is not
    // returned as the other.
    answer.textFound = settings.read(name, answer.text);
    return answer;
}

SnapshotAnswer snapshotAsked(const TqBsSettingsSnapshot& snapshot, const CString& name) {
    SnapshotAnswer answer{false, -1234, false, CString(L"untouched")};
    answer.integerFound = snapshot.read(name, answer.integer);
    answer.textFound = snapshot.read(name, answer.text);
    return answer;
}

// Values are compared even when the read failed, so a snapshot that alters the output on failure
// does not pass.
void expectSameAnswers(TqBsSettingsDictionary& settings, const TqBsSettingsSnapshot& snapshot,
                       const std::vector<CString>& names) {
    for (const CString& name : names) {
        SCOPED_TRACE(testing::Message() << "name \"" << name.GetString() << "\"");
        const SnapshotAnswer expected = snapshotAsked(settings, name);
        const SnapshotAnswer got = snapshotAsked(snapshot, name);
        EXPECT_EQ(got.integerFound, expected.integerFound);
        EXPECT_EQ(got.integer, expected.integer);
        EXPECT_EQ(got.textFound, expected.textFound);
        EXPECT_EQ(got.text, expected.text);
    }
}

// Names and values are spelled out beside the comparison with the dictionary, so a mistake shared
// by dictionary and snapshot still shows. textNames lists the expected names in chain order, with
// the spelling of the first occurrence.
struct SnapshotCase {
    const char* what;
    const wchar_t* path;  // null: the key is not selected
    std::vector<SnapshotGroup> chain;
    // Spot answers: a name, and its integer or text (null: it does not read).
    std::vector<std::pair<const wchar_t*, int>> integers;
    std::vector<std::pair<const wchar_t*, const wchar_t*>> texts;
    std::vector<std::wstring> textNames;
};

TEST(SettingsSnapshot, AnswersAsTheDictionaryReads) {
    // Equals the marker that a failed integer read leaves behind, so one expected number states
    // both that the read fails and that the value is untouched.
    constexpr int kNone = -1234;
    // A name and a text value are the same kind of group, so both aliases call one function; they
    // just make the pairs in the table readable.
    const auto name = snapshotText;
    const auto text = snapshotText;
    const auto integer = snapshotInteger;
    // Matching ignores case and the first pair with the name decides. In the first row width gives
    // 1, not 2, and nOtE gives a. In the second row the real under Count hides the later integer
    // 5: a first pair of the wrong kind makes the read fail instead of moving the search on.
    const std::vector<SnapshotCase> cases = {
        {"repeated names in different case: the first pair reads",
         L"\\VELMORA\\Rows",
         {name(L"Width"), integer(1), name(L"WIDTH"), integer(2), name(L"Note"), text(L"a"),
          name(L"NOTE"), text(L"b"), name(L"note"), integer(3)},
         {{L"width", 1}, {L"WIDTH", 1}, {L"Note", kNone}},
         {{L"nOtE", L"a"}, {L"Width", nullptr}},
         {L"Note"}},
        {"a first pair of another kind hides later ones",
         L"\\VELMORA\\Rows",
         {name(L"Count"), snapshotReal(), name(L"count"), integer(5), name(L"Label"), integer(3),
          name(L"LABEL"), text(L"x"), name(L"Kept"), text(L"y")},
         {{L"Count", kNone}, {L"count", kNone}, {L"Label", 3}},
         {{L"label", nullptr}, {L"KEPT", L"y"}},
         {L"Kept"}},
        {"a value equal to a name is never taken for one",
         L"\\VELMORA\\Rows",
         {name(L"First"), text(L"Second"), name(L"Second"), integer(2)},
         {{L"Second", 2}},
         {{L"First", L"Second"}, {L"Second", nullptr}},
         {L"First"}},
        {"a name slot of another code and a final name without a value",
         L"\\VELMORA\\Rows",
         {integer(7), name(L"Count"), integer(5), name(L"Tail")},
         {{L"Count", kNone}, {L"Tail", kNone}},
         {{L"Count", nullptr}, {L"Tail", nullptr}},
         {}},
        {"missing names",
         L"\\VELMORA\\Rows",
         {name(L"A"), integer(1)},
         {{L"B", kNone}, {L"", kNone}},
         {{L"AA", nullptr}},
         {}},
        {"an empty section", L"\\VELMORA\\Rows", {}, {{L"A", kNone}}, {{L"A", nullptr}}, {}},
        {"a section path selects no key",
         L"\\VELMORA\\",
         {},
         {{L"A", kNone}},
         {{L"A", nullptr}},
         {}},
        {"a missing section", nullptr, {}, {{L"A", kNone}}, {{L"A", nullptr}}, {}},
    };
    const std::vector<CString> asked = {
        L"Width", L"width", L"WIDTH",  L"Note", L"note", L"Count", L"count", L"Label", L"LABEL",
        L"Kept",  L"First", L"Second", L"Tail", L"A",    L"B",     L"AA",    L"",      L"Missing"};
    for (const SnapshotCase& c : cases) {
        SCOPED_TRACE(c.what);
        ZcDbDatabase db;
        TqBsSettingsDictionary settings(&db);
        if (c.path) {
            ASSERT_EQ(settings.setSection(c.path, true), Zcad::eOk);
            // The path ending in a backslash is accepted but leaves no key selected, so there is
            // no record to store a chain in.
            if (!settings.keyId().isNull()) snapshotStore(settings, c.chain);
        } else {
            // Without creation the section is reported as not found, and the snapshot below is
            // taken from a dictionary with no key selected. It must then answer nothing.
            ASSERT_EQ(settings.setSection(L"\\VELMORA\\Rows", false), Zcad::eKeyNotFound);
        }
        const TqBsSettingsSnapshot snapshot(settings);
        expectSameAnswers(settings, snapshot, asked);
        for (const auto& [key, expected] : c.integers) {
            int value = kNone;
            EXPECT_EQ(snapshot.read(key, value), expected != kNone) << "integer " << key;
            EXPECT_EQ(value, expected) << "integer " << key;
        }
        for (const auto& [key, expected] : c.texts) {
            CString value(L"untouched");
            EXPECT_EQ(snapshot.read(key, value), expected != nullptr) << "text " << key;
            EXPECT_EQ(value, CString(expected ? expected : L"untouched")) << "text " << key;
        }
        std::vector<std::wstring> names;
        for (const wchar_t* n : snapshot.textNames()) names.emplace_back(n);
        EXPECT_EQ(names, c.textNames);
    }
}

TEST(SettingsSnapshot, AgreesWithTheDictionaryOnRandomChains) {
    // Few names, mostly differing in case alone, make repeated names and hidden pairs frequent
    // even in short chains.
    const wchar_t* const names[] = {L"a", L"A", L"b", L"B", L"ab", L"aB", L"Ab"};
    const std::vector<CString> asked(std::begin(names), std::end(names));
    // The fixed seed gives the same chains on every run, and the round number in the trace is
    // enough to find a failing one again.
    std::mt19937 random(20240611u);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        std::vector<SnapshotGroup> chain;
        // Gives 0 to 12 groups, so empty chains occur as well.
        const int groups = static_cast<int>(random() % 13);  // odd lengths end in a lone name
        for (int g = 0; g < groups; ++g) {
            switch (random() % 3) {
                case 0:
                    chain.push_back(snapshotText(names[random() % std::size(names)]));
                    break;
                case 1:
                    chain.push_back(snapshotInteger(static_cast<int>(random() % 100)));
                    break;
                default:
                    chain.push_back(snapshotReal());
            }
        }
        ZcDbDatabase db;
        TqBsSettingsDictionary settings(&db);
        ASSERT_EQ(settings.setSection(L"\\VELMORA\\Rows", true), Zcad::eOk);
        snapshotStore(settings, chain);
        const TqBsSettingsSnapshot snapshot(settings);
        expectSameAnswers(settings, snapshot, asked);
        // Every name walked reads as a text, and every name that reads as a
        // text is walked once.
        const std::vector<const wchar_t*> walked = snapshot.textNames();
        for (const CString& n : asked) {
            CString value;
            const bool reads = settings.read(n, value);
            int seen = 0;
            // The comparison adds 1 for each match. A name stored as Ab and aB must be walked once
            // for both spellings, so the count is 1 if the dictionary reads the name as text and 0
            // if not.
            for (const wchar_t* w : walked) seen += n.CompareNoCase(w) == 0;
            EXPECT_EQ(seen, reads ? 1 : 0) << n.GetString();
        }
    }
}

TEST(SettingsSnapshot, LaterWritesAreNotSeen) {
    ZcDbDatabase db;
    TqBsSettingsDictionary settings(&db);
    ASSERT_EQ(settings.setSection(L"\\VELMORA\\Rows", true), Zcad::eOk);
    ASSERT_TRUE(settings.write(L"Count", 1));
    const TqBsSettingsSnapshot snapshot(settings);
    ASSERT_TRUE(settings.write(L"Count", 2));
    // Erasing goes further than overwriting: a snapshot that went back to the section on reading
    // would now find nothing, while one holding its own copy still answers 1.
    ASSERT_EQ(settings.eraseSection(), Zcad::eOk);
    int count = 0;
    EXPECT_TRUE(snapshot.read(L"count", count));
    EXPECT_EQ(count, 1);
}

}  // namespace
