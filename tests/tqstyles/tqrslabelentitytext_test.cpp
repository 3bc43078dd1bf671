/*
 * Checks the text component of a label layout, from filling the fields in its contents to placing,
 * turning, bending, drawing and filing the result. The fixture registers callbacks that play the
 * labelled object: a field names a value, the value is fetched by that name, and the filled text
 * becomes a ZcDbMText or recorded primitives. The value map, the object's direction and the
 * current user coordinate system outlive a single test, so SetUp resets the first two and TearDown
 * the third. Most expectations start from location (100, 50) and direction +X.
 */
#include "tqstyles/tqrslabelentitytext.h"

#include <cmath>
#include <map>
#include <memory>
#include <numbers>

#include "labeltesting.h"
#include "headless/recordingworlddraw.h"
#include "tqobjects/tqobobjectsapp.h"
#include "tqobjects/tqobsettingsdrawing.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstsettingsdrawing.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqstyles/tqstvaluestation.h"
#include "tqstyles/tqstvaluestring.h"
#include "tqstylestesting.h"
#include "zrx/ap.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ed/zeducs.h"

namespace {

using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
constexpr double kTextPi = std::numbers::pi;

// The values the labelled object supplies, by name; a name absent answers
// no value.
std::map<std::wstring, COleVariant>& textTestValues() {
    // Built on first use and shared by the tests that follow in the same process, which is why
    // SetUp empties it.
    static std::map<std::wstring, COleVariant> values;
    return values;
}

// A return of 0 reports that there is no value and leaves the output untouched; 1 means that it
// was filled.
int textTestValue(const CString& name, COleVariant& value, const TqStValue*) {
    auto it = textTestValues().find(name.GetString());
    if (it == textTestValues().end()) return 0;
    value = it->second;
    return 1;
}

// The object's location 1 is (100, 50); its direction is set per test.
ZcGeVector2d g_textTestDirection(1, 0);

// Any number but 1 is answered with 0 and the point is left as it was, so the object has just one
// location.
int textTestLocation(unsigned int number, ZcGePoint2d& point, const TqRsLabelEntity*) {
    if (number != 1) return 0;
    point = ZcGePoint2d(100, 50);
    return 1;
}

// The callbacks are registered as plain functions and cannot carry state of their own, so the
// direction a test wants reaches them through the global.
int textTestDirection(ZcGeVector2d& direction) {
    direction = g_textTestDirection;
    return 1;
}

// Holds a layout with one text anchored to the labelled object. The layout takes the text as a raw
// pointer, so the text member is valid only while the component stays in the layout.
struct LabelTexts : tqstylestest::WorkingDocument {
    std::unique_ptr<TqRsLabelLayout> layout;
    TqRsLabelEntityText* text = nullptr;

