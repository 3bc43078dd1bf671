/*
 * Checks how custom runtime classes are described, registered as a group and removed again. Macros
 * define a few small classes derived from ZcDbObject, and one table gathers them under a service
 * name. The fixture registers that table before a test and unregisters it afterwards, and the
 * tests look at the registry by name, at the descriptors through desc(), and at creation, casts
 * and repeated registration. The registry, the static gpDesc pointers and the abort log are shared
 * by the whole process, so a test has to leave no class registered behind it.
 */
#include "tqbase/tqbsrxclass.h"

#include <algorithm>

#include "tqbase/tqbsclasstable.h"
#include "zrx/db.h"
#include "zrx/rx.h"
#include "zrx/rx/zrxabort.h"

namespace {

// Defined as abstract below, so its descriptor has no constructor and its DXF and application
// names are empty. It gives TqTestRxThing a custom parent.
class TqTestRxBase : public ZcDbObject {
    TQBS_DECLARE_RX_CLASS(TqTestRxBase);
};

// The macro's second argument differs between this class and TqTestRxOther, so both forms of
// rxInit that take a parameter are covered.
class TqTestRxThing : public TqTestRxBase {
    TQBS_DECLARE_RX_CLASS(TqTestRxThing, TqBsAppNameCallback);
};

class TqTestRxOther : public ZcDbObject {
    TQBS_DECLARE_RX_CLASS(TqTestRxOther, TqBsAppNameChange);
};

// A parent is given by its registered name as text, not as a type, so it has to be in the registry
// before its child.
TQBS_DEFINE_RX_ABSTRACT_CLASS(TqTestRxBase, L"AcDbObject")
TQBS_DEFINE_RX_CLASS(TqTestRxThing, L"TqTestRxBase", 1, L"TQTESTRXTHING",
                     {L"TqTest", L"Вещь", L"\t", kTqBsProductLabelJoined, kTqBsCompanyProduct})
TQBS_DEFINE_RX_CLASS(TqTestRxOther, L"AcDbObject", 3071, L"TQTESTRXOTHER",
                     {L"TqTest", L"Другое", L"  "})

const TqBsClassTable& rxTestClasses() {
    // Built once, on first use. The base is listed before the class derived from it, because
    // registration follows this order.
    static const TqBsClassTable table =
        TqBsClassTable::of<TqTestRxBase, TqTestRxThing, TqTestRxOther>(L"TqTestRxService");
    return table;
}

// Gives the place in the registry, or -1 for a name that is not there. Only the order of places is
// compared, since the host's own classes are in the same list.
long rxTestIndexOf(const wchar_t* name) {
    const std::vector<std::wstring> names = zcrxClassNames();
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : it - names.begin();
}

TEST(RxClass, TheApplicationTextLaysOutEachPartAsTheHostShowsIt) {
    struct Case {
        TqBsAppText text;
        const wchar_t* expected;
    };
    // The third field is put before each later part, as a tab or as spaces. The fourth chooses
    // between "Product Desc:" and "ProductDesc:" and the fifth the company text; both have
    // defaults, as the shorter cases show. The outer quotes belong to the result.
    const Case cases[] = {
        {{L"TqObjects", L"Object of TqDbPoint", L"\t"},
         L"\"TqObjects\t|Product Desc:     Object of TqDbPoint\t|Company:          ТАРВИНА\t"
         L"|WEB Address:      www.tarvina.ru\""},
        {{L"TqStyles", L"Набор свойств", L"\t", kTqBsProductLabelJoined},
         L"\"TqStyles\t|ProductDesc:     Набор свойств\t|Company:          ТАРВИНА\t"
         L"|WEB Address:      www.tarvina.ru\""},
        {{L"TqStyles", L"Базовый класс", L"    ", kTqBsProductLabel, kTqBsCompanyProduct},
         L"\"TqStyles    |Product Desc:     Базовый класс    |Company:          Velmora    "
         L"|WEB Address:      www.tarvina.ru\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tqbsApplicationText(c.text), std::wstring(c.expected)) << c.expected;
}

struct RxClassTable : ::testing::Test {
    void SetUp() override {
        // Cleared before registering, so a log found empty later also speaks for the registration
        // itself.
        zrx::clearAbortLog();
        rxTestClasses().registerClasses();
    }
    void TearDown() override { rxTestClasses().unregisterClasses(); }
};

TEST_F(RxClassTable, ClassesRegisterInOrderWithTheirDataAndTheService) {
    EXPECT_EQ(rxTestClasses().count(), 3);
    EXPECT_STREQ(rxTestClasses().name(0), L"TqTestRxBase");
    EXPECT_STREQ(rxTestClasses().name(2), L"TqTestRxOther");
    // Indexes just past the end and below zero both give null instead of reading outside the
    // table.
    EXPECT_EQ(rxTestClasses().name(3), nullptr);
    EXPECT_EQ(rxTestClasses().name(-1), nullptr);
    EXPECT_LT(rxTestIndexOf(L"TqTestRxBase"), rxTestIndexOf(L"TqTestRxThing"));
    EXPECT_LT(rxTestIndexOf(L"TqTestRxThing"), rxTestIndexOf(L"TqTestRxOther"));
    EXPECT_TRUE(zcrxServiceIsRegistered(L"TqTestRxService"));

    const ZcRxClass* base = zcrxFindZcRxClass(L"TqTestRxBase");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(TqTestRxBase::desc(), base);
    EXPECT_STREQ(base->parentName(), L"AcDbObject");
    EXPECT_EQ(base->dwgVersion(), 0);
    EXPECT_EQ(base->proxyFlags(), 0);
    EXPECT_EQ(base->constructor(), nullptr);
    EXPECT_STREQ(base->dxfName(), L"");
    EXPECT_STREQ(base->appName(), L"");

    const ZcRxClass* thing = TqTestRxThing::desc();
    ASSERT_NE(thing, nullptr);
    // The parent's name has been resolved to the very descriptor registered for it.
    ASSERT_EQ(thing->myParent(), base);
    // Neither 33 nor 55 is among the arguments of the definition, so the macro supplies them. The
    // abstract class above has version 0.
    EXPECT_EQ(thing->dwgVersion(), 33);
    EXPECT_EQ(thing->maintenanceVersion(), 55);
    EXPECT_EQ(thing->proxyFlags(), 1);
    EXPECT_STREQ(thing->dxfName(), L"TQTESTRXTHING");
    EXPECT_EQ(std::wstring(thing->appName()),
              L"\"TqTest\t|ProductDesc:     Вещь\t|Company:          Velmora\t"
              L"|WEB Address:      www.tarvina.ru\"");
    EXPECT_EQ(TqTestRxOther::desc()->proxyFlags(), 3071);
}

TEST_F(RxClassTable, ObjectsAreMadeByNameAndCastAlongTheirParents) {
    // The object is made through the descriptor's constructor and belongs to the caller, who
    // deletes it at the end.
    ZcRxObject* made = TqTestRxThing::desc()->create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->isA(), TqTestRxThing::desc());
    EXPECT_EQ(TqTestRxThing::cast(made), made);
    EXPECT_EQ(TqTestRxBase::cast(made), made);
    EXPECT_EQ(TqTestRxOther::cast(made), nullptr);
    EXPECT_EQ(TqTestRxThing::cast(nullptr), nullptr);
    // An object of the common ancestor is no TqTestRxBase, so casting it downwards gives null.
    ZcDbObject plain;
    EXPECT_EQ(TqTestRxBase::cast(&plain), nullptr);
    delete made;
}

TEST_F(RxClassTable, ASecondRegistrationChangesNothingThroughEitherOverload) {
    const std::vector<std::wstring> before = zcrxClassNames();
    ZcRxClass* thing = TqTestRxThing::desc();
    rxTestClasses().registerClasses();
    // The null argument has a different type for each class, and with a class already registered
    // both calls must leave the registry and the descriptor alone.
    TqTestRxThing::rxInit(nullptr);
    TqTestRxOther::rxInit(nullptr);
    EXPECT_EQ(zcrxClassNames(), before);
    EXPECT_EQ(TqTestRxThing::desc(), thing);
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(RxClassTable, UnregisteringRemovesEveryClassAndTheService) {
    rxTestClasses().unregisterClasses();
    for (const wchar_t* name : {L"TqTestRxBase", L"TqTestRxThing", L"TqTestRxOther"})
        EXPECT_EQ(zcrxFindZcRxClass(name), nullptr) << name;
    // The static pointer is reset, so desc() gives null after unregistering and not a descriptor
    // that is gone.
    EXPECT_EQ(TqTestRxThing::gpDesc, nullptr);
    EXPECT_EQ(TqTestRxThing::desc(), nullptr);
    EXPECT_FALSE(zcrxServiceIsRegistered(L"TqTestRxService"));
    // Registered again, all return (TearDown unregisters them once more).
    rxTestClasses().registerClasses();
    EXPECT_NE(TqTestRxThing::desc(), nullptr);
}

TEST(RxClass, AForeignClassUnderTheNameAborts) {
    // No fixture is used here, so the name is free and this descriptor can take it before the
    // class registers itself.
    ZcRxClass* foreign = newZcRxClass(L"TqTestRxOther", L"AcDbObject");
    zrx::clearAbortLog();
    TqTestRxOther::rxInit();
    ASSERT_EQ(zrx::abortLog().size(), 1u);
    EXPECT_EQ(zrx::abortLog()[0], L"Class mismatch");
    deleteZcRxClass(foreign);
    // Reset by hand, so that nothing refers to the deleted descriptor and a later registration
    // starts from null.
    TqTestRxOther::gpDesc = nullptr;
}

}  // namespace
