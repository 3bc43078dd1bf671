// Lineweight texts, palettes, the background colour and logical display
// properties made real.
#include "tqstyles/tqstcolors.h"

#include <climits>

#include "tqstylestesting.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/ed/zedhostservices.h"

namespace {

using tqstylestest::Drawing;

struct Rgb {
    int r, g, b;
};

// The colour method is checked as well as the channels, so a colour held by index or by layer
// fails even if its red, green and blue agree.
void expectColor(const ZcCmColor& c, Rgb rgb, const char* what) {
    EXPECT_EQ(c.colorMethod(), ZcCm::kByColor) << what;
    EXPECT_EQ(c.red(), rgb.r) << what;
    EXPECT_EQ(c.green(), rgb.g) << what;
    EXPECT_EQ(c.blue(), rgb.b) << what;
}

TEST(Lineweights, TheStandardWidthsRoundTripAsTexts) {
    // The codes are hundredths of a millimetre: 25 is written as 0.25 мм and must be read back as
    // 25.
    for (int w : {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                  53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211})
        EXPECT_EQ(tqstStringToLineweight(tqstLineweightToString(w)), w) << w;
    EXPECT_EQ(tqstLineweightToString(25), CString(L"0.25 мм"));
    EXPECT_EQ(tqstLineweightToString(211), CString(L"2.11 мм"));
    struct Case {
        const wchar_t* text;
        int weight;
    };
    // The special names are matched with their case: ПоСлою gives -1, but послою falls to -3 like
    // empty or unreadable text. The unit may be missing, so 0.3 gives 30. A lone dot is not an
    // unreadable text: it gives INT_MIN.
    const Case cases[] = {{L"ПоСлою", -1},  {L"ПоБлоку", -2}, {L"ПоУмолчанию", -3},
                          {L"послою", -3},  {L"", -3},        {L"abc", -3},
                          {L"1.5 мм", 150}, {L".", INT_MIN},  {L"0.3", 30}};
    for (const Case& c : cases) EXPECT_EQ(tqstStringToLineweight(c.text), c.weight) << c.text;
    for (int code : {-1, -2, -3})
        EXPECT_EQ(tqstStringToLineweight(tqstLineweightToString(code)), code);
}

TEST(Palettes, StepsOverEachPalettesSpan) {
    ZcArray<ZcCmColor> colors;
    // A single colour is the start of the palette's span; there is no step to divide the span by.
    ASSERT_TRUE(tqstGetColorPalette(0, 1, colors));
    ASSERT_EQ(colors.length(), 1);
    expectColor(colors[0], {255, 0, 0}, "type 0");
    ASSERT_TRUE(tqstGetColorPalette(6, 1, colors));
    ASSERT_EQ(colors.length(), 1);
    expectColor(colors[0], {0, 191, 255}, "type 6");
    // Two colours are exactly the two ends of the span.
    ASSERT_TRUE(tqstGetColorPalette(3, 2, colors));
    ASSERT_EQ(colors.length(), 2);
    expectColor(colors[0], {255, 0, 127}, "type 3 first");
    expectColor(colors[1], {127, 0, 255}, "type 3 last");
    EXPECT_FALSE(tqstGetColorPalette(7, 3, colors));
    // The array still held two colours from the call for type 3, so a refused request has to empty
    // it as well as return false.
    EXPECT_EQ(colors.length(), 0);
    EXPECT_FALSE(tqstGetColorPalette(-1, 3, colors));
    EXPECT_FALSE(tqstGetColorPalette(2, 0, colors));
    EXPECT_EQ(colors.length(), 0);
    // The rainbow walks its whole span one step at a time: neighbours differ
    // by one unit in one channel.
    ASSERT_TRUE(tqstGetColorPalette(3, 1275, colors));
    ASSERT_EQ(colors.length(), 1275);
    for (int i = 1; i < colors.length(); ++i) {
        // Adding up the changes of the three channels catches a jump in any of them; a sum of 2 is
        // still accepted.
        const int change = std::abs(colors[i].red() - colors[i - 1].red()) +
                           std::abs(colors[i].green() - colors[i - 1].green()) +
                           std::abs(colors[i].blue() - colors[i - 1].blue());
        EXPECT_LE(change, 2) << i;
    }
    expectColor(colors[1274], {127, 0, 255}, "type 3 end");
    // The two parts of the blue palette meet at (0, 57, 76) and end in (0, 0, 38).
    ASSERT_TRUE(tqstGetColorPalette(6, 4, colors));
    // With four colours the meeting point falls on index 1, not halfway, and index 3 is the far
    // end of the second part.
    expectColor(colors[0], {0, 191, 255}, "6/0");
    expectColor(colors[1], {0, 57, 76}, "6/1");
    expectColor(colors[3], {0, 0, 38}, "6/3");
    ASSERT_TRUE(tqstGetColorPalette(5, 2, colors));
    expectColor(colors[0], {76, 19, 0}, "5/0");
    expectColor(colors[1], {0, 76, 0}, "5/1");
}

TEST(Background, TheHostsModelBackgroundWithoutAContext) {
    ZcColorSettings settings;
    settings.dwGfxModelBkColor = 0x00332211;  // blue 0x33, green 0x22, red 0x11
    // With a null context there is no view to ask, so the colours are placed with the host. They
    // are host-wide, which is why null is passed afterwards, before other tests run.
    zcedSetCurrentColors(&settings);
    expectColor(tqstBackgroundColor(nullptr), {0x11, 0x22, 0x33}, "model");
    zcedSetCurrentColors(nullptr);
}

// Two layers take part: given is handed to the functions, own is the one the entity stands on.
// They differ in colour (3 against 1) and lineweight (50 against 30), so each result shows where
// it came from. By layer asks given; by block asks the entity, and goes on to own if the entity is
// itself by layer.
TEST_F(Drawing, LogicalPropertiesTakeTheLayerOrTheEntity) {
    ZcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db()->getLayerTable(layers, ZcDb::kForWrite), Zcad::eOk);
    auto* given = new ZcDbLayerTableRecord();
    given->setName(L"Компонент");
    ZcCmColor green;
    green.setColorIndex(3);
    given->setColor(green);
    given->setLineWeight(ZcDb::kLnWt050);
    ZcDbObjectId givenId;
    layers->add(givenId, given);
    auto* own = new ZcDbLayerTableRecord();
    own->setName(L"Объект");
    ZcCmColor red;
    red.setColorIndex(1);
    own->setColor(red);
    own->setLineWeight(ZcDb::kLnWt030);
    ZcDbObjectId ownId;
    layers->add(ownId, own);
    // own is closed so that it can be opened again through its id, while given stays open because
    // it is passed as a pointer up to the end of the test.
    own->close();
    layers->close();

