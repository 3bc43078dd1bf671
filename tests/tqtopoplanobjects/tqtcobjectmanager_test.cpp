// The module's object manager: the layers of the kinds and layers made by
// pattern, the kinds of objects and their selection, names of labels, and
// the general label reactor that erases an object's labels with it and
// brings them up to date when it changes.
#include "tqtopoplanobjects/tqtcobjectmanager.h"

#include <gtest/gtest.h>

#include "support/drawingtesting.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqstconnections.h"
#include "tqstyles/tqstglobals.h"
#include "tqtopoplanobjects/tqdbgenerallabelentity.h"
#include "tqtopoplanobjects/tqdbgenerallabelnote.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "tqtptesting.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbsymboltable.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/db/zdbxrecord.h"

namespace {

// A note of another class: the manager knows the module's exact classes only.
class ManagerDerivedNote : public TqDbGeneralLabelNote {
public:
    // Gives the note its own runtime class, so an instance is a TqDbGeneralLabelNote in C++ terms
    // but not of that exact class when its runtime class is compared.
    ZCRX_DECLARE_MEMBERS(ManagerDerivedNote);
};

}  // namespace

// Registers the class under its own name with TqDbGeneralLabelNote as parent. The lambda is what
// makes a new instance of it.
ZCRX_DEFINE_MEMBERS_WITH(
    ManagerDerivedNote, L"ManagerDerivedNote", L"TqDbGeneralLabelNote", 33, 55, 0,
    [] { return static_cast<ZcRxObject*>(new ManagerDerivedNote()); }, L"MANAGERDERIVEDNOTE", L"")

namespace {

using ManagerLabelKind = TqDbGeneralLabelEntity::LabelEntityType;

// Fixture for the manager tests. A test that needs connected labels calls labelledAxis() first;
// until then axis and the label ids are null. The tests then change the drawing through the
// helpers or open objects themselves, in blocks that close each object before the next step has to
// open it.
struct ObjectManager : tqtptest::LoadedTopoPlan {
    TqTcObjectManager& manager() { return app()->objectManager(); }
    // A null id means the drawing has no such layer, so a test can check both that a layer is
    // absent and that it was made later.
    ZcDbObjectId layerNamed(const wchar_t* name) {
        ZcDbObjectPointer<ZcDbLayerTable> layers(db()->layerTableId(), ZcDb::kForRead);
        ZcDbObjectId id;
        return layers->getAt(name, id) == Zcad::eOk ? id : ZcDbObjectId();
    }
    // A polyline straight then arc, with a segment label on each element.
    ZcDbObjectId axis = ZcDbObjectId();
    // labels[0] sits on the straight at parameter 0.5, labels[1] on the arc at parameter 1.5.
    ZcDbObjectId labels[2];
    ZcDbObjectId tangent, curve;
    // The order matters: the labels take the ids of the styles and of the axis, so these must be
    // in the drawing first, and the connection is made last, when both labels exist.
    void labelledAxis() {
        // Two untouched styles are enough, as the tests only compare which of the two ids a label
        // carries.
        tangent = tqtest::addObject(db(), new TqDbLabelStyle());
        curve = tqtest::addObject(db(), new TqDbLabelStyle());
        auto* pl = new ZcDbPolyline();
        pl->addVertexAt(0, ZcGePoint2d(0, 0));
        // A bulge belongs to the vertex where its segment starts, so 0.4 at vertex 1 bends the
        // segment from (10, 0) to (20, 0) and leaves the first one straight.
        pl->addVertexAt(1, ZcGePoint2d(10, 0), 0.4);
        pl->addVertexAt(2, ZcGePoint2d(20, 0));
        axis = tqtest::addToModelSpace(db(), pl);
        for (int i = 0; i < 2; ++i)
            labels[i] = tqtest::addToModelSpace(
                db(), new TqDbGeneralLabelEntity(ManagerLabelKind::kSegment, tangent, curve,
                                                 i + 0.5, axis));
        manager().createLabelConnection();
    }
    // The last argument allows opening an erased object; without it the open would fail and the
    // answer would be false for the very case looked for. An id that cannot be opened also gives
    // false.
    bool erased(const ZcDbObjectId& id) {
        ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead, true);
        return object.openStatus() == Zcad::eOk && object->isErased();
    }
    // Opens erased objects too, so the same helper can bring an object back with erasing = false.
    // A failed assertion here leaves only this helper, and the test goes on.
    void setErased(const ZcDbObjectId& id, bool erasing) {
        ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForWrite, true);
        ASSERT_EQ(object.openStatus(), Zcad::eOk);
        ASSERT_EQ(object->erase(erasing), Zcad::eOk);
    }
};

