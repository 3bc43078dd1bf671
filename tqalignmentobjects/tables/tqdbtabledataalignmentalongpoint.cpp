#include "tqalignmentobjects/tqdbtabledataalignmentalongpoint.h"

#include <cmath>
#include <memory>
#include <utility>

#include "com/colevariant.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqdbentitydecorator.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluedouble.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbresbuf.h"

namespace {

using AlongPointItem = TqDbTableDataAlignmentAlongPoint::TableItem;

// The features in the order they are offered, with their value types.
struct AlongPointFeature {
    const wchar_t* key;
    int type;
};
constexpr AlongPointFeature kAlongPointFeatures[] = {
    {L"Номер строки", 0},     {L"Тип объекта", 1},
    {L"Имя слоя", 1},         {L"Цвет", 1},
    {L"Пикет", 11},           {L"Смещение", 3},
    {L"Расстояние влево", 3}, {L"Расстояние вправо", 3},
    {L"Координата - X", 4},   {L"Координата - Y", 4},
    {L"Координата - Z", 5},   {L"Имя блока", 1},
    {L"Геоточка - Имя", 1},   {L"Геоточка - Описание", 1},
    {L"Геоточка - Код 1", 1}, {L"Геоточка - Код 2", 1},
    {L"Геоточка - Код 3", 1},
};

constexpr double kAlongPointNoValue = -1e20;

bool alongPointHas(double value) {
    return value != kAlongPointNoValue;
}

// A number, when it has a value.
int alongPointNumber(COleVariant& value, double number) {
    if (!alongPointHas(number)) return 0;
    value = COleVariant(number);
    return 1;
}

TqDbAlignment* alongPointOpen(const ZcDbObjectId& id) {
    TqDbAlignment* alignment = nullptr;
    if (id.isNull() || zcdbOpenObject(alignment, id, ZcDb::kForRead) != Zcad::eOk) return nullptr;
    return alignment;
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbTableDataAlignmentAlongPoint, L"TqDbTableData", 3071,
                     L"TQDBTABLEDATAALIGNMENTALONGPOINT",
                     {TqAg::kModuleName, L"Класс ведомости трассы - Объекты вдоль трассы",
                      TqAg::kFillerBlanks, kTqBsProductLabel, kTqBsCompanyProduct})

TqDbAlignment* TqDbTableDataAlignmentAlongPoint::feature_current_alignment = nullptr;
TqAgStatementRows<TqDbTableDataAlignmentAlongPoint::TableItem>
    TqDbTableDataAlignmentAlongPoint::feature_table_data;

TqDbTableDataAlignmentAlongPoint::TqDbTableDataAlignmentAlongPoint() {
    setName(L"Ведомость объектов вдоль трассы");
    // The source is set as it is, without marking the table for update.
    const bool update = isNeedUpdate();
    setSourceType(TqSt::kTableSourceObjects);
    ZcArray<TqSt::EntityType> types;
    TqDbEntityDecorator::entityLocalizationGetTypeArray(TqSt::kEntityLocalizationPoint, types);
    setSourceObjectTypeArray(types);
    setNeedUpdate(update);
}

TqDbTableDataAlignmentAlongPoint::TqDbTableDataAlignmentAlongPoint(
    const TqDbTableDataAlignmentAlongPoint& other)
    : TqDbTableData(other),
      m_leftOffset(other.m_leftOffset),
      m_rightOffset(other.m_rightOffset),
      m_alignmentId(other.m_alignmentId) {}

TqDbTableDataAlignmentAlongPoint& TqDbTableDataAlignmentAlongPoint::operator=(
    const TqDbTableDataAlignmentAlongPoint& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbTableData::operator=(other);
    m_leftOffset = other.m_leftOffset;
    m_rightOffset = other.m_rightOffset;
    m_alignmentId = other.m_alignmentId;
    return *this;
}

TqDbTableDataAlignmentAlongPoint::~TqDbTableDataAlignmentAlongPoint() = default;

Zcad::ErrorStatus TqDbTableDataAlignmentAlongPoint::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbTableData::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeDouble(m_leftOffset);
    filer->writeDouble(m_rightOffset);
    filer->writeSoftPointerId(m_alignmentId);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbTableDataAlignmentAlongPoint::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbTableData::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    if (version == 1) {
        // A record cut short changes nothing.
        double left = m_leftOffset, right = m_rightOffset;
        ZcDbSoftPointerId id;
        if (filer->readDouble(&left) == Zcad::eOk && filer->readDouble(&right) == Zcad::eOk &&
            filer->readSoftPointerId(&id) == Zcad::eOk) {
            m_leftOffset = left;
            m_rightOffset = right;
            m_alignmentId = id;
        }
    }
    return filer->filerStatus();
}

