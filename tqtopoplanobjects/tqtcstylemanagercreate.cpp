// The style manager's default content: every style, set and registry made
// with its name, its type text and, for factory styles, the factory stamp.
#include <utility>

#include "internal/tqtcstyletree.h"
#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbmarkerstyle.h"
#include "tqstyles/tqdbquantitydataregistry.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrsdatapropertykinds.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqtopoplanobjects/tqdbslope2dstyle.h"
#include "tqtopoplanobjects/tqtcstylemanager.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// This text and the next serve as node keys as well as style names, because the short form of
// fileNewStyle uses one text for both. Changing a text changes the key that the duplicate check
// looks for, so a drawing that holds the old name would get a second style beside it.
constexpr const wchar_t* kCreateGeoPointsName = L"Ведомости геоточек";
constexpr const wchar_t* kCreateRedPointsName = L"Ведомости опорных точек";

// The four slope styles beside the standard one, with their slope types.
constexpr std::pair<const wchar_t*, TqDbSlope2d::SlopeType> kCreateSlopeStyles[] = {
    {L"Неукрепленный", TqDbSlope2d::kUnreinforced},
    {L"Укрепленный", TqDbSlope2d::kReinforced},
    {L"Проектный", TqDbSlope2d::kDesign},
    {L"Добычного уступа", TqDbSlope2d::kMiningBench}};

// Makes `style` (name, type text, factory stamp when asked, then `finish`)
// and files it in the node of `type` under `key`, when the node opens for
// write and has no entry of that key (case aside). The id, else null; a
// style that is not filed is deleted.
constexpr const wchar_t* kCreateExplicationName = L"Экспликация зданий и сооружений";

// One column of an extra point table. kind and feature together choose the value shown in the
// cells, through tqstDefaultValueFormatString. A null upper means that no upper header is set.
// Columns of one group repeat the same upper text, as X, Y and Z do with "Координаты".
struct CreateColumn {
    const wchar_t* upper;
    const wchar_t* header;
    // Has to fit the feature of the same row, as both go into one call: in these tables names and
    // descriptions go with 1, X and Y with 4, elevations with 5.
    int kind;
    const wchar_t* feature;
};

// The columns of the two extra point-table styles ("прверхности" as the
// drawings have it).
constexpr CreateColumn kCreateGeoPointColumns[10] = {
    {nullptr, L"№", 0, L"Номер строки"},          {L"Общие", L"Номер", 0, L"ГТ - Номер"},
    {L"Общие", L"Описание", 1, L"ГТ - Описание"}, {L"Общие", L"Имя", 1, L"ГТ - Имя"},
    {L"Координаты", L"X", 4, L"Координата - X"},  {L"Координаты", L"Y", 4, L"Координата - Y"},
    {L"Координаты", L"Z", 5, L"ГТ - Отметка"},    {L"Коды", L"Код 1", 1, L"ГТ - Код1"},
    {L"Коды", L"Код 2", 1, L"ГТ - Код2"},         {L"Коды", L"Код 3", 1, L"ГТ - Код3"}};
// Row order is column order. The last row, for example, gives the tenth column: upper header
// "Отметки", header "Черная", and a cell text built from kind 5 and "ОТ - Черная отметка".
constexpr CreateColumn kCreateRedPointColumns[10] = {
    {nullptr, L"№", 0, L"Номер строки"},
    {L"Общие", L"Номер", 0, L"ОТ - Номер"},
    {L"Общие", L"Имя прверхности", 1, L"ОТ - Имя поверхности"},
    {L"Общие", L"Тип", 1, L"ОТ - Тип"},
    {L"Общие", L"Описание", 1, L"ОТ - Описание"},
    {L"Координаты", L"X", 4, L"Координата - X"},
    {L"Координаты", L"Y", 4, L"Координата - Y"},
    {L"Отметки", L"Красная", 5, L"ОТ - Красная отметка"},
    {L"Отметки", L"Рабочая", 5, L"ОТ - Рабочая отметка"},
    {L"Отметки", L"Черная", 5, L"ОТ - Черная отметка"}};

// Builds a table style from one of the column tables above. The style comes back without a name
// and outside any database; fileNewStyle names it and takes it over. The parameter is a reference
// to an array of exactly ten, so a table of another length does not compile until this signature
// changes too.
TqDbTableStyle* createExtraPointStyle(const CreateColumn (&columns)[10]) {
    auto* style = new TqDbTableStyle();
    // The defaults go in first, so the sorting and shifting flags set next have the last word.
    style->makeDefault();
    style->setCanBeSorted(true);
    style->setCanBeShifted(false);
    for (const CreateColumn& c : columns) {
        auto* column = new TqRsTableStyleColumn();
        // Only the row-number column has a null upper text here, and it must not reach the setter.
        if (c.upper) column->setUpperHeaderText(c.upper);
        column->setHeaderText(c.header);
        column->setContentValue(tqstDefaultValueFormatString(c.kind, c.feature));
        style->append(column);
    }
    return style;
}