TEST_F(ObjectManager, ErasingAnObjectErasesItsLabelsAndKeepsItsRecord) {
    labelledAxis();
    // Checked first, because without the connections the erasing below would prove nothing.
    for (const ZcDbObjectId& label : labels)
        ASSERT_TRUE(
            tqstLabelIsConnectionExist(TqDbGeneralLabelEntity::kConnectionApp, axis, label));
    setErased(axis, true);
    EXPECT_TRUE(erased(labels[0]));
    EXPECT_TRUE(erased(labels[1]));
    ZcDbObjectIdArray connected;
    {
        // Shows that the erased axis can still be opened, and closes it again before its
        // connections are read.
        ZcDbObjectPointer<ZcDbObject> object(axis, ZcDb::kForRead, true);
        ASSERT_EQ(object.openStatus(), Zcad::eOk);
    }
    tqstLabelGetConnectedIdArray(TqDbGeneralLabelEntity::kConnectionApp, axis, connected);
    EXPECT_EQ(connected.length(), 2) << "the labels went with the object: its record stays";
    setErased(axis, false);
    EXPECT_TRUE(erased(labels[0])) << "un-erasing the object does not bring its labels back";
}

// The switch is static, so it applies beyond this one test and has to be turned on again before
// the test ends. The labels are checked after that, which also shows that turning it on does not
// make up for the missed erasing.
TEST_F(ObjectManager, WithTheSwitchOffTheLabelsStay) {
    labelledAxis();
    TqTcObjectManager::setGeneralLabelReactorActive(false);
    setErased(axis, true);
    TqTcObjectManager::setGeneralLabelReactorActive(true);
    EXPECT_FALSE(erased(labels[0]));
    EXPECT_FALSE(erased(labels[1]));
}

TEST_F(ObjectManager, AChangedObjectGivesItsLabelsTheStyleOfTheirElement) {
    labelledAxis();
    {
        // The starting point: the label at 1.5 lies on the arc and has the curve style. The block
        // closes the label so that it can be updated when the axis changes.
        ZcDbObjectPointer<TqDbGeneralLabelEntity> label(labels[1], ZcDb::kForRead);
        ASSERT_EQ(label->styleId(), curve);
    }
    {
        // The arc becomes a straight: the label on it takes the tangent style.
        ZcDbObjectPointer<ZcDbPolyline> pl(axis, ZcDb::kForWrite);
        ASSERT_EQ(pl->setBulgeAt(1, 0.0), Zcad::eOk);
    }
    ZcDbObjectPointer<TqDbGeneralLabelEntity> label(labels[1], ZcDb::kForRead);
    EXPECT_EQ(label->styleId(), tangent);
}

