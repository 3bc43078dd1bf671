// Alignment labels drawn from the label set's records and as entities of
// their own: what a label reads while it is drawn, the label entity's
// placement, erase and filing, and the PI labels an alignment erases.
#include "tqalignmentobjects/tqdbalignmentlabel.h"

#include <cmath>
#include <numbers>

#include "alignmenttesting.h"
#include "com/colevariant.h"
#include "internal/tqaglabelfeatures.h"
#include "headless/recordingworlddraw.h"
#include "tqalignmentobjects/tqdbalignmentlabelset.h"
#include "tqalignmentobjects/tqrsalignmentlabel.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgepolyline2d.h"

namespace {

// A label record that, when it draws, notes what the style's features give.
class NotingAlignmentLabel : public TqRsAlignmentLabel {
public:
    using TqRsAlignmentLabel::TqRsAlignmentLabel;
    // Takes the place of the real drawing and puts nothing into the draw. The values are copied
    // here because they belong to the label being drawn, and a later label fills the same record
    // anew.
    void drawLabel(ZcGiWorldDraw*, TqDbLabelStyle* style, ZcDbEntity*) override {
        ++draws;
        TqStFeatureData& data = style->featureData();
        tableSize = data.valueCount();
        for (const wchar_t* key : {L"ВУ - Номер", L"Координата - Восток", L"Координата - Север",
                                   L"Значение смещения", L"ВУ - Пикет"}) {
            // A fresh variant for each key: one that gets no value stays empty instead of showing
            // the value of the key before it.
            COleVariant v;
            answers[key] = data.getValue(key, v, nullptr);
            values[key] = v;
        }
        pointAnswer = data.getLocation(40, point, nullptr);
    }
    int draws = 0;
    int tableSize = 0;
    std::map<std::wstring, int> answers;
    std::map<std::wstring, COleVariant> values;
    // No real point comes near this value, and -1 below means not asked yet, so an untouched
    // result is easy to tell.
    ZcGePoint2d point{-1e20, -1e20};
    int pointAnswer = -1;
};

// An alignment with PIs at (100, 0) and (100, 100), not yet in a drawing.
TqDbAlignment* cornersAlignment(double shiftY = 0.0) {
    auto* alignment = new TqDbAlignment();
    ZcGePoint2dArray points;
    // The four points give three straights, elements 0 to 2. Label records count only the inner
    // corners, so PI 0 is (100, 0) and PI 1 is (100, 100); the two ends have no number.
    points.append(ZcGePoint2d(0, shiftY));
    points.append(ZcGePoint2d(100, shiftY));
    points.append(ZcGePoint2d(100, 100 + shiftY));
    points.append(ZcGePoint2d(0, 100 + shiftY));
    alignment->plan().append(ZcGePolyline2d(points));
    return alignment;
}

struct AlignmentLabelDrawing : aligntest::AlignmentDrawing {
    // The style, the alignment that is drawn, and a second one that labels can refer to instead.
    ZcDbObjectId styleId, alignmentId, otherId;
    tqheadless::RecordingWorldDraw draw;

