// The style manager's default content: every style, set and registry made
// with its name, its type text and, for factory styles, the factory stamp.
#include <utility>

#include "internal/tqtcstyletree.h"
#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbmarkerstyle.h"
#include "tqstyles/tqdbquantitydataregistry.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqtopoplanobjects/tqdbslope2dstyle.h"
#include "tqtopoplanobjects/tqtcstylemanager.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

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
template <class Style, class Finish>
ZcDbObjectId fileNewStyle(const TqTcStyleManager& manager, int type, const CString& key,
                          Style* style, const CString& name, const CString& typeText, bool factory,
                          ZcDbDatabase* database, Finish&& finish) {
    ZcDbObjectPointer<TqDbTreeNode> node(manager.styleRoot(type, database), ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk || node->isKeyExist(key) || !database) {
        delete style;
        return ZcDbObjectId::kNull;
    }
    style->setName(name);
    style->setTypeString(typeText);
    ZcDbObjectId id;
    if (database->addZcDbObject(id, style) != Zcad::eOk) {
        delete style;
        return ZcDbObjectId::kNull;
    }
    if (factory) style->updateCreated(true);
    finish(*style);
    style->close();
    node->setAt(key, id, true);
    return id;
}

template <class Style>
ZcDbObjectId fileNewStyle(const TqTcStyleManager& manager, int type, const CString& name,
                          Style* style, bool factory, ZcDbDatabase* database) {
    return fileNewStyle(manager, type, name, style, name, TqTcStyleManager::styleTypeString(type),
                        factory, database, [](Style&) {});
}

}  // namespace

ZcDbObjectId TqTcStyleManager::createDefault(int type, const CString& name,
                                             ZcDbDatabase* database) const {
    switch (type) {
        case TqTc::kStyleGeneralMarker:
            return fileNewStyle(*this, type, name, new TqDbMarkerStyle(), true, database);
        case TqTc::kStyleGeneralLabelNote:
        case TqTc::kStyleGeneralLabelTwoPoints:
        case TqTc::kStyleGeneralLabelTangent:
        case TqTc::kStyleGeneralLabelCurve:
        case TqTc::kStyleGeneralLabelSO:
        case TqTc::kStyleGeneralLabelPointOn:
            return fileNewStyle(*this, type, name, new TqDbLabelStyle(), true, database);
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
            return fileNewStyle(*this, type, name, new TqDbTableStyle(), true, database);
        case TqTc::kStyleGeneralObjectData:
            return createDefaultGeneralPropertySet(name, database);
        case TqTc::kStyleGeneralQuantityDataRegistry:
            return createDefaultQuantityDataRegistry(database);
        case TqTc::kStyleSlope2dStyles:
            return fileNewStyle(*this, type, name, new TqDbSlope2dStyle(), true, database);
        default:
            return ZcDbObjectId::kNull;
    }
}

ZcDbObjectId TqTcStyleManager::createDefaultGeneralSemanticRegistry(ZcDbDatabase* database) const {
    const CString text = L"Реестр показателей";
    return fileNewStyle(*this, TqTc::kStyleGeneralSemanticData,
                        kNodeKey_General_Semantic_Data_Registry, new TqDbDataPropertySet(true),
                        text, text, true, database, [](TqDbDataPropertySet&) {});
}

ZcDbObjectId TqTcStyleManager::createDefaultQuantityDataRegistry(ZcDbDatabase* database) const {
    const CString text = styleTypeString(TqTc::kStyleGeneralQuantityDataRegistry);
    return fileNewStyle(*this, TqTc::kStyleGeneralQuantityData,
                        kNodeKey_General_Quantity_Data_Registry, new TqDbQuantityDataRegistry(),
                        text, text, true, database, [](TqDbQuantityDataRegistry&) {});
}

ZcDbObjectId TqTcStyleManager::createDefaultGeneralPropertySet(const CString& name,
                                                               ZcDbDatabase* database) const {
    return fileNewStyle(*this, TqTc::kStyleGeneralObjectData, name, new TqDbDataPropertySet(false),
                        true, database);
}

ZcDbObjectId TqTcStyleManager::createAdditionalTableStyleEntityPointGeoPointsStyle(
    ZcDbDatabase* database) const {
    return fileNewStyle(*this, TqTc::kStyleGeneralTableEntityPoint, kCreateGeoPointsName,
                        new TqDbTableStyle(), false, database);
}

ZcDbObjectId TqTcStyleManager::createAdditionalTableStyleEntityPointRedPointsStyle(
    ZcDbDatabase* database) const {
    return fileNewStyle(*this, TqTc::kStyleGeneralTableEntityPoint, kCreateRedPointsName,
                        new TqDbTableStyle(), false, database);
}

void TqTcStyleManager::createAdditionalSlope2dObjectStyles(ZcDbDatabase* database) const {
    for (const auto& entry : kCreateSlopeStyles) {
        const TqDbSlope2d::SlopeType slopeType = entry.second;
        fileNewStyle(*this, TqTc::kStyleSlope2dStyles, entry.first, new TqDbSlope2dStyle(),
                     entry.first, styleTypeString(TqTc::kStyleSlope2dStyles), true, database,
                     [slopeType](TqDbSlope2dStyle& style) { style.setSlopeType(slopeType); });
    }
}