    void SetUp() override {
        // A fatal failure in the base SetUp only returns from that function; without this wrapper
        // the code below would carry on without a working document.
        ASSERT_NO_FATAL_FAILURE(WorkingDocument::SetUp());
        textTestValues().clear();
        g_textTestDirection = ZcGeVector2d(1, 0);
        layout = std::make_unique<TqRsLabelLayout>();
        // With the scale off, sizes and offsets come out as set, so the tests can compare plain
        // numbers; the scale has a test of its own.
        layout->useScale() = false;
        TqStFeatureData& data = layout->featureData();
        data.locationAppend(L"Точка", 1, true);
        data.setFeatureGetLocationFunc(&textTestLocation);
        data.setFeatureGetDirectionFunc(&textTestDirection);
        data.setFeatureGetValueFunc(&textTestValue);
        // One value of each kind used in the fields is registered: a number, a string and a
        // station. Registering makes the name known; whether it has a value is decided later by
        // the map.
        auto* length = new TqStValueDouble();
        length->setName(L"Длина");
        data.valueAppend(length, 1, 0, 0);
        auto* name = new TqStValueString();
        name->setName(L"Имя");
        data.valueAppend(name, 1, 0, 0);
        auto* station = new TqStValueStation();
        station->setName(L"Пикет");
        data.valueAppend(station, 1, 0, 0);
        text = new TqRsLabelEntityText();
        ASSERT_TRUE(layout->append(text));
        ASSERT_EQ(text->setAnchorEntity(L"<ОБЪЕКТ>"), 1);
    }
    void TearDown() override {
        // The layout goes while the document it was built in still exists. The coordinate system
        // is put back to the world's because one test leaves another one set.
        layout.reset();
        WorkingDocument::TearDown();
        zcedSetCurrentUCS(ZcGeMatrix3d::kIdentity);
    }
    ZcDbDatabase* working() { return doc->database(); }
    TqStSettingsDrawing* settings() { return tqstSettingsDrawing(working()); }
    // Each call builds a new entity from the present properties and hands it to the caller. A null
    // result passes through the cast unchanged, which the tests for a text that is not built rely
    // on.
    std::unique_ptr<ZcDbMText> host() {
        return std::unique_ptr<ZcDbMText>(static_cast<ZcDbMText*>(text->acadEntity()));
    }
};

TEST_F(LabelTexts, NewTextDefaults) {
    EXPECT_EQ(text->type(), TqSt::kLabelEntityText);
    EXPECT_EQ(static_cast<void*>(text->asText()), static_cast<void*>(text));
    EXPECT_EQ(text->asLine(), nullptr);
    EXPECT_TRUE(text->draggedVisibility().value()) << "a text is shown in the dragged form";
    EXPECT_EQ(text->contents().value(), CString(L"Текст подписи"));
    EXPECT_DOUBLE_EQ(text->height().value(), 2.6);
    // Value 4 is the middle centre: the component counts attachments from 0 and ZcDbMText from 1,
    // as the host's attachment below confirms.
    EXPECT_EQ(text->attachment().value(), 4u);
    EXPECT_DOUBLE_EQ(text->maskGap().value(), 0.25);
    EXPECT_DOUBLE_EQ(text->borderGap().value(), 0.1);
    EXPECT_TRUE(text->maskWipeout().value());
    EXPECT_EQ(text->maskColor().value().colorIndex(), 1);
    EXPECT_TRUE(text->color().value().isByLayer());
    EXPECT_EQ(text->borderLinetype().value(), working()->byBlockLinetype());
    EXPECT_EQ(static_cast<std::int32_t>(text->lineweight().value()), -1);
    EXPECT_EQ(text->anchorPoint().value(), 1u) << "the first location number";

    auto mtext = host();
    ASSERT_NE(mtext, nullptr);
    EXPECT_EQ(std::wstring(mtext->contents()), L"Текст подписи");
    EXPECT_DOUBLE_EQ(mtext->textHeight(), 2.6);
    EXPECT_EQ(mtext->attachment(), ZcDbMText::kMiddleCenter);
    EXPECT_EQ(mtext->location(), ZcGePoint3d(100, 50, 0));
    EXPECT_EQ(mtext->textStyle(), layout->textStyle().value());
}

TEST_F(LabelTexts, HeightFollowsTheOutputScaleWhenTheLayoutUsesIt) {
    tqobSettingsDrawing(working())->setOutputScale(4.0);
    layout->useScale() = true;
    text->offsetX() = 1.0;
    auto mtext = host();
    ASSERT_NE(mtext, nullptr);
    // The scale multiplies the height and the offset alike: 2.6 becomes 10.4, and an offset of 1
    // moves the text by 4 to x = 104.
    EXPECT_DOUBLE_EQ(mtext->textHeight(), 2.6 * 4.0);
    EXPECT_EQ(mtext->location(), ZcGePoint3d(104, 50, 0));
}

TEST_F(LabelTexts, FieldsAreFilledFromTheFeatureValues) {
    textTestValues()[L"Длина"] = COleVariant(12.5);
    textTestValues()[L"Имя"] = COleVariant(CString(L"Труба $100"));
    textTestValues()[L"Пикет"] = COleVariant(CString(L"ПК1+20"));
    struct Case {
        const wchar_t* contents;
        const wchar_t* shown;
    };
    // P1 and P2 give the number of decimals, so 12.5 reads 12.5 or 12.50. A dollar sign turns into
    // the diameter sign both in a value and in the plain contents, a repeated field is filled in
    // both places, and a field without its closing bracket stays as typed.
    const Case cases[] = {
        {L"L=<[Длина(P1)]>", L"L=12.5"},
        {L"<[Имя]> / <[Имя]>", L"Труба Ø100 / Труба Ø100"},
        {L"$ <[Имя]>", L"Ø Труба Ø100"},
        {L"<[Пикет(P3)]>", L"ПК1+20"},
        {L"<[Длина(P2)]> и <[Длина(P2)]>", L"12.50 и 12.50"},
        {L"незакрытое <[Длина", L"незакрытое <[Длина"},
    };
    for (const Case& c : cases) {
        text->contents() = CString(c.contents);
        EXPECT_EQ(text->acadTextContents(), CString(c.shown)) << CString(c.contents).GetString();
    }
    CStringArray names, fields;
    // The middle field is malformed and is left out of both lists, so entry 1 is the name and not
    // the bad field. The two arrays run in parallel, the second keeping brackets and format.
    text->contents() = CString(L"<[Длина(P1)]> <[ плохое | ]> <[Имя]>");
    text->getValueList(names, fields);
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_EQ(names[0], CString(L"Длина"));
    EXPECT_EQ(fields[0], CString(L"<[Длина(P1)]>"));
    EXPECT_EQ(names[1], CString(L"Имя"));
}

// The name is registered but the map was emptied in SetUp, so the object answers no value and the
// mode alone decides what is shown.
TEST_F(LabelTexts, MissingValuesFollowTheEmptyValueMode) {
    settings()->setEmptyValueString(L"<НЕТ>");
    text->contents() = CString(L"A=<[Длина]>;");
    struct Case {
        std::uint32_t mode;
        const wchar_t* shown;
    };
    // Mode 0 puts nothing in the field's place, mode 1 empties the whole text, and mode 2 inserts
    // the string from the drawing's settings. The unlisted mode 7 leaves the field as written.
    const Case cases[] = {{0, L"A=;"}, {1, L""}, {2, L"A=<НЕТ>;"}, {7, L"A=<[Длина]>;"}};
    for (const Case& c : cases) {
        text->emptyValueMode() = c.mode;
        EXPECT_EQ(text->acadTextContents(), CString(c.shown)) << c.mode;
    }
    // Mode 1: nothing is built or drawn.
    text->emptyValueMode() = 1u;
    // An empty text has no host entity, an undefined box point and a width of 0, so a caller has
    // to be ready for each of these.
    EXPECT_EQ(host(), nullptr);
    EXPECT_TRUE(TqRsLabelEntity::isUndefined(text->acadPointLocation(7)));
    EXPECT_DOUBLE_EQ(text->acadTextWidth(), 0.0);
    ZcDbLine line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0));
    line.setDatabaseDefaults(working());
    RecordingWorldDraw draw;
    text->drawEntity(&draw, &line, &line, false);
    EXPECT_TRUE(draw.primitives().empty());
}