    void SetUp() override {
        aligntest::AlignmentDrawing::SetUp();
        styleId = tqtest::addObject(db(), new TqDbLabelStyle());
        alignmentId = tqtest::addToModelSpace(db(), cornersAlignment());
        // Shifted 500 north and numbered from 10, so both the coordinates and the PI numbers tell
        // which alignment a label was read from.
        TqDbAlignment* other = cornersAlignment(500);
        other->setStartNumberPI(10);
        otherId = tqtest::addToModelSpace(db(), other);
    }
    // Draws one record on the alignment, opened for read around the call.
    void drawRecord(TqRsAlignmentLabel& record) {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
        ASSERT_EQ(alignment.openStatus(), Zcad::eOk);
        alignment->labelSet().generateLabels(&draw, alignment.object(), ZcArray<int>());
        // The record lives in the test and is never added to the set, so the set draws it once
        // without owning it.
        alignment->labelSet().generateLabel(&record, &draw, alignment.object());
    }
    // Opening for write fails while anyone else has the object open, so this finds an alignment
    // that a draw forgot to close. The probe closes it again itself.
    bool opensForWrite(const ZcDbObjectId& id) {
        ZcDbObjectPointer<TqDbAlignment> object(id, ZcDb::kForWrite);
        return object.openStatus() == Zcad::eOk;
    }
};

TEST_F(AlignmentLabelDrawing, APIRecordAtTheCountOfPIsDrawsNothingAndClosesWhatItOpened) {
    // The other alignment has PIs 0 and 1, so index 2 is the first one out of range.
    NotingAlignmentLabel record(styleId, 2, otherId);
    drawRecord(record);
    EXPECT_EQ(record.draws, 0);
    EXPECT_TRUE(opensForWrite(otherId)) << "the other alignment is closed again";
    EXPECT_TRUE(opensForWrite(alignmentId)) << "the drawn alignment is the caller's";
}

TEST_F(AlignmentLabelDrawing, APIRecordOfAnotherAlignmentTakesThatAlignmentsPI) {
    NotingAlignmentLabel record(styleId, 1, otherId);
    drawRecord(record);
    ASSERT_EQ(record.draws, 1);
    EXPECT_EQ(record.tableSize, 91);
    EXPECT_EQ(record.answers[L"ВУ - Номер"], 1);
    // The number is the start number plus the index: 10 + 1 = 11.
    EXPECT_EQ(record.values[L"ВУ - Номер"].intVal, 11) << "numbered from the other alignment";
    EXPECT_EQ(record.answers[L"ВУ - Пикет"], 1);
    // PI 1 at y = 100, moved north by the shift of 500.
    EXPECT_NEAR(TqDbAlignmentLabelSet::layout_data.piPoint.y, 600, 1e-9);
    EXPECT_TRUE(opensForWrite(otherId));
    // The record's own alignment, or none, labels the PI of the drawn one.
    NotingAlignmentLabel own(styleId, 1, ZcDbObjectId());
    drawRecord(own);
    // A null id falls back to the drawn alignment, which numbers from 1: index 1 gives 2.
    EXPECT_EQ(own.values[L"ВУ - Номер"].intVal, 2);
    EXPECT_NEAR(TqDbAlignmentLabelSet::layout_data.piPoint.y, 100, 1e-9);
}

TEST_F(AlignmentLabelDrawing, AFixedStationOffsetRecordKeepsItsPointWhenTheAlignmentMoves) {
    // With the last argument true, the pair is a point in the drawing. The first straight runs
    // along the x axis, so this point is at station 50 with an offset of 10.
    NotingAlignmentLabel record(styleId, ZcGePoint2d(50, 10), true);
    drawRecord(record);
    ASSERT_EQ(record.draws, 1);
    EXPECT_EQ(record.tableSize, 24);
    EXPECT_NEAR(record.values[L"Координата - Восток"].dblVal, 50, 1e-9);
    // The sign of the offset only tells the side, so the size is compared.
    EXPECT_NEAR(std::fabs(record.values[L"Значение смещения"].dblVal), 10, 1e-9);
    EXPECT_EQ(record.pointAnswer, 1);
    EXPECT_NEAR(record.point.y, 10, 1e-9);
    {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForWrite);
        ASSERT_EQ(alignment.openStatus(), Zcad::eOk);
        TqRsAlignmentPlan& plan = alignment->plan();
        // Shifts the whole plan 4 north, so the first straight now lies on y = 4.
        for (int i = 0; i < plan.count(); ++i) plan.at(i)->move(ZcGeVector2d(0, 4));
    }
    drawRecord(record);
    EXPECT_NEAR(record.values[L"Координата - Восток"].dblVal, 50, 1e-9);
    EXPECT_NEAR(record.values[L"Координата - Север"].dblVal, 10, 1e-9);
    // The point stayed at y = 10 and the line came closer, so the offset is worked out anew: 10 -
    // 4 = 6.
    EXPECT_NEAR(std::fabs(record.values[L"Значение смещения"].dblVal), 6, 1e-9);
    // Not fixed: the point follows the alignment.
    NotingAlignmentLabel loose(styleId, ZcGePoint2d(50, -10), false);
    drawRecord(loose);
    // With the flag false, the pair is a station and an offset. The label therefore stays 10 from
    // the line at y = 4, on whichever side; read as a point, y = -10 would be 14 away.
    EXPECT_NEAR(std::fabs(loose.point.y - 4), 10, 1e-9);
}

