/*
 * Checks the run-time class registry: classes registered by the ZCRX macros or by hand with
 * newZcRxClass are found by name, tied to their parents by name, cast, created and deleted. The
 * registry and the abort log outlive a single test, so the fixture empties the log beforehand, and
 * the tests that register classes by hand delete them again. desc() registers a macro-defined
 * class that is not registered yet, so the tests need no order among themselves. The last ones
 * turn to host services, abort messages and error numbers.
 */
#include <gtest/gtest.h>

#include "zrx/rx.h"

namespace {

class TqTestShape : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(TqTestShape);
};
class TqTestCircle : public TqTestShape {
public:
    ZCRX_DECLARE_MEMBERS(TqTestCircle);
};
class TqTestStranger : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(TqTestStranger);
};

}  // namespace

// The parent is given by its registered name, L"AcRxObject", which is the name ZcRxObject goes
// under. 33, 55 and 3071 come back as class version, maintenance number and proxy flags. The
// lambda makes the object for create(); TqTestStranger passes nullptr there, so its create()
// answers null.
ZCRX_DEFINE_MEMBERS_WITH(
    TqTestShape, L"TqTestShape", L"AcRxObject", 33, 55, 3071,
    [] { return static_cast<ZcRxObject*>(new TqTestShape()); }, L"TQTESTSHAPE",
    L"\"TqTest\t|Product Desc:     Фигура\"")
ZCRX_DEFINE_MEMBERS_WITH(
    TqTestCircle, L"TqTestCircle", L"TqTestShape", 33, 55, 1,
    [] { return static_cast<ZcRxObject*>(new TqTestCircle()); }, L"TQTESTCIRCLE", L"")
ZCRX_DEFINE_MEMBERS_WITH(TqTestStranger, L"TqTestStranger", L"AcRxObject", 0, 0, 0, nullptr, L"",
                         L"")

namespace {

struct AbortsThrow : ::testing::Test {
    void SetUp() override {
        // Tests count the entries, so only those of the running test may be in the log. With
        // throwing off, an abort is logged and control returns to the caller.
        zrx::clearAbortLog();
        zrx::setAbortThrows(false);
    }
};

TEST_F(AbortsThrow, RegistrationKeepsEveryAttribute) {
    ZcRxClass* c = TqTestShape::desc();
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->name(), L"TqTestShape");
    EXPECT_STREQ(c->dxfName(), L"TQTESTSHAPE");
    EXPECT_STREQ(c->appName(), L"\"TqTest\t|Product Desc:     Фигура\"");
    int maint = 0;
    EXPECT_EQ(c->getClassVersion(maint), 33);
    EXPECT_EQ(maint, 55);
    EXPECT_EQ(c->proxyFlags(), 3071);
    EXPECT_EQ(c->myParent(), ZcRxObject::desc());
    EXPECT_EQ(zcrxFindZcRxClass(L"TqTestShape"), c);
}

