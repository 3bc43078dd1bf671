#pragma once
// Shared pieces of the alignments module's tests: the module loaded as the
// host loads it, with one working drawing of an active project, and
// stand-ins for the alignment, plan corridor, label and design-check style
// classes (registered under names of their own, known to the module through
// its alignment access for the test's time).
#include <gtest/gtest.h>

#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqagalignmentaccess.h"
#include "tqalignmentobjects/tqagobjectsapp.h"
#include "tqstyles/tqdbstylecurve.h"
#include "tqstyles/tqdbstyleentity.h"
#include "wincore/wintypes.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace tqagtest {

// An alignment as far as the module's reactor and manager ask of one.
class TestAlignment : public TqDbStyleCurve {
public:
    static ZcRxClass* gpDesc;
    static ZcRxClass* desc() { return gpDesc; }
    ZcRxClass* isA() const override { return gpDesc; }
    static TestAlignment* cast(const ZcRxObject* object) {
        return object && object->isKindOf(gpDesc)
                   ? static_cast<TestAlignment*>(const_cast<ZcRxObject*>(object))
                   : nullptr;
    }
    // Kinds 1 (profiles), 2 (profile views) and 3 (sample lines).
    bool getChildObjects(int kind, ZcDbObjectIdArray& ids) override;
    // Counts the calls instead of entering a style's list.
    bool appendStyleReferences() const override;
    static int styleReferenceCalls;

    ZcDbObjectId survey;
    // The sections container, as the module's access hands it out.
    ZcDbObjectId sections;
    bool checkError = false;
    ZcDbObjectId errorStyle;
    ZcGePoint3dArray border;
    ZcDbObjectIdArray labels, profiles, views, lines;
};
// A class derived from the alignment: not an alignment to the reactor.
class TestAlignmentChild : public TestAlignment {
public:
    static ZcRxClass* gpDesc;
    ZcRxClass* isA() const override { return gpDesc; }
};
class TestCorridor : public TqDbStyleEntity {
public:
    static ZcRxClass* gpDesc;
    ZcRxClass* isA() const override { return gpDesc; }
};
// A styled entity that answers its children of one kind (sample lines,
// profile views).
class TestChildHolder : public TqDbStyleEntity {
public:
    static ZcRxClass* gpDesc;
    ZcRxClass* isA() const override { return gpDesc; }
    bool getChildObjects(int kind, ZcDbObjectIdArray& ids) override;
    int kind = -1;
    ZcDbObjectIdArray children;
};
// A label entity that counts how often it was opened for write.
class TestLabel : public ZcDbEntity {
public:
    static ZcRxClass* gpDesc;
    ZcRxClass* isA() const override { return gpDesc; }
    static int writeOpens;

protected:
    Zcad::ErrorStatus subOpen(ZcDb::OpenMode mode) override;
};
class TestErrorStyle : public ZcDbObject {
public:
    static ZcRxClass* gpDesc;
    ZcRxClass* isA() const override { return gpDesc; }
    ZcDbObjectId borderLayer;
};

// The project made active by the fixture, and its key in "VELMORA".
extern const GUID kProject;
inline constexpr const wchar_t* kProjectKey = L"{1A2B3C4D-5E6F-7081-92A3-B4C5D6E7F809}";

// The module loaded with one new working drawing. The project is active
// before the drawing is made, so the drawing gets the project's layout.
struct LoadedAlignments : ::testing::Test {
    ZcApDocument* doc = nullptr;
    ZcDbDatabase* previous = nullptr;
    TqAgAlignmentAccess savedAccess;

    void SetUp() override;
    void TearDown() override;
    // A new drawing made the current and working one.
    void openNewDrawing();
    ZcDbDatabase* db() const { return doc->database(); }
    TqAgObjectsApp* app() const { return tqagApplication(); }

    // A test alignment of that number appended to model space.
    ZcDbObjectId addAlignment(int number, TestAlignment* alignment = nullptr);
    ZcDbObjectId addCorridor(int number);
    // The id under the key of the project's alignment (or corridor) root.
    ZcDbObjectId filed(const wchar_t* key, bool corridor = false) const;
    // A "Corridor_Root" node made in the project's dictionary.
    ZcDbObjectId addCorridorRoot();
};

// Registers the stand-ins once (again after a reload of the style module).
void registerTestClasses();

}  // namespace tqagtest