TEST_F(AlignmentLabelDrawing, RecordsThatCannotShowAreLeftOut) {
    // The plan has elements 0 to 2, so 77 names none.
    NotingAlignmentLabel missing(TqAg::kStyleLabelTangent, styleId, 77, 0.5);
    drawRecord(missing);
    EXPECT_EQ(missing.draws, 0) << "no element of that number";
    NotingAlignmentLabel hidden(styleId, 0, alignmentId);
    hidden.setVisibility(false);
    drawRecord(hidden);
    EXPECT_EQ(hidden.draws, 0);
    // A style that no longer opens: left out, and the host is not stopped.
    NotingAlignmentLabel orphan(styleId, 0, alignmentId);
    {
        ZcDbObjectPointer<TqDbLabelStyle> style(styleId, ZcDb::kForWrite);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        // The record still holds the id of the erased style, and opening that id now fails.
        style->erase();
    }
    // Emptied first, so that an entry found afterwards can only come from this draw.
    zrx::clearAbortLog();
    drawRecord(orphan);
    EXPECT_EQ(orphan.draws, 0);
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(AlignmentLabelDrawing, AllGeneratorsOffDrawNothingAndChangeNothing) {
    TqDbAlignmentLabelSet set;
    // Generators are visible when they are added, so both have to be switched off by hand.
    set.append(TqRsAlignmentGenerator::kStationMajor, styleId)->setVisibility(false);
    set.append(TqRsAlignmentGenerator::kPI, styleId)->setVisibility(false);
    ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
    set.drawAll(&draw, alignment.object());
    EXPECT_TRUE(draw.primitives().empty());
    // Hidden generators are skipped, not taken out of the set.
    EXPECT_EQ(set.count(), 2);
}

// ---- The label entity

class ExposedAlignmentLabel : public TqDbAlignmentLabel {
public:
    using TqDbAlignmentLabel::connectToLabelStyle;
    using TqDbAlignmentLabel::endLabelDraw;
    using TqDbAlignmentLabel::initLabelDraw;
    using TqDbAlignmentLabel::TqDbAlignmentLabel;
};

struct AlignmentLabelEntity : AlignmentLabelDrawing {
    // A label has to be in two places: in model space as an entity, and in the alignment's label
    // set by its id. The alignment is closed on return, so the label can open it later.
    ZcDbObjectId addLabel(TqDbAlignmentLabel* label) {
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), label);
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForWrite);
        alignment->labelSet().labelAppend(id);
        return id;
    }
    int labelCount() {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
        return alignment->labelSet().labelCount();
    }
};

TEST_F(AlignmentLabelEntity, KindsReadTheirTypeTextsAndGrips) {
    struct KindText {
        TqAg::StyleType kind;
        const wchar_t* text;
        bool grip;
    };
    // The flag says whether the insertion grip shows. It is off for the kinds that stand at a PI
    // or a break, and on for the other five.
    const KindText kinds[] = {{TqAg::kStyleLabelPI, L"Подпись трассы - вершина угла", false},
                              {TqAg::kStyleLabelSO, L"Подпись трассы - пикет-смещение", true},
                              {TqAg::kStyleLabelPointOn, L"Подпись трассы - точка на трассе", true},
                              {TqAg::kStyleLabelTangent, L"Подпись трассы - прямая", true},
                              {TqAg::kStyleLabelCurve, L"Подпись трассы - кривая", true},
                              {TqAg::kStyleLabelSpiral, L"Подпись трассы - клотоида", true},
                              {TqAg::kStyleLabelBreak, L"Подпись трассы - излом", false}};
    for (const KindText& k : kinds) {
        TqDbAlignmentLabel label(k.kind, styleId, alignmentId);
        EXPECT_EQ(label.labelTypeString(), CString(k.text));
        EXPECT_EQ(label.gripInsertionVisibility(), k.grip) << k.kind;
        EXPECT_EQ(label.labeledObjectString(), CString(L"Трасса"));
    }
    // A kind without a text of its own falls back to the text of the base label.
    TqDbAlignmentLabel other(TqAg::kStyleLabelStation, styleId, alignmentId);
    EXPECT_EQ(other.labelTypeString(), TqDbLabel().labelTypeString());
    CLSID id{};
    ASSERT_EQ(other.subGetClassID(&id), Zcad::eOk);
    // The first field and the last byte are compared, enough to tell the class id from a zeroed or
    // a base one.
    EXPECT_EQ(id.Data1, 0x09AD1E38u);
    EXPECT_EQ(id.Data4[7], 0xA5);
}