// This name was never registered with the layout, unlike one that merely has no value, so the
// drawing's setting for broken names applies and not the empty value mode.
TEST_F(LabelTexts, UnknownNamesShowOnlyWhenBrokenNamesAreShown) {
    textTestValues()[L"Длина"] = COleVariant(3.0);
    // The outer square brackets are plain text; they make an empty replacement visible as [].
    text->contents() = CString(L"[<[Нет(P2)]>] <[Длина(P0)]>");
    settings()->setShowBrokenPropertyName(0);
    EXPECT_EQ(text->acadTextContents(), CString(L"[] 3"));
    settings()->setShowBrokenPropertyName(1);
    // A broken field is shown by its name alone: the format P2 is dropped from it.
    EXPECT_EQ(text->acadTextContents(), CString(L"[<[Нет]>] 3"));
    // A broken name that begins with a later value's name keeps its place:
    // only the field of that exact name takes the value.
    text->contents() = CString(L"<[ДлинаX]> <[Длина(P0)]>");
    // Replacing by the beginning of the name would have put the value into the first field as well
    // and left a stray X behind it.
    EXPECT_EQ(text->acadTextContents(), CString(L"<[ДлинаX]> 3"));
}

TEST_F(LabelTexts, FieldsWithBlanksInsideTheirBracketsAreFilledWhereTheyStand) {
    textTestValues()[L"Имя"] = COleVariant(CString(L"A$B"));
    textTestValues()[L"Длина"] = COleVariant(2.5);
    settings()->setShowBrokenPropertyName(1);
    // Blanks around the name and inside the format do not count, and a broken name is shown
    // without them. In the last row 2.5 with no decimals gives 3, so a half is rounded up, and the
    // format Cu leaves the string as it is.
    const struct {
        const wchar_t* contents;
        const wchar_t* shown;
    } cases[] = {
        {L"<[Имя]>/<[ Имя ]>", L"AØB/AØB"},
        {L"<[ Длина ( P1 ) ]> м", L"2.5 м"},
        {L"<[ Имя ]>|<[ Нет ]>", L"AØB|<[Нет]>"},
        {L"<[Имя(Cu)]> <[ Длина(P0) ]>", L"AØB 3"},
    };
    for (const auto& c : cases) {
        text->contents() = CString(c.contents);
        EXPECT_EQ(text->acadTextContents(), CString(c.shown)) << CString(c.contents).GetString();
    }
}

TEST_F(LabelTexts, FlippedLabelsTurnOffsetsAndAttachmentRows) {
    text->offsetY() = 2.0;
    text->attachment() = static_cast<std::uint32_t>(TqSt::kTextAttachmentTopLeft);
    EXPECT_EQ(text->acadTextPointLocation(), ZcGePoint2d(100, 52));
    layout->featureData().setIsFlipped(1);
    // The flip mirrors the offset across the text's direction: 50 + 2 becomes 50 - 2, with the
    // anchor itself unmoved.
    EXPECT_EQ(text->acadTextPointLocation(), ZcGePoint2d(100, 48));
    struct Case {
        TqSt::TextAttachmentType tq;
        ZcDbMText::AttachmentPoint flipped;
    };
    // The flip swaps the top and bottom rows and keeps the column, so the middle row maps onto
    // itself. Together with the mirrored offset this puts the text on the other side of its
    // anchor.
    const Case cases[] = {
        {TqSt::kTextAttachmentTopLeft, ZcDbMText::kBottomLeft},
        {TqSt::kTextAttachmentTopRight, ZcDbMText::kBottomRight},
        {TqSt::kTextAttachmentMiddleLeft, ZcDbMText::kMiddleLeft},
        {TqSt::kTextAttachmentMiddleCenter, ZcDbMText::kMiddleCenter},
        {TqSt::kTextAttachmentBottomCenter, ZcDbMText::kTopCenter},
    };
    for (const Case& c : cases) {
        text->attachment() = static_cast<std::uint32_t>(c.tq);
        EXPECT_EQ(host()->attachment(), c.flipped) << c.tq;
    }
    // Dragged, the flip no longer applies; the drag moves the point.
    layout->featureData().setDraggedParams(1, ZcGeVector2d(5, 5));
    // The flag is still 1 here, but the offset counts upwards again: 50 plus the drag 5 plus the
    // offset 2 gives 57.
    EXPECT_EQ(text->acadTextPointLocation(), ZcGePoint2d(105, 57));
    text->attachment() = static_cast<std::uint32_t>(TqSt::kTextAttachmentTopLeft);
    EXPECT_EQ(host()->attachment(), ZcDbMText::kTopLeft);
}