// "№", "Описание" and "Тип" (projected or existing) of the building explication.
void createExplicationProperties(TqDbDataPropertySet& set) {
    // Each name becomes a string property with an empty default value. Only "Тип" also gets a list
    // of two values to choose from.
    for (const wchar_t* name : {L"№", L"Описание", L"Тип"}) {
        auto* property = new TqRsDataPropertyString(name, nullptr);
        property->setDefaultValue(CString());
        // The CString makes this a comparison of text; two wchar_t pointers would be compared by
        // address.
        if (CString(name) == L"Тип") {
            property->domenAppend(L"Проектный");
            property->domenAppend(L"Существующий");
            property->setDomenType(TqSt::kDomenList);
        }
        // A property that the set refuses still belongs to this function and is deleted here. One
        // that it accepts must be left alone.
        if (!set.append(property)) delete property;
    }
}

// Takes a style built by the caller through a fixed order: open the node and check it, name the
// style, add it to the database, stamp it, run finish, close it, enter its id in the node.
// Ownership of style passes in with the call, so callers hand over a fresh object and must not use
// the pointer afterwards. The null id does not tell a taken key from a failed open or add.
template <class Style, class Finish>
ZcDbObjectId fileNewStyle(const TqTcStyleManager& manager, int type, const CString& key,
                          Style* style, const CString& name, const CString& typeText, bool factory,
                          ZcDbDatabase* database, Finish&& finish) {
    ZcDbObjectPointer<TqDbTreeNode> node(manager.styleRoot(type, database), ZcDb::kForWrite);
    // The open status is tested first because the key can be looked up only in an opened node. All
    // this happens before the add, so a taken key leaves the database unchanged and the style is
    // still a plain heap object that delete may free.
    if (node.openStatus() != Zcad::eOk || node->isKeyExist(key) || !database) {
        delete style;
        return ZcDbObjectId::kNull;
    }
    style->setName(name);
    style->setTypeString(typeText);
    ZcDbObjectId id;
    // After a failed add the style is still outside the database and is deleted. Once the add
    // succeeds the database owns it, and from there on it is closed and never deleted.
    if (database->addZcDbObject(id, style) != Zcad::eOk) {
        delete style;
        return ZcDbObjectId::kNull;
    }
    if (factory) style->updateCreated(true);
    // By now the style has its name, type text and database id and is still open, so finish can
    // fill it and create its storage. On the failing paths above finish does not run.
    finish(*style);
    style->close();
    // The entry needs only the id, so the style can be closed before it. The node closes when its
    // pointer object goes out of scope at the return, and callers may then open the same node
    // again.
    node->setAt(key, id, true);
    return id;
}

// Short form for styles filed under their own name: name is passed on as both key and name, the
// type text follows from type, and finish does nothing.
template <class Style>
ZcDbObjectId fileNewStyle(const TqTcStyleManager& manager, int type, const CString& name,
                          Style* style, bool factory, ZcDbDatabase* database) {
    return fileNewStyle(manager, type, name, style, name, TqTcStyleManager::styleTypeString(type),
                        factory, database, [](Style&) {});
}

}  // namespace

// Picks the creating function for a style type. The label and table functions also need the type
// itself, since each serves several types; the others are tied to one.
ZcDbObjectId TqTcStyleManager::createDefault(int type, const CString& name,
                                             ZcDbDatabase* database) const {
    switch (type) {
        case TqTc::kStyleGeneralMarker:
            return createDefaultGeneralMarkerObjectStyle(name, database);
        case TqTc::kStyleGeneralLabelNote:
        case TqTc::kStyleGeneralLabelTwoPoints:
        case TqTc::kStyleGeneralLabelTangent:
        case TqTc::kStyleGeneralLabelCurve:
        case TqTc::kStyleGeneralLabelSO:
        case TqTc::kStyleGeneralLabelPointOn:
            return createDefaultGeneralLabelStyle(type, name, database);
        case TqTc::kStyleGeneralTableEntityPoint:
        case TqTc::kStyleGeneralTableEntityLine:
        case TqTc::kStyleGeneralTableEntityArea:
        case TqTc::kStyleGeneralTableEntitySummary:
        case TqTc::kStyleGeneralTableLayerSummary:
        case TqTc::kStyleGeneralTableSegment:
        case TqTc::kStyleGeneralTablePointOn:
        case TqTc::kStyleGeneralTableIntersection:
        case TqTc::kStyleGeneralTableQTOSummary:
        case TqTc::kStyleGeneralTableQTODetailed:
        case TqTc::kStyleGeneralTableComplexStyles:
            return createDefaultGeneralTableStyle(type, name, database);
        case TqTc::kStyleGeneralObjectData:
            return createDefaultGeneralPropertySet(name, database);
        case TqTc::kStyleGeneralQuantityDataRegistry:
            // name is not used for the registry, which has a fixed key and takes its name from its
            // type text.
            return createDefaultQuantityDataRegistry(database);
        case TqTc::kStyleSlope2dStyles:
            return createDefaultSlope2dObjectStyle(name, database);
        default:
            return ZcDbObjectId::kNull;
    }
}