TEST_F(AlignmentLabelEntity, AssignmentCopiesBothProfilesAndTheKind) {
    const ZcDbObjectId p1 = aligntest::addNamedEntity(db(), L"П1");
    const ZcDbObjectId p2 = aligntest::addNamedEntity(db(), L"П2");
    // The element index 2 is not a default, so finding it in the copy shows that the placement was
    // copied too.
    TqDbAlignmentLabel label(TqAg::kStyleLabelCurve, styleId, 2, 0.5, alignmentId);
    label.setProfile1(p1);
    label.setProfile2(p2);
    label.setName(L"Метка");
    // Differs from the alignment given to the constructor, so the copy is seen to take the present
    // value.
    label.setAlignment(otherId);
    TqDbAlignmentLabel copy;
    copy = label;
    EXPECT_EQ(copy.profile1(), p1);
    EXPECT_EQ(copy.profile2(), p2);
    EXPECT_EQ(copy.type(), TqAg::kStyleLabelCurve);
    EXPECT_EQ(copy.name(), CString(L"Метка"));
    EXPECT_EQ(copy.alignment(), otherId);
    EXPECT_EQ(copy.placement().elementIndex(), 2);
    // An erased profile is no profile.
    {
        ZcDbObjectPointer<ZcDbEntity> profile(p2, ZcDb::kForWrite);
        profile->erase();
    }
    // Nothing wrote to copy in between: the getter looks at whether the profile is erased and
    // gives a null id if so.
    EXPECT_EQ(copy.profile2(), ZcDbObjectId());
}

TEST_F(AlignmentLabelEntity, FixingAndUnfixingGivesBackTheSameStationAndOffset) {
    const ZcDbObjectId id = addLabel(
        new TqDbAlignmentLabel(styleId, ZcDbObjectId(), ZcGePoint2d(30, 5), false, alignmentId));
    ZcDbObjectPointer<TqDbAlignmentLabel> label(id, ZcDb::kForWrite);
    ASSERT_EQ(label.openStatus(), Zcad::eOk);
    EXPECT_TRUE(label->useMarker());
    EXPECT_FALSE(label->fixCoordinateXY());
    // Turns station and offset into a point. The alignment starts at the origin and runs along x,
    // so station 30 becomes x = 30 and the offset of 5 becomes the distance from the x axis.
    ASSERT_EQ(label->setFixCoordinateXY(true), Zcad::eOk);
    EXPECT_TRUE(label->fixCoordinateXY());
    EXPECT_NEAR(label->placement().coordinate().x, 30, 1e-9);
    EXPECT_NEAR(std::fabs(label->placement().coordinate().y), 5, 1e-9);
    ASSERT_EQ(label->setFixCoordinateXY(false), Zcad::eOk);
    EXPECT_EQ(label->placement().placementType(), TqSt::kPlacementStationOffset);
    EXPECT_NEAR(label->placement().station(), 30, 1e-9);
    // Compared with its sign: the way there and back must not move the label to the other side.
    EXPECT_NEAR(label->placement().offset(), 5, 1e-9);
    // An alignment that does not open: a status, the placement as it was.
    {
        // An object open for write cannot be opened again, so the label fails to reach its
        // alignment. The conversion must then leave the placement untouched, not half changed.
        ZcDbObjectPointer<TqDbAlignment> busy(alignmentId, ZcDb::kForWrite);
        EXPECT_NE(label->setFixCoordinateXY(true), Zcad::eOk);
    }
    EXPECT_EQ(label->placement().placementType(), TqSt::kPlacementStationOffset);
}

