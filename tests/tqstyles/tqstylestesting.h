#pragma once
// Shared pieces of the style module's tests. The module is loaded once as
// the host loads it (which loads the objects module and registers the style
// classes), with a few test classes built on them (a concrete style, a
// styled entity and curve, a property set).
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "support/drawingtesting.h"
#include "tqobjects/tqdbcurve.h"
#include "tqobjects/tqdbentity.h"
#include "tqstyles/tqdbstyleobject.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx.h"

class ZcApDocument;

namespace tqstylestest {

// The smallest concrete style.
class TestStyle : public TqDbStyleObject {
public:
    static ZcRxClass* gpDesc;
    static ZcRxClass* desc() { return gpDesc; }
    ZcRxClass* isA() const override { return gpDesc; }
    static TestStyle* cast(const ZcRxObject* p) {
        return p && p->isKindOf(gpDesc) ? static_cast<TestStyle*>(const_cast<ZcRxObject*>(p))
                                        : nullptr;
    }
    TestStyle() { setTypeString(L"Тестовый стиль"); }
    TestStyle(const TestStyle& other) : TqDbStyleObject(other) {}
    using TqDbStyleObject::operator=;
};

// A property-set definition as far as style objects care: its class name.
class TestPropertySet : public TqDbStyleObject {
public:
    // The module's class, looked up each time: a reload makes it anew.
    ZcRxClass* isA() const override { return zcrxFindZcRxClass(L"TqDbDataPropertySet"); }
};

// Entities that name a style.
class StyledEntity : public TqDbEntity {
public:
    static ZcRxClass* gpDesc;
    ZcRxClass* isA() const override { return gpDesc; }
    ZcDbObjectId style;
    ZcDbObjectId styleId() const override { return style; }
};
class StyledCurve : public TqDbCurve {
public:
    static ZcRxClass* gpDesc;
    ZcRxClass* isA() const override { return gpDesc; }
    ZcDbObjectId style;
    ZcDbObjectId styleId() const override { return style; }
};

// Registers everything once for the whole program.
void registerClasses();

// A fresh drawing per test (no document: the style objects need none).
// A new object added to the drawing (closed) and its id.
using tqtest::addObject;

// A group (semantic or quantity) of the numbers, added to the drawing and
// entered under the next key "G<n>" of the root.
template <class Group>
ZcDbObjectId addGroup(ZcDbDatabase* db, const ZcDbObjectId& root,
                      std::initializer_list<int> numbers) {
    auto* group = new Group();
    for (int n : numbers) group->append(n);
    const ZcDbObjectId id = addObject(db, group);
    ZcDbObjectPointer<TqDbTreeNode> node(root, ZcDb::kForWrite);
    node->setAt(CString(L"G") + CString(std::to_wstring(node->count()).c_str()), id, true);
    return id;
}

struct Drawing : ::testing::Test {
    static void SetUpTestSuite() { registerClasses(); }
    ZcDbDatabase database;
    ZcDbDatabase* db() { return &database; }

    // A new object added to the drawing (closed) and its id.
    ZcDbObjectId add(ZcDbObject* object) { return addObject(&database, object); }
    ZcDbObjectId addEntity(ZcDbEntity* entity);
    // A node made with `new` and entered in the named-objects dictionary
    // under the key, as the root nodes are.
    ZcDbObjectId addRootNode(const wchar_t* key);
};

// A new document whose drawing is the working one while the test runs; the
// documents are closed after it.
struct WorkingDocument : Drawing {
    ZcApDocument* doc = nullptr;
    ZcDbDatabase* previous = nullptr;
    void SetUp() override;
    void TearDown() override;
};

}  // namespace tqstylestest
