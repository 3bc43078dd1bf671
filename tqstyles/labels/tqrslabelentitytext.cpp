/*
 * Turns a label's text template into a host multiline text and draws it, straight or along a
 * curve. acadEntity() is the centre: it joins the place from acadTextPointLocation(), the
 * direction from acadDirection(), the attachment from hostAttachment() and the string from
 * acadTextContents(). drawEntity() puts that text on its layer over its border and mask, while
 * acadPointLocation() measures the same text so that other components can hang on it. The flip
 * lives in the feature data shared by the whole label and may be toggled here by the first text,
 * so setFirstText() has to be called before each drawing. The properties also sit in one indexed
 * table that drives ownership and filing.
 */
#include "tqstyles/tqrslabelentitytext.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "../internal/tqstcontentfields.h"
#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqrslabellayout.h"
#include "tqstyles/tqstcolors.h"
#include "tqstyles/tqstdraw.h"
#include "tqstyles/tqstdrawcurvedtext.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstobjectdatamanager.h"
#include "tqstyles/tqstsemanticdatamanager.h"
#include "tqstyles/tqstsettingsdrawing.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db/zdbcurve.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zeducs.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/gi/zgicontext.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// Must equal the number of entries in propertyAt(). A larger count would leave null pointers at
// the table's end, which the loops over it dereference; a smaller one does not compile.
constexpr int kLabelTextPropertyCount = 24;
// Stored unsigned in an enum property and cast back to a signed 32-bit number when used, where it
// is -1 again, the host's by-layer code.
constexpr std::uint32_t kLabelTextLineweightByLayer = static_cast<std::uint32_t>(-1);

// One query shared by all texts of the module. While it is null, no leader flips its text.
TqRsLabelEntityText::FlipTextQuery g_labelTextFlipQuery = nullptr;

ZcDbDatabase* labelTextWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// Null without a working database. acadTextContents() then shows neither broken names nor an
// empty-value string.
const TqStSettingsDrawing* labelTextSettings() {
    ZcDbDatabase* db = labelTextWorkingDatabase();
    return db ? tqstSettingsDrawing(db) : nullptr;
}

// Left and right exchanged: 1-3, 4-6, 7-9.
int labelTextMirrorLeftRight(int a) {
    switch (a) {
        case 1:
            return 3;
        case 3:
            return 1;
        case 4:
            return 6;
        case 6:
            return 4;
        case 7:
            return 9;
        case 9:
            return 7;
        default:
            return a;
    }
}

// Top and bottom rows exchanged: 1-7, 2-8, 3-9.
int labelTextMirrorTopBottom(int a) {
    // The middle row, 4 to 6, lies on the mirror axis and stays as it is.
    if (a >= 1 && a <= 3) return a + 6;
    if (a >= 7 && a <= 9) return a - 6;
    return a;
}

// A zero vector has no direction to scale to length one, so it passes through unchanged and
// offsets along it add nothing.
ZcGeVector2d labelTextNormalised(const ZcGeVector2d& v) {
    return v.isZeroLength() ? v : v.normal();
}

// Whether the current user coordinate system shows the world's plan
// mirrored (looked at from below): the images of the world X and Y axes turn
// the other way round. A system that is only turned is not mirrored, however
// far it is turned.
bool labelTextUcsMirrored() {
    // The axes are converted as displacements, so the origin of the user system plays no part. The
    // sign of their cross product tells the sense: a system turned by 90 degrees gives x = (0,-1),
    // y = (1,0) and +1, not mirrored; one with Y and Z reversed gives x = (1,0), y = (0,-1) and
    // -1, mirrored.
    const ads_point worldX = {1.0, 0.0, 0.0}, worldY = {0.0, 1.0, 0.0};
    ads_point x = {0.0, 0.0, 0.0}, y = {0.0, 0.0, 0.0};
    zcdbWcs2Ucs(worldX, x, true);
    zcdbWcs2Ucs(worldY, y, true);
    return x[0] * y[1] - x[1] * y[0] < 0.0;
}

TqRsLabelEntity* makeLabelEntityText() {
    return new TqRsLabelEntityText();
}

// The text enters the layout's table of kinds when the module is loaded.
[[maybe_unused]] const bool g_labelTextKindEntered =
    (TqRsLabelLayout::setEntityMaker(TqSt::kLabelEntityText, &makeLabelEntityText), true);

}  // namespace

// The base starts without an owner. setOwnerDbObject() comes last and gives the owner to the base
// and to the properties together, once they are all constructed.
TqRsLabelEntityText::TqRsLabelEntityText(ZcDbObject* owner)
    : TqRsLabelEntity(nullptr),
      m_anchorEntity(CString(TqSt::kLabelAnchorObject)),
      m_contents(CString(L"Текст подписи")) {
    m_lineweight = kLabelTextLineweightByLayer;
    m_borderLineweight = kLabelTextLineweightByLayer;
    m_maskColor = tqedStringToColor(L"1");
    // A linetype id belongs to a database, so the by-block default can be set only when there is a
    // working one.
    if (ZcDbDatabase* db = labelTextWorkingDatabase()) m_borderLinetype = db->byBlockLinetype();
    draggedVisibility() = true;
    setOwnerDbObject(owner);
}

