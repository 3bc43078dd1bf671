/*
 * Pins the archive format and the in-memory behaviour of a tree of named folders with numbered
 * items, and of an array that owns its objects. Two helpers carry the serialization tests: one
 * turns a writing callback into bytes, the other runs a reading callback over bytes and turns an
 * archive exception into its cause. Expected bytes are spelled out for small folders, then trees
 * are round-tripped, truncated and damaged. The remaining tests cover sorting, lookup, removal,
 * ownership and index checks without an archive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "afx/cexception.h"
#include "afx/cmemfile.h"
#include "tqbase/tqbsfolder.h"
#include "tqbase/tqbsobarray.h"

namespace {

// The archive buffers its output, so it is closed, and destroyed with the inner block, before the
// bytes are taken from the file. Taken earlier, they could lack the tail.
std::vector<BYTE> store(const std::function<void(CArchive&)>& write) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    return file.GetBytes();
}

// Runs `read` over the bytes; the cause of an archive exception, else -1.
int load(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    try {
        CArchive ar(&file, CArchive::load);
        read(ar);
        ar.Close();
    } catch (CArchiveException* e) {
        // The exception is thrown by pointer and must be released with Delete, so the cause is
        // copied out first.
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    // -1 lies outside the archive causes, which start at 0, so it can only mean that no archive
    // exception arrived.
    return -1;
}

// root ─ Roads (items 7 "b", 3 "B") ─ Local (item 1 "a")
//      └ Кварталы
void buildTree(TqBsFolder& root) {
    root.setName(L"root");
    // folderAdd returns the new child, which stays in its parent's hands; the pointer serves only
    // to fill it.
    TqBsFolder* roads = root.folderAdd(L"Roads");
    roads->itemAdd(7, L"b");
    roads->itemAdd(3, L"B");
    roads->folderAdd(L"Local")->itemAdd(1, L"a");
    root.folderAdd(L"Кварталы");
}

TEST(TqBsFolder, AnEmptyFolderIsWrittenByteForByte) {
    TqBsFolder folder;
    // The 18 bytes are a 4-byte version, the 4-byte prefix of an empty wide string, a 4-byte
    // sub-folder count, a 2-byte name count and a 4-byte number count.
    const std::vector<BYTE> expected = {1, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0, 0,
                                        0, 0, 0, 0, 0,    0,    0,    0, 0};
    EXPECT_EQ(store([&](CArchive& ar) { folder.Serialize(ar); }), expected);
}

TEST(TqBsFolder, ANamedFolderWithAnItemIsWrittenInTheArchiveForm) {
    TqBsFolder folder(L"Ж");
    folder.itemAdd(0x01020304, L"x");
    // Values are stored low byte first: 0x01020304 ends up as 4, 3, 2, 1, and the letter U+0416 as
    // 0x16, 0x04. The string length counts characters, not bytes.
    const std::vector<BYTE> expected = {1,    0,    0,    0,              // version
                                        0xFF, 0xFE, 0xFF, 1, 0x16, 0x04,  // "Ж"
                                        0,    0,    0,    0,              // no sub-folders
                                        1,    0,                          // one name
                                        0xFF, 0xFE, 0xFF, 1, 'x',  0,     // "x"
                                        1,    0,    0,    0,              // one number
                                        4,    3,    2,    1};
    EXPECT_EQ(store([&](CArchive& ar) { folder.Serialize(ar); }), expected);
}

TEST(TqBsFolder, ATreeRoundTripsAndReplacesWhatTheFolderHeld) {
    TqBsFolder root;
    buildTree(root);
    const auto bytes = store([&](CArchive& ar) { root.Serialize(ar); });

    TqBsFolder target(L"old");
    // The target starts with a name, nested folders and an item, so anything that loading fails to
    // replace shows up in the checks below.
    target.folderAdd(L"stale")->folderAdd(L"deeper");
    target.itemAdd(99, L"stale item");
    ASSERT_EQ(load(bytes, [&](CArchive& ar) { target.Serialize(ar); }), -1);
    EXPECT_EQ(target.name(), CString(L"root"));
    ASSERT_EQ(target.folderCount(), 2);
    EXPECT_EQ(target.itemCount(), 0);
    TqBsFolder* roads = target.folder(0);
    // The stored form has no parent links, so loading must set them, and to the folder being
    // filled, not to the one that was saved.
    EXPECT_EQ(roads->parent(), &target);
    EXPECT_EQ(target.folder(1)->name(), CString(L"Кварталы"));
    ASSERT_EQ(roads->itemCount(), 2);
    EXPECT_EQ(roads->itemNumber(0), 7);
    EXPECT_EQ(roads->itemName(1), CString(L"B"));
    TqBsFolder* local = roads->folder(0);
    EXPECT_EQ(local->parent(), roads);
    EXPECT_EQ(local->itemName(0), CString(L"a"));
    // Storing the loaded tree again must give the same bytes, which also covers the parts not
    // compared one by one above.
    EXPECT_EQ(store([&](CArchive& ar) { target.Serialize(ar); }), bytes);
}

TEST(TqBsFolder, EveryTruncationIsRefusedWithTheArchiveException) {
    TqBsFolder root;
    buildTree(root);
    const auto bytes = store([&](CArchive& ar) { root.Serialize(ar); });
    // Every proper prefix is tried, from no bytes up to one byte short, so the cut falls inside
    // counts, strings and numbers as well as between them.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        TqBsFolder target;
        const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
        EXPECT_EQ(load(cut, [&](CArchive& ar) { target.Serialize(ar); }),
                  CArchiveException::endOfFile)
            << n;
        // Whatever was read, the items of every folder stay in pairs.
        std::function<void(TqBsFolder&)> check = [&](TqBsFolder& f) {
            for (int k = 0; k < f.itemCount(); ++k) f.itemName(k), f.itemNumber(k);
            for (int k = 0; k < f.folderCount(); ++k) check(*f.folder(k));
        };
        check(target);
    }
}

TEST(TqBsFolder, DamagedCountsAndDepthAreRefused) {
    // Names and numbers of different lengths.
    std::vector<BYTE> mismatch = {1, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0, 0, 0, 0,
                                  0, 0, 0, 2, 0,    0,    0,    1, 0, 0, 0};
    TqBsFolder folder;
    folder.itemAdd(5, L"kept");
    EXPECT_EQ(load(mismatch, [&](CArchive& ar) { folder.Serialize(ar); }),
              CArchiveException::badIndex);
    // The item from before the load is still there, so the refused lists did not replace it.
    EXPECT_EQ(folder.itemCount(), 1);
    // A negative sub-folder count.
    std::vector<BYTE> negative = {1, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(load(negative, [&](CArchive& ar) { folder.Serialize(ar); }),
              CArchiveException::badIndex);
    // A huge count with nothing behind it costs nothing: the end comes first.
    std::vector<BYTE> huge = {1, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0x7F};
    EXPECT_EQ(load(huge, [&](CArchive& ar) { folder.Serialize(ar); }),
              CArchiveException::endOfFile);
    // Folders nested deeper than the limit.
    std::vector<BYTE> deep;
    // Each round adds a 12-byte folder with an empty name that announces one sub-folder. The loop
    // makes kMaxArchiveDepth + 2 of them, and badIndex instead of endOfFile shows that the depth
    // check stops the read before the bytes run out.
    for (int k = 0; k <= TqBsFolder::kMaxArchiveDepth + 1; ++k)
        deep.insert(deep.end(), {1, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0, 1, 0, 0, 0});
    EXPECT_EQ(load(deep, [&](CArchive& ar) { folder.Serialize(ar); }), CArchiveException::badIndex);
}

TEST(TqBsFolder, AnotherVersionIsNotRead) {
    std::vector<BYTE> v2 = {2, 0, 0, 0, 0xFF, 0xFE, 0xFF, 1, 'z', 0};
    TqBsFolder folder(L"mine");
    // An unknown version raises nothing: the load returns quietly and the folder keeps its name,
    // although a name "z" follows the version word.
    EXPECT_EQ(load(v2, [&](CArchive& ar) { folder.Serialize(ar); }), -1);
    EXPECT_EQ(folder.name(), CString(L"mine"));
}

TEST(TqBsFolder, AsAnObjectTheClassNameComesFirst) {
    TqBsFolder* root = new TqBsFolder(L"r");
    root->folderAdd(L"s");
    const auto bytes = store([&](CArchive& ar) { ar.WriteObject(root); });
    delete root;
    CObject* read = nullptr;
    // ReadObject creates the folder from the class name in the bytes, so the caller gets a new
    // object and must delete it.
    ASSERT_EQ(load(bytes, [&](CArchive& ar) { read = ar.ReadObject(RUNTIME_CLASS(TqBsFolder)); }),
              -1);
    auto* folder = dynamic_cast<TqBsFolder*>(read);
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->folder(0)->name(), CString(L"s"));
    delete folder;
}

TEST(TqBsFolder, ItemSortPutsCapitalsFirstAndCarriesTheNumbers) {
    TqBsFolder f;
    f.itemAdd(1, L"b");
    f.itemAdd(2, L"B");
    f.itemAdd(3, L"a");
    f.itemSort();
    // The order follows the character codes: B is 0x42, a is 0x61, b is 0x62. Ignoring case would
    // put "a" first. The numbers move with their names, from 1, 2, 3 to 2, 3, 1.
    const wchar_t* names[] = {L"B", L"a", L"b"};
    const int numbers[] = {2, 3, 1};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(f.itemName(k), CString(names[k]));
        EXPECT_EQ(f.itemNumber(k), numbers[k]);
    }
}

TEST(TqBsFolder, ItemsAreFoundFirstMatchFirst) {
    TqBsFolder f;
    EXPECT_EQ(f.itemAdd(5, L"x"), 0);
    EXPECT_EQ(f.itemAdd(5, L"y"), 1);
    EXPECT_EQ(f.itemIndexByNumber(5), 0);
    EXPECT_EQ(f.itemIndexByNumber(6), -1);
    // Both items have number 5, but only the first goes, and the result is the count removed. "y"
    // then moves down to index 0.
    EXPECT_EQ(f.itemRemoveByNumber(5), 1);
    EXPECT_EQ(f.itemName(0), CString(L"y"));
    // Names match without case, so "Y" removes "y" and the next call finds nothing.
    EXPECT_EQ(f.itemRemoveByName(L"Y"), 1);
    EXPECT_EQ(f.itemRemoveByName(L"y"), 0);
    EXPECT_EQ(f.itemCount(), 0);
}

TEST(TqBsFolder, PathsAndNamesAreLookedUpWithoutCase) {
    TqBsFolder root(L"root");
    TqBsFolder* a = root.folderAdd(L"a");
    TqBsFolder* b = a->folderAdd(L"b");
    CStringArray path;
    path.Add(L"Root");
    path.Add(L"A");
    path.Add(L"B");
    // The first path element names the folder the search starts from, not one of its children, so
    // Root, A, B leads to `b`.
    EXPECT_EQ(root.folder(path), b);
    path.SetAt(2, L"c");
    EXPECT_EQ(root.folder(path), nullptr);
    CStringArray empty;
    EXPECT_EQ(root.folder(empty), nullptr);
    CStringArray justRoot;
    justRoot.Add(L"ROOT");
    EXPECT_EQ(root.folder(justRoot), &root);
    EXPECT_EQ(root.folder(CString(L"A")), a);
    // The 1 asks for the folder to be deleted too, so `a` and its child `b` must not be used after
    // this call.
    EXPECT_EQ(root.folderRemoveByName(L"A", 1), 1);
    EXPECT_EQ(root.folderCount(), 0);
    EXPECT_EQ(root.folderRemoveByName(L"a", 1), 0);
}

TEST(TqBsFolder, RemovingWithoutDeleteHandsTheFolderOver) {
    TqBsFolder root(L"root");
    TqBsFolder* a = root.folderAdd(L"a");
    // With 0 the folder only leaves the list and the caller becomes its owner. Its parent pointer
    // is not cleared, so it must not be followed once the former parent is gone.
    root.folderRemoveAt(0, 0);
    EXPECT_EQ(root.folderCount(), 0);
    EXPECT_EQ(a->parent(), &root);
    delete a;
}

TEST(TqBsFolder, IndexesOutOfRangeRaiseTheInvalidArgumentException) {
    TqBsFolder f;
    f.itemAdd(1, L"a");
    // The folder has one item and no sub-folders, so item index 1 is just past the end and folder
    // index 0 is already out of range.
    const std::function<void()> calls[] = {[&] { f.folder(0); },
                                           [&] { f.folderRemoveAt(0, 1); },
                                           [&] { f.itemRemoveAt(1); },
                                           [&] { f.itemNumber(-1); },
                                           [&] { f.setItemName(2, L"x"); },
                                           [&] { f.setFolder(0, nullptr); },
                                           [&] { f.setItemNumber(1, 3); }};
    for (const auto& call : calls) {
        bool raised = false;
        try {
            call();
        } catch (CInvalidArgException* e) {
            raised = true;
            e->Delete();
        }
        EXPECT_TRUE(raised);
    }
    // None of the failed calls may have changed the list.
    EXPECT_EQ(f.itemCount(), 1);
}

TEST(TqBsObArray, OwnsItsObjectsAndReplacesThemOnLoading) {
    TqBsObArray array;
    array.Add(new TqBsFolder(L"one"));
    // An empty slot is stored as well, so "two" keeps index 2 after loading.
    array.Add(nullptr);
    array.Add(new TqBsFolder(L"two"));
    const auto bytes = store([&](CArchive& ar) { array.Serialize(ar); });
    TqBsObArray loaded;
    // The array owns what is added to it, so the test deletes none of these folders itself.
    // Loading has to drop this one, and the size of 3 shows that it did.
    loaded.Add(new TqBsFolder(L"stale"));
    ASSERT_EQ(load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), -1);
    ASSERT_EQ(loaded.GetSize(), 3);
    EXPECT_EQ(loaded[1], nullptr);
    EXPECT_EQ(static_cast<TqBsFolder*>(loaded[2])->name(), CString(L"two"));
    loaded.RemoveAll();
    EXPECT_EQ(loaded.GetSize(), 0);
}

}  // namespace