TEST_F(LabelTexts, ReadabilityTurnsTextsBetweenTheBiasAndItsMirror) {
    text->attachment() = static_cast<std::uint32_t>(TqSt::kTextAttachmentTopLeft);
    struct Case {
        double degrees;
        bool turned;
    };
    // The pairs 109 and 111, 249 and 251 close in on the two limits, which lie symmetrically about
    // 180 degrees. Between them the text counts as upside down.
    const Case cases[] = {{0, false},  {100, false}, {109, false}, {111, true},
                          {180, true}, {249, true},  {251, false}, {300, false}};
    for (const Case& c : cases) {
        const double a = c.degrees * kTextPi / 180;
        g_textTestDirection = ZcGeVector2d(std::cos(a), std::sin(a));
        auto mtext = host();
        ASSERT_NE(mtext, nullptr);
        const ZcGeVector3d d = mtext->direction();
        // A turned text runs the opposite way, so both parts of its direction change sign.
        const double sign = c.turned ? -1.0 : 1.0;
        EXPECT_NEAR(d.x, sign * std::cos(a), 1e-12) << c.degrees;
        EXPECT_NEAR(d.y, sign * std::sin(a), 1e-12) << c.degrees;
        // Turning by 180 degrees about the anchor would move the text to the other side of it;
        // changing the attachment to the opposite corner keeps it over the same place.
        EXPECT_EQ(mtext->attachment(), c.turned ? ZcDbMText::kBottomRight : ZcDbMText::kTopLeft)
            << c.degrees;
    }
    // Switched off: the text keeps its direction.
    layout->planReadableText() = false;
    g_textTestDirection = ZcGeVector2d(-1, 0);
    EXPECT_NEAR(host()->direction().x, -1.0, 1e-12);
}

// Whatever the current user coordinate system, a plan-readable text reads
// there as it would in the world's plan: its lines run within the readable
// directions and its letters stand up, not mirrored. A system looked at from
// below (the world's plan mirrored) lays the text face down; one that is only
// turned does not.
TEST_F(LabelTexts, PlanReadableTextsReadUnmirroredInTheCurrentUcs) {
    layout->planReadableText() = true;
    text->contents() = CString(L"ABCD");
    // The sine and cosine of 45 degrees, so that the slanted axes in the table are unit vectors.
    const double r = std::sqrt(0.5);
    struct Case {
        const char* name;
        ZcGeVector3d x, y;
        bool fromBelow;
    };
    // The last column follows from the axes: X = (1, 0, 0) with Y = (0, -1, 0) has the cross
    // product (0, 0, -1), so that system looks at the world's plan from below.
    const Case cases[] = {
        {"world", {1, 0, 0}, {0, 1, 0}, false},
        {"turned 90", {0, 1, 0}, {-1, 0, 0}, false},
        {"turned -90", {0, -1, 0}, {1, 0, 0}, false},
        {"turned 135", {-r, r, 0}, {-r, -r, 0}, false},
        {"from below", {1, 0, 0}, {0, -1, 0}, true},
        {"from below, X reversed", {-1, 0, 0}, {0, 1, 0}, true},
        {"from below, turned 90", {0, 1, 0}, {1, 0, 0}, true},
        {"from below, turned 45", {r, r, 0}, {r, -r, 0}, true},
    };
    const double bias = layout->planReadableBias().value();
    for (const Case& c : cases) {
        ZcGeMatrix3d ucs;
        // The origin is moved off zero so that a result depending on the system's position and not
        // only on its axes would show.
        ucs.setCoordSystem(ZcGePoint3d(7, -3, 0), c.x, c.y, c.x.crossProduct(c.y));
        ASSERT_EQ(zcedSetCurrentUCS(ucs), Zcad::eOk) << c.name;
        // The inverse takes world vectors into the user's system, where reading direction and
        // mirroring have to be judged.
        const ZcGeMatrix3d toUcs = ucs.inverse();
        for (const double degrees : {0.0, 60.0, 150.0, 200.0, 300.0}) {
            const double a = degrees * kTextPi / 180;
            g_textTestDirection = ZcGeVector2d(std::cos(a), std::sin(a));
            auto mtext = host();
            ASSERT_NE(mtext, nullptr);
            EXPECT_EQ(mtext->normal(), c.fromBelow ? -ZcGeVector3d::kZAxis : ZcGeVector3d::kZAxis)
                << c.name << " " << degrees;
            // The text's frame as the user sees it: lower-left, upper-left,
            // upper-right, lower-right.
            ZcGePoint3dArray frame;
            mtext->getBoundingPoints(frame);
            ASSERT_EQ(frame.length(), 4);
            // Corner 0 to corner 3 is the direction of the line of text, and corner 0 to corner 1
            // the way its letters stand.
            const ZcGeVector3d along = toUcs * (frame[3] - frame[0]);
            const ZcGeVector3d up = toUcs * (frame[1] - frame[0]);
            // The cross product is positive when up lies to the left of along, as in ordinary
            // writing; a mirrored text gives a negative one.
            EXPECT_GT(along.x * up.y - along.y * up.x, 0.0)
                << c.name << " " << degrees << ": mirrored in the user's system";
            double reading = std::atan2(along.y, along.x);
            // atan2 answers between -pi and pi, while the limits are counted from 0 to 2 pi: a
            // text running straight down comes as -90 degrees and is compared as 270.
            if (reading < 0) reading += 2 * kTextPi;
            // The unreadable directions lie strictly between the bias and its mirror, so a text
            // exactly on a limit passes.
            EXPECT_FALSE(bias < reading && reading < 2 * kTextPi - bias)
                << c.name << " " << degrees << ": reads upside down at " << reading;
        }
    }
    // Without plan-readable texts the text lies face up in any system.
    layout->planReadableText() = false;
    // The system set by the last pass is still in force and looks from below, which makes the
    // world's Z axis here a result of the switch.
    EXPECT_EQ(host()->normal(), ZcGeVector3d::kZAxis);
}