// The members start from their defaults and are then filled by operator=, which stays the single
// list to extend when a property is added.
TqRsLabelEntityText::TqRsLabelEntityText(const TqRsLabelEntityText& other)
    : TqRsLabelEntity(other) {
    *this = other;
}

// The first-text flag and the flip decision are left out on purpose of the list below: they belong
// to a drawing in progress, not to the text's definition, so the target keeps its own.
TqRsLabelEntityText& TqRsLabelEntityText::operator=(const TqRsLabelEntityText& other) {
    if (this == &other) return *this;
    TqRsLabelEntity::operator=(other);
    m_anchorEntity = other.m_anchorEntity;
    m_anchorPoint = other.m_anchorPoint;
    m_contents = other.m_contents;
    m_height = other.m_height;
    m_angle = other.m_angle;
    m_attachment = other.m_attachment;
    m_justification = other.m_justification;
    m_offsetX = other.m_offsetX;
    m_offsetY = other.m_offsetY;
    m_color = other.m_color;
    m_lineweight = other.m_lineweight;
    m_emptyValueMode = other.m_emptyValueMode;
    m_allowCurvedText = other.m_allowCurvedText;
    m_draggedShelfMode = other.m_draggedShelfMode;
    m_maskVisibility = other.m_maskVisibility;
    m_maskColor = other.m_maskColor;
    m_maskGap = other.m_maskGap;
    m_maskWipeout = other.m_maskWipeout;
    m_borderVisibility = other.m_borderVisibility;
    m_borderType = other.m_borderType;
    m_borderGap = other.m_borderGap;
    m_borderColor = other.m_borderColor;
    m_borderLinetype = other.m_borderLinetype;
    m_borderLineweight = other.m_borderLineweight;
    // Comes after the properties have been assigned, so that each of them ends with the same owner
    // as the text itself.
    setOwnerDbObject(other.ownerDbObject());
    return *this;
}

TqRsLabelEntityText::~TqRsLabelEntityText() = default;

// Returns the query it replaces, so that a caller can put it back later.
TqRsLabelEntityText::FlipTextQuery TqRsLabelEntityText::setFlipTextQuery(FlipTextQuery query) {
    FlipTextQuery previous = g_labelTextFlipQuery;
    g_labelTextFlipQuery = query;
    return previous;
}

TqRsLabelEntity* TqRsLabelEntityText::clone() const {
    return new TqRsLabelEntityText(*this);
}

// The order is part of the file format, since the filing methods walk ranges of these indexes;
// moving an entry would make stored drawings read wrongly. Indexes 12 and 13 are filed apart from
// the ranges. An index out of range gives null.
TqStProperty* TqRsLabelEntityText::propertyAt(int index) {
    TqStProperty* const all[kLabelTextPropertyCount] = {&m_anchorEntity,
                                                        &m_anchorPoint,
                                                        &m_contents,
                                                        &m_height,
                                                        &m_angle,
                                                        &m_attachment,
                                                        &m_justification,
                                                        &m_offsetX,
                                                        &m_offsetY,
                                                        &m_color,
                                                        &m_lineweight,
                                                        &m_emptyValueMode,
                                                        &m_allowCurvedText,
                                                        &m_draggedShelfMode,
                                                        &m_maskVisibility,
                                                        &m_maskColor,
                                                        &m_maskGap,
                                                        &m_maskWipeout,
                                                        &m_borderVisibility,
                                                        &m_borderType,
                                                        &m_borderGap,
                                                        &m_borderColor,
                                                        &m_borderLinetype,
                                                        &m_borderLineweight};
    return index >= 0 && index < kLabelTextPropertyCount ? all[index] : nullptr;
}

void TqRsLabelEntityText::setOwnerDbObject(ZcDbObject* owner) {
    TqRsLabelEntity::setOwnerDbObject(owner);
    // A property missing from the table would get no owner here.
    for (int i = 0; i < kLabelTextPropertyCount; ++i) propertyAt(i)->setOwnerDbObject(owner);
}

// Each accessor hands out the property itself, so callers both read and assign through it. A new
// property needs a line below and also an entry in propertyAt(), operator= and the filing methods.
#define TQST_LABEL_TEXT_ACCESSOR(Kind, name, member) \
    Kind& TqRsLabelEntityText::name() {              \
        assertReadEnabled();                         \
        return member;                               \
    }