TEST_F(AlignmentLabelEntity, ErasingLeavesTheLabelSetUnlessTheAlignmentIsOnALockedLayer) {
    const ZcDbObjectId first =
        addLabel(new TqDbAlignmentLabel(TqAg::kStyleLabelTangent, styleId, 1, 0.5, alignmentId));
    const ZcDbObjectId second =
        addLabel(new TqDbAlignmentLabel(TqAg::kStyleLabelTangent, styleId, 2, 0.5, alignmentId));
    ASSERT_EQ(labelCount(), 2);
    {
        ZcDbObjectPointer<TqDbAlignmentLabel> label(first, ZcDb::kForWrite);
        // The label takes its own id out of the alignment's set as it is erased. The alignment
        // must be closed here, as the label has to open it for that.
        EXPECT_EQ(label->erase(), Zcad::eOk);
    }
    EXPECT_EQ(labelCount(), 1);
    const ZcDbObjectId layer = tqtest::addLayer(db(), L"Закрытый");
    {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForWrite);
        // It is the layer of the alignment that gets locked, not one chosen for the label: erasing
        // the label would change the alignment's set.
        alignment->setLayer(layer);
        ZcDbObjectPointer<ZcDbLayerTableRecord> record(layer, ZcDb::kForWrite);
        record->setIsLocked(true);
    }
    ZcDbObjectId extension;
    {
        ZcDbObjectPointer<TqDbAlignmentLabel> label(second, ZcDb::kForWrite);
        // The dictionary gives the label something it owns. Erasing an object erases what it owns
        // too, so the refusal has to come before that step.
        ASSERT_EQ(label->createExtensionDictionary(), Zcad::eOk);
        extension = label->extensionDictionary();
        EXPECT_EQ(label->erase(), Zcad::eOnLockedLayer);
        EXPECT_FALSE(label->isErased());
    }
    EXPECT_EQ(labelCount(), 1);
    // What the kept label owns stays with it.
    ZcDbObjectPointer<ZcDbDictionary> owned(extension, ZcDb::kForRead);
    ASSERT_EQ(owned.openStatus(), Zcad::eOk);
    EXPECT_FALSE(owned->isErased());
}

TEST_F(AlignmentLabelEntity, ACurveStyleDrawnForATangentLabelGetsTheCurveTable) {
    const aligntest::StyleBranch branch = aligntest::buildStyleBranch(db(), true);
    // The place under the curve node makes this a curve style, while the label below is of the
    // tangent kind.
    const ZcDbObjectId curveStyle =
        aligntest::addOwnedByNode(db(), branch.curveNode, L"Кривая", new TqDbLabelStyle());
    ExposedAlignmentLabel label(TqAg::kStyleLabelTangent, styleId, 1, 0.5, alignmentId);
    ZcDbObjectPointer<TqDbLabelStyle> style(curveStyle, ZcDb::kForRead);
    ASSERT_EQ(style.openStatus(), Zcad::eOk);
    // The place of the style, not the kind of the label, decides which table of values is filled
    // in.
    label.connectToLabelStyle(style.object());
    EXPECT_EQ(style->featureData().valueCount(), 38);
    EXPECT_EQ(style->featureData().valueAt(0)->name(), CString(L"Номер кривой"));
    EXPECT_EQ(style->featureData().locationIsertion(), 50u);
    // The tangent is asked for curve keys: success and no value.
    {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
        // Values are read from the record that this call fills, so the style can be asked only
        // between it and endLabelDraw().
        label.initLabelDraw(style.object(), alignment.object());
        COleVariant v;
        EXPECT_EQ(style->featureData().getValue(L"Радиус", v, nullptr), 1);
        // The label sits on a straight, which has no radius. The key is known and so answers 1,
        // but the variant stays empty.
        EXPECT_EQ(v.vt, VT_EMPTY);
        label.endLabelDraw(style.object(), alignment.object());
    }
    // Undoes connectToLabelStyle() while the style is still open.
    style->disconnectFeatureData();
}

