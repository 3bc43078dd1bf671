// The content of the module's default styles: the texts of the six general
// label styles, the table styles filled by their table classes, and the
// expression storages of the style nodes with their default expressions.
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrsexpression.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqtopoplanobjects/tqdbtabledatacommoncomplex.h"
#include "tqtopoplanobjects/tqdbtabledatacommonentityarea.h"
#include "tqtopoplanobjects/tqdbtabledatacommonentityline.h"
#include "tqtopoplanobjects/tqdbtabledatacommonentitypoint.h"
#include "tqtopoplanobjects/tqdbtabledatacommonentitysummary.h"
#include "tqtopoplanobjects/tqdbtabledatacommonlayersummary.h"
#include "tqtopoplanobjects/tqdbtabledatacurveentitypointon.h"
#include "tqtopoplanobjects/tqdbtabledatacurveentitysegment.h"
#include "tqtopoplanobjects/tqdbtabledataquantitydetailed.h"
#include "tqtopoplanobjects/tqdbtabledataquantitysummary.h"
#include "tqtopoplanobjects/tqtcstylemanager.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Compared with the style name by exact text. The other file holds the same text for the property
// set of this name, and the two have to change together.
constexpr const wchar_t* kDefaultsExplicationName = L"Экспликация зданий и сооружений";
// Marks "leave as it is". Zero could not serve, since it is a real setting: the radius of the
// curve label asks for precision 0.
constexpr int kDefaultsNoSetter = -1;

// The format text of a default value of the kind and name, with the sign
// mode and precision of a number set first when asked.
CString defaultsField(int kind, const wchar_t* name, int sign = kDefaultsNoSetter,
                      int precision = kDefaultsNoSetter) {
    // The value object is made only to be formatted. It belongs to this function, so it is deleted
    // once its text has been copied into field. An unknown kind or name that yields null gives an
    // empty text.
    TqStValue* value = tqstDefaultValue(kind, name);
    if (!value) return CString();
    // Sign and precision exist only on number values; for other kinds the two arguments have no
    // effect.
    if (auto* number = dynamic_cast<TqStValueDouble*>(value)) {
        if (sign != kDefaultsNoSetter) number->setSign(static_cast<TqSt::SignType>(sign));
        if (precision != kDefaultsNoSetter)
            number->setPrecision(static_cast<TqSt::PrecisionType>(precision));
    }
    const CString field = value->formatString();
    delete value;
    return field;
}

// The settings in which the default label texts differ; what they share is set in defaultsText.
// anchor and attachment are passed on as plain numbers.
struct DefaultsText {
    const wchar_t* name;
    unsigned anchor;
    // When false, the angle is not touched and stays as the text entity's constructor left it.
    // When true, it is set to 0.
    bool angleSet;
    double offsetX;
    double offsetY;
    unsigned attachment;
    const wchar_t* colour;
};

// A text of height 2.5 anchored to the labelled object.
void defaultsText(TqDbLabelStyle* style, const DefaultsText& t, const CString& contents) {
    auto* text = new TqRsLabelEntityText(nullptr);
    text->setName(t.name);
    text->contents() = contents;
    text->anchorEntity() = CString(TqSt::kLabelAnchorObject);
    text->anchorPoint() = t.anchor;
    text->height() = 2.5;
    if (t.angleSet) text->angle() = 0.0;
    text->offsetX() = t.offsetX;
    text->offsetY() = t.offsetY;
    text->attachment() = t.attachment;
    text->color() = tqedStringToColor(t.colour);
    // The layout takes the text over, so it is not deleted here. Texts lie in the layout in the
    // order of the calls.
    style->layout().append(text);
}

TqDbLabelStyle* defaultsLabelStyle(const CString& name) {
    auto* style = new TqDbLabelStyle();
    style->setName(name);
    return style;
}

// Direction above and length below the middle of a straight connection.
TqDbLabelStyle* defaultsStraightStyle(const CString& name) {
    // Both texts hang on anchor 23 and are kept apart by offset and attachment: the direction has
    // +1.0 with attachment 7, the length -1.0 with attachment 1. Changing one of the pair alone
    // could make the texts overlap.
    TqDbLabelStyle* style = defaultsLabelStyle(name);
    style->draggedState().canBeDragged() = true;
    defaultsText(style, {L"Направление (Текст)", 23, true, 0, 1.0, 7, L"BYBLOCK"},
                 defaultsField(7, L"Направление"));
    defaultsText(style, {L"Длина (Текст)", 23, true, 0, -1.0, 1, L"BYBLOCK"},
                 defaultsField(3, L"Длина"));
    return style;
}