TEST_F(LabelTexts, TheFlipIsDecidedOncePerDrawing) {
    layout->planReadableFlip() = true;
    g_textTestDirection = ZcGeVector2d(-1, 0);  // unreadable
    // Marks the text whose direction decides the flip for the whole label. The follower is not
    // marked, so it must only obey the flag.
    text->setFirstText(1);
    auto* follower = new TqRsLabelEntityText();
    ASSERT_TRUE(layout->append(follower));
    ASSERT_EQ(follower->setAnchorEntity(text->name()), 1);
    follower->offsetY() = 3.0;
    TqStFeatureData& data = layout->featureData();
    data.setIsFlipped(0);
    // Called for its side effect, with the entity thrown away: building the first text finds its
    // direction unreadable and sets the flag on the feature data.
    host();
    EXPECT_EQ(data.isFlipped(), 1);
    // Other components ask for the first text's box again and again.
    for (int i = 0; i < 5; ++i) {
        text->acadPointLocation(TqRsLabelEntity::kAnchorTopLeft);
        follower->acadDirection();
        follower->acadTextPointLocation();
    }
    EXPECT_EQ(data.isFlipped(), 1) << "the same however often the box is asked for";
    // The next drawing: the labelling entity resets the flag and the first text.
    data.setIsFlipped(0);
    // The flag and the mark are set again together, since a new decision needs both a cleared flag
    // and a text entitled to take it.
    text->setFirstText(1);
    host();
    EXPECT_EQ(data.isFlipped(), 1);
    // A readable direction leaves the flag alone.
    g_textTestDirection = ZcGeVector2d(1, 0);
    data.setIsFlipped(0);
    text->setFirstText(1);
    host();
    EXPECT_EQ(data.isFlipped(), 0);
}

TEST_F(LabelTexts, BoxPointsAndWidth) {
    text->contents() = CString(L"ABCD");
    // With this attachment the box's lower left corner is the text point itself, so the other
    // corners follow from the width and height alone.
    text->attachment() = static_cast<std::uint32_t>(TqSt::kTextAttachmentBottomLeft);
    const double width = text->acadTextWidth();
    EXPECT_GT(width, 0.0);
    const ZcGePoint2d bottomLeft = text->acadPointLocation(TqRsLabelEntity::kAnchorBottomLeft);
    const ZcGePoint2d bottomRight = text->acadPointLocation(TqRsLabelEntity::kAnchorBottomRight);
    const ZcGePoint2d topLeft = text->acadPointLocation(TqRsLabelEntity::kAnchorTopLeft);
    const ZcGePoint2d center = text->acadPointLocation(TqRsLabelEntity::kAnchorCenter);
    EXPECT_NEAR(bottomLeft.distanceTo(ZcGePoint2d(100, 50)), 0.0, 1e-9);
    EXPECT_NEAR(bottomRight.x - bottomLeft.x, width, 1e-9);
    EXPECT_NEAR(topLeft.y - bottomLeft.y, host()->actualHeight(), 1e-9);
    EXPECT_NEAR(center.x, 100 + width / 2, 1e-9);
    // These codes are no box points of a text. They give the origin and not an undefined point,
    // unlike a text with nothing to show.
    for (unsigned char code : {0, 1, 2, 12, 200})
        EXPECT_EQ(text->acadPointLocation(code), ZcGePoint2d(0, 0)) << int(code);
    // Turned by 90 degrees, the box turns with it.
    text->angle() = kTextPi / 2;
    const ZcGePoint2d turnedRight = text->acadPointLocation(TqRsLabelEntity::kAnchorBottomRight);
    EXPECT_NEAR(turnedRight.x, 100, 1e-9);
    // After a quarter turn the width runs upwards from the anchor, so the lower right corner
    // stands at y = 50 + width.
    EXPECT_NEAR(turnedRight.y, 50 + width, 1e-9);
}

TEST_F(LabelTexts, AnchoredToAnotherTextAndRotated) {
    auto* second = new TqRsLabelEntityText();
    ASSERT_TRUE(layout->append(second));
    // Naming the anchor also picks a starting point on it: 3, the top left, for a text, where the
    // labelled object gives 1.
    ASSERT_EQ(second->setAnchorEntity(text->name()), 1);
    EXPECT_EQ(second->anchorPoint().value(), 3u) << "a text's default point is its top left";
    // The second text already hangs on the first, so the setter answers 0 and leaves the first on
    // the object.
    EXPECT_EQ(text->setAnchorEntity(second->name()), 0) << "a cycle";
    second->anchorPoint() = static_cast<std::uint32_t>(TqRsLabelEntity::kAnchorBottomCenter);
    const ZcGePoint2d expected = text->acadPointLocation(TqRsLabelEntity::kAnchorBottomCenter);
    EXPECT_EQ(second->acadTextPointLocation(), expected);
    layout->featureData().setRotation(kTextPi / 2);
    const ZcGeVector2d first = text->acadDirection();
    EXPECT_NEAR(first.x, 0.0, 1e-12);
    EXPECT_NEAR(first.y, 1.0, 1e-12);
    // A component's direction already carries the rotation; the text anchored
    // to it turns by it once more, as every kind under the rotation rule does.
    const ZcGeVector2d d = second->acadDirection();
    // The first text reads at 90 degrees; the second takes that direction and adds the rotation
    // again, ending at 180 degrees, which is (-1, 0).
    EXPECT_NEAR(d.x, -1.0, 1e-12);
    EXPECT_NEAR(d.y, 0.0, 1e-12);
    layout->removeAt(0);
    // Component 0 was the fixture's text, and its pointer is not used after the removal. The text
    // left behind falls back to the labelled object.
    EXPECT_EQ(second->anchorEntity().value(), CString(L"<ОБЪЕКТ>"));
}