TqSt::DocumentType TqDbTableDataAlignmentAlongPoint::documentType() const {
    assertReadEnabled();
    return kDocumentType;
}

double TqDbTableDataAlignmentAlongPoint::leftOffset() const {
    assertReadEnabled();
    return m_leftOffset;
}

void TqDbTableDataAlignmentAlongPoint::setLeftOffset(const double& value) {
    assertWriteEnabled();
    if (value == m_leftOffset) return;
    m_leftOffset = value;
    setNeedUpdate(true);
}

double TqDbTableDataAlignmentAlongPoint::rightOffset() const {
    assertReadEnabled();
    return m_rightOffset;
}

void TqDbTableDataAlignmentAlongPoint::setRightOffset(const double& value) {
    assertWriteEnabled();
    if (value == m_rightOffset) return;
    m_rightOffset = value;
    setNeedUpdate(true);
}

ZcDbObjectId TqDbTableDataAlignmentAlongPoint::alignmentId() const {
    assertReadEnabled();
    TqDbAlignment* alignment = alongPointOpen(m_alignmentId);
    if (!alignment) return ZcDbObjectId::kNull;
    alignment->close();
    return m_alignmentId;
}

void TqDbTableDataAlignmentAlongPoint::setAlignmentId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    if (id == m_alignmentId) return;
    m_alignmentId = id;
    setNeedUpdate(true);
}

ZcDbObjectId TqDbTableDataAlignmentAlongPoint::baseCurveObjectId() const {
    assertReadEnabled();
    return m_alignmentId;
}

bool TqDbTableDataAlignmentAlongPoint::setBaseCurveObjectId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_alignmentId = id;
    return true;
}

bool TqDbTableDataAlignmentAlongPoint::isDataUsingRange() const {
    return true;
}

double TqDbTableDataAlignmentAlongPoint::rangeEndValue() const {
    assertReadEnabled();
    if (!useRangeAutoEnd()) return TqDbTableData::rangeEndValue();
    TqDbAlignment* alignment = alongPointOpen(m_alignmentId);
    if (!alignment) return kAlongPointNoValue;
    const double end = alignment->plan().endStation();
    alignment->close();
    return end;
}

// ---- Rows

int TqDbTableDataAlignmentAlongPoint::layout_FeatureGetValueMakeItem(
    int index, TableItem& row, const TqDbTableDataAlignmentAlongPoint* table) {
    const ZcDbObjectIdArray& ids = featureEntityIdArray();
    if (!feature_current_alignment || !table || index < 0 || index >= ids.length()) return 0;
    TqDbEntityDecorator object(ids[index]);
    if (!object.entity()) return 0;
    const ZcGePoint3d at = object.position();
    feature_current_alignment->plan().stationOffset(ZcGePoint2d(at.x, at.y), row.station,
                                                    row.offset);
    if (!alongPointHas(row.station) || !table->isInsideRange(row.station)) return 0;
    if (row.offset < 0.0) {
        if (std::fabs(row.offset) > table->leftOffset()) return 0;
        row.leftDistance = std::fabs(row.offset);
    } else {
        if (row.offset > table->rightOffset()) return 0;
        row.rightDistance = row.offset;
    }
    row.objectType = object.entityTypeString();
    ZCHAR* layer = object.layer();
    row.layerName = layer ? CString(layer) : CString();
    zcutDelBuffer(layer);
    row.colorName = object.color().colorNameForDisplay().c_str();
    const ZcGePoint2d xy = TqStFeatureData::coordinateTranslate(ZcGePoint2d(at.x, at.y));
    row.x = xy.x;
    row.y = xy.y;
    row.z = at.z;
    row.blockName = object.blockName();
    int number = 0;
    double elevation = 0.0;
    object.getGeopointData(number, elevation, row.geopointName, row.geopointDescription,
                           row.geopointCode1, row.geopointCode2, row.geopointCode3);
    return 1;
}

