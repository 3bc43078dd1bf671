#pragma once
// Shared pieces of the alignment module's tests: the style module loaded as
// the host loads it and the alignment module's classes registered, a
// drawing per test, and builders of alignments.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/drawingtesting.h"
#include "support/recordtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqstyles/tqdbstyleentity.h"
#include "zrx/db.h"

namespace aligntest {

// Loads the module as the host does (its classes registered, the style
// module loaded first) and registers the test's own class.
void registerAlignmentClasses();

// The test's reference to the module, given back as the fixture goes: a test
// leaves the module loaded as often as it found it, so that one after it
// may unload it.
struct ModuleReference {
    bool held = false;
    ~ModuleReference();
};

struct AlignmentDrawing : ::testing::Test {
    void SetUp() override;
    void TearDown() override;
    // Before the drawing: the module goes after the drawing's objects.
    ModuleReference module;
    ZcDbDatabase database;
    ZcDbDatabase* previous = nullptr;
    ZcDbDatabase* db() { return &database; }
};

// A straight from (0,0) to (100,0), a left curve of radius 100 through a
// quarter turn and a straight north of 50: length 100 + 50π + 50.
void buildPlan(TqRsAlignmentPlan& plan);

// A straight from (0,0) to (100,0), a clothoid-curve-clothoid group of
// radius 80 (clothoids of 40 and 50) at that PI, and a straight towards
// (200,150), each trimmed to the group: five elements.
void buildSpiralPlan(TqRsAlignmentPlan& plan);

// What the filer holds after `record` wrote itself.
template <class Record>
std::vector<std::uint8_t> filedBytes(const Record& record) {
    ZcDbDwgFiler filer;
    record.dwgOutFields(&filer);
    return filer.bytes();
}

// `read` reads what `written` filed, to the last item, and files the same.
template <class Record>
void expectFiledBack(const Record& written, Record& read) {
    const std::vector<std::uint8_t> bytes = filedBytes(written);
    ZcDbDwgFiler filer;
    filer.setBytes(bytes);
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_TRUE(filer.atEnd());
    EXPECT_SAME_RECORD(filedBytes(read), bytes);
}

// A styled entity with a name, as profiles and views are to an alignment.
ZcDbObjectId addNamedEntity(ZcDbDatabase* db, const wchar_t* name);

// The alignment branch of the style tree as a new drawing holds it: under
// "Alignments_Root" (or, the older layout, right under "Styles"), every node
// of the branch, the expression storages of the label and table nodes but
// "Alignment_Table_Segment", and a standard style in the object style,
// label set, station label and table nodes. The drawing gets its roots.
struct StyleBranch {
    ZcDbObjectId styles, moduleRoot, alignment, objectStyles, labelStyles, tableStyles, errorStyles;
    ZcDbObjectId standardStyle, standardLabelSet, standardStation, curveStorage, curveNode;
};
StyleBranch buildStyleBranch(ZcDbDatabase* db, bool withModuleRoot);
// The object added to the drawing and entered under the key of the node,
// owned by it; its id.
ZcDbObjectId addOwnedByNode(ZcDbDatabase* db, const ZcDbObjectId& node, const wchar_t* key,
                            ZcDbObject* object);

}  // namespace aligntest

namespace aligntest {

// A styled entity of the tests: a name and, as a sections container answers
// them, lists of children by kind.
class NamedThing : public TqDbStyleEntity {
public:
    static ZcRxClass* gpDesc;
    ZcRxClass* isA() const override { return gpDesc; }
    bool getChildObjects(int kind, ZcDbObjectIdArray& ids) override;
    ZcDbObjectIdArray sampleLines;
    ZcDbObjectIdArray sampleGroups;
};

}  // namespace aligntest