TEST_F(AlignmentLabelEntity, APILabelOutsideThePIsShowsNoValueAndReleasesTheOtherAlignment) {
    // Index 5 is past the two PIs of either alignment.
    ExposedAlignmentLabel label(styleId, 5, alignmentId);
    label.setAlignment(otherId);
    TqStFeatureData data;
    // The table is connected to loose data, so no style is needed and null is passed for it below.
    TqDbAlignmentLabel::connectToLabelStyleDataPI(data);
    ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
    label.setName(L"Имя");
    label.initLabelDraw(nullptr, alignment.object());
    COleVariant v;
    // Even the label's own name is withheld, not just the values of the missing PI.
    EXPECT_EQ(data.getValue(L"Название точки", v, nullptr), 0);
    EXPECT_EQ(data.getValue(L"ВУ - Номер", v, nullptr), 0);
    label.endLabelDraw(nullptr, alignment.object());
    EXPECT_TRUE(opensForWrite(otherId));
    // Inside the PIs the other alignment's PI is labelled.
    ExposedAlignmentLabel inside(styleId, 0, alignmentId);
    inside.setAlignment(otherId);
    inside.initLabelDraw(nullptr, alignment.object());
    // The same data serves the second label without being connected again, because its keys read
    // the shared record that initLabelDraw() has just refilled.
    EXPECT_EQ(data.getValue(L"ВУ - Номер", v, nullptr), 1);
    EXPECT_EQ(v.intVal, 10);
    EXPECT_NEAR(inside.markerPosition().y, 500, 1e-9);
    inside.endLabelDraw(nullptr, alignment.object());
    EXPECT_TRUE(opensForWrite(otherId));
}

TEST_F(AlignmentLabelEntity, TheEntityAndTheSetEachFillARecordOfTheirOwn) {
    // Both records are static, one for each class. If they were one, drawing a label entity would
    // overwrite what the set is drawing.
    ASSERT_NE(&TqDbAlignmentLabel::layout_data, &TqDbAlignmentLabelSet::layout_data);
    // A record of the set labels PI 1 of the other alignment, at (100, 600).
    NotingAlignmentLabel record(styleId, 1, otherId);
    drawRecord(record);
    ASSERT_EQ(record.draws, 1);
    // The set leaves its record filled after a draw, so it can be looked at here.
    EXPECT_EQ(TqDbAlignmentLabelSet::layout_data.label, &record);
    EXPECT_EQ(TqDbAlignmentLabelSet::layout_data.piNumber, 11);
    EXPECT_NEAR(TqDbAlignmentLabelSet::layout_data.piPoint.y, 600, 1e-9);

    // The entity's PI label of PI 0 of the other alignment, at (100, 500).
    ExposedAlignmentLabel entity(styleId, 0, alignmentId);
    entity.setAlignment(otherId);
    entity.setName(L"Вершина");
    {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
        entity.initLabelDraw(nullptr, alignment.object());
        // A reference to the shared record, so it is read before endLabelDraw() clears it.
        const TqDbAlignmentLabel::LayoutData& drawn = TqDbAlignmentLabel::layout_data;
        EXPECT_EQ(drawn.alignment, alignment.object());
        EXPECT_EQ(drawn.label, &entity);
        EXPECT_EQ(drawn.labelName, CString(L"Вершина"));
        // PI 0 of the other alignment, so just its start number of 10.
        EXPECT_EQ(drawn.piNumber, 10);
        EXPECT_NEAR(drawn.piPoint.x, 100, 1e-9);
        EXPECT_NEAR(drawn.piPoint.y, 500, 1e-9);
        // The set's record keeps what its own label left.
        EXPECT_NEAR(TqDbAlignmentLabelSet::layout_data.piPoint.y, 600, 1e-9);
        entity.endLabelDraw(nullptr, alignment.object());
    }
    // The pointers are cleared because the alignment and the label may be closed or gone before
    // the next draw.
    EXPECT_EQ(TqDbAlignmentLabel::layout_data.alignment, nullptr) << "drawing is over";
    EXPECT_EQ(TqDbAlignmentLabel::layout_data.label, nullptr);
}

