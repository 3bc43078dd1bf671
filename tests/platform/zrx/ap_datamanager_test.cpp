// The per-document data manager: one object per document, made on first
// use, kept apart between documents and gone with its document.
#include <gtest/gtest.h>

#include "zrx/ap.h"

namespace {

// The alive counter makes visible when the manager creates and destroys its objects, which it does
// out of the tests' sight. A value of 7 marks an object no test has written to.
struct Counted {
    static int alive;
    int value = 7;
    Counted() { ++alive; }
    ~Counted() { --alive; }
};
int Counted::alive = 0;

struct DataManager : ::testing::Test {
    ZcApDocument* first = nullptr;
    ZcApDocument* second = nullptr;
    void SetUp() override {
        ASSERT_EQ(zcDocManager->newDocument(first), Zcad::eOk);
        ASSERT_EQ(zcDocManager->newDocument(second), Zcad::eOk);
        // The counter is static and outlives each test, so what an earlier one left would spoil
        // the counts.
        Counted::alive = 0;
    }
    void TearDown() override { zcDocManager->closeAll(); }
};

TEST_F(DataManager, EachDocumentGetsItsOwnDataOnFirstUseAndLosesItWithTheDocument) {
    ZcApDataManager<Counted> manager;
    // Looking up with findDocData creates nothing, so alive stays 0; docData below makes the
    // entry.
    EXPECT_EQ(manager.findDocData(first), nullptr);
    EXPECT_EQ(Counted::alive, 0);
    Counted* a = manager.docData(first);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->value, 7);
    a->value = 1;
    EXPECT_EQ(manager.docData(first), a) << "the same object on later calls";
    Counted* b = manager.docData(second);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->value, 7) << "a change in one document does not reach the other";
    EXPECT_EQ(Counted::alive, 2);

    zcDocManager->setCurDocument(second);
    EXPECT_EQ(manager.docData(), b) << "the current document's data";

    // Closing the document is enough to destroy its entry: alive falls from 2 to 1 without a call
    // on the manager.
    ASSERT_EQ(zcDocManager->closeDocument(first), Zcad::eOk);
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(manager.count(), 1);
    EXPECT_EQ(manager.findDocData(second), b);
    // An explicit null gets null; only the call without an argument falls back to the current
    // document.
    EXPECT_EQ(manager.docData(nullptr), nullptr);
}

TEST_F(DataManager, ReleasingTheManagerFreesEveryEntryAndStopsListening) {
    {
        ZcApDataManager<Counted> manager;
        manager.docData(first);
        manager.docData(second);
        EXPECT_EQ(Counted::alive, 2);
    }
    EXPECT_EQ(Counted::alive, 0);
    // A document closed after the manager went reaches no manager.
    EXPECT_EQ(zcDocManager->closeDocument(first), Zcad::eOk);
}

}  // namespace