TQST_LABEL_TEXT_ACCESSOR(TqStPropertyString, anchorEntity, m_anchorEntity)
TQST_LABEL_TEXT_ACCESSOR(TqStPropertyEnum, anchorPoint, m_anchorPoint)
TQST_LABEL_TEXT_ACCESSOR(TqStPropertyString, contents, m_contents)
TQST_LABEL_TEXT_ACCESSOR(TqStPropertyDouble, height, m_height)
TQST_LABEL_TEXT_ACCESSOR(TqStPropertyDouble, angle, m_angle)
TQST_LABEL_TEXT_ACCESSOR(TqStPropertyEnum, attachment, m_attachment)
TQST_LABEL_TEXT_ACCESSOR(TqStPropertyEnum, justification, m_justification)
TQST_LABEL_TEXT_ACCESSOR(TqStPropertyDouble, offsetX, m_offsetX)
TQST_LABEL_TEXT_ACCESSOR(TqStPropertyDouble, offsetY, m_offsetY)
TQST_LABEL_TEXT_ACCESSOR(TqStPropertyColor, color, m_color)
TQST_LABEL_TEXT_ACCESSOR(TqStPropertyEnum, lineweight, m_lineweight)
TQST_LABEL_TEXT_ACCESSOR(TqStPropertyEnum, emptyValueMode, m_emptyValueMode)
TQST_LABEL_TEXT_ACCESSOR(TqStPropertyBoolean, allowCurvedText, m_allowCurvedText)
TQST_LABEL_TEXT_ACCESSOR(TqStPropertyEnum, draggedShelfMode, m_draggedShelfMode)
TQST_LABEL_TEXT_ACCESSOR(TqStPropertyBoolean, maskVisibility, m_maskVisibility)
TQST_LABEL_TEXT_ACCESSOR(TqStPropertyColor, maskColor, m_maskColor)
TQST_LABEL_TEXT_ACCESSOR(TqStPropertyDouble, maskGap, m_maskGap)
TQST_LABEL_TEXT_ACCESSOR(TqStPropertyBoolean, maskWipeout, m_maskWipeout)
TQST_LABEL_TEXT_ACCESSOR(TqStPropertyBoolean, borderVisibility, m_borderVisibility)
TQST_LABEL_TEXT_ACCESSOR(TqStPropertyEnum, borderType, m_borderType)
TQST_LABEL_TEXT_ACCESSOR(TqStPropertyDouble, borderGap, m_borderGap)
TQST_LABEL_TEXT_ACCESSOR(TqStPropertyColor, borderColor, m_borderColor)
TQST_LABEL_TEXT_ACCESSOR(TqStPropertyLinetype, borderLinetype, m_borderLinetype)
TQST_LABEL_TEXT_ACCESSOR(TqStPropertyEnum, borderLineweight, m_borderLineweight)
#undef TQST_LABEL_TEXT_ACCESSOR

void TqRsLabelEntityText::setFirstText(int first) {
    // Clears the decision even when the flag keeps its value, so the next acadEntity() of a first
    // text tests its readability again.
    m_nFirstText = first;
    m_bFlipDecided = false;
}

int TqRsLabelEntityText::setAnchorEntity(const CString& name) {
    return setAnchor(m_anchorEntity, m_anchorPoint, name);
}

int TqRsLabelEntityText::isAnchor(const CString& name) const {
    assertReadEnabled();
    return m_anchorEntity.value() == name ? 1 : 0;
}

void TqRsLabelEntityText::removeAnchor(const CString& name) {
    // Only an anchor to the named component falls back to the labelled object; a text hung
    // elsewhere is untouched.
    if (m_anchorEntity.value() == name) resetAnchorToObject(m_anchorEntity, m_anchorPoint);
}

int TqRsLabelEntityText::checkAnchor(const CString& name) const {
    assertReadEnabled();
    return checkAnchorThrough(m_anchorEntity.value(), name);
}

// ---- The displayed string

void TqRsLabelEntityText::getValueList(CStringArray& names, CStringArray& fields) const {
    assertReadEnabled();
    // Appends one entry to both arrays per field, so they stay parallel. They are not emptied
    // first, and a field used twice in the contents is listed as often as contentFields() reports
    // it.
    for (const tqstyles::ContentField& field : tqstyles::contentFields(m_contents.value())) {
        names.Add(field.name);
        fields.Add(field.text);
    }
}