TqDbLabelStyle* defaultsNoteStyle(const CString& name) {
    TqDbLabelStyle* style = defaultsLabelStyle(name);
    style->draggedState().canBeDragged() = true;
    // The contents are the fixed word "Заметка", with no field that reads the object.
    defaultsText(style, {L"Заметка (Текст)", 10, false, 0, 0, 4, L"BYBLOCK"}, L"Заметка");
    return style;
}

// The letters of "Y-", " P-", "K-" and " T-" are Latin.
TqDbLabelStyle* defaultsCurveStyle(const CString& name) {
    // Two lines of text on either side of the curve. The upper one reads "Y-", the angle field, "
    // P-" and the radius field; the lower one reads "K-", the length field, " T-" and the tangent
    // field. Radius, length and tangent use sign mode 3, and only the radius also has its
    // precision set, to 0.
    TqDbLabelStyle* style = defaultsLabelStyle(name);
    style->layout().setAllowCurvedText(true);
    style->draggedState().canBeDragged() = true;
    defaultsText(style, {L"Угол и радиус (Текст)", 23, false, 0, 1.0, 7, L"7"},
                 CString(L"Y-") + defaultsField(6, L"Угол кривой") + L" P-" +
                     defaultsField(3, L"Радиус", 3, 0));
    defaultsText(
        style, {L"Длина и тангенс (Текст)", 23, false, 0, -1.0, 1, L"7"},
        CString(L"K-") + defaultsField(3, L"Длина", 3) + L" T-" + defaultsField(3, L"Тангенс", 3));
    return style;
}

TqDbLabelStyle* defaultsStationOffsetStyle(const CString& name) {
    TqDbLabelStyle* style = defaultsLabelStyle(name);
    style->draggedState().canBeDragged() = true;
    // Station and offset share one text entity, and the line break in the middle puts the offset
    // on a second line.
    defaultsText(style, {L"Пикет - Смещение (Текст)", 10, false, 1.0, 1.0, 7, L"7"},
                 CString(L"ПИКЕТ: ") + defaultsField(11, L"Пикет") + L"\nСМЕЩЕНИЕ: " +
                     defaultsField(3, L"Смещение"));
    return style;
}

// A tick across the object at the point, and the station above it.
TqDbLabelStyle* defaultsPointOnStyle(const CString& name) {
    TqDbLabelStyle* style = defaultsLabelStyle(name);
    style->layout().setAllowCurvedText(true);
    style->draggedState().canBeDragged() = true;
    // The start is shifted by +1.0 and the end by -1.0, so the line runs from one side of the
    // object to the other. useEndPointAnchor makes the end follow its own anchor.
    auto* tick = new TqRsLabelEntityLine(nullptr);
    tick->setName(L"Риска");
    tick->startPointAnchorEntity() = CString(TqSt::kLabelAnchorObject);
    tick->startPointAnchorPoint() = 10u;
    tick->startPointYOffset() = 1.0;
    tick->useEndPointAnchor() = true;
    tick->endPointAnchorEntity() = CString(TqSt::kLabelAnchorObject);
    tick->endPointAnchorPoint() = 40u;
    tick->endPointYOffset() = -1.0;
    tick->color() = tqedStringToColor(L"7");
    tick->draggedVisibility() = true;
    style->layout().append(tick);
    // The offset of 1.5 lifts the text 0.5 beyond the start of the tick, which lies at 1.0, so the
    // two do not touch.
    defaultsText(style, {L"Пикет (Текст)", 10, true, 0, 1.5, 7, L"BYBLOCK"},
                 CString(L"ПК ") + defaultsField(11, L"Пикет"));
    return style;
}

}  // namespace

// Builds a label style in memory only. The caller owns the result and has to file or delete it; in
// the create functions fileNewStyle does that. Two-point and tangent labels share one layout and
// differ only in type text. An unlisted type returns null before anything is allocated.
TqDbLabelStyle* TqTcStyleManager::createDefaultLabelStyle(int type, const CString& name) {
    TqDbLabelStyle* style = nullptr;
    switch (type) {
        case TqTc::kStyleGeneralLabelNote:
            style = defaultsNoteStyle(name);
            break;
        case TqTc::kStyleGeneralLabelTwoPoints:
        case TqTc::kStyleGeneralLabelTangent:
            style = defaultsStraightStyle(name);
            break;
        case TqTc::kStyleGeneralLabelCurve:
            style = defaultsCurveStyle(name);
            break;
        case TqTc::kStyleGeneralLabelSO:
            style = defaultsStationOffsetStyle(name);
            break;
        case TqTc::kStyleGeneralLabelPointOn:
            style = defaultsPointOnStyle(name);
            break;
        default:
            return nullptr;
    }
    // Common to the six types, and reached only with a style that exists, because the default case
    // has already returned.
    style->setTypeString(styleTypeString(type));
    style->layout().useScale() = true;
    style->updateCreated(true);
    return style;
}