bool TqDbTableDataAlignmentAlongPoint::startCreateTable(TqDbTableStyle*) const {
    updateFeatureEntityIdArrayBeforeStartCreate();
    feature_table_data.clear();
    TqDbAlignment* alignment = alongPointOpen(m_alignmentId);
    if (!alignment) return false;
    if (!alignment->plan().isValid()) {
        alignment->close();
        return false;
    }
    feature_current_alignment = alignment;
    ZcDbObjectIdArray& ids = featureEntityIdArray();
    ZcDbObjectIdArray listed;
    for (int i = 0; i < ids.length(); ++i) {
        auto row = std::make_unique<TableItem>();
        if (!layout_FeatureGetValueMakeItem(i, *row, this)) continue;
        listed.append(ids[i]);
        feature_table_data.append(std::move(row));
    }
    // By station: every later row of a smaller station is exchanged with the
    // one at the position, its object with it.
    const int n = feature_table_data.count();
    for (int i = 0; i + 1 < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            TableItem& a = *feature_table_data.at(i);
            TableItem& b = *feature_table_data.at(j);
            if (!(b.station < a.station)) continue;
            std::swap(a, b);
            std::swap(listed[i], listed[j]);
        }
    for (int i = 0; i < n; ++i) feature_table_data.at(i)->number = i + 1;
    ids = listed;
    return true;
}

int TqDbTableDataAlignmentAlongPoint::itemCount() const {
    return feature_table_data.count();
}

void TqDbTableDataAlignmentAlongPoint::finishCreateTable(TqDbTableStyle*) const {
    if (feature_current_alignment) feature_current_alignment->close();
    feature_current_alignment = nullptr;
    feature_table_data.clear();
}

int TqDbTableDataAlignmentAlongPoint::approximateItemCount() const {
    assertReadEnabled();
    updateFeatureEntityIdArrayBeforeStartCreate();
    TqDbAlignment* alignment = alongPointOpen(m_alignmentId);
    if (!alignment) return 0;
    feature_current_alignment = alignment;
    int count = 0;
    for (int i = 0; i < featureEntityIdArray().length(); ++i) {
        TableItem row;
        count += layout_FeatureGetValueMakeItem(i, row, this);
    }
    alignment->close();
    feature_current_alignment = nullptr;
    return count;
}

// ---- Features

void TqDbTableDataAlignmentAlongPoint::connectToTableStyle(TqDbTableStyle* style) const {
    if (style) connectToTableStyleData(style->featureData());
}

void TqDbTableDataAlignmentAlongPoint::connectToTableStyleData(TqStFeatureData& data) {
    data.removeAll();
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    data.setFeatureGetDataObjectInfoFunc(&layout_FeatureGetDataObjectInfo);
    for (const AlongPointFeature& f : kAlongPointFeatures)
        data.valueAppend(tqstDefaultValue(f.type, f.key), 1, 0, 0);
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* db = services ? services->workingDatabase() : nullptr;
    if (db)
        data.expressionStorageAttach(
            TqAgStyleManager::styleExpressionStorage(TqAg::kStyleTableAlongPoint, db));
}

int TqDbTableDataAlignmentAlongPoint::layout_FeatureGetValue(const CString& key, COleVariant& value,
                                                             const TqStValue* format) {
    const TableItem* row = feature_table_data.at(currentItem());
    if (!row) return 0;
    const TableItem copy = *row;
    return layout_FeatureGetValueByItem(copy, key, value, format);
}

int TqDbTableDataAlignmentAlongPoint::layout_FeatureGetDataObjectInfo(ZcDbObjectId& id) {
    const ZcDbObjectIdArray& ids = featureEntityIdArray();
    const int item = currentItem();
    id = item >= 0 && item < ids.length() ? ids[item] : ZcDbObjectId::kNull;
    return 1;
}

