/*
 * Exercises the array, list and map templates together with their typed and serialisable forms:
 * growth and range checks, walks by POSITION, removal during a walk, and archiving. Range errors
 * surface as CInvalidArgException, which a small helper turns into true or false. Archive tests
 * write through storeBytes and read the same bytes back with loadBytes, and objects loaded that
 * way are new ones that the test has to delete.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "afxtesthelpers.h"

namespace {

// Runs the action and tells whether it threw CInvalidArgException. The exception comes as a
// pointer, so it is released with Delete. Exceptions of other types pass through to the test.
bool raisesInvalidArg(const std::function<void()>& action) {
    try {
        action();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}

TEST(CArray, GrowsInsertsAndRemoves) {
    CArray<int, int> a;
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.GetUpperBound(), -1);
    EXPECT_EQ(a.Add(10), 0);
    EXPECT_EQ(a.Add(20), 1);
    a.InsertAt(1, 15);
    // The third argument is a count, so two 5s go in front.
    a.InsertAt(0, 5, 2);
    // 5 5 10 15 20
    ASSERT_EQ(a.GetSize(), 5);
    EXPECT_EQ(a[0], 5);
    EXPECT_EQ(a[3], 15);
    a.RemoveAt(0, 2);
    EXPECT_EQ(a.GetAt(0), 10);
    // Three elements are left, so writing index 5 grows the array to 6 and fills indices 3 and 4
    // with zeros.
    a.SetAtGrow(5, 99);
    EXPECT_EQ(a.GetSize(), 6);
    EXPECT_EQ(a[4], 0);
    EXPECT_EQ(a[5], 99);
    a.ElementAt(1) = 16;
    EXPECT_EQ(a.GetData()[1], 16);
    a.InsertAt(8, 7);  // beyond the end: the gap takes default values
    // The size was 6: indices 6 and 7 form the gap and the new value lands at 8, which makes 9.
    EXPECT_EQ(a.GetSize(), 9);
    EXPECT_EQ(a[6], 0);
    EXPECT_EQ(a[8], 7);
    CArray<int, int> b;
    b.Copy(a);
    // Append returns the index of the first element it added, which is the old size.
    EXPECT_EQ(b.Append(a), 9);
    EXPECT_EQ(b.GetSize(), 18);
    // Source and target are the same array, so the number of elements to copy has to be fixed
    // before it grows: 18 become 36.
    b.Append(b);
    EXPECT_EQ(b.GetCount(), 36);
    b.SetSize(2);
    EXPECT_EQ(b.GetSize(), 2);
    b.RemoveAll();
    EXPECT_EQ(b.GetSize(), 0);
}

TEST(CArray, OutOfRangeRaisesInvalidArgument) {
    CArray<double> a;
    a.Add(1.0);
    EXPECT_TRUE(raisesInvalidArg([&] { a.GetAt(1); }));
    EXPECT_TRUE(raisesInvalidArg([&] { a[-1] = 2; }));
    // There is one element, so a count of 2 runs past the end even though the start index is
    // valid.
    EXPECT_TRUE(raisesInvalidArg([&] { a.RemoveAt(0, 2); }));
    EXPECT_TRUE(raisesInvalidArg([&] { a.SetSize(-1); }));
    EXPECT_TRUE(raisesInvalidArg([&] { a.InsertAt(-1, 0.0); }));
    EXPECT_FALSE(raisesInvalidArg([&] { a.SetAt(0, 3.0); }));
    EXPECT_EQ(a[0], 3.0);
}

TEST(CArray, AddOfItsOwnElementIsSafe) {
    CStringArray a;
    a.Add(L"один");
    // a[0] refers to the array's own storage, which Add may have to replace when it grows. The
    // value must be taken before the old storage goes.
    for (int i = 0; i < 100; ++i) a.Add(a[0]);
    a.SetAtGrow(300, a[0]);
    EXPECT_TRUE(a[300] == L"один");
    // The array held 101 strings, so growing it to reach index 300 fills 101 to 299 with empty
    // ones.
    EXPECT_TRUE(a[299].IsEmpty());
}

// A value type with its own resources and no archive form.
struct TqSection {
    std::vector<double> offsets;
    CString name;
};

TEST(CArray, HoldsValuesWithoutAnArchiveForm) {
    CArray<TqSection> sections;
    sections.Add(TqSection{{1.0, 2.0}, L"ПК0"});
    // Inserting in front moves the stored section up by one, and its vector and string must
    // survive that.
    sections.InsertAt(0, TqSection{{}, L"first"});
    EXPECT_TRUE(sections[1].name == L"ПК0");
    EXPECT_EQ(sections[1].offsets.size(), 2u);
    CList<bool> flags;
    flags.AddTail(true);
    EXPECT_TRUE(flags.GetHead());
    bool refused = false;
    try {
        // Serialize compiles for this element type and refuses only when it is called, by throwing
        // CNotSupportedException.
        afxtest::storeBytes([&](CArchive& ar) { sections.Serialize(ar); });
    } catch (CNotSupportedException* e) {
        refused = true;
        e->Delete();
    }
    EXPECT_TRUE(refused);
}

TEST(CList, PositionsWalkBothWays) {
    CList<int, int> list;
    // This position stays valid through the insertions around it and is used again for the removal
    // below.
    const POSITION two = list.AddTail(2);
    list.AddTail(3);
    list.AddHead(1);
    list.InsertAfter(two, 25);
    list.InsertBefore(two, 15);
    // Without a position the value goes to the head of the list.
    list.InsertBefore(nullptr, 0);
    std::vector<int> forward;
    // GetNext returns the element at pos and moves pos on; after the last element pos becomes null
    // and the loop ends.
    for (POSITION pos = list.GetHeadPosition(); pos;) forward.push_back(list.GetNext(pos));
    EXPECT_EQ(forward, (std::vector<int>{0, 1, 15, 2, 25, 3}));
    std::vector<int> backward;
    for (POSITION pos = list.GetTailPosition(); pos;) backward.push_back(list.GetPrev(pos));
    EXPECT_EQ(backward, (std::vector<int>{3, 25, 2, 15, 1, 0}));
    EXPECT_EQ(list.GetHead(), 0);
    EXPECT_EQ(list.GetTail(), 3);
    EXPECT_EQ(list.GetAt(list.FindIndex(2)), 15);
    EXPECT_EQ(list.FindIndex(6), nullptr);
    EXPECT_EQ(list.Find(25), list.FindIndex(4));
    // The search starts after the given position, so the single 1 is not found a second time.
    EXPECT_EQ(list.Find(1, list.Find(1)), nullptr);
    list.RemoveAt(two);
    EXPECT_EQ(list.GetCount(), 5);
    EXPECT_EQ(list.RemoveHead(), 0);
    EXPECT_EQ(list.RemoveTail(), 3);
    list.SetAt(list.GetHeadPosition(), 11);
    EXPECT_EQ(list.GetHead(), 11);
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(raisesInvalidArg([&] { list.GetHead(); }));
    EXPECT_TRUE(raisesInvalidArg([&] { list.RemoveTail(); }));
}

TEST(CList, RemovingTheCurrentElementDuringAWalk) {
    CStringList list;
    for (const wchar_t* s : {L"a", L"b", L"c", L"b"}) list.AddTail(s);
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        // GetNext moves pos on before the removal, so the walk does not depend on the node that
        // goes away.
        const POSITION current = pos;
        if (list.GetNext(pos) == L"b") list.RemoveAt(current);
    }
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_TRUE(list.GetHead() == L"a");
    EXPECT_TRUE(list.GetTail() == L"c");
    EXPECT_NE(list.Find(L"c"), nullptr);
    CStringList copy;
    copy.AddTail(&list);
    // The copying has to stop at the tail the list had at the start, or it would chase its own
    // additions. Two elements become four.
    copy.AddTail(&copy);
    EXPECT_EQ(copy.GetCount(), 4);
}

TEST(CMap, LooksUpSetsAndRemoves) {
    CMapStringToString map;
    map.SetAt(L"Ключ", L"значение");
    // Indexing with a missing key adds it, and the SetAt that follows replaces the value, so the
    // map ends up with two keys and not three.
    map[L"b"] = L"2";
    map.SetAt(L"b", L"3");
    CString value;
    EXPECT_TRUE(map.Lookup(L"Ключ", value));
    EXPECT_TRUE(value == L"значение");
    EXPECT_FALSE(map.Lookup(L"ключ", value));  // keys are compared exactly
    EXPECT_EQ(map.GetCount(), 2);
    EXPECT_TRUE(map[L"b"] == L"3");
    EXPECT_TRUE(map.RemoveKey(L"b"));
    EXPECT_FALSE(map.RemoveKey(L"b"));
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(CMap, WalkVisitsInInsertionOrderAndAllowsRemoval) {
    CMap<int, int, double, double> map;
    for (int k : {5, 1, 9, 3}) map[k] = k * 0.5;
    std::vector<int> keys;
    POSITION pos = map.GetStartPosition();
    while (pos) {
        int key;
        double value;
        // pos already points past the returned association, so removing that key does not disturb
        // the rest of the walk.
        map.GetNextAssoc(pos, key, value);
        EXPECT_EQ(value, key * 0.5);
        keys.push_back(key);
        if (key == 1 || key == 3) map.RemoveKey(key);
    }
    EXPECT_EQ(keys, (std::vector<int>{5, 1, 9, 3}));
    EXPECT_EQ(map.GetCount(), 2);
    // PLookup gives a pointer to the stored value, so a write through it changes the map, as the
    // Lookup below confirms. A missing key gives null.
    double* p = map.PLookup(9);
    ASSERT_NE(p, nullptr);
    *p = 1.0;
    double v = 0;
    EXPECT_TRUE(map.Lookup(9, v));
    EXPECT_EQ(v, 1.0);
    EXPECT_EQ(map.PLookup(3), nullptr);
}

// A table asked for without `bAllocNow` is made with the first association:
// until then the map says its size and answers lookups, holding nothing.
TEST(CMap, AHashTableNotMadeNowComesWithTheFirstAssociation) {
    CMap<int, int, double, double> later, now;
    later.InitHashTable(5000, FALSE);
    // Here the table is made at once. Its size may come out larger than asked for, so the check is
    // for at least 5000.
    now.InitHashTable(5000);
    EXPECT_EQ(later.GetHashTableSize(), 5000u);
    EXPECT_GE(now.GetHashTableSize(), 5000u);
    double v = 0;
    EXPECT_FALSE(later.Lookup(7, v));
    EXPECT_EQ(later.GetHashTableSize(), 5000u);
    later[7] = 3.5;
    EXPECT_GE(later.GetHashTableSize(), 5000u);
    EXPECT_TRUE(later.Lookup(7, v));
    EXPECT_EQ(v, 3.5);
    // On a map that holds associations the table is made at once.
    CMap<int, int, double, double> filled;
    filled[1] = 1.0;
    filled.InitHashTable(300, FALSE);
    EXPECT_GE(filled.GetHashTableSize(), 300u);
}

TEST(CMap, PointerAndWordMaps) {
    int a = 1, b = 2;
    CMapPtrToPtr ptrs;
    ptrs.SetAt(&a, &b);
    void* found = nullptr;
    EXPECT_TRUE(ptrs.Lookup(&a, found));
    EXPECT_EQ(found, &b);
    CMapWordToPtr words;
    words[7] = &a;
    EXPECT_TRUE(words.Lookup(7, found));
    EXPECT_EQ(found, &a);
    CMapStringToPtr names;
    names.SetAt(L"x", &b);
    EXPECT_TRUE(names.Lookup(CString(L"x"), found));
    EXPECT_EQ(found, &b);
}

// Serialisable object with a single number, enough to tell instances apart after loading. The
// default constructor is needed because loading creates the object first and then lets Serialize
// fill it in.
class TqCollItem : public CObject {
    DECLARE_SERIAL(TqCollItem)
public:
    TqCollItem() = default;
    explicit TqCollItem(int v) : value(v) {}
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << value;
        } else {
            ar >> value;
        }
    }
    int value = 0;
};
IMPLEMENT_SERIAL(TqCollItem, CObject, 1)

TEST(CTypedPtrCollections, GiveTheirElementType) {
    TqCollItem one(1), two(2);
    // The typed wrappers hold plain pointers and do not delete what they point to, so objects on
    // the stack can be put in them.
    CTypedPtrArray<CObArray, TqCollItem*> array;
    array.Add(&one);
    array.Add(&two);
    EXPECT_EQ(array[1]->value, 2);
    array[0] = &two;
    EXPECT_EQ(array.GetAt(0), &two);
    EXPECT_EQ(array.GetData()[1], &two);

    CTypedPtrList<CPtrList, TqCollItem*> list;
    list.AddTail(&one);
    list.AddHead(&two);
    POSITION pos = list.GetHeadPosition();
    EXPECT_EQ(list.GetNext(pos)->value, 2);
    EXPECT_EQ(list.GetNext(pos)->value, 1);
    EXPECT_EQ(list.Find(&one), list.GetTailPosition());

    CTypedPtrMap<CMapStringToPtr, CString, TqCollItem*> map;
    map.SetAt(L"one", &one);
    map[L"two"] = &two;
    TqCollItem* found = nullptr;
    EXPECT_TRUE(map.Lookup(L"two", found));
    EXPECT_EQ(found, &two);
    POSITION mp = map.GetStartPosition();
    CString key;
    map.GetNextAssoc(mp, key, found);
    // The walk follows insertion order, and "one" was set first.
    EXPECT_TRUE(key == L"one");
    EXPECT_EQ(found, &one);

    CTypedPtrMap<CMapStringToOb, CString, TqCollItem*> obs;
    obs.SetAt(L"a", &one);
    EXPECT_TRUE(obs.Lookup(L"a", found));
    EXPECT_EQ(found, &one);
}

TEST(Collections, SerialisableCollectionsRoundTrip) {
    TqCollItem one(1), two(2);
    CMapStringToString texts;
    texts[L"k"] = L"v";
    texts[L"ключ"] = L"знач";
    CMapStringToOb objects;
    objects[L"first"] = &one;
    // The same object is stored under two keys here and once more in the list, to check that
    // sharing survives the archive.
    objects[L"again"] = &one;
    CObList list;
    list.AddTail(&two);
    list.AddTail(&one);
    CWordArray words;
    words.Add(0xBEEF);
    CByteArray bytes;
    bytes.Add(7);
    const auto data = afxtest::storeBytes([&](CArchive& ar) {
        texts.Serialize(ar);
        objects.Serialize(ar);
        list.Serialize(ar);
        words.Serialize(ar);
        bytes.Serialize(ar);
    });
    // The word array and the byte array close the archive in their forms.
    const std::vector<BYTE> tail = afxtest::bytesOf({1, 0, 0xEF, 0xBE, 1, 0, 7});
    ASSERT_GT(data.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), data.end() - tail.size()));
    afxtest::loadBytes(data, [](CArchive& ar) {
        CMapStringToString texts2;
        CMapStringToOb objects2;
        CObList list2;
        CWordArray words2;
        CByteArray bytes2;
        // The collections must be read in the order they were stored. They share one archive,
        // which is how an object in the map and in the list can load as the same one.
        texts2.Serialize(ar);
        objects2.Serialize(ar);
        list2.Serialize(ar);
        words2.Serialize(ar);
        bytes2.Serialize(ar);
        CString v;
        EXPECT_TRUE(texts2.Lookup(L"ключ", v));
        EXPECT_TRUE(v == L"знач");
        CObject *first = nullptr, *again = nullptr;
        EXPECT_TRUE(objects2.Lookup(L"first", first));
        EXPECT_TRUE(objects2.Lookup(L"again", again));
        EXPECT_EQ(first, again);
        ASSERT_EQ(list2.GetCount(), 2);
        EXPECT_EQ(list2.GetTail(), first);
        EXPECT_EQ(static_cast<TqCollItem*>(list2.GetHead())->value, 2);
        EXPECT_EQ(words2[0], 0xBEEF);
        EXPECT_EQ(bytes2[0], 7);
        // Loading made two objects: this one, found under both keys and at the list's tail, and
        // the one at its head. The collections do not delete their elements, so each object is
        // deleted here exactly once.
        delete first;
        delete list2.GetHead();
    });
}

}  // namespace