// Chooses a fill function by type, then applies it to a new style that the caller owns. A null
// fill and a null result differ: an intersection table has no fill function but still yields a
// named style with its type text, while an unlisted type yields no style.
TqDbTableStyle* TqTcStyleManager::createDefaultTableStyle(int type, const CString& name) {
    void (*fill)(TqDbTableStyle*) = nullptr;
    switch (type) {
        case TqTc::kStyleGeneralTableEntityPoint:
            fill = &TqDbTableDataCommonEntityPoint::makeDefaultTableStyle;
            break;
        case TqTc::kStyleGeneralTableEntityLine:
            // One name among the line tables is special: the explication of buildings gets its own
            // columns, and other names get the default ones.
            fill = name == kDefaultsExplicationName
                       ? &TqDbTableDataCommonEntityLine::makeExplicataionBuildingTableStyle
                       : &TqDbTableDataCommonEntityLine::makeDefaultTableStyle;
            break;
        case TqTc::kStyleGeneralTableEntityArea:
            fill = &TqDbTableDataCommonEntityArea::makeDefaultTableStyle;
            break;
        case TqTc::kStyleGeneralTableEntitySummary:
            fill = &TqDbTableDataCommonEntitySummary::makeDefaultTableStyle;
            break;
        case TqTc::kStyleGeneralTableLayerSummary:
            fill = &TqDbTableDataCommonLayerSummary::makeDefaultTableStyle;
            break;
        case TqTc::kStyleGeneralTableSegment:
            fill = &TqDbTableDataCurveEntitySegment::makeDefaultTableStyle;
            break;
        case TqTc::kStyleGeneralTablePointOn:
            fill = &TqDbTableDataCurveEntityPointOn::makeDefaultTableStyle;
            break;
        case TqTc::kStyleGeneralTableIntersection:
            break;
        case TqTc::kStyleGeneralTableQTOSummary:
            fill = &TqDbTableDataQuantitySummary::makeDefaultTableStyle;
            break;
        case TqTc::kStyleGeneralTableQTODetailed:
            fill = &TqDbTableDataQuantityDetailed::makeDefaultTableStyle;
            break;
        case TqTc::kStyleGeneralTableComplexStyles:
            fill = &TqDbTableDataCommonComplex::makeDefaultTableStyle;
            break;
        default:
            return nullptr;
    }
    auto* style = new TqDbTableStyle();
    style->setName(name);
    if (fill) fill(style);
    // Set after the fill function has run, so the type text given here is the one that stays.
    style->setTypeString(styleTypeString(type));
    style->updateCreated(true);
    return style;
}

// Can be called again at will: a node that already has a storage is left as it is, and so are a
// null node id and a null database. Failures are silent, and the node then simply stays without a
// storage.
void TqTcStyleManager::createDefaultExpressStorage(const ZcDbObjectId& nodeId,
                                                   ZcDbDatabase* database) const {
    if (nodeId.isNull() || !database) return;
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk || !node->expressionStorageId().isNull()) return;
    auto* storage = new TqDbExpressionStorage();
    ZcDbObjectId id;
    // Only a storage that the database did not accept is deleted; an accepted one is closed
    // further down.
    if (database->addZcDbObject(id, storage) != Zcad::eOk) {
        delete storage;
        return;
    }
    // Node and storage are linked both ways: the storage gets the node as owner here, and the node
    // gets the storage's id in the last step. Without that id the next call would find no storage
    // and make another.
    storage->setOwnerId(nodeId);
    storage->updateCreated(true);
    storage->close();
    node->setExpressionStorageId(id);
}

// Adds the default volume expression for line and area tables. Point, layer summary and
// intersection tables come here too and leave at once.
void TqTcStyleManager::createDefaultExpressStorageExpression(int type, const ZcDbObjectId& nodeId,
                                                             ZcDbDatabase*) const {
    if (type != TqTc::kStyleGeneralTableEntityLine && type != TqTc::kStyleGeneralTableEntityArea)
        return;
    ZcDbObjectId storageId;
    {
        // The inner block closes the node as soon as the id is read, so it is not held open while
        // the storage is written.
        ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
        if (node.openStatus() != Zcad::eOk) return;
        storageId = node->expressionStorageId();
    }
    // A node without a storage gives a null id, which does not open, and the function returns
    // without adding anything.
    ZcDbObjectPointer<TqDbExpressionStorage> storage(storageId, ZcDb::kForWrite);
    if (storage.openStatus() != Zcad::eOk) return;
    // The storage refuses a name it holds: a repeated build adds nothing.
    if (TqRsExpression* volume = storage->append(L"Объем")) {
        // The volume starts out as the area times 1.0, so an area of 12.5 gives 12.5 until the
        // factor in the expression is edited.
        volume->setExpression(L"{Площадь} * 1.0");
        volume->setType(static_cast<TqSt::ValueType>(9));
    }
}