TEST_F(AbortsThrow, SecondRegistrationOfTheSameClassIsANoOp) {
    ZcRxClass* first = TqTestShape::desc();
    // desc() has already registered the class, so both calls are repeats and must leave the
    // descriptor and the log alone.
    TqTestShape::rxInit();
    TqTestShape::rxInit();
    EXPECT_EQ(TqTestShape::desc(), first);
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(AbortsThrow, AnotherClassUnderATakenNameAbortsWithClassMismatch) {
    // Takes the name first, so the clash below comes about even when this test runs alone.
    TqTestShape::desc();
    ZcRxClass* other = nullptr;
    zrx::registerClassOnce(other, L"TqTestShape", L"AcRxObject", 33, 55, 0, nullptr, L"", L"");
    EXPECT_EQ(other, nullptr);
    ASSERT_EQ(zrx::abortLog().size(), 1u);
    EXPECT_EQ(zrx::abortLog()[0], L"Class mismatch");

    // With throwing on, the same clash leaves newZcRxClass as an exception, so no descriptor comes
    // back to be deleted.
    zrx::setAbortThrows(true);
    EXPECT_THROW(newZcRxClass(L"TqTestShape", L"AcRxObject"), zrx::AbortError);
    zrx::setAbortThrows(false);
}

TEST_F(AbortsThrow, CastAcceptsOwnAndDerivedClassesAndRefusesNullAndForeign) {
    TqTestCircle circle;
    TqTestShape shape;
    TqTestStranger stranger;
    EXPECT_EQ(TqTestShape::cast(&circle), &circle);
    EXPECT_EQ(TqTestCircle::cast(&shape), nullptr);
    EXPECT_EQ(TqTestShape::cast(&stranger), nullptr);
    EXPECT_EQ(TqTestShape::cast(nullptr), nullptr);
    EXPECT_TRUE(circle.isKindOf(ZcRxObject::desc()));
    EXPECT_TRUE(circle.isKindOf(TqTestShape::desc()));
    EXPECT_FALSE(shape.isKindOf(TqTestCircle::desc()));
    EXPECT_FALSE(shape.isKindOf(nullptr));
    EXPECT_EQ(circle.isA(), TqTestCircle::desc());
}

TEST_F(AbortsThrow, ParentsResolveByNameEvenWhenRegisteredLater) {
    ZcRxClass* child = newZcRxClass(L"TqLateChild", L"TqLateParent");
    ASSERT_NE(child, nullptr);
    // The parent's name is not registered yet, so the link is null and not an error; it resolves
    // once the parent exists.
    EXPECT_EQ(child->myParent(), nullptr);
    ZcRxClass* parent = newZcRxClass(L"TqLateParent", L"AcRxObject");
    zcrxBuildClassHierarchy();
    EXPECT_EQ(child->myParent(), parent);
    EXPECT_TRUE(child->isDerivedFrom(ZcRxObject::desc()));
    deleteZcRxClass(child);
    deleteZcRxClass(parent);
    EXPECT_EQ(zcrxFindZcRxClass(L"TqLateChild"), nullptr);
}

// A parent once found is remembered, but not past its deletion: the one
// registered again under the name is found.
TEST_F(AbortsThrow, AParentRegisteredAgainIsTheOneFound) {
    ZcRxClass* parent = newZcRxClass(L"TqAgainParent", L"AcRxObject");
    ZcRxClass* child = newZcRxClass(L"TqAgainChild", L"TqAgainParent");
    ASSERT_NE(child, nullptr);
    // Asking here makes the child remember its parent; without it the deletion below would have no
    // remembered link to drop.
    EXPECT_EQ(child->myParent(), parent);
    EXPECT_TRUE(child->isDerivedFrom(ZcRxObject::desc()));
    deleteZcRxClass(parent);
    EXPECT_EQ(child->myParent(), nullptr);
    EXPECT_FALSE(child->isDerivedFrom(ZcRxObject::desc()));
    ZcRxClass* again = newZcRxClass(L"TqAgainParent", L"AcRxObject");
    // No zcrxBuildClassHierarchy() call is needed here: asking for the parent finds the new one by
    // its name.
    EXPECT_EQ(child->myParent(), again);
    EXPECT_TRUE(child->isDerivedFrom(again));
    deleteZcRxClass(child);
    deleteZcRxClass(again);
}

TEST_F(AbortsThrow, DeletingAClassLetsItRegisterAgain) {
    ZcRxClass* old = TqTestStranger::desc();
    deleteZcRxClass(old);
    // The static pointer has to be cleared with the deletion, or it would point at a descriptor
    // that is gone.
    EXPECT_EQ(TqTestStranger::gpDesc, nullptr);
    EXPECT_EQ(zcrxFindZcRxClass(L"TqTestStranger"), nullptr);
    ZcRxClass* again = TqTestStranger::desc();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(zcrxFindZcRxClass(L"TqTestStranger"), again);
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(AbortsThrow, PseudoConstructorCreatesAndCloneNeedsCopyFrom) {
    // The caller owns what create() makes, hence the delete below.
    ZcRxObject* made = TqTestCircle::desc()->create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->isA(), TqTestCircle::desc());
    delete made;
    EXPECT_EQ(TqTestStranger::desc()->create(), nullptr);
    TqTestCircle c;
    EXPECT_EQ(c.clone(), nullptr);  // no copyFrom of its own
}

TEST_F(AbortsThrow, SystemRegistryHoldsTheHostServices) {
    ZcRxDictionary* reg = zcrxSysRegistry();
    ZcRxObject* linker = reg->at(L"DynamicLinker");
    ASSERT_NE(linker, nullptr);
    EXPECT_TRUE(linker->isA()->isDerivedFrom(ZcRxDynamicLinker::desc()));
    EXPECT_NE(reg->at(L"ServiceDictionary"), nullptr);
    EXPECT_NE(reg->at(L"ZcEditor"), nullptr);

    ZcRxObject* svc = zcrxRegisterService(L"TqTestService");
    ASSERT_NE(svc, nullptr);
    // Registering a name twice gives the one service object, and a single unregister takes it
    // away.
    EXPECT_EQ(zcrxRegisterService(L"TqTestService"), svc);
    EXPECT_EQ(zcrxServiceDictionary()->at(L"TqTestService"), svc);
    EXPECT_TRUE(zcrxUnregisterService(L"TqTestService"));
    EXPECT_FALSE(zcrxServiceIsRegistered(L"TqTestService"));
}

TEST_F(AbortsThrow, AbortFormatsLikeTheHost) {
    // %s takes wide strings here, where standard C wide formatting would read a narrow one.
    zcrx_abort(L"!%s@%d: %s", L"tqbase/tqbsapp", 42, zcadErrorStatusText(Zcad::eKeyNotFound));
    ASSERT_EQ(zrx::abortLog().size(), 1u);
    EXPECT_EQ(zrx::abortLog()[0], L"!tqbase/tqbsapp@42: eKeyNotFound");
}

TEST(ErrorStatus, NumbersModulesActOn) {
    struct Case {
        Zcad::ErrorStatus status;
        int number;
    } cases[] = {{Zcad::eOk, 0},
                 {Zcad::eInvalidInput, 3},
                 {Zcad::eKeyNotFound, 22},
                 {Zcad::eWrongObjectType, 33},
                 {Zcad::eWasErased, 80},
                 {Zcad::eWasOpenForWrite, 83},
                 {Zcad::eWasOpenForNotify, 86},
                 {Zcad::eOnLockedLayer, 87},
                 {Zcad::eDuplicateRecordName, 95},
                 {Zcad::eCannotOffset, 150},
                 {Zcad::eInvalidSubentPath, 230},
                 {Zcad::eMakeMeProxy, 301}};
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(c.status), c.number) << zcadErrorStatusText(c.status);
    EXPECT_STREQ(zcadErrorStatusText(static_cast<Zcad::ErrorStatus>(99999)),
                 L"Unknown error status");
}

}  // namespace