// Finds the value a field name stands for, or null when nothing bears that name. The result
// belongs to the caller. The marks are looked for anywhere in the name and the semantic one is
// tested first, so a name holding both goes to the semantic data.
TqStValue* TqRsLabelEntityText::fieldValue(const CString& name, const CString& field) const {
    TqStValue* value = nullptr;
    if (name.Find(L"SD:") >= 0) {
        TqStSemanticDataManager::instance()->getPropertyTqStValue(name, value,
                                                                  labelTextWorkingDatabase());
    } else if (name.Find(L"OD:") >= 0) {
        TqStObjectDataManager::instance()->getPropertyTqStValue(name, value);
    } else if (const TqStFeatureData* data = featureData()) {
        // The feature data keeps its own value. A clone is handed out because the format string
        // set below is particular to this field, and the same value may serve several fields with
        // different formats.
        if (const TqStValue* own = data->valueAt(name)) value = own->clone();
    }
    if (value) value->setFormatString(field);
    return value;
}

// Builds the displayed string in two steps: one replacement is gathered for each field, then all
// are put in at once. An empty result means that no text is created at all.
CString TqRsLabelEntityText::acadTextContents() const {
    assertReadEnabled();
    const CString contents = m_contents.value();
    const std::vector<tqstyles::ContentField> fields = tqstyles::contentFields(contents);
    const TqStFeatureData* data = featureData();
    const TqStSettingsDrawing* settings = labelTextSettings();
    // Has to stay in step with the fields: each pass of the loop adds exactly one string or leaves
    // the method, because the replacement pairs the two lists.
    std::vector<CString> shown;
    shown.reserve(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const CString& name = fields[i].name;
        std::unique_ptr<TqStValue> value(fieldValue(name, fields[i].text));
        if (!value) {
            // A name no value bears: shown bare when the drawing asks for it.
            const bool show = settings && settings->showBrokenPropertyName();
            shown.push_back(show ? CString(L"<[") + name + L"]>" : CString());
            continue;
        }
        COleVariant variant;
        if (data && data->getValue(value->name(), variant, value.get())) {
            // A station that already arrives as a string is shown as it is, without number
            // formatting. A null BSTR stands for the empty string.
            if (value->valueType() == TqSt::kValueStation && variant.vt == VT_BSTR)
                shown.push_back(CString(variant.bstrVal ? variant.bstrVal : L""));
            else
                shown.push_back(value->valueString(variant));
            continue;
        }
        // The value is known but the object has nothing for it. Mode 0 leaves a gap in the text,
        // mode 1 drops the whole text with its fixed words and other fields, mode 2 shows the
        // drawing's own string for empty values, and other modes show the field's text from the
        // contents.
        switch (m_emptyValueMode.value()) {
            case 0:
                shown.push_back(CString());
                break;
            case 1:
                return CString();
            case 2:
                shown.push_back(settings ? settings->emptyValueString() : CString());
                break;
            default:
                shown.push_back(fields[i].text);
                break;
        }
    }
    CString text = tqstyles::replaceFieldSpans(contents, fields, shown);
    // Runs after the fields are filled in, so a dollar sign coming from a value becomes the
    // diameter-like sign too, not only one typed in the contents.
    text.Replace(L"$", L"\u00D8");
    return text;
}

// ---- Geometry

bool TqRsLabelEntityText::anchorFlipsText() const {
    // Without a layout the anchor's name cannot be looked up. An anchor that is not a component of
    // the layout, or not a leader, never flips the text.
    if (!g_labelTextFlipQuery || !ownerLayout()) return false;
    const TqRsLabelEntity* anchor = ownerLayout()->at(m_anchorEntity.value());
    return anchor && anchor->type() == TqSt::kLabelEntityLeader && g_labelTextFlipQuery(anchor);
}

ZcGePoint2d TqRsLabelEntityText::acadTextPointLocation() const {
    assertReadEnabled();
    unsigned int code = m_anchorPoint.value();
    // When the leader flips the text, its point codes 0 and 2 change places, so the text hangs on
    // the other end; other codes stay.
    if (anchorFlipsText()) code = code == 0 ? 2u : (code == 2 ? 0u : code);
    ZcGePoint2d p;
    ZcGeVector2d d;
    if (!resolveAnchor(m_anchorEntity.value(), code, p, d)) return undefinedPoint();
    const bool dragged = isDragged();
    // The drag is added unscaled and before the offsets, which then shift the text from its
    // dragged place.
    if (dragged) p += draggedOffset();
    d = labelTextNormalised(d);
    // A flip puts the text on the other side of the anchor's direction, so only the offset across
    // it changes sign; a dragged text ignores the flip. With direction (1,0), scale 2 and offsets
    // 1 and 3, a flipped text moves by (2,0) and (0,-6), an unflipped one by (2,0) and (0,6).
    const double sigma = isFlipped() && !dragged ? -1.0 : 1.0;
    const double s = scaleFactor();
    if (m_offsetX.value() != 0.0) p += d * (s * m_offsetX.value());
    if (m_offsetY.value() != 0.0) p += ZcGeVector2d(-d.y, d.x) * (sigma * s * m_offsetY.value());
    return p;
}

