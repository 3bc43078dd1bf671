// The default content of a profile-data band style's layouts and the three
// ready-made variants (elevations, distances, stations). The texts name the
// band's features and the anchors its locations: a name changed here is a
// label that shows nothing.
#include <initializer_list>

#include "tqprofileobjects/tqdbprofileviewbandstyleprofile.h"
#include "tqprofileobjects/tqpfbandprofiletexts.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqutilities/tqutcolors.h"
#include "tqutilities/tqutcoordinatetransformation.h"

namespace {

// The colour is kept as text and parsed by tqedStringToColor when a text or line is built, so it
// must stay in a form that function reads.
constexpr const wchar_t* kBpdColour = L"7";
constexpr double kBpdTextHeight = 2.0;
// These numbers name points of the three by three grid that layout_FeatureGetLocation answers for:
// 80 to 82 along the top line, 84 in the centre, 86 to 88 along the bottom line. They have to stay
// in step with that function.
constexpr unsigned kBpdTopStart = 80;
constexpr unsigned kBpdTopMiddle = 81;
constexpr unsigned kBpdTopEnd = 82;
constexpr unsigned kBpdMiddle = 84;
constexpr unsigned kBpdBottomStart = 86;
constexpr unsigned kBpdBottomEnd = 88;
// Tells bpdField to leave a precision or output as tqstDefaultValue set it, so it must differ from
// every value passed on purpose.
constexpr int kBpdNoSetter = -1;

// The field of a default value of the kind and feature; the precision and
// output are set only where given.
CString bpdField(int kind, const wchar_t* feature, int precision = kBpdNoSetter,
                 int output = kBpdNoSetter) {
    // The value is owned here and deleted below. It serves only to produce the field string, which
    // is therefore taken before the delete. With no default value for the kind, the contents come
    // out empty.
    TqStValue* value = tqstDefaultValue(kind, feature);
    if (!value) return CString();
    // Precision and output exist on double-based values only; for another type of value both
    // arguments are ignored.
    if (auto* number = dynamic_cast<TqStValueDouble*>(value)) {
        if (precision != kBpdNoSetter)
            number->setPrecision(static_cast<TqSt::PrecisionType>(precision));
        if (output != kBpdNoSetter) number->setOutput(static_cast<TqSt::OutputType>(output));
    }
    const CString field = value->formatString();
    delete value;
    return field;
}

// Takes over the component whatever the outcome, so a caller must not touch the pointer
// afterwards.
void bpdAppend(TqRsLabelLayout& layout, TqRsLabelEntity* component) {
    // A name the layout already holds is refused; the component is not leaked.
    if (!layout.append(component)) delete component;
}

// The middle placement: centred in the label box; the upright one: turned
// up from the top line's middle and hanging 1.5 below it.
enum class BpdPlacement { kMiddle, kUpright };

// Adds one text tied to the band's anchor object. The attachment and angle arguments count only
// for the middle placement; the upright one sets its own and ignores both.
void bpdText(TqRsLabelLayout& layout, const wchar_t* name, const CString& contents,
             BpdPlacement placement, unsigned attachment = TqSt::kTextAttachmentMiddleCenter,
             double angleDegrees = 0.0) {
    auto* text = new TqRsLabelEntityText(nullptr);
    text->setName(name);
    text->contents() = contents;
    text->anchorEntity() = CString(TqPf::kBandAnchorObject);
    text->height() = kBpdTextHeight;
    text->offsetX() = 0.0;
    if (placement == BpdPlacement::kUpright) {
        // Turned by 90 degrees the text reads upwards, so attaching it by its right end puts that
        // end 1.5 below the top line and lets the rest hang down into the band, whatever its
        // length.
        text->anchorPoint() = kBpdTopMiddle;
        text->angle() = tqutDegToRad(90.0);
        text->offsetY() = -1.5;
        text->attachment() = static_cast<unsigned>(TqSt::kTextAttachmentMiddleRight);
    } else {
        text->anchorPoint() = kBpdMiddle;
        text->angle() = tqutDegToRad(angleDegrees);
        text->offsetY() = 0.0;
        text->attachment() = attachment;
    }
    text->color() = tqedStringToColor(kBpdColour);
    bpdAppend(layout, text);
}

// One line of the box or cross: the anchor numbers of its two ends, and an offset applied to the
// far end alone.
struct BpdLineRow {
    const wchar_t* name;
    unsigned from;
    unsigned to;
    double endX;
    double endY;
    int lineweight;  // 0: left unset
};
// Rows 0 and 1, the left and right borders, are picked by index in createDefault, so new rows go
// after them. The cross arms run from the corners towards the centre and stop 3 short of it both
// ways, which leaves room for the number written there.
constexpr BpdLineRow kBpdLines[] = {
    {L"Левая граница", kBpdTopStart, kBpdBottomStart, 0.0, 0.0, 0},
    {L"Правая граница", kBpdTopEnd, kBpdBottomEnd, 0.0, 0.0, 0},
    {L"Верхняя граница", kBpdTopStart, kBpdTopEnd, 0.0, 0.0, 50},
    {L"Нижняя граница", kBpdBottomStart, kBpdBottomEnd, 0.0, 0.0, 50},
    {L"Крест (1)", kBpdTopStart, kBpdMiddle, -3.0, 3.0, 0},
    {L"Крест (2)", kBpdBottomStart, kBpdMiddle, -3.0, -3.0, 0},
    {L"Крест (3)", kBpdTopEnd, kBpdMiddle, 3.0, 3.0, 0},
    {L"Крест (4)", kBpdBottomEnd, kBpdMiddle, 3.0, -3.0, 0},
};

void bpdLine(TqRsLabelLayout& layout, const BpdLineRow& row) {
    auto* line = new TqRsLabelEntityLine(nullptr);
    line->setName(row.name);
    line->startPointAnchorEntity() = CString(TqPf::kBandAnchorObject);
    line->startPointAnchorPoint() = row.from;
    // Both ends are anchored, so the line stretches with the box of the segment being drawn
    // instead of keeping a fixed length.
    line->useEndPointAnchor() = true;
    line->endPointAnchorEntity() = CString(TqPf::kBandAnchorObject);
    line->endPointAnchorPoint() = row.to;
    line->startPointXOffset() = 0.0;
    line->startPointYOffset() = 0.0;
    line->endPointXOffset() = row.endX;
    line->endPointYOffset() = row.endY;
    if (row.lineweight) line->lineweight() = static_cast<unsigned>(row.lineweight);
    line->color() = tqedStringToColor(kBpdColour);
    bpdAppend(layout, line);
}

// The row names differ from one another, which matters because a layout refuses a second component
// of the same name.
void bpdBoxAndCross(TqRsLabelLayout& layout) {
    for (const BpdLineRow& row : kBpdLines) bpdLine(layout, row);
}

CString bpdStationField(int output = kBpdNoSetter) {
    return bpdField(TqSt::kValueStation, TqPf::kBandFeatureStation, kBpdNoSetter, output);
}

void bpdElevation1(TqRsLabelLayout& layout) {
    bpdText(layout, L"Отметка (Профиль 1)",
            bpdField(TqSt::kValueElevation, TqPf::kBandFeatureElevation1), BpdPlacement::kUpright);
}

void bpdElevation2(TqRsLabelLayout& layout) {
    bpdText(layout, L"Отметка (Профиль 2)",
            bpdField(TqSt::kValueElevation, TqPf::kBandFeatureElevation2), BpdPlacement::kUpright);
}

}  // namespace