    ZcDbLine entity(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0));
    entity.setDatabaseDefaults(db());
    entity.setLayer(ownId);
    ZcCmColor byLayer, byBlock;
    byLayer.setColorMethod(ZcCm::kByLayer);
    byBlock.setColorMethod(ZcCm::kByBlock);
    entity.setColor(byLayer);
    entity.setLineWeight(ZcDb::kLnWtByLayer);

    // By block on an entity that is by layer: the entity's own layer.
    EXPECT_EQ(tqstConvertLogicalToRealColor(byBlock, given, &entity).colorIndex(), 1);
    EXPECT_EQ(tqstConvertLogicalToRealColor(byLayer, given, &entity).colorIndex(), 3);
    // A colour that is already real passes through, whatever the layer and the entity say.
    EXPECT_EQ(tqstConvertLogicalToRealColor(red, given, &entity).colorIndex(), 1);
    EXPECT_EQ(tqstConvertLogicalToRealLineweight(-1, given, &entity), 50);
    EXPECT_EQ(tqstConvertLogicalToRealLineweight(-2, given, &entity), 30);
    // -3, the default weight, refers to neither a layer nor an entity and comes back as it is.
    EXPECT_EQ(tqstConvertLogicalToRealLineweight(-3, given, &entity), -3);
    // A linetype of its own on the given layer, another on the entity.
    const ZcDbObjectId continuous = db()->continuousLinetype();
    ASSERT_FALSE(continuous.isNull());
    given->setLinetypeObjectId(continuous);
    EXPECT_EQ(tqstConvertLogicalToRealLinetype(db()->byLayerLinetype(), given, &entity),
              continuous);
    // By block on an entity that is by layer: the entity's own layer's linetype.
    entity.setLinetype(db()->byLayerLinetype());
    ZcDbObjectId ownLinetype;
    {
        ZcDbObjectPointer<ZcDbLayerTableRecord> ownLayer(ownId, ZcDb::kForWrite);
        // given has the continuous linetype, so own gets a different one to make the source of the
        // result visible. The id is read back from the layer, so the check compares with what own
        // really holds. The block closes own before the conversion needs it.
        ownLayer->setLinetypeObjectId(db()->byBlockLinetype());
        ownLinetype = ownLayer->linetypeObjectId();
    }
    EXPECT_EQ(tqstConvertLogicalToRealLinetype(db()->byBlockLinetype(), given, &entity),
              ownLinetype);
    // Now the entity has a linetype of its own, and by block stops there without going on to the
    // layer.
    entity.setLinetype(continuous);
    EXPECT_EQ(tqstConvertLogicalToRealLinetype(db()->byBlockLinetype(), given, &entity),
              continuous);
    EXPECT_EQ(tqstConvertLogicalToRealLinetype(continuous, given, &entity), continuous);
    entity.setColorIndex(5);
    entity.setLineWeight(ZcDb::kLnWt018);
    // The entity's own values win over its layer: 5 and not 1, and below 18 and not 30.
    EXPECT_EQ(tqstConvertLogicalToRealColor(byBlock, given, &entity).colorIndex(), 5);
    EXPECT_EQ(tqstConvertLogicalToRealLineweight(-2, given, &entity), 18);

    // The entity's layer erased: the logical value stays and the status says why.
    entity.setColor(byLayer);
    // With both properties by layer again, by block has to reach own, which is erased next.
    entity.setLineWeight(ZcDb::kLnWtByLayer);
    {
        ZcDbObjectPointer<ZcDbLayerTableRecord> gone(ownId, ZcDb::kForWrite);
        gone->erase();
    }
    Zcad::ErrorStatus status = Zcad::eOk;
    EXPECT_TRUE(tqstConvertLogicalToRealColor(byBlock, given, &entity, &status).isByBlock());
    EXPECT_NE(status, Zcad::eOk);
    // Reset so that the next check sees the status of the lineweight call and not the one left by
    // the colour call.
    status = Zcad::eOk;
    EXPECT_EQ(tqstConvertLogicalToRealLineweight(-2, given, &entity, &status), -2);
    EXPECT_NE(status, Zcad::eOk);
    given->close();
}

}  // namespace