// The label on the arc ends with the tangent style, which does not suit an arc. If undoing the
// polyline change triggered an update, the label would go back to the curve style, so a tangent
// style at the end proves that none took place.
TEST_F(ObjectManager, AnUndoneChangeDoesNotUpdateTheLabels) {
    labelledAxis();
    // The arc is straightened while the reactor is off: its label keeps the
    // curve style.
    db()->startUndoGroup(L"PEDIT");
    // With the reactor on, the label would change inside the undo group as well, and undoing would
    // then touch the label itself.
    TqTcObjectManager::setGeneralLabelReactorActive(false);
    {
        ZcDbObjectPointer<ZcDbPolyline> pl(axis, ZcDb::kForWrite);
        ASSERT_EQ(pl->setBulgeAt(1, 0.0), Zcad::eOk);
    }
    TqTcObjectManager::setGeneralLabelReactorActive(true);
    db()->endUndoGroup();
    // A style given outside the undo history.
    db()->disableUndoRecording(true);
    {
        ZcDbObjectPointer<TqDbGeneralLabelEntity> label(labels[1], ZcDb::kForWrite);
        // Not recorded, so the undo below cannot take this style back; only a label update could.
        ASSERT_EQ(label->setStyleId(tangent), Zcad::eOk);
    }
    db()->disableUndoRecording(false);
    // Undoing brings the arc back without the label taking its style.
    ASSERT_EQ(db()->undoLastGroup(), Zcad::eOk);
    {
        ZcDbObjectPointer<ZcDbPolyline> pl(axis, ZcDb::kForRead);
        double bulge = 0.0;
        pl->getBulgeAt(1, bulge);
        // An exact comparison works because undo restores the stored value and does not compute
        // it.
        ASSERT_EQ(bulge, 0.4);
    }
    ZcDbObjectPointer<TqDbGeneralLabelEntity> label(labels[1], ZcDb::kForRead);
    EXPECT_EQ(label->styleId(), tangent);
}

TEST_F(ObjectManager, LayersOfKindsAndByPattern) {
    EXPECT_EQ(manager().objectLayer(static_cast<TqTc::ObjectType>(31), db()), CString(L"0"));
    // Only the name is kept at this point; the layer itself is made by objectLayerId(), as the two
    // checks around that call show.
    manager().setObjectLayer(TqTc::kObjectGeneralLabelNote, L"Заметки", db());
    EXPECT_EQ(manager().objectLayer(TqTc::kObjectGeneralLabelNote, db()), CString(L"Заметки"));
    EXPECT_TRUE(layerNamed(L"Заметки").isNull());
    const ZcDbObjectId notes = manager().objectLayerId(TqTc::kObjectGeneralLabelNote);
    EXPECT_EQ(notes, layerNamed(L"Заметки")) << "made when missing";

    EXPECT_TRUE(layerNamed(L"A_B").isNull());
    // The star is replaced by the first text and the hash sign by the second: "*_#" with A and B
    // gives A_B.
    const ZcDbObjectId made =
        manager().objectLayerId(TqTc::kObjectGeneralLabelNote, L"*_#", L"A", L"B", db());
    EXPECT_FALSE(made.isNull());
    EXPECT_EQ(made, layerNamed(L"A_B"));
    EXPECT_EQ(manager().objectLayerId(TqTc::kObjectGeneralLabelNote, L"*_#", L"A", L"B", db()),
              made)
        << "found the second time";
    // A pattern without either sign is used as the layer name as it stands, and the two texts have
    // no effect.
    EXPECT_EQ(manager().objectLayerId(TqTc::kObjectGeneralLabelNote, L"Оси", L"A", L"B", db()),
              layerNamed(L"Оси"));
}

