// The factory layouts of the sections module's nine label kinds. The fields
// and locations are those the labelled objects publish: a name or location
// code changed here shows nothing.
#include "tqsectionobjects/tqscstylemanager.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabelentity.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutcolors.h"

namespace {

constexpr double kSclHeight = 2.5;
constexpr const wchar_t* kSclByBlock = L"BYBLOCK";
constexpr const wchar_t* kSclWhite = L"7";

// The field code of a new value of the kind and name in its default format.
CString sclField(int kind, const wchar_t* name) {
    // The value is made just to read its format string and is deleted here. A kind or name that
    // yields no value gives an empty string, and the label then shows its fixed words without a
    // field.
    TqStValue* value = tqstDefaultValue(kind, name);
    if (!value) return CString();
    const CString field = value->formatString();
    delete value;
    return field;
}

void sclAppend(TqDbLabelStyle* style, TqRsLabelEntity* component) {
    // The layout keeps the component when append succeeds; on a refusal it is deleted here. Either
    // way the caller must not use the pointer afterwards, which is why sclText and sclLine append
    // as their last step.
    if (!style->layout().append(component)) delete component;
}

// One text component of a label, filled in by position from the rows below, so reordering the
// members would change what those rows mean.
struct SclText {
    const wchar_t* name;
    CString contents;
    // Either the labelled object or the name of another component of the same style; in the second
    // case the spelling must match that component's name exactly.
    const wchar_t* anchor;
    unsigned point;
    double height;
    double offsetX;
    double offsetY;
    TqSt::TextAttachmentType attachment;
    const wchar_t* colour;
};

void sclText(TqDbLabelStyle* style, const SclText& row) {
    auto* text = new TqRsLabelEntityText(nullptr);
    text->setName(row.name);
    text->contents() = row.contents;
    text->anchorEntity() = CString(row.anchor);
    text->anchorPoint() = row.point;
    text->height() = row.height;
    text->offsetX() = row.offsetX;
    text->offsetY() = row.offsetY;
    text->attachment() = row.attachment;
    text->color() = tqedStringToColor(row.colour);
    sclAppend(style, text);
}

// A line between two locations of the labelled object, shifted at either end.
struct SclLine {
    // Rows are filled by position here too. The zero shifts let a plain line stop after its two
    // locations, as the row with 83 and 85 does, while the ticks give four more numbers.
    const wchar_t* name;
    unsigned start;
    unsigned end;
    double startX = 0;
    double startY = 0;
    double endX = 0;
    double endY = 0;
    bool draggedVisible = false;
};

void sclLine(TqDbLabelStyle* style, const SclLine& row) {
    auto* line = new TqRsLabelEntityLine(nullptr);
    line->setName(row.name);
    line->startPointAnchorEntity() = CString(TqSt::kLabelAnchorObject);
    line->startPointAnchorPoint() = row.start;
    line->useEndPointAnchor() = true;
    line->endPointAnchorEntity() = CString(TqSt::kLabelAnchorObject);
    line->endPointAnchorPoint() = row.end;
    // A zero shift is not assigned, so the component keeps its own initial value. The alignment
    // axis, for example, sets endY to 5.0 and so has just its end Y offset written.
    if (row.startX != 0) line->startPointXOffset() = row.startX;
    if (row.startY != 0) line->startPointYOffset() = row.startY;
    if (row.endX != 0) line->endPointXOffset() = row.endX;
    if (row.endY != 0) line->endPointYOffset() = row.endY;
    line->color() = tqedStringToColor(kSclWhite);
    if (row.draggedVisible) line->draggedVisibility() = true;
    sclAppend(style, line);
}

// Starts a style outside the database; it belongs to the caller until something takes it over.
// With draggable false the dragged state keeps its initial setting and is not forced off.
TqDbLabelStyle* sclStyle(const CString& name, bool draggable) {
    auto* style = new TqDbLabelStyle();
    style->setName(name);
    if (draggable) style->draggedState().canBeDragged() = true;
    return style;
}

const wchar_t* const kSclObject = TqSt::kLabelAnchorObject;
constexpr auto kSclBottomLeft = TqSt::kTextAttachmentBottomLeft;
constexpr auto kSclBottomCenter = TqSt::kTextAttachmentBottomCenter;
constexpr auto kSclTopLeft = TqSt::kTextAttachmentTopLeft;

}  // namespace