ZcDbObjectId TqTcStyleManager::createDefaultGeneralMarkerObjectStyle(const CString& name,
                                                                     ZcDbDatabase* database) const {
    return fileNewStyle(*this, TqTc::kStyleGeneralMarker, name, new TqDbMarkerStyle(), true,
                        database);
}

// type has to be one of the six label types: createDefaultLabelStyle answers null for others, and
// fileNewStyle works on the pointer it is given.
ZcDbObjectId TqTcStyleManager::createDefaultGeneralLabelStyle(int type, const CString& name,
                                                              ZcDbDatabase* database) const {
    // The label style is built before the key is checked, so a repeated call builds one and
    // fileNewStyle deletes it again. The id is then null although a style of that name exists.
    const ZcDbObjectId id =
        fileNewStyle(*this, type, name, createDefaultLabelStyle(type, name), true, database);
    // Also when the style was there: the node's storage may be missing.
    createDefaultExpressStorage(styleRoot(type, database), database);
    return id;
}

// This function and the five after it only fix the type; the work and the result are those of
// createDefaultGeneralLabelStyle.
ZcDbObjectId TqTcStyleManager::createDefaultGeneralLabelStyleNote(const CString& name,
                                                                  ZcDbDatabase* database) const {
    return createDefaultGeneralLabelStyle(TqTc::kStyleGeneralLabelNote, name, database);
}

ZcDbObjectId TqTcStyleManager::createDefaultGeneralLabelStyleTwoPoints(
    const CString& name, ZcDbDatabase* database) const {
    return createDefaultGeneralLabelStyle(TqTc::kStyleGeneralLabelTwoPoints, name, database);
}

ZcDbObjectId TqTcStyleManager::createDefaultGeneralLabelStyleTangent(const CString& name,
                                                                     ZcDbDatabase* database) const {
    return createDefaultGeneralLabelStyle(TqTc::kStyleGeneralLabelTangent, name, database);
}

ZcDbObjectId TqTcStyleManager::createDefaultGeneralLabelStyleCurve(const CString& name,
                                                                   ZcDbDatabase* database) const {
    return createDefaultGeneralLabelStyle(TqTc::kStyleGeneralLabelCurve, name, database);
}

ZcDbObjectId TqTcStyleManager::createDefaultGeneralLabelStyleSO(const CString& name,
                                                                ZcDbDatabase* database) const {
    return createDefaultGeneralLabelStyle(TqTc::kStyleGeneralLabelSO, name, database);
}

ZcDbObjectId TqTcStyleManager::createDefaultGeneralLabelStylePointOn(const CString& name,
                                                                     ZcDbDatabase* database) const {
    return createDefaultGeneralLabelStyle(TqTc::kStyleGeneralLabelPointOn, name, database);
}

// Files a table style, then gives the node of some types an expression storage. The second part
// does not look at id, so it also runs when the style was already there and the result is null.
ZcDbObjectId TqTcStyleManager::createDefaultGeneralTableStyle(int type, const CString& name,
                                                              ZcDbDatabase* database) const {
    TqDbTableStyle* style = createDefaultTableStyle(type, name);
    if (!style) return ZcDbObjectId::kNull;
    const ZcDbObjectId id = fileNewStyle(*this, type, name, style, true, database);
    // The node is opened anew by the storage functions, which works because fileNewStyle has
    // released its own write access by now.
    const ZcDbObjectId node = styleRoot(type, database);
    switch (type) {
        case TqTc::kStyleGeneralTableEntityPoint:
        case TqTc::kStyleGeneralTableEntityLine:
        case TqTc::kStyleGeneralTableEntityArea:
        case TqTc::kStyleGeneralTableLayerSummary:
        case TqTc::kStyleGeneralTableIntersection:
            createDefaultExpressStorage(node, database);
            // Has to follow the line above, because it adds expressions to the storage that the
            // node holds by then.
            createDefaultExpressStorageExpression(type, node, database);
            break;
        case TqTc::kStyleGeneralTableQTOSummary:
        case TqTc::kStyleGeneralTableQTODetailed:
            createDefaultExpressStorage(node, database);
            break;
        default:
            break;
    }
    return id;
}