// Emptying the layouts first is what makes a repeated call work: the components come back under
// the same names, and append would refuse them while the old ones were still held.
void TqDbProfileViewBandStyleProfile::createDefault() {
    assertWriteEnabled();
    for (TqRsLabelLayout& layout : m_layouts) layout.removeAll();
    bpdText(layoutStartPoint(), L"Значение пикета", bpdStationField(TqSt::kOutputStationNumber),
            BpdPlacement::kMiddle);
    bpdText(layoutKilometre(), L"Значение пикета", bpdStationField(TqSt::kOutputStationNumber),
            BpdPlacement::kMiddle);
    // Station marks write the last digit only, while start and kilometre marks write the station
    // number; intermediate points and the end point keep the field's default output.
    bpdText(layoutStation(), L"Значение пикета",
            bpdStationField(TqSt::kOutputStationNumberLastDigit), BpdPlacement::kMiddle);
    // Attached by its middle right, the text ends at the anchor, so it stands to the left of the
    // point it marks.
    bpdText(layoutPoint(), L"Значение пикета", bpdStationField(), BpdPlacement::kMiddle,
            TqSt::kTextAttachmentMiddleRight);
    bpdBoxAndCross(layoutEquation());
    bpdText(layoutEquation(), TqPf::kBandFeatureEquationLength,
            bpdField(TqSt::kValueDistance, TqPf::kBandFeatureEquationLength, TqSt::kPrecision0),
            BpdPlacement::kMiddle);
    bpdBoxAndCross(layoutIrregular());
    bpdText(layoutIrregular(), TqPf::kBandFeatureEquationLength,
            bpdField(TqSt::kValueDistance, TqPf::kBandFeatureEquationLength, TqSt::kPrecision2),
            BpdPlacement::kMiddle);
    bpdText(layoutEndPoint(), L"Значение пикета", bpdStationField(), BpdPlacement::kMiddle);
    // Both profiles can share one feature here, since the drawing puts the current profile and PVI
    // index into layout_data before it draws a PVI label.
    for (TqRsLabelLayout* pvi : {&layoutProfile1PVI(), &layoutProfile2PVI()})
        bpdText(*pvi, L"Отметка", bpdField(TqSt::kValueElevation, TqPf::kBandFeaturePVIElevation),
                BpdPlacement::kUpright);
    // A crossing needs one elevation only, as both profiles have the same one there; station data
    // is read from profile 1, hence its elevation.
    for (TqRsLabelLayout* layout :
         {&layoutProfile1VGP(), &layoutIntersect(), &layoutProfile1ExtremumPlus(),
          &layoutProfile1ExtremumMinus(), &layoutStationData()})
        bpdElevation1(*layout);
    for (TqRsLabelLayout* layout :
         {&layoutProfile2VGP(), &layoutProfile2ExtremumPlus(), &layoutProfile2ExtremumMinus()})
        bpdElevation2(*layout);
    // Only the side borders are drawn, so neighbouring cells meet in a single upright line without
    // a frame along the band.
    bpdLine(layoutDistance(), kBpdLines[0]);
    bpdLine(layoutDistance(), kBpdLines[1]);
    bpdText(layoutDistance(), TqPf::kBandFeatureDistance,
            bpdField(TqSt::kValueDistance, TqPf::kBandFeatureDistance, TqSt::kPrecision0),
            BpdPlacement::kMiddle, TqSt::kTextAttachmentMiddleCenter, 90.0);
}

