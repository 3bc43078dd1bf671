/*
 * Tests the COM runtime calls: the initialisation count of a thread, the lookup between ProgID,
 * CLSID and text, and object creation with its error codes. The checks run on fresh threads
 * because the apartment state belongs to a thread, while a class registered on the test's own
 * thread is visible from the new one. gLiveObjects shows whether created objects were freed again.
 */
#include <gtest/gtest.h>

#include <thread>

#include "com/com.h"

namespace {

// {6C9A3D1E-0000-4000-8000-00000000A001}
constexpr CLSID kTestClsid = {0x6C9A3D1E, 0x0000, 0x4000, {0x80, 0x00, 0, 0, 0, 0, 0xA0, 0x01}};
// {6C9A3D1E-0000-4000-8000-00000000A002}
constexpr IID kTestIid = {0x6C9A3D1E, 0x0000, 0x4000, {0x80, 0x00, 0, 0, 0, 0, 0xA0, 0x02}};

int gLiveObjects = 0;

struct ITestCounter : IUnknown {
    virtual int next() = 0;
};

class TestCounter : public TqComObject<ITestCounter> {
public:
    TestCounter() : TqComObject<ITestCounter>(kTestIid) { ++gLiveObjects; }
    ~TestCounter() override { --gLiveObjects; }
    int next() override { return ++m_value; }

private:
    int m_value = 0;
};

TEST(CoInitialize, AnswersLikeTheRealOne) {
    // Each thread has its own apartment: run on fresh threads.
    std::thread([] {
        EXPECT_EQ(tqcom::threadInitCount(), 0);
        EXPECT_EQ(CoInitialize(nullptr), S_OK);
        EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
        // A call answered with S_FALSE still counts and needs its own CoUninitialize. The refused
        // call below does not count, so four calls leave the count at 3.
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
        EXPECT_EQ(tqcom::threadInitCount(), 3);
        CoUninitialize();
        CoUninitialize();
        CoUninitialize();
        EXPECT_EQ(tqcom::threadInitCount(), 0);
        // Once fully uninitialised, another mode may be chosen.
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        EXPECT_EQ(CoInitialize(nullptr), RPC_E_CHANGED_MODE);
        CoUninitialize();
        CoUninitialize();  // one too many does nothing
        EXPECT_EQ(tqcom::threadInitCount(), 0);
        int reserved = 0;
        EXPECT_EQ(CoInitialize(&reserved), E_INVALIDARG);
    }).join();
    std::thread([] {
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        CoUninitialize();
    }).join();
}

TEST(CoCreateInstance, CreatesRegisteredClassesByProgId) {
    // Registration needs no CoInitialize on this thread.
    ASSERT_EQ(tqcom::registerClass(L"TqTest.Counter.1", kTestClsid,
                                   [] { return static_cast<IUnknown*>(new TestCounter()); }),
              S_OK);
    std::thread([] {
        CLSID clsid{};
        ASSERT_EQ(CLSIDFromProgID(L"tqtest.COUNTER.1", &clsid), S_OK);
        EXPECT_EQ(clsid, kTestClsid);
        EXPECT_EQ(CLSIDFromProgID(L"No.Such.Server", &clsid), CO_E_CLASSSTRING);
        CLSID parsed{};
        EXPECT_EQ(CLSIDFromString(L"{6C9A3D1E-0000-4000-8000-00000000A001}", &parsed), S_OK);
        EXPECT_EQ(parsed, kTestClsid);

        void* object = nullptr;
        // The class is already registered, but this thread has no apartment yet, so creation
        // fails.
        EXPECT_EQ(CoCreateInstance(kTestClsid, nullptr, CLSCTX_ALL, kTestIid, &object),
                  CO_E_NOTINITIALIZED);
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        ASSERT_EQ(CoCreateInstance(kTestClsid, nullptr, CLSCTX_INPROC_SERVER, kTestIid, &object),
                  S_OK);
        auto* counter = static_cast<ITestCounter*>(object);
        EXPECT_EQ(counter->next(), 1);
        EXPECT_EQ(counter->next(), 2);
        EXPECT_EQ(gLiveObjects, 1);
        // Creation leaves the caller exactly one reference, so this Release returns 0 and destroys
        // the object.
        EXPECT_EQ(counter->Release(), 0u);
        EXPECT_EQ(gLiveObjects, 0);

        // The class exists but does not offer IDispatch. The out pointer must end up null and no
        // object may stay alive.
        EXPECT_EQ(CoCreateInstance(kTestClsid, nullptr, CLSCTX_ALL, IID_IDispatch, &object),
                  E_NOINTERFACE);
        EXPECT_EQ(object, nullptr);
        EXPECT_EQ(gLiveObjects, 0);
        // An interface id is passed as the class id, and no class is registered under it.
        EXPECT_EQ(CoCreateInstance(kTestIid, nullptr, CLSCTX_ALL, IID_IUnknown, &object),
                  REGDB_E_CLASSNOTREG);
        EXPECT_EQ(CoCreateInstance(kTestClsid, counter, CLSCTX_ALL, IID_IUnknown, &object),
                  CLASS_E_NOAGGREGATION);
        EXPECT_EQ(CoCreateInstance(kTestClsid, nullptr, CLSCTX_ALL, IID_IUnknown, nullptr),
                  E_POINTER);

        LPOLESTR progId = nullptr;
        ASSERT_EQ(ProgIDFromCLSID(kTestClsid, &progId), S_OK);
        EXPECT_STREQ(progId, L"TqTest.Counter.1");
        // ProgIDFromCLSID allocates the text and the caller frees it.
        CoTaskMemFree(progId);
        CoUninitialize();
    }).join();
    EXPECT_EQ(tqcom::unregisterClass(kTestClsid), S_OK);
    CLSID clsid{};
    // Unregistering by CLSID also removes the ProgID.
    EXPECT_EQ(CLSIDFromProgID(L"TqTest.Counter.1", &clsid), CO_E_CLASSSTRING);
}

}  // namespace