// The anchor's direction turned by the text's own angle and then by the label's rotation, if it
// has one. The half turn for readability is not included; acadEntity() adds it. The offsets in
// acadTextPointLocation() follow the anchor's direction without the text's angle.
ZcGeVector2d TqRsLabelEntityText::acadDirection() const {
    assertReadEnabled();
    ZcGeVector2d d = anchorDirection(m_anchorEntity.value(), m_anchorPoint.value());
    d = labelTextNormalised(d);
    d.rotateBy(m_angle.value());
    const double rotation = labelRotation();
    if (rotation != TqStFeatureData::kNoRotation) d.rotateBy(rotation);
    return d;
}

// Judges the direction as seen in the current user system, with both angles in radians. The
// unreadable range lies evenly about 180 degrees: a bias of 110 degrees makes it 110 to 250, so
// 180 is unreadable while 90 and 270 still read. A bias of 180 degrees or more leaves the range
// empty.
bool TqRsLabelEntityText::isUnreadable(const ZcGeVector2d& direction, double bias) {
    const ads_point world = {direction.x, direction.y, 0.0};
    ads_point ucs = {0.0, 0.0, 0.0};
    zcdbWcs2Ucs(world, ucs, true);
    double a = std::atan2(ucs[1], ucs[0]);
    // atan2 gives angles from -pi to pi; the lower half is moved up, so that one range from 0 to 2
    // pi can be tested.
    if (a < 0) a += 2 * std::numbers::pi;
    return bias < a && a < 2 * std::numbers::pi - bias;
}

ZcDbMText::AttachmentPoint TqRsLabelEntityText::convertAttachmentPointFromTqToAc(
    const TqSt::TextAttachmentType& attachment) {
    // The stored codes count from 0 and the host's from 1, in the same row order: 0 becomes 1, top
    // left, and 8 becomes 9, bottom right.
    return static_cast<ZcDbMText::AttachmentPoint>(attachment + 1);
}

ZcDbMText::AttachmentPoint TqRsLabelEntityText::convertAttachmentPointForReadable(
    const ZcDbMText::AttachmentPoint& attachment) {
    const int a = attachment;
    // A half turn swaps both rows and columns, which is 10 - a: top left 1 becomes bottom right 9,
    // and middle left 4 becomes middle right 6. The centre maps to itself.
    if (a >= 1 && a <= 9 && a != 5) return static_cast<ZcDbMText::AttachmentPoint>(10 - a);
    return attachment;
}

// The two mirrors are independent and can both apply: a stored 0 is the host's 1, becomes 3 when
// the leader flips the text, and 9 when the label is flipped as well.
int TqRsLabelEntityText::hostAttachment() const {
    int a = static_cast<int>(convertAttachmentPointFromTqToAc(
        static_cast<TqSt::TextAttachmentType>(m_attachment.value())));
    if (anchorFlipsText()) a = labelTextMirrorLeftRight(a);
    if (isFlipped() && !isDragged()) a = labelTextMirrorTopBottom(a);
    return a;
}

void TqRsLabelEntityText::applyTextTraits(ZcDbMText* text) const {
    text->setColor(m_color.value());
    text->setLineWeight(
        static_cast<ZcDb::LineWeight>(static_cast<std::int32_t>(m_lineweight.value())));
    // Reads the text's attachment and direction and may replace its attachment and location, so
    // these must be set before the traits are applied.
    if (isReversedGraph()) convertTextForReverse(text);
}

void TqRsLabelEntityText::convertTextForReverse(ZcDbMText* text) const {
    const int a = text->attachment();
    const ZcGeVector3d dir = text->direction();
    const double r = std::atan2(dir.y, dir.x);
    // Attachment is counted in the text's own frame. For a text at 0 degrees, exchanging the
    // world's left and right exchanges its columns; for one at 90 or -90 degrees it exchanges its
    // rows. At other angles the attachment is kept.
    int mirrored = a;
    if (a >= 1 && a <= 9) {
        if (std::fabs(r) <= ZcGeContext::gTol.equalPoint())
            mirrored = labelTextMirrorLeftRight(a);
        else if (std::fabs(std::fabs(r) - std::numbers::pi / 2) <= ZcGeContext::gTol.equalPoint())
            mirrored = labelTextMirrorTopBottom(a);
    }
    text->setAttachment(static_cast<ZcDbMText::AttachmentPoint>(mirrored));
    if (m_offsetX.value() != 0.0)
        text->setLocation(text->location() - ZcGeVector3d(2 * m_offsetX.value(), 0, 0));
}