// A leader stand-in: the segment answering the leader's kind.
class LeaderSegment : public labeltest::SegmentComponent {
public:
    TqSt::LabelEntityType type() const override { return TqSt::kLabelEntityLeader; }
    // Without this override a copy would be made as the base segment and would no longer answer
    // the leader's kind.
    TqRsLabelEntity* clone() const override { return new LeaderSegment(*this); }
};

TEST_F(LabelTexts, ALeaderThatFlipsItsTextsMirrorsPointAndAttachment) {
    auto* leader = new LeaderSegment();
    ASSERT_TRUE(layout->append(leader));
    ASSERT_EQ(leader->setAnchorName(L"<ОБЪЕКТ>"), 1);
    ASSERT_EQ(text->setAnchorEntity(leader->name()), 1);
    text->anchorPoint() = 0u;
    text->attachment() = static_cast<std::uint32_t>(TqSt::kTextAttachmentMiddleLeft);
    EXPECT_EQ(text->acadTextPointLocation(), ZcGePoint2d(100, 50)) << "the leader's start";
    EXPECT_EQ(host()->attachment(), ZcDbMText::kMiddleLeft);
    // The query is shared by the whole class and not held by one text, so the previous one is kept
    // and put back at the end; otherwise later tests would see flipped texts.
    const auto previous =
        TqRsLabelEntityText::setFlipTextQuery([](const TqRsLabelEntity*) { return true; });
    // The segment runs from (100, 50) to (110, 50). With the query answering true, point 0 is read
    // at the far end and the attachment changes its column, from left to right.
    EXPECT_EQ(text->acadTextPointLocation(), ZcGePoint2d(110, 50)) << "start taken as end";
    EXPECT_EQ(host()->attachment(), ZcDbMText::kMiddleRight);
    TqRsLabelEntityText::setFlipTextQuery(previous);
}

TEST_F(LabelTexts, TextsAnchoredInALoopReadFromAFileEndAtTheObject) {
    auto* second = new TqRsLabelEntityText();
    ASSERT_TRUE(layout->append(second));
    // The raw settings, as a damaged file could hold them.
    text->anchorEntity() = second->name();
    // Each text now names the other, a pair the setter would refuse. Direction and position both
    // have to stop following the anchors at some step.
    second->anchorEntity() = text->name();
    text->anchorPoint() = static_cast<std::uint32_t>(TqRsLabelEntity::kAnchorTopLeft);
    second->anchorPoint() = static_cast<std::uint32_t>(TqRsLabelEntity::kAnchorTopLeft);
    const ZcGeVector2d d = text->acadDirection();
    EXPECT_NEAR(d.x, 1.0, 1e-12) << "the object's reference direction ends the walk";
    EXPECT_FALSE(TqRsLabelEntity::isUndefined(text->acadTextPointLocation()));
    ZcDbLine line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0));
    line.setDatabaseDefaults(working());
    RecordingWorldDraw draw;
    layout->drawLayout(&draw, &line);
    // Both texts are still drawn, so a loop costs them their placement on each other but not their
    // visibility.
    EXPECT_EQ(draw.texts().size(), 2u);
}

// Three conditions have to hold together: the text's own switch, the layout's switch and an angle
// of 0. Each is taken alone here while the others are varied.
TEST_F(LabelTexts, CurvedOnlyWithBothSwitchesAndNoAngle) {
    EXPECT_FALSE(text->isCurvedText());
    text->allowCurvedText() = true;
    EXPECT_FALSE(text->isCurvedText()) << "the layout does not allow it";
    layout->setAllowCurvedText(true);
    EXPECT_TRUE(text->isCurvedText());
    text->angle() = 0.1;
    EXPECT_FALSE(text->isCurvedText()) << "a text with an angle is never curved";
}

