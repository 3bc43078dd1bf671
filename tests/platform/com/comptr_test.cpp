/*
 * Tests the smart pointer _com_ptr_t with a small counter class that is registered before each
 * test and unregistered after it. gLive goes up in the constructor and down in the destructor, so
 * a test can tell when the last reference has gone. Objects are created by ProgID or CLSID, and
 * copied, moved and queried through the pointer.
 */
#include <gtest/gtest.h>

#include "com/com.h"
#include "com/comptr.h"

namespace {

// {7D1B0E2A-0000-4000-8000-00000000B001}
constexpr IID kCounterIid = {0x7D1B0E2A, 0x0000, 0x4000, {0x80, 0x00, 0, 0, 0, 0, 0xB0, 0x01}};
// {7D1B0E2A-0000-4000-8000-00000000B002}
constexpr CLSID kCounterClsid = {0x7D1B0E2A, 0x0000, 0x4000, {0x80, 0x00, 0, 0, 0, 0, 0xB0, 0x02}};

int gLive = 0;

struct ICounter : IUnknown {
    virtual int next() = 0;
};
_COM_SMARTPTR_TYPEDEF(ICounter, kCounterIid);
using IUnknownPtr = _com_ptr_t<_com_IIID<IUnknown, &IID_IUnknown>>;

class Counter : public TqComObject<ICounter> {
public:
    Counter() : TqComObject<ICounter>(kCounterIid) { ++gLive; }
    ~Counter() override { --gLive; }
    int next() override { return ++m_value; }

private:
    int m_value = 0;
};

struct ComPtr : ::testing::Test {
    void SetUp() override {
        CoInitialize(nullptr);
        tqcom::registerClass(L"Velmora.TestCounter", kCounterClsid, [] { return new Counter(); });
    }
    void TearDown() override {
        tqcom::unregisterClass(kCounterClsid);
        CoUninitialize();
    }
};

TEST_F(ComPtr, CopiesShareOneObjectThatDiesWithTheLastReference) {
    {
        ICounterPtr a;
        // The ProgID is spelled in another case than the registered one, so the lookup has to
        // ignore case.
        ASSERT_EQ(a.CreateInstance(L"velmora.testcounter"), S_OK);
        EXPECT_EQ(gLive, 1);
        ICounterPtr b = a;
        EXPECT_EQ(b->next(), 1);
        EXPECT_EQ(a->next(), 2);
        // The move passes on b's reference. Once a is cleared, c alone keeps the object, whose
        // count goes on from 2 to 3.
        ICounterPtr c = std::move(b);
        EXPECT_FALSE(b);
        a = nullptr;
        EXPECT_EQ(gLive, 1);
        EXPECT_EQ(c->next(), 3);
    }
    EXPECT_EQ(gLive, 0);
}

TEST_F(ComPtr, AnotherInterfaceComesThroughQueryInterface) {
    ICounterPtr counter;
    ASSERT_EQ(counter.CreateInstance(kCounterClsid), S_OK);
    IUnknownPtr unknown(counter);
    EXPECT_TRUE(unknown);
    ICounterPtr back(unknown);
    EXPECT_EQ(back.GetInterfacePtr(), counter.GetInterfacePtr());
}

TEST_F(ComPtr, NullUseRaisesEPointerAndUnknownClassesFail) {
    ICounterPtr none;
    bool raised = false;
    try {
        // The arrow operator throws on a null pointer before any call is made.
        none->next();
    } catch (const _com_error& e) {
        raised = e.Error() == E_POINTER;
    }
    EXPECT_TRUE(raised);
    EXPECT_EQ(none.CreateInstance(L"No.Such.Class"), CO_E_CLASSSTRING);
    EXPECT_FALSE(none);
}

}  // namespace