// Chooses the builder by type, then does the steps common to the nine kinds on its result. An
// unknown type returns null before anything is allocated, so callers have to check; otherwise they
// receive a new style that is not yet in a database.
TqDbLabelStyle* TqScStyleManager::createDefaultLabelStyle(int type, const CString& name) const {
    TqDbLabelStyle* (*builder)(const CString&) = nullptr;
    switch (type) {
        case TqSc::kStyleLineLabelLine:
            builder = &createDefaultLabelStyleLine;
            break;
        case TqSc::kStyleSectionLabelPoint:
            builder = &createDefaultLabelStylePoint;
            break;
        case TqSc::kStyleSectionLabelTangent:
            builder = &createDefaultLabelStyleTangent;
            break;
        case TqSc::kStyleSectionLabelOffset:
            builder = &createDefaultLabelStyleOffset;
            break;
        case TqSc::kStyleViewLabelOffsetElevation:
            builder = &createDefaultLabelStyleOffsetElevation;
            break;
        case TqSc::kStyleViewLabelGrade:
            builder = &createDefaultLabelStyleGrade;
            break;
        case TqSc::kStyleViewLabelAlignment:
            builder = &createDefaultLabelStyleAlignment;
            break;
        case TqSc::kStyleViewLabelIntertrack:
            builder = &createDefaultLabelStyleIntertrack;
            break;
        case TqSc::kStyleViewLabelProjection:
            builder = &createDefaultLabelStyleProjection;
            break;
        default:
            return nullptr;
    }
    TqDbLabelStyle* style = builder(name);
    // The type string is set here and not in the builders because the offset kind reuses the point
    // builder; set there, offset styles would carry the point kind's string.
    style->setTypeString(styleTypeString(type));
    // Only sample line labels grow with the drawing's scale; the others sit
    // in section views of their own scale.
    style->layout().useScale() = type == TqSc::kStyleLineLabelLine;
    style->updateCreated(true);
    return style;
}

TqDbLabelStyle* TqScStyleManager::createDefaultLabelStyleLine(const CString& name) {
    TqDbLabelStyle* style = sclStyle(name, false);
    sclText(style, {L"Название (Текст)", sclField(TqSt::kValueString, TqSc::kFeatureLineName),
                    kSclObject, 10, kSclHeight, 0, 0.75, kSclBottomLeft, kSclByBlock});
    return style;
}

TqDbLabelStyle* TqScStyleManager::createDefaultLabelStylePoint(const CString& name) {
    TqDbLabelStyle* style = sclStyle(name, false);
    // The two fields are joined in one text with a comma, which stays even if a field comes back
    // empty. This text is 1.0 high instead of the usual 2.5.
    sclText(style, {L"Смещение - Отметка (Текст)",
                    sclField(TqSt::kValueDistance, TqSc::kFeaturePointOffset) + L", " +
                        sclField(TqSt::kValueElevation, TqSc::kFeaturePointElevation),
                    kSclObject, 20, 1.0, 1.0, 1.0, kSclBottomCenter, kSclWhite});
    return style;
}

TqDbLabelStyle* TqScStyleManager::createDefaultLabelStyleTangent(const CString& name) {
    TqDbLabelStyle* style = sclStyle(name, false);
    sclText(style, {L"Уклон (Текст)", sclField(TqSt::kValueGrade, TqSc::kFeatureGrade), kSclObject,
                    31, kSclHeight, 0, 0.75, kSclBottomCenter, kSclByBlock});
    return style;
}

TqDbLabelStyle* TqScStyleManager::createDefaultLabelStyleOffset(const CString& name) {
    // An offset is labelled as the point at it.
    return createDefaultLabelStylePoint(name);
}