TEST_F(LabelTexts, CurvedTextsFollowTheLabelledCurve) {
    // An arc through the location (100, 50) from its centre (100, 0).
    ZcDbArc arc(ZcGePoint3d(100, 0, 0), 50, 0.1, kTextPi - 0.1);
    arc.setDatabaseDefaults(working());
    ZcDbLine line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0));
    line.setDatabaseDefaults(working());
    text->contents() = CString(L"ABCDEF");
    text->offsetY() = 1.0;
    text->borderVisibility() = true;
    layout->setAllowCurvedText(true);
    text->allowCurvedText() = true;
    // Collects the recorded base point of each text primitive in drawing order, which for a curved
    // text is one per character.
    auto characters = [](const RecordingWorldDraw& draw) {
        std::vector<ZcGePoint3d> bases;
        for (const RecordedPrimitive& p : draw.ofKind(RecordedPrimitive::Kind::kText))
            bases.push_back(p.center);
        return bases;
    };
    RecordingWorldDraw draw;
    // The third argument is the labelled entity, and it is the arc that the text bends along; the
    // second only has to be an entity to draw for.
    text->drawEntity(&draw, &line, &arc, false);
    const std::vector<ZcGePoint3d> bent = characters(draw);
    ASSERT_EQ(bent.size(), 6u) << "one character at a time";
    // The characters stand on a circle about the arc's centre.
    const double r = bent[0].distanceTo(ZcGePoint3d(100, 0, 0));
    // The radius is taken from the first character and not assumed, so the test asks for one
    // common circle and not for a certain distance from the arc.
    for (const ZcGePoint3d& b : bent) EXPECT_NEAR(b.distanceTo(ZcGePoint3d(100, 0, 0)), r, 1e-6);
    // The first and last characters may stand at equal heights on either side of the top, which
    // would make the first term 0; the comparison with the third character covers that.
    EXPECT_GT(std::fabs(bent[0].y - bent[5].y) + std::fabs(bent[0].y - bent[2].y), 1e-3)
        << "not on one straight line";
    // The frame is a band along the arc: a closed outline of 42 vertices,
    // recorded side by side, the last side ending where the first began.
    const auto sides = draw.ofKind(RecordedPrimitive::Kind::kPolyline);
    // A band along an arc needs many short sides, where the frame of a straight text would have
    // only a few.
    ASSERT_EQ(sides.size(), 42u);
    EXPECT_NEAR(sides.back().points.back().distanceTo(sides.front().points.front()), 0.0, 1e-9);

    // A text with an angle, a labelled entity that is no curve, or a layout
    // that does not allow it: one straight text.
    struct Case {
        double angle;
        bool layoutAllows;
        ZcDbEntity* labelled;
        const char* what;
    };
    // Each row breaks one condition and keeps the other two. The null in the last row stands for
    // the straight line, which is passed in its place as the labelled entity.
    const Case cases[] = {{0.2, true, &arc, "an angle"},
                          {0.0, false, &arc, "the layout"},
                          {0.0, true, nullptr, "no curve"}};
    for (const Case& c : cases) {
        text->angle() = c.angle;
        layout->setAllowCurvedText(c.layoutAllows);
        draw.clear();
        text->drawEntity(&draw, &line, c.labelled ? c.labelled : &line, false);
        EXPECT_EQ(draw.count(RecordedPrimitive::Kind::kText), 1u) << c.what;
    }
}

TEST_F(LabelTexts, DrawingWithBorderAndLayerRules) {
    text->borderVisibility() = true;
    ZcDbLine line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0));
    line.setDatabaseDefaults(working());
    RecordingWorldDraw draw;
    layout->drawLayout(&draw, &line);
    EXPECT_EQ(draw.texts().size(), 1u);
    EXPECT_EQ(draw.texts()[0], L"Текст подписи");
    // The border may be recorded as any of these three kinds, so their sum is tested and the test
    // does not depend on how it is drawn.
    EXPECT_GE(draw.count(RecordedPrimitive::Kind::kPolyline) +
                  draw.count(RecordedPrimitive::Kind::kPolygon) +
                  draw.count(RecordedPrimitive::Kind::kPline),
              1u)
        << "the border";
    draw.clear();
    // The last argument asks for the text without its border. The property stays on, so the
    // missing outline comes from the argument alone.
    text->drawEntity(&draw, &line, &line, true);
    EXPECT_EQ(draw.texts().size(), 1u);
    EXPECT_EQ(draw.count(RecordedPrimitive::Kind::kPolyline) +
                  draw.count(RecordedPrimitive::Kind::kPline),
              0u)
        << "asked to leave the border out";
    text->visibility() = false;
    draw.clear();
    layout->drawLayout(&draw, &line);
    EXPECT_TRUE(draw.primitives().empty());
}

TEST_F(LabelTexts, ReversedGraphMirrorsTheAttachment) {
    // A lambda without captures converts to the plain function that the setter takes. The returned
    // 1 says that the flag was answered.
    layout->featureData().setFeatureGetIsGraphReversedFunc([](bool& reversed) {
        reversed = true;
        return 1;
    });
    text->attachment() = static_cast<std::uint32_t>(TqSt::kTextAttachmentTopLeft);
    text->offsetX() = 2.0;
    auto mtext = host();
    ASSERT_NE(mtext, nullptr);
    // A reversed graph swaps left and right and keeps the row, whereas a flipped label swaps the
    // rows and keeps the column.
    EXPECT_EQ(mtext->attachment(), ZcDbMText::kTopRight);
    EXPECT_EQ(mtext->location(), ZcGePoint3d(98, 50, 0)) << "moved by -2 offsetX along X";
}