TEST_F(AlignmentLabelEntity, FilingRoundTripsAndAFirstVersionPILabelTurnsItsMarkerOn) {
    TqDbAlignmentLabel label(TqAg::kStyleLabelPointOn, styleId, alignmentId);
    label.setName(L"Точка");
    label.setDescription(L"Описание");
    label.setAlignment(otherId);
    TqDbAlignmentLabel read;
    // Writes the label and reads it back into an empty one.
    aligntest::expectFiledBack(label, read);
    EXPECT_EQ(read.type(), TqAg::kStyleLabelPointOn);
    EXPECT_EQ(read.description(), CString(L"Описание"));
    EXPECT_FALSE(read.useMarker()) << "the filed switch";
    // The same fields under version 1.
    ZcDbDwgFiler v1;
    // The qualified call writes the base class's part only, so that the part of this class can
    // follow by hand under another version number.
    label.TqDbLabel::dwgOutFields(&v1);
    v1.writeUInt32(1);
    v1.writeUInt8(TqAg::kStyleLabelPI);
    v1.writeString(L"");
    v1.writeString(L"");
    v1.writeSoftPointerId(ZcDbObjectId());
    v1.writeSoftPointerId(ZcDbObjectId());
    v1.writeSoftPointerId(ZcDbObjectId());
    TqDbAlignmentLabel old;
    // A second filer takes over the bytes, so reading starts from the beginning.
    ZcDbDwgFiler in;
    in.setBytes(v1.bytes());
    ASSERT_EQ(old.dwgInFields(&in), Zcad::eOk);
    EXPECT_EQ(old.type(), TqAg::kStyleLabelPI);
    // Version 1 as written here ends without a marker switch, so a PI label gets its marker turned
    // on while it is read.
    EXPECT_TRUE(old.useMarker());
    // A newer version is refused.
    ZcDbDwgFiler v3;
    label.TqDbLabel::dwgOutFields(&v3);
    // Nothing follows the version number, as reading must stop there. The status makes the drawing
    // keep the object as a proxy instead of misreading its fields.
    v3.writeUInt32(3);
    ZcDbDwgFiler in3;
    in3.setBytes(v3.bytes());
    EXPECT_EQ(old.dwgInFields(&in3), Zcad::eMakeMeProxy);
}

TEST_F(AlignmentLabelEntity, ANewNumberOfPIsErasesThePILabelsOnly) {
    const ZcDbObjectId pi = addLabel(new TqDbAlignmentLabel(styleId, 0, alignmentId));
    const ZcDbObjectId tangent =
        addLabel(new TqDbAlignmentLabel(TqAg::kStyleLabelTangent, styleId, 1, 0.5, alignmentId));
    {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForWrite);
        // An id that names no label: it is dropped from the set along with the PI label, without
        // the alignment being erased.
        alignment->labelSet().labelAppend(alignmentId) /* not a label */;
        alignment->updateInfoPI(false);
        // The two updateInfoPI() calls stand around the change. Without the last of its three
        // straights the plan goes from two PIs to one. PI 0 is still there, but its label goes
        // too, since a new count can shift the numbers.
        alignment->plan().removeLast();
        alignment->updateInfoPI(true);
        ASSERT_EQ(alignment->labelSet().labelCount(), 1);
        EXPECT_EQ(alignment->labelSet().labelAt(0), tangent);
    }
    // The last argument allows an erased object to be opened; without it the open would fail.
    ZcDbObjectPointer<TqDbAlignmentLabel> erased(pi, ZcDb::kForRead, true);
    ASSERT_EQ(erased.openStatus(), Zcad::eOk);
    EXPECT_TRUE(erased->isErased());
    EXPECT_FALSE(erased->isEraseByOwner());
}

}  // namespace