TqDbLabelStyle* TqScStyleManager::createDefaultLabelStyleOffsetElevation(const CString& name) {
    TqDbLabelStyle* style = sclStyle(name, true);
    sclText(
        style,
        {L"Смещение - Отметка (Текст)",
         L"СМЕЩЕНИЕ = " + sclField(TqSt::kValueDistance, TqSc::kFeatureViewInsertOffset) +
             L"\nОТМЕТКА = " + sclField(TqSt::kValueElevation, TqSc::kFeatureViewInsertElevation),
         kSclObject, 60, kSclHeight, 1.0, 1.0, kSclBottomCenter, kSclWhite});
    return style;
}

TqDbLabelStyle* TqScStyleManager::createDefaultLabelStyleGrade(const CString& name) {
    TqDbLabelStyle* style = sclStyle(name, true);
    SclLine line{L"Линия", 62, 64};
    // The line is asked to stay visible in the dragged state, since this style can be dragged; the
    // other line components leave that setting alone.
    line.draggedVisible = true;
    sclLine(style, line);
    sclText(style,
            {L"Уклон (Текст)", L"Уклон: " + sclField(TqSt::kValueGrade, TqSc::kFeatureViewGrade),
             kSclObject, 67, kSclHeight, 0, 1.0, kSclBottomCenter, kSclWhite});
    return style;
}

TqDbLabelStyle* TqScStyleManager::createDefaultLabelStyleAlignment(const CString& name) {
    TqDbLabelStyle* style = sclStyle(name, false);
    SclLine axis{L"Ось (Линия)", 73, 71};
    // The axis runs from location 73 to a point 5.0 above location 71. The name below is anchored
    // to 71 with an offset of 6.0, which leaves 1.0 between the line's end and the text; change
    // the two numbers together.
    axis.endY = 5.0;
    sclLine(style, axis);
    sclText(style,
            {L"Название (Текст)", sclField(TqSt::kValueString, TqSc::kFeatureViewAlignmentName),
             kSclObject, 71, kSclHeight, 0, 6.0, kSclBottomCenter, kSclWhite});
    // The elevation hangs on the foot of the axis line, not on the object.
    sclText(style, {L"Отметка (Текст)",
                    sclField(TqSt::kValueElevation, TqSc::kFeatureViewProfileElevation),
                    L"Ось (Линия)", 0, kSclHeight, 5.0, -1.0, kSclTopLeft, kSclWhite});
    return style;
}

TqDbLabelStyle* TqScStyleManager::createDefaultLabelStyleIntertrack(const CString& name) {
    TqDbLabelStyle* style = sclStyle(name, false);
    sclLine(style, {L"Размер (Линия)", 83, 85});
    // The two ticks cross the dimension line's ends.
    sclLine(style, {L"Засечка1 (Линия)", 83, 83, -1.5, -1.5, 1.5, 1.5});
    // Start and end share one location, so the shifts alone give the tick its length: from -1.5,
    // -1.5 to 1.5, 1.5 is a stroke at 45 degrees, 3.0 wide and 3.0 high, centred on the location.
    sclLine(style, {L"Засечка2 (Линия)", 85, 85, -1.5, -1.5, 1.5, 1.5});
    sclText(style,
            {L"Междупутье (Текст)", sclField(TqSt::kValueDistance, TqSc::kFeatureViewIntertrack),
             L"Размер (Линия)", 1, kSclHeight, 0, 1.0, kSclBottomCenter, kSclWhite});
    return style;
}

TqDbLabelStyle* TqScStyleManager::createDefaultLabelStyleProjection(const CString& name) {
    TqDbLabelStyle* style = sclStyle(name, false);
    // Both texts hang on location 90. At a height of 2.5 and attached by the bottom, the name
    // takes 1.0 to 3.5 and the elevation -3.5 to -1.0, leaving an equal gap of 1.0 on either side
    // of the location.
    sclText(style,
            {L"Название (Текст)", sclField(TqSt::kValueString, TqSc::kFeatureViewProjectionName),
             kSclObject, 90, kSclHeight, 0, 1.0, kSclBottomCenter, kSclWhite});
    sclText(style, {L"Отметка (Текст)",
                    L"Отметка: " + sclField(TqSt::kValueElevation, TqSc::kFeatureViewElevation),
                    kSclObject, 90, kSclHeight, 0, -3.5, kSclBottomCenter, kSclWhite});
    return style;
}