TEST_F(ObjectManager, KindsSelectionsAndNames) {
    labelledAxis();
    auto* note = new TqDbGeneralLabelNote(ZcDbObjectId(), ZcDbObjectId(), ZcGePoint3d(1, 2, 3));
    note->setName(L"Репер");
    const ZcDbObjectId noteId = tqtest::addToModelSpace(db(), note);
    EXPECT_EQ(manager().objectType(noteId), TqTc::kObjectGeneralLabelNote);
    EXPECT_EQ(manager().objectType(labels[0]), TqTc::kObjectGeneralLabelEntity);
    EXPECT_EQ(manager().objectType(axis), TqTc::kObjectUnknown);
    EXPECT_EQ(manager().objectType(ZcDbObjectId()), TqTc::kObjectUnknown);
    // The derived note stays in model space, so the selections below also show that it is not
    // counted.
    EXPECT_EQ(manager().objectType(tqtest::addToModelSpace(db(), new ManagerDerivedNote())),
              TqTc::kObjectUnknown);

    ZcDbObjectIdArray ids;
    // Filled beforehand to show that a selection that finds nothing also empties the array.
    ids.append(axis);
    EXPECT_FALSE(manager().getObjectArray(TqTc::kObjectTableCommonEntityPoint, ids));
    EXPECT_EQ(ids.length(), 0);
    ASSERT_TRUE(manager().getObjectArray(TqTc::kObjectGeneralLabels, ids));
    // Two segment labels and one note. The next call gives 2 and not 5, so each selection replaces
    // the previous one.
    EXPECT_EQ(ids.length(), 3);
    ASSERT_TRUE(manager().getObjectArray(TqTc::kObjectGeneralLabelEntity, ids));
    EXPECT_EQ(ids.length(), 2);
    EXPECT_FALSE(manager().getObjectArray(TqTc::kObjectSlope2d, ids));

    // Names are compared without regard to letter case, and only within the given kind: the same
    // name asked for slopes is not found.
    EXPECT_EQ(manager().isNameExists(TqTc::kObjectGeneralLabelNote, L"репер"), 1);
    EXPECT_EQ(manager().isNameExists(TqTc::kObjectGeneralLabelNote, L"Другой"), 0);
    EXPECT_EQ(manager().isNameExists(TqTc::kObjectSlope2d, L"Репер"), 0);
    EXPECT_EQ(manager().createDatabase(db()), 1);
    manager().updateObjects(TqTc::kObjectGeneralLabels);
    EXPECT_FALSE(erased(noteId));
}

// Runs the two versions on either side of the limit: with 36 the note's style gets one reference,
// with 37 none.
TEST_F(ObjectManager, OnlyDrawingsBeforeVersion37GetStyleReferences) {
    const ZcDbObjectId style = tqtest::addObject(db(), new TqDbLabelStyle());
    tqtest::addToModelSpace(db(),
                            new TqDbGeneralLabelNote(style, ZcDbObjectId(), ZcGePoint3d(1, 2, 0)));
    // The drawing's version record under the style module's root.
    ZcDbObjectId rootId, recordId;
    {
        ZcDbObjectPointer<ZcDbDictionary> named(db()->namedObjectsDictionaryId(), ZcDb::kForRead);
        ASSERT_EQ(named->getAt(TqSt::g_strRootKey.GetString(), rootId), Zcad::eOk);
        ZcDbObjectPointer<ZcDbDictionary> root(rootId, ZcDb::kForRead);
        ASSERT_EQ(root->getAt(L"DRAWING_VERSION", recordId), Zcad::eOk);
    }
    for (const int version : {36, 37}) {
        {
            ZcDbObjectPointer<ZcDbXrecord> record(recordId, ZcDb::kForWrite);
            ASSERT_EQ(record.openStatus(), Zcad::eOk);
            // The closing 0 ends the argument list. The chain stays with the caller, hence the
            // release after the record has taken its data.
            resbuf* data = zcutBuildList(90, version, 0);
            record->setFromRbChain(data);
            zcutRelRb(data);
            ZcDbObjectPointer<TqDbLabelStyle> open(style, ZcDb::kForWrite);
            // Clears what the earlier pass or the adding of the note may have left, so the count
            // below comes from createStyleReferences() alone. The end of the block closes the
            // record and the style before the manager needs them.
            open->referenceEntityRemoveAll();
        }
        manager().createStyleReferences();
        ZcDbObjectPointer<TqDbLabelStyle> open(style, ZcDb::kForRead);
        EXPECT_EQ(open->referenceEntityCount(), version == 36 ? 1 : 0) << version;
    }
}

}  // namespace
