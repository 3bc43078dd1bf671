/*
 * Checks a settings store kept inside a drawing: sections are dictionaries nested under the named
 * objects dictionary, and a key is an Xrecord of alternating names and values. A test selects a
 * section and key by path with setSection, reads and writes values there, and looks into the
 * database directly to see what was stored. Values go to the key selected last, so a selection has
 * to come before the first write. A plain model of a key runs beside the store through a long
 * random sequence with undo and outside changes, and the last test measures what a single write
 * costs in undo history.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tqbase/tqbssettingsdictionary.h"
#include "wincore/codepage.h"
#include "wincore/textcase.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

struct SettingsDictionary : ::testing::Test {
    ZcDbDatabase db;
    // Declared after db because it is built from its address, and therefore also destroyed before
    // it.
    TqBsSettingsDictionary settings{&db};

    // Looks in the database itself, not through the settings object, so a wrong selection cannot
    // hide a missing entry. With a null entry it only tells whether the section exists.
    bool has(const wchar_t* section, const wchar_t* entry) {
        ZcDbDictionary* nod = nullptr;
        db.getNamedObjectsDictionary(nod);
        ZcDbObjectId id;
        bool found = nod->getAt(section, id) == Zcad::eOk;
        // The dictionary was opened by the call above and has to be closed on both paths, so this
        // comes before the early return.
        nod->close();
        if (!found || !entry) return found;
        ZcDbObjectPointer<ZcDbDictionary> dict(id, ZcDb::kForRead);
        return dict.openStatus() == Zcad::eOk && dict->has(entry);
    }
};

TEST_F(SettingsDictionary, ConstructionSelectsTheRoot) {
    EXPECT_STREQ(settings.section(), L"\\");
    EXPECT_STREQ(settings.key(), L"");
    EXPECT_EQ(settings.sectionId(), db.namedObjectsDictionaryId());
    EXPECT_TRUE(settings.keyId().isNull());
    // At the root this reports success but erases nothing: the drawing's own ACAD_LAYOUT entry
    // must still be there.
    EXPECT_EQ(settings.eraseSection(), Zcad::eOk);
    EXPECT_TRUE(has(L"ACAD_LAYOUT", nullptr));
}

TEST_F(SettingsDictionary, AMissingSectionGives22AndKeepsTheSelection) {
    ASSERT_EQ(settings.setSection(L"\\Roads\\", true), Zcad::eOk);
    // The failed search neither moves the selection nor creates the part of the path that was
    // missing.
    EXPECT_EQ(settings.setSection(L"\\VELMORA\\Common", false), Zcad::eKeyNotFound);
    EXPECT_STREQ(settings.section(), L"\\Roads\\");
    EXPECT_FALSE(has(L"VELMORA", nullptr));
}

TEST_F(SettingsDictionary, CreateMakesTheDictionaryAndTheXrecord) {
    // Without a final separator the last part of the path is the key, so "\VELMORA\Common" splits
    // into the section "\VELMORA\" and the key "Common".
    ASSERT_EQ(settings.setSection(L"\\VELMORA\\Common", true), Zcad::eOk);
    EXPECT_STREQ(settings.key(), L"Common");
    EXPECT_STREQ(settings.section(), L"\\VELMORA\\");
    EXPECT_TRUE(has(L"VELMORA", L"Common"));
    ZcDbObjectPointer<ZcDbXrecord> record(settings.keyId(), ZcDb::kForRead);
    EXPECT_EQ(record.openStatus(), Zcad::eOk);
    // Found again without create, also in another letter case.
    TqBsSettingsDictionary again(&db);
    // Forward slashes separate the parts as well as backslashes do.
    EXPECT_EQ(again.setSection(L"/velmora/common", false), Zcad::eOk);
    EXPECT_EQ(again.keyId(), settings.keyId());
}

TEST_F(SettingsDictionary, ARelativeSectionPathNestsAndSelectsNoKey) {
    ASSERT_EQ(settings.setSection(L"\\VELMORA\\", true), Zcad::eOk);
    // There is no leading separator, so the path continues from the selected section and gives
    // "\VELMORA\Styles\". The final separator means that no key is selected, and a write then
    // returns false.
    ASSERT_EQ(settings.setSection(L"Styles/", true), Zcad::eOk);
    EXPECT_STREQ(settings.section(), L"\\VELMORA\\Styles\\");
    EXPECT_TRUE(settings.keyId().isNull());
    EXPECT_FALSE(settings.write(L"x", 1));
    EXPECT_TRUE(has(L"VELMORA", L"Styles"));
}

TEST_F(SettingsDictionary, InvalidNamesGiveTheValidationStatus) {
    ASSERT_EQ(settings.setSection(L"\\VELMORA\\Common", true), Zcad::eOk);
    // In turn: a bar in a section name, an empty part between two separators, an asterisk in a key
    // name, an empty path and a null one.
    const wchar_t* bad[] = {L"\\VEL|MORA\\Common", L"\\A\\\\B", L"\\A\\B*", L"", nullptr};
    for (const wchar_t* path : bad) {
        // Each path is tried on a fresh copy, so all of them start from the same selection, which
        // a failure must leave in place.
        TqBsSettingsDictionary s = settings;
        EXPECT_EQ(s.setSection(path, true), Zcad::eInvalidSymbolTableName);
        if (path) {
            EXPECT_STREQ(s.key(), L"Common");
        }
    }
}

TEST_F(SettingsDictionary, AnEntryOfTheWrongKindGives33) {
    ASSERT_EQ(settings.setSection(L"\\VELMORA\\Common", true), Zcad::eOk);
    // Common is already an Xrecord, and the final separator asks for it as a section. The next
    // line is the reverse case: VELMORA is a dictionary but is asked for as a key.
    EXPECT_EQ(settings.setSection(L"\\VELMORA\\Common\\", true), Zcad::eWrongObjectType);
    EXPECT_EQ(settings.setSection(L"\\VELMORA", true), Zcad::eWrongObjectType);
}

TEST_F(SettingsDictionary, ValuesOfEveryTypeRoundTrip) {
    ASSERT_EQ(settings.setSection(L"\\VELMORA\\Common", true), Zcad::eOk);
    // The soft and the hard pointer are separate types with their own write and read, so each is
    // read back into its own type.
    const ZcDbSoftPointerId soft = db.modelSpaceId();
    const ZcDbHardPointerId hard = db.namedObjectsDictionaryId();
    EXPECT_TRUE(settings.write(L"ValueInteger", -17));
    EXPECT_TRUE(settings.write(L"ValueDistance", 0.125));
    EXPECT_TRUE(settings.write(L"Name", CString(L"Дорога")));
    EXPECT_TRUE(settings.write(L"Space", soft));
    EXPECT_TRUE(settings.write(L"Root", hard));
    int i = 0;
    double d = 0;
    CString t;
    ZcDbSoftPointerId s;
    ZcDbHardPointerId h;
    EXPECT_TRUE(settings.read(L"valueinteger", i));
    EXPECT_EQ(i, -17);
    EXPECT_TRUE(settings.read(L"ValueDistance", d));
    // 0.125 is exact in binary, so plain equality is enough.
    EXPECT_EQ(d, 0.125);
    EXPECT_TRUE(settings.read(L"NAME", t));
    EXPECT_EQ(t, CString(L"Дорога"));
    EXPECT_TRUE(settings.read(L"Space", s));
    EXPECT_EQ(s, soft);
    EXPECT_TRUE(settings.read(L"Root", h));
    EXPECT_EQ(h, hard);
    // The type must match; a missing name is false and leaves the value.
    EXPECT_FALSE(settings.read(L"ValueDistance", i));
    // The value in i is still the one read before, since a failed read leaves its argument
    // untouched.
    EXPECT_EQ(i, -17);
    EXPECT_FALSE(settings.read(L"Missing", t));
}

TEST_F(SettingsDictionary, WritingIsCaseSensitiveAndReadingIsNot) {
    ASSERT_EQ(settings.setSection(L"\\VELMORA\\Common", true), Zcad::eOk);
    EXPECT_TRUE(settings.write(L"Width", 1));
    EXPECT_TRUE(settings.write(L"WIDTH", 2));
    // Replaces the 1, because only the first pair has exactly this name. The key now holds Width
    // "three" and WIDTH 2.
    EXPECT_TRUE(settings.write(L"Width", CString(L"three")));
    int i = 0;
    CString t;
    // Reading ignores case and stops at the first match, Width, which holds a text. The integer
    // under WIDTH is not searched for, so the read fails.
    EXPECT_FALSE(settings.read(L"width", i));
    EXPECT_TRUE(settings.read(L"WIDTH", t));
    EXPECT_EQ(t, CString(L"three"));
    ZcDbObjectPointer<ZcDbXrecord> record(settings.keyId(), ZcDb::kForRead);
    // rbChain gives a chain that the caller owns and has to release with zcutRelRb.
    resbuf* chain = record->rbChain();
    int groups = 0;
    for (resbuf* rb = chain; rb; rb = rb->rbnext) ++groups;
    zcutRelRb(chain);
    // Two pairs of two groups each: the third write replaced a value in place and added nothing.
    EXPECT_EQ(groups, 4);
}

TEST_F(SettingsDictionary, ATextValueEqualToANameIsNeverTakenForOne) {
    ASSERT_EQ(settings.setSection(L"\\VELMORA\\Common", true), Zcad::eOk);
    // The key becomes First, "Second", Second, 2. The text at the second place equals a name but
    // is a value; names stand only at the first, third and further odd places.
    EXPECT_TRUE(settings.write(L"First", CString(L"Second")));
    EXPECT_TRUE(settings.write(L"Second", 2));
    int i = 0;
    EXPECT_TRUE(settings.read(L"Second", i));
    EXPECT_EQ(i, 2);
    // Has to change the 2 and not the text equal to the name, which the read of First then
    // confirms.
    EXPECT_TRUE(settings.write(L"Second", 3));
    CString t;
    EXPECT_TRUE(settings.read(L"First", t));
    EXPECT_EQ(t, CString(L"Second"));
}

TEST_F(SettingsDictionary, ClearAndEraseSections) {
    ASSERT_EQ(settings.setSection(L"\\VELMORA\\Common", true), Zcad::eOk);
    settings.write(L"a", 1);
    // Clearing drops the values but keeps the key selected, so the read below finds an empty key.
    EXPECT_EQ(settings.clearSection(), Zcad::eOk);
    int i = 0;
    EXPECT_FALSE(settings.read(L"a", i));
    // With a key selected only the key is erased and deselected. The next call finds no key,
    // erases the section itself and moves the selection up to the root.
    EXPECT_EQ(settings.eraseSection(), Zcad::eOk);
    EXPECT_STREQ(settings.key(), L"");
    EXPECT_FALSE(has(L"VELMORA", L"Common"));
    EXPECT_EQ(settings.eraseSection(), Zcad::eOk);  // the section VELMORA itself
    EXPECT_FALSE(has(L"VELMORA", nullptr));
    EXPECT_STREQ(settings.section(), L"\\");
    EXPECT_TRUE(has(L"ACAD_LAYOUT", nullptr));
}

TEST_F(SettingsDictionary, WithoutAnyDatabaseNothingIsSelected) {
    ZcDbHostApplicationServices* host = zcdbHostApplicationServices();
    ZcDbDatabase* working = host ? host->workingDatabase() : nullptr;
    // Has to come before the default constructor below, which would otherwise pick up the working
    // database. The old one is put back at the end because the host services are shared by the
    // process.
    if (host) host->setWorkingDatabase(nullptr);
    TqBsSettingsDictionary none;
    // Empty, unlike the "\" of an object that stands at the root of a database.
    EXPECT_STREQ(none.section(), L"");
    EXPECT_TRUE(none.sectionId().isNull());
    EXPECT_NE(none.setSection(L"\\VELMORA\\Common", true), Zcad::eOk);
    if (host) host->setWorkingDatabase(working);
}

// A key written the plain way: each write walks the pairs for the first of
// exactly that name and sets its value, or appends the pair (before a final
// name without a value, which stays last); a read takes the first pair of
// the name without regard to case that has a value. The dictionary finds
// pairs through an index of the key: it must leave the key's items as this
// model does and read what it reads.
struct KeyModel {
    // Depending on the code either text or integer is used. The other keeps its default, so the
    // generated comparison stays exact.
    struct Item {
        int code = 0;  // 1 a name or a text, 90 an integer
        std::wstring text;
        int integer = 0;
        bool operator==(const Item&) const = default;
    };
    std::vector<Item> items;

    void write(const std::wstring& name, const Item& value) {
        // Steps by two, so only the places of names are compared and a text value is not taken for
        // a name.
        for (std::size_t i = 0; i < items.size(); i += 2)
            if (items[i].code == 1 && items[i].text == name) {
                // A final name may have no value yet; writing to it then completes the pair.
                if (i + 1 < items.size())
                    items[i + 1] = value;
                else
                    items.push_back(value);
                return;
            }
        const Item pair[] = {{1, name, 0}, value};
        // An odd count means a final name without a value, and the new pair goes in front of it so
        // that it stays last. For example A, 1, B with C = 2 written becomes A, 1, C, 2, B.
        items.insert(items.size() % 2 ? items.end() - 1 : items.end(), std::begin(pair),
                     std::end(pair));
    }
    std::optional<Item> read(const std::wstring& name, int code) const {
        // The bound i + 1 passes over a final name without a value.
        for (std::size_t i = 0; i + 1 < items.size(); i += 2)
            if (items[i].code == 1 && wc::compareNoCase(items[i].text, name) == 0)
                return items[i + 1].code == code ? std::optional<Item>(items[i + 1]) : std::nullopt;
        return std::nullopt;
    }
    resbuf* chain() const {
        // A head on the stack spares a special case for the first item; only the nodes after it
        // are returned. The caller releases them, and a key without items gives null.
        resbuf head{};
        resbuf* last = &head;
        for (const Item& item : items) {
            last->rbnext = item.code == 90 ? zcutBuildList(90, item.integer, 0)
                                           : zcutBuildList(1, item.text.c_str(), 0);
            last = last->rbnext;
        }
        return head.rbnext;
    }
};

// Reads the stored key item by item past the settings object, for comparison with the model.
// Groups other than 90 are taken as texts, which holds for the keys these tests write.
std::vector<KeyModel::Item> keyItems(const ZcDbObjectId& key) {
    std::vector<KeyModel::Item> items;
    ZcDbObjectPointer<ZcDbXrecord> record(key, ZcDb::kForRead);
    resbuf* head = record->rbChain();
    for (const resbuf* rb = head; rb; rb = rb->rbnext)
        items.push_back(rb->restype == 90 ? KeyModel::Item{90, L"", rb->resval.rlong}
                                          : KeyModel::Item{rb->restype, rb->resval.rstring, 0});
    zcutRelRb(head);
    return items;
}

// Writes, reads, other writers' changes and undo in a random order: names
// that differ only in case, a text equal to a name, a value of another
// kind written over one, a final name without a value and a pair whose
// name is no text, as other writers leave them.
TEST_F(SettingsDictionary, WritesAndReadsThroughTheIndexAnswerAsTheWalk) {
    ASSERT_EQ(settings.setSection(L"\\VELMORA\\Genplan\\Rows", true), Zcad::eOk);
    const wchar_t* const names[] = {L"Count", L"COUNT", L"count", L"Имя",  L"ИМЯ",
                                    L"Row_1", L"row_1", L"Row_2", L"Ёлка", L"ёлка"};
    // A fixed seed, so a step that fails comes up again in the next run.
    std::mt19937 random(333);
    const auto name = [&] { return std::wstring(names[random() % std::size(names)]); };
    KeyModel model;
    std::vector<KeyModel> before;  // the model before each step the history holds
    // Empties the history so that it starts level with before, which holds one model for each undo
    // group from here on.
    db.clearUndoHistory();
    for (int step = 0; step < 2000; ++step) {
        const unsigned op = random() % 100;
        // Of 100 values, 12 undo a step, 38 write an integer, 44 write a text and 6 imitate
        // another writer.
        if (op < 12) {
            if (db.numUndoGroups() == 0) continue;
            // Undo takes back the last group, so the model saved before that group is the expected
            // state again.
            ASSERT_EQ(db.undoLastGroup(), Zcad::eOk) << wc::toUtf8(db.lastUndoError());
            model = before.back();
            before.pop_back();
        } else {
            const std::size_t groups = db.numUndoGroups();
            before.push_back(model);
            db.startUndoGroup(L"WRITE");
            if (op < 50) {
                const int value = static_cast<int>(random() % 1000);
                const std::wstring n = name();
                ASSERT_TRUE(settings.write(n.c_str(), value));
                model.write(n, {90, L"", value});
            } else if (op < 94) {
                const std::wstring n = name(), value = name();
                ASSERT_TRUE(settings.write(n.c_str(), CString(value.c_str())));
                model.write(n, {1, value, 0});
            } else {
                // Another writer's pairs: one whose name is no text, or a
                // final name without a value.
                if (op < 97) {
                    // With an even count this adds a pair whose name is the integer 7. With an odd
                    // count the 7 becomes the value of the final name, and the new name is then
                    // the one left without a value.
                    model.items.push_back({90, L"", 7});
                    model.items.push_back({1, name(), 0});
                } else if (model.items.size() % 2 == 0) {
                    model.items.push_back({1, name(), 0});
                }
                // Goes to the record directly and not through settings, so the index has to notice
                // that the key changed behind it. The pointer closes the record at the end of this
                // block, before the undo group ends.
                ZcDbObjectPointer<ZcDbXrecord> record(settings.keyId(), ZcDb::kForWrite);
                resbuf* chain = model.chain();
                ASSERT_EQ(record->setFromRbChain(chain), Zcad::eOk);
                // The record keeps its own copy of the items, so the chain is released here.
                zcutRelRb(chain);
            }
            db.endUndoGroup();
            // A step that changed nothing adds no group to the history. The model saved for it is
            // dropped, or later undos would restore the wrong one.
            if (db.numUndoGroups() == groups) before.pop_back();
        }
        ASSERT_EQ(keyItems(settings.keyId()), model.items) << "step " << step;
        for (const wchar_t* n : names) {
            int i = -1;
            CString t(L"unread");
            // Each name is asked for as an integer and as a text. At most one can succeed, since
            // the first pair of that name has a single value.
            const auto integer = model.read(n, 90), text = model.read(n, 1);
            ASSERT_EQ(settings.read(n, i), integer.has_value()) << wc::toUtf8(n);
            ASSERT_EQ(settings.read(n, t), text.has_value()) << wc::toUtf8(n);
            if (integer) EXPECT_EQ(i, integer->integer);
            if (text) EXPECT_EQ(std::wstring(t.GetString()), text->text);
        }
    }
}

// A key of thousands of pairs written one value at a time: the history keeps
// the pair added or the value replaced, not the key, and undo puts back the
// key's very items.
TEST_F(SettingsDictionary, AWriteToALongKeyIsKeptForUndoByItself) {
    ASSERT_EQ(settings.setSection(L"\\VELMORA\\Genplan\\Rows", true), Zcad::eOk);
    // The 2000 writes that fill the key are not recorded; only the single writes below are to be
    // measured.
    db.disableUndoRecording(true);
    for (int i = 0; i < 2000; ++i)
        ASSERT_TRUE(settings.write((L"NameMAF_" + std::to_wstring(i)).c_str(),
                                   CString((L"Скамья парковая " + std::to_wstring(i)).c_str())));
    db.disableUndoRecording(false);
    std::size_t keyBytes = 0;
    {
        ZcDbObjectPointer<ZcDbXrecord> record(settings.keyId(), ZcDb::kForRead);
        // The key's size is taken by writing the whole record to a filer of the undo kind, which
        // is what a history keeping the full key would have to hold.
        ZcDbDwgFiler filer(ZcDb::kUndoFiler, &db);
        record->dwgOutFields(&filer);
        keyBytes = filer.takeBytes().size();
    }
    struct Write {
        const wchar_t* what;
        std::function<bool()> write;
    };
    // The cases differ in their place and effect: a new name at the end, a text replaced in the
    // middle, and a text near the start that becomes an integer.
    const Write writes[] = {
        {L"a pair added", [&] { return settings.write(L"Count_MAF", 2001); }},
        {L"a value replaced", [&] { return settings.write(L"NameMAF_1000", CString(L"Урна")); }},
        {L"a value of another kind", [&] { return settings.write(L"NameMAF_3", 3); }},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(wc::toUtf8(w.what));
        // Emptied for each case, so the size measured below is that of one write.
        db.clearUndoHistory();
        const std::vector<KeyModel::Item> was = keyItems(settings.keyId());
        db.startUndoGroup(L"WRITE");
        ASSERT_TRUE(w.write());
        db.endUndoGroup();
        // The history must stay under a twentieth of the key: for a key of 100000 bytes, one write
        // may take less than 5000.
        EXPECT_LT(db.undoHistorySize() * 20, keyBytes)
            << "the write's history " << db.undoHistorySize() << " bytes, the key " << keyBytes;
        // Makes sure the write really changed the key; otherwise the comparison after the undo
        // would prove nothing.
        ASSERT_NE(keyItems(settings.keyId()), was);
        ASSERT_EQ(db.undoLastGroup(), Zcad::eOk) << wc::toUtf8(db.lastUndoError());
        EXPECT_EQ(keyItems(settings.keyId()), was);
    }
}

}  // namespace