// Creates the host text as it will be drawn, owned by the caller. Null means that the anchor
// cannot be placed or that nothing is to be shown.
ZcDbEntity* TqRsLabelEntityText::acadEntity() const {
    assertReadEnabled();
    TqRsLabelLayout* layout = ownerLayout();
    // The first text decides the label's flip once per drawing (the
    // labelling entity sets the flag afresh before each), however often
    // other components ask for this text's box.
    if (layout && m_nFirstText && !m_bFlipDecided && layout->planReadableText().value()) {
        // Set before the test, so a text found readable is not tested again either. Without the
        // mark a second call could toggle the flip back.
        m_bFlipDecided = true;
        if (layout->planReadableFlip().value() &&
            isUnreadable(acadDirection(), layout->planReadableBias().value())) {
            TqStFeatureData& data = layout->featureData();
            // Written to the data of the whole label, and before the point and attachment are
            // worked out below, since both depend on the flip.
            data.setIsFlipped(data.isFlipped() ? 0 : 1);
        }
    }
    const ZcGePoint2d p = acadTextPointLocation();
    if (isUndefined(p)) return nullptr;
    const CString contents = acadTextContents();
    if (contents.IsEmpty()) return nullptr;
    auto* text = new ZcDbMText();
    if (layout) text->setTextStyle(layout->textStyle().value());
    text->setTextHeight(m_height.value() * scaleFactor());
    text->setLocation(ZcGePoint3d(p.x, p.y, 0.0));
    int a = hostAttachment();
    ZcGeVector2d d = acadDirection();
    if (layout && layout->planReadableText().value() &&
        isUnreadable(d, layout->planReadableBias().value())) {
        // Turning the text by 180 degrees about its point would throw it to the other side, so the
        // attachment turns with it. A text at 180 degrees attached by its bottom left then runs at
        // 0 degrees attached by its top right and covers the same place.
        d = -d;
        a = convertAttachmentPointForReadable(static_cast<ZcDbMText::AttachmentPoint>(a));
    }
    // Read from below, a text lying face up shows mirrored: it is turned face
    // down, so that it reads in that system as it would in the world's.
    if (layout && layout->planReadableText().value() && labelTextUcsMirrored())
        text->setNormal(-ZcGeVector3d::kZAxis);
    // With no direction to follow, the host text keeps its default one.
    if (!d.isZeroLength()) text->setDirection(ZcGeVector3d(d.x, d.y, 0.0));
    text->setAttachment(static_cast<ZcDbMText::AttachmentPoint>(a));
    text->setContents(contents.GetString());
    applyTextTraits(text);
    return text;
}

// The same string, style and height laid along the X axis at the origin, with no anchor, rotation
// or readability turn. The result belongs to the caller, and null means an empty string.
ZcDbMText* TqRsLabelEntityText::acadEntityLocal() const {
    assertReadEnabled();
    const CString contents = acadTextContents();
    if (contents.IsEmpty()) return nullptr;
    auto* text = new ZcDbMText();
    if (const TqRsLabelLayout* layout = ownerLayout())
        text->setTextStyle(const_cast<TqRsLabelLayout*>(layout)->textStyle().value());
    text->setTextHeight(m_height.value() * scaleFactor());
    text->setLocation(ZcGePoint3d::kOrigin);
    text->setDirection(ZcGeVector3d::kXAxis);
    text->setAttachment(convertAttachmentPointFromTqToAc(
        static_cast<TqSt::TextAttachmentType>(m_attachment.value())));
    text->setContents(contents.GetString());
    applyTextTraits(text);
    return text;
}

// Extents run along the world axes, so a turned text would give the width of its box, not of its
// line; the local, unturned text is measured instead. Gives 0 when nothing is shown or the extents
// fail.
double TqRsLabelEntityText::acadTextWidth() const {
    std::unique_ptr<ZcDbMText> text(acadEntityLocal());
    if (!text) return 0.0;
    ZcDbExtents extents;
    if (text->getGeomExtents(extents) != Zcad::eOk) return 0.0;
    return std::fabs(extents.maxPoint().x - extents.minPoint().x);
}