namespace {

// Indexes are the fixed component positions of the header's table. A component in neither list
// keeps its visibility, and a position that holds no component is skipped.
void bpdShow(TqDbProfileViewBandStyleProfile& style, std::initializer_list<int> shown,
             std::initializer_list<int> hidden) {
    for (int index : shown)
        if (TqRsDisplayStyle* component = style.displayStyle2dAt(index))
            component->setVisible(true);
    for (int index : hidden)
        if (TqRsDisplayStyle* component = style.displayStyle2dAt(index))
            component->setVisible(false);
}

}  // namespace

// createDefault comes first because it refills all the layouts and would undo the changes below.
// The PVI, crossing and extreme rows are in neither list and stay as the style had them.
void TqDbProfileViewBandStyleProfile::createDefaultElevation() {
    createDefault();
    setHeight(12.0);
    bpdShow(*this, {3, 4, 5, 6, 9, 12, 13}, {7, 19, 20});
    // These layouts hold station texts after createDefault; they are emptied and given profile 1's
    // elevation instead. The curve-point layouts already write elevations and need no change.
    for (TqRsLabelLayout* layout : {&layoutStartPoint(), &layoutKilometre(), &layoutStation(),
                                    &layoutPoint(), &layoutStationData(), &layoutEndPoint()}) {
        layout->removeAll();
        bpdElevation1(*layout);
    }
}

// Shows the cuts and the distances between division points. Start and end points (3 and 9) are not
// listed, so their visibility carries over from before the call.
void TqDbProfileViewBandStyleProfile::createDefaultDistance() {
    createDefault();
    setHeight(10.0);
    bpdShow(*this, {7, 20}, {4, 5, 6, 12, 13, 19});
}

// Leaves the kilometre and station marks with the texts createDefault gave them; as in the
// distance variant, start and end points keep their visibility.
void TqDbProfileViewBandStyleProfile::createDefaultStation() {
    createDefault();
    setHeight(5.0);
    bpdShow(*this, {4, 5}, {6, 7, 12, 13, 19, 20});
}
