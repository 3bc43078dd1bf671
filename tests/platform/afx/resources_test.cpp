/*
 * Checks how a string id is resolved to a text: first in the current resource handle, then along
 * the chain of extension modules. A fixture registers three tables with overlapping ids, and the
 * tests put modules into the chain or switch the current handle to see which table answers. The
 * handle belongs to the whole process, so the fixture saves it and puts it back after each test.
 */
#include <gtest/gtest.h>

#include "afx/afx.h"

namespace {

// Module handles are opaque: the address of something in the module.
char gModuleA;
char gModuleB;
char gModuleSystem;
HINSTANCE moduleA() {
    return &gModuleA;
}
HINSTANCE moduleB() {
    return &gModuleB;
}

class Resources : public ::testing::Test {
protected:
    // Id 2000 is in all three tables, so its text tells which one was searched. 3000 is found in B
    // alone and 4000 in the system table alone.
    void SetUp() override {
        AfxRegisterStringTable(moduleA(), {{1016, L"Точек"}, {1017, L"Граней"}, {2000, L"A"}});
        AfxRegisterStringTable(moduleB(), {{2000, L"B"}, {3000, L"only B"}});
        AfxRegisterStringTable(&gModuleSystem, {{2000, L"system"}, {4000, L"system only"}});
        saved = AfxGetResourceHandle();
    }
    void TearDown() override {
        AfxSetResourceHandle(saved);
        AfxUnregisterStringTable(moduleA());
        AfxUnregisterStringTable(moduleB());
        AfxUnregisterStringTable(&gModuleSystem);
    }
    HINSTANCE saved = nullptr;
};

TEST_F(Resources, CurrentHandleComesFirstThenTheChain) {
    AFX_EXTENSION_MODULE recordA, recordB, recordSystem;
    ASSERT_TRUE(AfxInitExtensionModule(recordA, moduleA()));
    ASSERT_TRUE(AfxInitExtensionModule(recordB, moduleB()));
    ASSERT_TRUE(AfxInitExtensionModule(recordSystem, &gModuleSystem));
    // No delete follows for these three: AfxTermExtensionModule below is what takes each library
    // out of the chain.
    auto* system = new CDynLinkLibrary(recordSystem, TRUE);
    auto* libA = new CDynLinkLibrary(recordA);
    auto* libB = new CDynLinkLibrary(recordB);
    (void)system;
    (void)libA;
    (void)libB;

    CString text;
    // The current handle is the process's own: the chain decides, B was
    // inserted last and so is searched first; system modules come last.
    EXPECT_TRUE(text.LoadString(2000));
    EXPECT_TRUE(text == L"B");
    EXPECT_TRUE(text.LoadString(1017));
    EXPECT_TRUE(text == L"Граней");
    EXPECT_TRUE(text.LoadString(4000));
    EXPECT_TRUE(text == L"system only");
    {
        // While the scope lives, A is the current handle and wins over B at the head of the chain.
        // An id that A lacks, such as 3000, still goes on to the chain.
        CAfxResourceScope scope(moduleA());
        EXPECT_EQ(AfxGetResourceHandle(), moduleA());
        EXPECT_TRUE(text.LoadString(2000));
        EXPECT_TRUE(text == L"A");
        EXPECT_EQ(AfxFindStringResourceHandle(3000), moduleB());
    }
    EXPECT_EQ(AfxGetResourceHandle(), saved);

    // A missing id loads as an empty text.
    CString missing(L"old");
    EXPECT_FALSE(AfxLoadString(9999, missing));
    EXPECT_TRUE(missing.IsEmpty());
    EXPECT_FALSE(missing.LoadString(9999));
    EXPECT_TRUE(missing.IsEmpty());
    // Room for four characters with the terminator, so the five-letter text is cut to three and 3
    // is returned.
    TCHAR buffer[4];
    EXPECT_EQ(AfxLoadString(1016, buffer, 4), 3);
    EXPECT_STREQ(buffer, L"Точ");
    // A load from a named module looks in that module alone: 1016 belongs to A's table.
    EXPECT_EQ(LoadStringW(moduleB(), 1016, buffer, 4), 0);

    // Terminating a module takes it out of the chain.
    AfxTermExtensionModule(recordB);
    EXPECT_TRUE(text.LoadString(2000));
    EXPECT_TRUE(text == L"A");
    EXPECT_FALSE(AfxLoadString(3000, text));
    AfxTermExtensionModule(recordA);
    AfxTermExtensionModule(recordSystem);
    EXPECT_TRUE(afx::resourceChain().empty());
    EXPECT_FALSE(AfxLoadString(1016, text));
}

TEST_F(Resources, ModuleOutsideTheChainIsFoundOnlyAsCurrentHandle) {
    CString text;
    EXPECT_FALSE(AfxLoadString(3000, text));
    AfxSetResourceHandle(moduleB());
    EXPECT_TRUE(AfxLoadString(3000, text));
    EXPECT_TRUE(text == L"only B");
    CString formatted;
    AfxSetResourceHandle(moduleA());
    // Format finds its pattern by id through the current handle, which is A by now.
    AfxRegisterStringTable(moduleA(), {{1026, L"Некорректный формат файла %s поверхности."}});
    formatted.Format(1026, CString(L"Точек").GetString());
    EXPECT_TRUE(formatted == L"Некорректный формат файла Точек поверхности.");
}

TEST_F(Resources, ExtensionModuleIsInitialisedOnce) {
    AFX_EXTENSION_MODULE record;
    EXPECT_FALSE(AfxInitExtensionModule(record, nullptr));
    EXPECT_FALSE(record.bInitialized);
    EXPECT_TRUE(AfxInitExtensionModule(record, moduleA()));
    // The second call reports success but changes nothing: the record keeps A's handles although
    // B's was passed.
    EXPECT_TRUE(AfxInitExtensionModule(record, moduleB()));
    EXPECT_EQ(record.hModule, moduleA());
    EXPECT_EQ(record.hResource, moduleA());
    const std::size_t before = afx::resourceChain().size();
    {
        // A library enters the chain at its front when built and leaves it when destroyed.
        CDynLinkLibrary library(record);
        ASSERT_EQ(afx::resourceChain().size(), before + 1);
        EXPECT_EQ(afx::resourceChain().front().hModule, moduleA());
    }
    EXPECT_EQ(afx::resourceChain().size(), before);
}

TEST_F(Resources, InstanceHandleIsTheDefaultResourceHandle) {
    EXPECT_NE(AfxGetInstanceHandle(), nullptr);
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
}

}  // namespace