ZcGePoint2d TqRsLabelEntityText::acadPointLocation(unsigned char code) const {
    std::unique_ptr<ZcDbEntity> entity(acadEntity());
    // acadEntity() of this class creates nothing but multiline texts, so the cast holds; null
    // stays null.
    auto* text = static_cast<ZcDbMText*>(entity.get());
    if (!text) return undefinedPoint();
    ZcGePoint3dArray corners;
    text->getBoundingPoints(corners);
    if (corners.length() < 4) return undefinedPoint();
    // The frame's corners come lower-left, upper-left, upper-right, lower-right.
    const ZcGePoint3d& topLeft = corners[1];
    const ZcGePoint3d& topRight = corners[2];
    const ZcGePoint3d& bottomLeft = corners[0];
    const ZcGePoint3d& bottomRight = corners[3];
    auto at = [](const ZcGePoint3d& a, const ZcGePoint3d& b, double t) {
        return ZcGePoint2d(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    };
    const ZcGePoint3d midLeft((topLeft.x + bottomLeft.x) / 2, (topLeft.y + bottomLeft.y) / 2, 0);
    const ZcGePoint3d midRight((topRight.x + bottomRight.x) / 2, (topRight.y + bottomRight.y) / 2,
                               0);
    // The three codes of a row follow one another from left to right, so half the distance from
    // the row's first code is the share of the way along it: 0, 0.5 or 1. Working from the corners
    // keeps this right for a turned text.
    if (code >= kAnchorTopLeft && code <= kAnchorTopRight)
        return at(topLeft, topRight, (code - kAnchorTopLeft) / 2.0);
    if (code >= kAnchorMiddleLeft && code <= kAnchorMiddleRight)
        return at(midLeft, midRight, (code - kAnchorMiddleLeft) / 2.0);
    if (code >= kAnchorBottomLeft && code <= kAnchorBottomRight)
        return at(bottomLeft, bottomRight, (code - kAnchorBottomLeft) / 2.0);
    // A code outside the three rows gives the origin, unlike a text that cannot be built, which
    // gives the undefined point.
    return ZcGePoint2d(0.0, 0.0);
}

bool TqRsLabelEntityText::isCurvedText() const {
    assertReadEnabled();
    const TqRsLabelLayout* layout = ownerLayout();
    // The layout and the text must both allow it, and the text's own angle must be zero within
    // tolerance; a text turned against its anchor is drawn straight.
    return layout && layout->allowCurvedText() && m_allowCurvedText.value() &&
           std::fabs(m_angle.value()) <= ZcGeContext::gTol.equalPoint();
}

// ---- Drawing

void TqRsLabelEntityText::drawEntity(ZcGiWorldDraw* draw, ZcDbEntity* drawn, ZcDbEntity* labelled,
                                     bool withoutBorder) {
    if (!draw || !drawn) return;
    if (!visibility().value()) return;
    // Without a context the test for plotting is skipped and the text is drawn.
    if (draw->context() && draw->context()->isPlotGeneration() && !isPlotGeneration().value())
        return;
    std::unique_ptr<ZcDbEntity> entity(acadEntity());
    auto* text = static_cast<ZcDbMText*>(entity.get());
    if (!text) return;
    // Null when the labelled object is missing or not a curve; the text is then drawn straight
    // even if curved text is allowed.
    ZcDbCurve* curve = ZcDbCurve::cast(labelled);
    ZcDbObjectId layerId = drawn->layerId();
    if (const TqRsLabelLayout* layout = ownerLayout()) {
        const ZcDbObjectId own = layout->layer().value();
        ZcDbDatabase* db = drawn->database();
        // The layout's layer wins over that of the drawn entity unless it is unset or is layer 0
        // of the drawing, which means following the entity.
        if (!own.isNull() && !(db && own == db->layerZero())) layerId = own;
    }
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setLayer(layerId);
    text->setLayer(layerId);
    // A layer that cannot be read (erased, say) leaves the text undrawn.
    ZcDbObjectPointer<ZcDbLayerTableRecord> layer(layerId, ZcDb::kForRead);
    if (layer.openStatus() != Zcad::eOk) return;
    if (layer->isOff() || layer->isFrozen()) return;
    const bool curved = curve && isCurvedText();
    // Border and mask go first, so that the fill lies under the letters. The flag leaves out the
    // mask along with the border.
    if (!withoutBorder) {
        const ZcCmColor borderColor =
            tqstConvertLogicalToRealColor(m_borderColor.value(), layer.object(), drawn);
        const int borderLineweight = tqstConvertLogicalToRealLineweight(
            static_cast<std::int32_t>(m_borderLineweight.value()), layer.object(), drawn);
        const ZcDbObjectId borderLinetype =
            tqstConvertLogicalToRealLinetype(m_borderLinetype.value(), layer.object(), drawn);
        const ZcCmColor maskColor =
            tqstConvertLogicalToRealColor(m_maskColor.value(), layer.object(), drawn);
        const bool wipeout = m_maskWipeout.value();
        // A wipeout hides what lies below by filling with the background colour, so the chosen
        // mask colour counts only without it.
        const ZcCmColor fill = wipeout ? tqstBackgroundColor(draw) : maskColor;
        const int type = static_cast<int>(m_borderType.value());
        if (curved)
            drawCurvedBorder(draw, text, curve, type, borderColor, borderLinetype, borderLineweight,
                             fill);
        else
            tqstDrawMTextBorder(draw, text, type, m_borderGap.value(), m_borderVisibility.value(),
                                m_maskVisibility.value(), borderColor, borderLinetype,
                                borderLineweight, wipeout, fill);
    }
    // By-layer and by-block values are resolved against the layer found above and the drawn
    // entity. This follows the border, so that the letters take the text's own colour and
    // lineweight.
    traits.setTrueColor(tqstConvertLogicalToRealColor(m_color.value(), layer.object(), drawn));
    traits.setLineWeight(static_cast<ZcDb::LineWeight>(tqstConvertLogicalToRealLineweight(
        static_cast<std::int32_t>(m_lineweight.value()), layer.object(), drawn)));
    if (curved)
        drawCurved(draw, text, curve);
    else
        tqstDrawMText(draw, text);
}

// Gathers the placement for the curve helpers, used alike for the text and its border so that the
// two stay together. The attachment is the stored code counted from 0, without the mirrors, and
// the offsets go unscaled beside the scale, though the text point already includes them.
TqStCurvedTextFrame TqRsLabelEntityText::curvedFrame() const {
    TqStCurvedTextFrame frame;
    // The object's location for the anchor number, asked with no component.
    const TqStFeatureData* data = featureData();
    ZcGePoint2d anchor(0.0, 0.0);
    // Without feature data, or when the object has no such location, the anchor falls back to the
    // origin.
    if (!data || !data->getLocation(m_anchorPoint.value(), anchor, nullptr))
        anchor = ZcGePoint2d(0.0, 0.0);
    frame.anchorLocation = anchor;
    frame.direction = acadDirection();
    frame.textPointLocation = acadTextPointLocation();
    frame.attachment = static_cast<int>(m_attachment.value());
    frame.offsetX = m_offsetX.value();
    frame.offsetY = m_offsetY.value();
    frame.scale = scaleFactor();
    return frame;
}

void TqRsLabelEntityText::drawCurved(ZcGiWorldDraw* draw, ZcDbMText* text, ZcDbCurve* curve) const {
    tqstDrawCurvedMText(draw, text, curve, curvedFrame());
}

void TqRsLabelEntityText::drawCurvedBorder(ZcGiWorldDraw* draw, ZcDbMText* text, ZcDbCurve* curve,
                                           int type, const ZcCmColor& borderColor,
                                           const ZcDbObjectId& borderLinetype, int borderLineweight,
                                           const ZcCmColor& fill) const {
    tqstDrawCurvedMTextBorder(draw, text, curve, curvedFrame(), type, m_borderGap.value(),
                              m_borderVisibility.value(), m_maskVisibility.value(), borderColor,
                              borderLinetype, borderLineweight, m_maskWipeout.value(), fill);
}

// ---- Filing

Zcad::ErrorStatus TqRsLabelEntityText::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqRsLabelEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return filer->filerStatus();
    // The version covers only this class's part; the common part before it is filed by the base
    // class.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return filer->filerStatus();
    // propertyAt() is not const, but the properties are only written out here, not changed.
    auto* self = const_cast<TqRsLabelEntityText*>(this);
    // Table order: the fields up to the empty-value mode, the shelf mode,
    // the mask and border, and last the curved-text switch.
    for (int i = 0; i <= 11; ++i) self->propertyAt(i)->dwgOutFields(filer);
    // The order by index is 0 to 11, 13, 14 to 23, then 12. dwgInFields() must follow the same
    // one.
    m_draggedShelfMode.dwgOutFields(filer);
    for (int i = 14; i < kLabelTextPropertyCount; ++i) self->propertyAt(i)->dwgOutFields(filer);
    m_allowCurvedText.dwgOutFields(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsLabelEntityText::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    // A common part this build cannot read (a newer one) stops with its status.
    const Zcad::ErrorStatus common = TqRsLabelEntity::dwgInFields(filer);
    if (common != Zcad::eOk) return common;
    std::uint32_t version = 0;
    const Zcad::ErrorStatus versionStatus = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (versionStatus != Zcad::eOk) return versionStatus;
    // Version 0 carries no fields that are read here, so the text keeps the values it has.
    if (version == 0) return filer->filerStatus();
    // Fields 2-12: anchor to lineweight.
    for (int i = 0; i <= 10; ++i) propertyAt(i)->dwgInFields(filer);
    // Fields added later are read only from versions that hold them; reading one too many would
    // shift all that follow. Version 1 goes straight from the lineweight to the mask, version 2
    // adds the empty-value mode, version 3 the shelf mode and version 5 the curved-text switch. A
    // field that is not read keeps its present value.
    if (version >= 2) m_emptyValueMode.dwgInFields(filer);
    if (version == 3) {
        // Version 3 kept the dragged visibility here; it lives in the common part now.
        TqStPropertyBoolean dragged(true);
        dragged.dwgInFields(filer);
        // The common part has been read already, so this value replaces what it left there.
        draggedVisibility() = dragged.value();
    }
    if (version >= 3) m_draggedShelfMode.dwgInFields(filer);
    for (int i = 14; i < kLabelTextPropertyCount; ++i) propertyAt(i)->dwgInFields(filer);
    if (version >= 5) m_allowCurvedText.dwgInFields(filer);
    return filer->filerStatus();
}