int TqDbTableDataAlignmentAlongPoint::layout_FeatureGetValueByItem(const TableItem& row,
                                                                   const CString& key,
                                                                   COleVariant& value,
                                                                   const TqStValue* format) {
    const std::pair<const wchar_t*, const CString*> texts[] = {
        {L"Тип объекта", &row.objectType},
        {L"Имя слоя", &row.layerName},
        {L"Цвет", &row.colorName},
        {L"Имя блока", &row.blockName},
        {L"Геоточка - Имя", &row.geopointName},
        {L"Геоточка - Описание", &row.geopointDescription},
        {L"Геоточка - Код 1", &row.geopointCode1},
        {L"Геоточка - Код 2", &row.geopointCode2},
        {L"Геоточка - Код 3", &row.geopointCode3},
    };
    for (const auto& [name, text] : texts)
        if (key == name) {
            value = COleVariant(*text);
            return 1;
        }
    if (key == L"Номер строки") {
        value = COleVariant(static_cast<int>(row.number));
        return 1;
    }
    if (key == L"Пикет") {
        if (!alongPointHas(row.station)) return 0;
        value = COleVariant(tqdbStationToString(row.station, feature_current_alignment, 0,
                                                const_cast<TqStValue*>(format)));
        return 1;
    }
    if (key == L"Смещение") return alongPointNumber(value, row.offset);
    if (key == L"Расстояние влево")
        return alongPointHas(row.offset) && row.offset < 0.0
                   ? alongPointNumber(value, std::fabs(row.offset))
                   : 0;
    if (key == L"Расстояние вправо")
        return alongPointHas(row.offset) && row.offset >= 0.0 ? alongPointNumber(value, row.offset)
                                                              : 0;
    if (key == L"Координата - X") return alongPointNumber(value, row.x);
    if (key == L"Координата - Y") return alongPointNumber(value, row.y);
    if (key == L"Координата - Z") return alongPointNumber(value, row.z);
    return 1;
}

// ---- The default table style

void TqDbTableDataAlignmentAlongPoint::makeDefaultTableStyle(TqDbTableStyle* style) {
    if (!style) return;
    style->makeDefault();
    style->setCanBeSorted(true);
    style->setCanBeShifted(false);
    auto column = [&](const wchar_t* upper, const wchar_t* header, const CString& contents) {
        auto* c = new TqRsTableStyleColumn();
        if (upper) c->setUpperHeaderText(upper);
        c->setHeaderText(header);
        c->setContentValue(contents);
        style->append(c);
    };
    CString stationNumber, stationPlus;
    {
        std::unique_ptr<TqStValue> station(tqstDefaultValue(11, L"Пикет"));
        if (TqStValueDouble* s =
                station ? const_cast<TqStValueDouble*>(station->asDouble()) : nullptr) {
            s->setOutput(TqSt::kOutputStationNumber);
            stationNumber = station->formatString();
            s->setOutput(TqSt::kOutputStationPlus);
            stationPlus = station->formatString();
        }
    }
    column(nullptr, L"№", tqstDefaultValueFormatString(0, L"Номер строки"));
    column(L"Общие", L"тип", tqstDefaultValueFormatString(1, L"Тип объекта"));
    column(L"Общие", L"слой", tqstDefaultValueFormatString(1, L"Имя слоя"));
    column(L"Пикетаж", L"пикет", stationNumber);
    column(L"Пикетаж", L"плюс", stationPlus);
    column(L"Расстояние", L"вправо", tqstDefaultValueFormatString(3, L"Расстояние вправо"));
    column(L"Расстояние", L"влево", tqstDefaultValueFormatString(3, L"Расстояние влево"));
    column(L"Координаты", L"X", tqstDefaultValueFormatString(4, L"Координата - X"));
    column(L"Координаты", L"Y", tqstDefaultValueFormatString(4, L"Координата - Y"));
    column(L"Координаты", L"Z", tqstDefaultValueFormatString(5, L"Координата - Z"));
}