TEST_F(LabelTexts, AttachmentConversions) {
    // The two enumerations list the nine attachments in the same order, one from 0 and the other
    // from 1, so the conversion adds 1.
    for (int tq = 0; tq <= 8; ++tq)
        EXPECT_EQ(TqRsLabelEntityText::convertAttachmentPointFromTqToAc(
                      static_cast<TqSt::TextAttachmentType>(tq)),
                  tq + 1);
    // Entry 0 is only there so that the host's values 1 to 9 can be used as indices. Each maps to
    // 10 minus itself: the top left 1 becomes the bottom right 9, and the centre 5 stays.
    const int readable[10] = {0, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    for (int a = 1; a <= 9; ++a)
        EXPECT_EQ(TqRsLabelEntityText::convertAttachmentPointForReadable(
                      static_cast<ZcDbMText::AttachmentPoint>(a)),
                  readable[a]);
}

TEST_F(LabelTexts, FilingVersions) {
    text->contents() = CString(L"<[Длина]>");
    text->allowCurvedText() = true;
    text->draggedShelfMode() = 2u;
    text->emptyValueMode() = 2u;
    // A text is shown in the dragged form by default, so false is the value that proves the flag
    // was filed.
    text->draggedVisibility() = false;
    ZcDbDwgFiler filer;
    ASSERT_EQ(layout->dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqRsLabelLayout read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk) << "the text is kind 2 of the table";
    ASSERT_EQ(read.count(), 1);
    TqRsLabelEntityText* back = read.at(0)->asText();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->contents().value(), CString(L"<[Длина]>"));
    EXPECT_TRUE(back->allowCurvedText().value());
    EXPECT_EQ(back->draggedShelfMode().value(), 2u);
    EXPECT_EQ(back->emptyValueMode().value(), 2u);
    EXPECT_FALSE(back->draggedVisibility().value());

    // The text's part by version, after a common part of version 2 (no
    // dragged visibility there).
    auto writeText = [&](ZcDbDwgFiler& f, std::uint32_t version) {
        labeltest::writeLayoutHeader(f, 4);
        f.writeInt32(1);
        f.writeInt32(TqSt::kLabelEntityText);
        f.writeUInt32(2);
        f.writeString(L"Старый");
        f.writeString(L"");
        TqStPropertyBoolean on(true);
        on.dwgOutFields(&f);
        on.dwgOutFields(&f);
        TqStPropertyEnum zero(0u);
        zero.dwgOutFields(&f);
        TqStPropertyString empty;
        for (int i = 0; i < 3; ++i) empty.dwgOutFields(&f);
        f.writeUInt32(version);
        text->anchorEntity().dwgOutFields(&f);
        text->anchorPoint().dwgOutFields(&f);
        text->contents().dwgOutFields(&f);
        text->height().dwgOutFields(&f);
        text->angle().dwgOutFields(&f);
        text->attachment().dwgOutFields(&f);
        text->justification().dwgOutFields(&f);
        text->offsetX().dwgOutFields(&f);
        text->offsetY().dwgOutFields(&f);
        text->color().dwgOutFields(&f);
        text->lineweight().dwgOutFields(&f);
        // This field exists from version 2 on. For version 1 it is left out, and the reader has to
        // keep the default 0.
        if (version >= 2) text->emptyValueMode().dwgOutFields(&f);
        // Version 3 alone has a flag at this place, and the reader takes it as the dragged
        // visibility. Writing it for version 4 as well would shift the fields after it.
        if (version == 3) {
            TqStPropertyBoolean hidden(false);
            hidden.dwgOutFields(&f);
        }
        if (version >= 3) text->draggedShelfMode().dwgOutFields(&f);
        text->maskVisibility().dwgOutFields(&f);
        text->maskColor().dwgOutFields(&f);
        text->maskGap().dwgOutFields(&f);
        text->maskWipeout().dwgOutFields(&f);
        text->borderVisibility().dwgOutFields(&f);
        text->borderType().dwgOutFields(&f);
        text->borderGap().dwgOutFields(&f);
        text->borderColor().dwgOutFields(&f);
        text->borderLinetype().dwgOutFields(&f);
        text->borderLineweight().dwgOutFields(&f);
        // The newest field comes last, so versions below 5 end before it and the text stays
        // straight.
        if (version >= 5) text->allowCurvedText().dwgOutFields(&f);
    };
    struct Case {
        std::uint32_t version;
        int status;
        bool dragged, curved;
        std::uint32_t emptyMode, shelf;
    };
    // The dragged column is false for version 3 only, where the extra flag is written; elsewhere
    // the true is the default, not the fixture's false. Empty mode 2 appears from version 2, shelf
    // mode 2 from version 3, and version 6 is refused with 301.
    const Case cases[] = {
        {1, 0, true, false, 0, 0}, {2, 0, true, false, 2, 0}, {3, 0, false, false, 2, 2},
        {4, 0, true, false, 2, 2}, {5, 0, true, true, 2, 2},  {6, 301, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        ZcDbDwgFiler f;
        writeText(f, c.version);
        f.writeUInt32(0x5A5A);  // what follows must stay unread
        f.rewind();
        TqRsLabelLayout holder;
        EXPECT_EQ(static_cast<int>(holder.dwgInFields(&f)), c.status) << c.version;
        if (c.status != 0) {
            // A refused component must not stay behind half read, so the layout has to be empty.
            EXPECT_EQ(holder.count(), 0) << c.version;
            continue;
        }
        ASSERT_EQ(holder.count(), 1) << c.version;
        TqRsLabelEntityText* fresh = holder.at(0)->asText();
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->name(), CString(L"Старый")) << c.version;
        EXPECT_EQ(fresh->draggedVisibility().value(), c.dragged) << c.version;
        EXPECT_EQ(fresh->allowCurvedText().value(), c.curved) << c.version;
        EXPECT_EQ(fresh->emptyValueMode().value(), c.emptyMode) << c.version;
        EXPECT_EQ(fresh->draggedShelfMode().value(), c.shelf) << c.version;
        EXPECT_EQ(fresh->contents().value(), CString(L"<[Длина]>")) << c.version;
        std::uint32_t tail = 0;
        f.readUInt32(&tail);
        // A reader that took a field its version does not have, or skipped one, would not stop
        // exactly in front of the marker.
        EXPECT_EQ(tail, 0x5A5Au) << c.version;
    }
}

}  // namespace