ZcDbObjectId TqTcStyleManager::createDefaultSlope2dObjectStyle(const CString& name,
                                                               ZcDbDatabase* database) const {
    return fileNewStyle(*this, TqTc::kStyleSlope2dStyles, name, new TqDbSlope2dStyle(), true,
                        database);
}

ZcDbObjectId TqTcStyleManager::createDefaultGeneralSemanticSet(const CString&,
                                                               ZcDbDatabase*) const {
    return ZcDbObjectId::kNull;
}

ZcDbObjectId TqTcStyleManager::createDefaultGeneralQuantityGroup(const CString&,
                                                                 ZcDbDatabase*) const {
    return ZcDbObjectId::kNull;
}

ZcDbObjectId TqTcStyleManager::createDefaultGeneralSemanticRegistry(ZcDbDatabase* database) const {
    const CString text = L"Реестр показателей";
    return fileNewStyle(*this, TqTc::kStyleGeneralSemanticData,
                        kNodeKey_General_Semantic_Data_Registry, new TqDbDataPropertySet(true),
                        text, text, true, database, [](TqDbDataPropertySet&) {});
}

// The registry is filed in the quantity data node, while its name and type text come from the
// registry type. The key is fixed, so a node holds one registry at most, and a second call gives a
// null id.
ZcDbObjectId TqTcStyleManager::createDefaultQuantityDataRegistry(ZcDbDatabase* database) const {
    const CString text = styleTypeString(TqTc::kStyleGeneralQuantityDataRegistry);
    return fileNewStyle(*this, TqTc::kStyleGeneralQuantityData,
                        kNodeKey_General_Quantity_Data_Registry, new TqDbQuantityDataRegistry(),
                        text, text, true, database,
                        [](TqDbQuantityDataRegistry& registry) { registry.createStorage(); });
}

// Sets of this kind start empty, except the one named exactly as kCreateExplicationName, which
// gets its three properties. The lambda may hold name by reference because fileNewStyle runs it
// before returning.
ZcDbObjectId TqTcStyleManager::createDefaultGeneralPropertySet(const CString& name,
                                                               ZcDbDatabase* database) const {
    return fileNewStyle(*this, TqTc::kStyleGeneralObjectData, name, new TqDbDataPropertySet(false),
                        name, styleTypeString(TqTc::kStyleGeneralObjectData), true, database,
                        [&name](TqDbDataPropertySet& set) {
                            // The properties go in before createStorage, so the storage is made
                            // for a set that already has its content.
                            if (name == kCreateExplicationName) createExplicationProperties(set);
                            set.createStorage();
                        });
}

// Passes false for factory, so this style, like the one for red points below, is filed without the
// factory stamp.
ZcDbObjectId TqTcStyleManager::createAdditionalTableStyleEntityPointGeoPointsStyle(
    ZcDbDatabase* database) const {
    return fileNewStyle(*this, TqTc::kStyleGeneralTableEntityPoint, kCreateGeoPointsName,
                        createExtraPointStyle(kCreateGeoPointColumns), false, database);
}

ZcDbObjectId TqTcStyleManager::createAdditionalTableStyleEntityPointRedPointsStyle(
    ZcDbDatabase* database) const {
    return fileNewStyle(*this, TqTc::kStyleGeneralTableEntityPoint, kCreateRedPointsName,
                        createExtraPointStyle(kCreateRedPointColumns), false, database);
}

// Uses the long form of fileNewStyle because each style needs its slope type set in finish. The
// ids are dropped: a name already in the node is skipped and the loop goes on with the next.
void TqTcStyleManager::createAdditionalSlope2dObjectStyles(ZcDbDatabase* database) const {
    for (const auto& entry : kCreateSlopeStyles) {
        const TqDbSlope2d::SlopeType slopeType = entry.second;
        fileNewStyle(*this, TqTc::kStyleSlope2dStyles, entry.first, new TqDbSlope2dStyle(),
                     entry.first, styleTypeString(TqTc::kStyleSlope2dStyles), true, database,
                     [slopeType](TqDbSlope2dStyle& style) {
                         // Every type of the table is one the style takes.
                         static_cast<void>(style.setSlopeType(slopeType));
                     });
    }
}
