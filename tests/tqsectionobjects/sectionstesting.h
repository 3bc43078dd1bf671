#pragma once
// What the sections module's tests share: the module loaded as the host
// loads it, with a new drawing current, and a styled entity that stands for
// the sample lines, groups and sources a container lists (registered under
// a name of its own).
#include <gtest/gtest.h>

#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "tqstyles/tqdbstyleentity.h"
#include "zrx/ap.h"
#include "zrx/db.h"

namespace sctest {

class TestChild : public TqDbStyleEntity {
public:
    static ZcRxClass* gpDesc;
    ZcRxClass* isA() const override { return gpDesc; }
    static ZcRxClass* desc() { return gpDesc; }
    static TestChild* cast(const ZcRxObject* object) {
        return object && object->isKindOf(gpDesc)
                   ? static_cast<TestChild*>(const_cast<ZcRxObject*>(object))
                   : nullptr;
    }
    bool isChildObjectsOnLockedLayer() const override { return lockedChild; }
    // What the last erase saw of the module's switches, and its parent.
    static bool lineSwitchSeen, sourceSwitchSeen, groupSwitchSeen;
    static int erasures;
    // Opens for read since the count was last cleared.
    static int reads;
    bool lockedChild = false;

protected:
    Zcad::ErrorStatus subErase(bool erasing) override;
    Zcad::ErrorStatus subOpen(ZcDb::OpenMode mode) override;
};

void registerTestClasses();

struct LoadedSections : ::testing::Test {
    void SetUp() override;
    void TearDown() override;
    ZcDbDatabase* db() const { return doc->database(); }
    TqScObjectsApp* app() const { return tqscGetApplication(); }
    // A stand-in child of that name in model space.
    ZcDbObjectId addChild(const wchar_t* name, const wchar_t* layer = nullptr);

    ZcApDocument* doc = nullptr;
    ZcDbDatabase* previous = nullptr;
};

// A straight alignment "Ось 1" from (0, 0) to (200, 0) with its sections
// container, and sample lines on it.
struct AlignmentSections : LoadedSections {
    void SetUp() override;
    // A line at the station, shaped by `shape` before it is added, listed by
    // the container and rebuilt.
    template <class Shape>
    ZcDbObjectId addLine(double station, Shape&& shape) {
        auto* line = new TqDbSampleLine();
        line->setSectionsId(sectionsId);
        line->setStation(station);
        shape(*line);
        return enterLine(line);
    }
    ZcDbObjectId addLine(double station) {
        return addLine(station, [](TqDbSampleLine&) {});
    }
    ZcDbObjectId enterLine(TqDbSampleLine* line);

    ZcDbObjectId alignmentId, sectionsId;
};

}  // namespace sctest
