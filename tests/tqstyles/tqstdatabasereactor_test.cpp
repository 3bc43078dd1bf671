// The style module's database reactor: handlers registered per class are
// called for appended, modified and erased objects of that class (derived
// classes too) in the order they were registered; removing one stops it.
#include "tqstyles/tqstdatabasereactor.h"

#include <string>

#include "tqstyles/tqdbstyleobject.h"
#include "tqstylestesting.h"
#include "zrx/db/zdbxrecord.h"

namespace {

using DatabaseReactorHandlers = tqstylestest::Drawing;

// Each handler appends its own token here, so comparing the whole string checks which handlers ran
// and in what order. It is a global that outlives a test, so the tests clear it right before the
// calls they measure.
std::wstring g_heard;

void heardAppendedAny(const ZcDbObject*) {
    g_heard += L"any+ ";
}
void heardAppendedStyle(const ZcDbObject*) {
    g_heard += L"style+ ";
}
void heardModifiedStyle(const ZcDbObject*) {
    g_heard += L"style* ";
}
void heardErasedStyle(const ZcDbObject*, bool erased) {
    g_heard += erased ? L"style- " : L"style~ ";
}
// Stands for a class that has no descriptor: the handler using it is still counted, but it must
// match no object. It shares heardAppendedAny, so a false match would show up as an extra "any+ ".
ZcRxClass* unregisteredClass() {
    return nullptr;
}

const TqStDatabaseObjectHandler kStyleHandler = {&TqDbStyleObject::desc, &heardAppendedStyle,
                                                 &heardModifiedStyle, &heardErasedStyle};
const TqStDatabaseObjectHandler kAnyHandler = {&ZcDbObject::desc, &heardAppendedAny, nullptr,
                                               nullptr};
const TqStDatabaseObjectHandler kNoClassHandler = {&unregisteredClass, &heardAppendedAny, nullptr,
                                                   nullptr};

// Ties registrations to a scope. The handler list belongs to the reactor class rather than to a
// reactor object, so anything left in it would be called in later tests; the destructor also runs
// when an ASSERT leaves the test early.
struct Registered {
    explicit Registered(std::initializer_list<TqStDatabaseObjectHandler> handlers)
        : m_handlers(handlers) {
        for (const auto& handler : m_handlers) TqStDatabaseReactor::appendObjectHandler(handler);
    }
    ~Registered() {
        for (const auto& handler : m_handlers) TqStDatabaseReactor::removeObjectHandler(handler);
    }
    std::vector<TqStDatabaseObjectHandler> m_handlers;
};

TEST_F(DatabaseReactorHandlers, EachHandlerOfTheObjectsClassRunsInRegistrationOrder) {
    const int before = TqStDatabaseReactor::objectHandlerCount();
    const Registered registered({kStyleHandler, kAnyHandler, kNoClassHandler});
    EXPECT_EQ(TqStDatabaseReactor::objectHandlerCount(), before + 3);
    TqStDatabaseReactor reactor;
    auto* style = new tqstylestest::TestStyle();  // derived from the style object
    auto* record = new ZcDbXrecord();
    g_heard.clear();
    reactor.objectAppended(db(), style);
    reactor.objectModified(db(), style);
    reactor.objectErased(db(), style, true);
    reactor.objectErased(db(), style, false);
    // The derived style matches both handlers on append. kAnyHandler has null modified and erased
    // functions, so the later calls reach the style handler alone, and the erased flag picks
    // "style- " for true and "style~ " for false.
    EXPECT_EQ(g_heard, L"style+ any+ style* style- style~ ");
    g_heard.clear();
    reactor.objectAppended(db(), record);
    reactor.objectModified(db(), record);
    reactor.objectAppended(db(), nullptr);
    // One token for three calls: the record is no style, its modification has no function to call,
    // and the null object reaches no handler.
    EXPECT_EQ(g_heard, L"any+ ");
    delete style;
    delete record;
}

TEST_F(DatabaseReactorHandlers, ARemovedHandlerIsNotCalledAndARepeatedOneRunsOnce) {
    const int before = TqStDatabaseReactor::objectHandlerCount();
    TqStDatabaseReactor reactor;
    auto* record = new ZcDbXrecord();
    {
        const Registered registered({kAnyHandler, kAnyHandler});
        // The equal second entry is not stored, so the count grows by one. The second removal in
        // the destructor then finds nothing, which is allowed.
        EXPECT_EQ(TqStDatabaseReactor::objectHandlerCount(), before + 1);
        g_heard.clear();
        reactor.objectAppended(db(), record);
        EXPECT_EQ(g_heard, L"any+ ");
    }
    EXPECT_EQ(TqStDatabaseReactor::objectHandlerCount(), before);
    TqStDatabaseReactor::removeObjectHandler(kAnyHandler);  // not there: nothing
    EXPECT_EQ(TqStDatabaseReactor::objectHandlerCount(), before);
    g_heard.clear();
    reactor.objectAppended(db(), record);
    EXPECT_EQ(g_heard, L"");
    delete record;
}

}  // namespace
