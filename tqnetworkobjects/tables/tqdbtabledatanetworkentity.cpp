/*
 * Supplies a table with rows about network vertices and the pipe or cable segments that follow
 * them. startCreateTable() collects the chosen networks into the static feature_table_data, one
 * item per vertex. connectToTableStyleData() offers the features and registers
 * layout_FeatureGetValue(), which looks a feature up by name in the row given by
 * TqDbTableData::currentItem(). The rows must therefore be built before values are asked for, and
 * since the store is static, a new build replaces the rows of the previous one for all objects of
 * the class. The rest makes ready-made table styles and files the network id and the choice of
 * networks.
 */
#include "tqnetworkobjects/tqdbtabledatanetworkentity.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "com/colevariant.h"
#include "../internal/tqntworkingpolyline.h"
#include "tqbase/tqbsfiling.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqnetworkobjects/tqdbvertex.h"
#include "tqnetworkobjects/tqntfunctions.h"
#include "tqnetworkobjects/tqntglobals.h"
#include "tqnetworkobjects/tqntobjectmanager.h"
#include "tqnetworkobjects/tqntstylemanager.h"
#include "tqutilities/tqutnumbers.h"
#include "tqnetworkobjects/tqnttexts.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluedistance.h"
#include "zrx/ap.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

TQBS_DEFINE_RX_CLASS(TqDbTableDataNetworkEntity, L"TqDbTableData", 3071,
                     L"TQDBTABLEDATANETWORKENTITY",
                     (TqNt::kClassRegistrations[TqNt::kRegistrationTableNetworkEntity].text))

std::vector<TqDbTableDataNetworkEntity::TableItem> TqDbTableDataNetworkEntity::feature_table_data;

namespace {

using Item = TqDbTableDataNetworkEntity::TableItem;

// Marks a number that is not known. It is compared exactly, which works because it is copied about
// and not calculated with.
constexpr double kNoValue = -1e20;
// The text counterpart of the marker; a cell that holds exactly this text is answered as not set.
constexpr const wchar_t* kNoText = L"?????";

// Value type codes of the features.
enum : int {
    // The numbers go as they are to tqstDefaultValue() and tqstDefaultValueFormatString(), so they
    // must agree with the codes those functions accept. That is why they have gaps.
    kInteger = 0,
    kText = 1,
    kDouble = 2,
    kDistance = 3,
    kElevation = 5,
    kGrade = 10,
};

// Pairs a feature's name, which is also its lookup key and its default column header, with the
// code that picks its value object.
struct Feature {
    const wchar_t* name;
    int type;
};

// In the order the features are offered.
constexpr Feature kFeatures[] = {
    {TqNt::kTableRowNumber, kInteger},
    {TqNt::kTableNetName, kText},
    {TqNt::kTableNetType, kText},
    {TqNt::kTableNetLength, kDistance},
    {TqNt::kTableNetClass, kText},
    {TqNt::kTableNetId, kInteger},
    {TqNt::kTableNetDrawing, kText},
    {TqNt::kTableVertexType, kText},
    {TqNt::kTableVertexNumber, kText},
    {TqNt::kTableVertexFromStart, kDistance},
    {TqNt::kTableVertexId, kInteger},
    {TqNt::kTableVertexX, kDouble},
    {TqNt::kTableVertexY, kDouble},
    {TqNt::kTableVertexZ, kDouble},
    {TqNt::kTableVertexPipeBottom, kElevation},
    {TqNt::kTableVertexBottom, kElevation},
    {TqNt::kTableVertexRed, kElevation},
    {TqNt::kTableVertexBlack, kElevation},
    {TqNt::kTableWellDiameter, kDistance},
    {TqNt::kTableChamberLength, kDistance},
    {TqNt::kTableChamberWidth, kDistance},
    {TqNt::kTableSegmentId, kInteger},
    {TqNt::kTableSegmentLength, kDistance},
    {TqNt::kTableSegmentGrade, kGrade},
    {TqNt::kTableSegmentStartElevation, kElevation},
    {TqNt::kTableSegmentEndElevation, kElevation},
    {TqNt::kTableSegmentStartId, kInteger},
    {TqNt::kTableSegmentEndId, kInteger},
    {TqNt::kTablePipeGrade, kText},
    {TqNt::kTablePipeName, kText},
    {TqNt::kTablePipeStandard, kText},
    {TqNt::kTablePipeDiameter, kDistance},
    {TqNt::kTablePipeWall, kDistance},
    {TqNt::kTablePipeNominalDiameter, kDistance},
    {TqNt::kTableInsulation, kText},
    {TqNt::kTableInsulationName, kText},
    {TqNt::kTableInsulationType, kText},
    {TqNt::kTableInsulationStandard, kText},
    {TqNt::kTablePipeLaying, kText},
    {TqNt::kTableBaseName, kText},
    {TqNt::kTableBaseType, kText},
    {TqNt::kTableBaseSize, kDistance},
    {TqNt::kTableSegmentCount, kText},
};

// The pipe sizes are shown in millimetres with one decimal.
bool isPipeSize(const wchar_t* name) {
    // Compares addresses, not characters. This works for names taken from kFeatures, which holds
    // these same constants; a copy of the text would not match.
    return name == TqNt::kTablePipeDiameter || name == TqNt::kTablePipeWall ||
           name == TqNt::kTablePipeNominalDiameter;
}

CString currentDrawingName() {
    // Either the document manager or the current document may be missing, and the name is then
    // left empty.
    ZcApDocument* document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    const ZCHAR* name = document ? document->fileName() : nullptr;
    return name ? CString(name) : CString();
}

// The plan distance of every vertex from the network's start, in one walk
// along the working polyline: asking each vertex builds and walks the whole
// polyline per row. A vertex the walk cannot place (its id not its own in
// the network) gets -1e20 here and asks for itself.
std::vector<double> vertexDistances(const TqDbNet& net) {
    const int count = net.numVerts();
    // Starts with the marker in every slot, so an early return below tells the caller to ask the
    // vertices themselves. The max keeps a negative count from becoming a huge size.
    std::vector<double> distances(static_cast<std::size_t>(std::max(count, 0)), kNoValue);
    if (count <= 0) return distances;
    const TqNtWorkingLease w(net);
    // The working polyline can hold more points than the network has vertices; this gives the
    // position in it of each network vertex.
    const std::vector<int> working = tqntNetworkVertices(w->vertexFlags);
    // If the two counts differ, position j no longer stands for vertex j, so the walk is given up
    // and all distances stay marked.
    if (static_cast<int>(working.size()) != count) return distances;
    // Begins with the stretch from the polyline's first point to the first vertex, which is zero
    // when they coincide.
    double along = tqntWorkingDist(w->polyline, 0, working[0]);
    for (int j = 0; j < count; ++j) {
        // Adds one stretch at a time: with stretches of 10 and 15 after a start at 0, the vertices
        // get 0, 10 and 25. The sum grows even for a vertex that is not placed, so those after it
        // stay right.
        if (j > 0) along += tqntWorkingDist(w->polyline, working[j - 1], working[j]);
        const TqDbVertex* v = net.vertex(j);
        if (v && net.vertexById(v->id()) == v) distances[static_cast<std::size_t>(j)] = along;
    }
    return distances;
}

// Appends one row per vertex of the network, with the network's own values repeated in each. The
// counter belongs to the caller and runs on from network to network, so row numbers are unique
// within a build.
void fillRows(const TqDbNet& net, const ZcDbObjectId& id, const CString& drawing,
              std::int32_t& counter, std::vector<Item>& rows) {
    const int count = net.numVerts();
    const CString name = net.uniqueName();
    const CString type = net.typeNet();
    const double length = net.length2d();
    // The order of the tests matters: a self-flowing network is named so before it is asked
    // whether it is a pipe, and pressure is what remains.
    const CString netClass =
        net.isSelfFlowing() ? L"Самотечная" : (!net.isPipe() ? L"Кабельная" : L"Напорная");
    const std::uint64_t handle = id.handle().value();
    const bool forward = net.direction() != 0;
    // Worked out once for the whole network, ahead of the loop, and then read by vertex index.
    const std::vector<double> distances = vertexDistances(net);
    rows.reserve(rows.size() + static_cast<std::size_t>(std::max(count, 0)));
    for (int j = 0; j < count; ++j) {
        const TqDbVertex* v = net.vertex(j);
        // A null vertex is skipped before the counter is used, so the row numbers have no gap.
        if (!v) continue;
        Item item;
        item.rowNumber = counter++;
        item.netName = name;
        item.netType = type;
        item.netLength = length;
        item.netClass = netClass;
        item.netHandle = handle;
        item.drawingName = drawing;
        item.vertexNumber = v->isVertexNumberAsString() ? v->textVertexNumberString()
                                                        : tqutIntToStr(v->vertexNumber(), 0);
        const double along = distances[static_cast<std::size_t>(j)];
        // Falls back to the vertex's own, slower calculation when the walk could not place it.
        item.distanceFromStart = along != kNoValue ? along : v->distanceFromStart();
        item.vertexType = TqDbVertex::textTypeVertexNumber(v->typeVertexNumber());
        item.vertexId = v->id();
        // Coordinates are taken only if the network finds a vertex by this id; otherwise the item
        // keeps its initial values.
        if (net.vertexById(v->id())) {
            const ZcGePoint2d at = v->coordinate2d();
            item.x = at.x;
            item.y = at.y;
            item.z = v->coordinate3d().z;
        }
        item.pipeBottom = v->zBottom(1);
        item.bottom = v->zBottom(0);
        item.redTop = v->zRedTop();
        item.blackTop = v->zBlackTop();
        if (v->isKindOf(TqDbVertex::kShaft)) {
            if (const auto* well = dynamic_cast<const TqDbShaft*>(v)) {
                // Chambers, storm collectors and water inlets have a length and a width, other
                // shafts a diameter. The fields of the other group keep their initial values.
                if (v->isKindOf(TqDbVertex::kChamber) || v->isKindOf(TqDbVertex::kStormCollector) ||
                    v->isKindOf(TqDbVertex::kWaterInlet))
                    well->getChamberSize(item.chamberLength, item.chamberWidth);
                else
                    item.wellDiameter = well->shaftDiameter();
            }
        }
        // Segment j joins vertices j and j + 1, so the last vertex has none: 4 vertices give 4
        // rows, of which the first 3 can carry segment data.
        const TqDbSegmentInfo* s = j + 1 < count ? net.segmentInfo(j) : nullptr;
        const TqDbVertex* w = j + 1 < count ? net.vertex(j + 1) : nullptr;
        if (s && w) {
            // The segment goes by the id of one of its end vertices: the earlier one when the
            // network runs forward, the later one when its direction is 0. The start and end ids
            // below do not depend on the direction.
            item.spanId = forward ? v->id() : w->id();
            item.startVertexId = v->id();
            item.endVertexId = w->id();
            item.spanLength = s->length3d();
            // The bias is an angle and the grade its tangent with the sign turned round: a bias of
            // 0.1 gives about -0.1003.
            item.spanGrade = -std::tan(s->bias());
            item.spanStartElevation = s->zInStartOfSegment();
            item.spanEndElevation = s->zInEndOfSegment();
            // Either a pipe type or a pipe name is enough to treat the segment as a pipe.
            if (!s->typePipe().IsEmpty() || !s->pipeName().IsEmpty()) {
                item.pipeMark = s->typePipe();
                item.pipeName = s->pipeName();
                item.pipeStandard = s->pipeGost();
                item.pipeDiameter = s->pipeDiam();
                item.pipeWall = s->wallWidth();
                item.pipeNominalDiameter = s->pipeDiameterConditional();
                item.insulation = s->pipeIsolation();
                item.insulationName = s->isolationName();
                item.insulationType = s->isolationType();
                item.insulationStandard = s->isolationGost();
                item.layingType = s->isInChannel() ? L"Канальная" : L"Бесканальная";
                item.foundationType = s->isFoundationNatural() ? L"Естественное" : L"Искусственное";
                item.foundationName = s->foundationName();
                item.foundationSize = s->foundationWidth();
                item.pipeCount = s->pipeCount();
            } else {
                // Without a pipe the count is that of the cables, and the pipe, insulation and
                // foundation fields keep their initial values.
                item.pipeCount = s->cableCount();
            }
        }
        // The item holds many strings, so it is moved into the list; it must not be used after
        // this.
        rows.push_back(std::move(item));
    }
}

// Builds one column and hands it to the style. A null upper header leaves the column's own default
// for it, and columns of one group are given the same upper text.
void addColumn(TqDbTableStyle* style, const wchar_t* upper, const CString& header,
               const CString& content, bool shifted = false) {
    auto* column = new TqRsTableStyleColumn();
    column->setIsShifted(shifted);
    if (upper) column->setUpperHeaderText(upper);
    column->setHeaderText(header);
    column->setContentValue(content);
    style->append(column);
}

void addColumn(TqDbTableStyle* style, const wchar_t* upper, const wchar_t* feature, int type,
               bool shifted = false) {
    // The feature's name serves as the header, and the content is the default format string for
    // that feature and type.
    addColumn(style, upper, feature, tqstDefaultValueFormatString(type, feature), shifted);
}

}  // namespace

// ---- Construction

TqDbTableDataNetworkEntity::TqDbTableDataNetworkEntity() {
    setName(L"Таблица элементов сети");
}

// ---- Accessors

ZcDbObjectId TqDbTableDataNetworkEntity::networkId() const {
    assertReadEnabled();
    ZcDbObjectPointer<TqDbNet> net(m_networkId, ZcDb::kForRead);
    // The stored id is given out only if the network can be opened for reading now. Otherwise the
    // answer is null, while m_networkId itself is kept.
    return net.openStatus() == Zcad::eOk ? m_networkId : ZcDbObjectId::kNull;
}

void TqDbTableDataNetworkEntity::setNetworkId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    // Setting the same id again returns before the update flag, so it does not ask for a rebuild
    // of the table.
    if (id == m_networkId) return;
    m_networkId = id;
    setNeedUpdate(true);
}

// ---- Rows

void TqDbTableDataNetworkEntity::chosenNetworks(ZcDbObjectIdArray& chosen) const {
    // The result starts empty, so without an object manager the caller gets no networks and not
    // its old list.
    chosen.removeAll();
    ZcArray<ZcDbObjectId> ids;
    if (TqNtObjectManager* manager = tqntObjectManager())
        manager->getObjectArray(TqNt::kObjectNetwork, ids, nullptr);
    for (int i = 0; i < ids.length(); ++i) {
        ZcDbObjectPointer<TqDbNet> net(ids[i], ZcDb::kForRead);
        // A network that cannot be opened is left out without an error; the other methods that
        // open networks do the same.
        if (net.openStatus() != Zcad::eOk) continue;
        if (choosesNetwork(*net.object(), TqNt::kTableAllNetTypes)) chosen.append(ids[i]);
    }
}

int TqDbTableDataNetworkEntity::approximateItemCount() const {
    assertReadEnabled();
    ZcDbObjectIdArray ids;
    chosenNetworks(ids);
    int count = 0;
    for (int i = 0; i < ids.length(); ++i) {
        ZcDbObjectPointer<TqDbNet> net(ids[i], ZcDb::kForRead);
        // Counts vertices without looking at them, so it can exceed the number of rows: fillRows()
        // leaves out null vertices.
        if (net.openStatus() == Zcad::eOk) count += net->numVerts();
    }
    return count;
}

bool TqDbTableDataNetworkEntity::startCreateTable(TqDbTableStyle*) const {
    // A build that stopped before its end must not leave its rows to this one.
    feature_table_data.clear();
    ZcDbObjectIdArray ids;
    chosenNetworks(ids);
    const CString drawing = currentDrawingName();
    std::int32_t counter = 1;
    // Networks are taken from the last to the first and the numbering follows: with networks of 3
    // and 5 vertices in that order, the second gets rows 1 to 5 and the first 6 to 8.
    for (int i = ids.length() - 1; i >= 0; --i) {
        ZcDbObjectPointer<TqDbNet> net(ids[i], ZcDb::kForRead);
        if (net.openStatus() != Zcad::eOk) continue;
        fillRows(*net.object(), ids[i], drawing, counter, feature_table_data);
    }
    // True is answered even when no network was chosen and the table has no rows.
    return true;
}

// ---- Features

void TqDbTableDataNetworkEntity::connectToTableStyleData(TqStFeatureData& data) {
    // Clears first, so connecting the same data again does not offer the features twice.
    data.clearData();
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    for (const Feature& feature : kFeatures) {
        TqStValue* value = tqstDefaultValue(feature.type, feature.name);
        // A type code without a default value object gives null, and the feature is then not
        // offered.
        if (!value) continue;
        if (isPipeSize(feature.name)) {
            // The cast is checked because the unit and precision exist only on distance values.
            if (auto* distance = dynamic_cast<TqStValueDistance*>(value)) {
                distance->setUnit(TqSt::kDistanceMillimetre);
                distance->setPrecision(TqSt::kPrecision1);
            }
        }
        data.valueAppend(value, 1, 0, 0);
    }
    TqNtStyleManager* manager = tqntStyleManager();
    ZcDbDatabase* db =
        zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase() : nullptr;
    // The features are already in place by now; what may be missing after this return is only the
    // storage of expressions.
    if (!manager || !db) return;
    ZcDbObjectPointer<TqDbTreeNode> root(manager->styleRoot(TqNt::kStyleTableEntity, db),
                                         ZcDb::kForRead);
    if (root.openStatus() != Zcad::eOk) return;
    // The storage id is taken from the root node of the table styles of the working database, and
    // it may be null.
    const ZcDbObjectId storage = root->expressionStorageId();
    if (!storage.isNull()) data.expressionStorageAttach(storage);
}

// Finds the value of a named feature in the current row and puts it in the variant. Answers 1 when
// the variant holds a value and 0 when it holds one of the no-value markers.
int TqDbTableDataNetworkEntity::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                       const TqStValue*) {
    const int row = TqDbTableData::currentItem();
    // A row outside the list leaves the variant as the caller passed it, and it goes straight to
    // the marker tests below.
    if (row >= 0 && row < static_cast<int>(feature_table_data.size())) {
        const Item& item = feature_table_data[static_cast<std::size_t>(row)];
        // Feature names paired with the fields of the item, split into three lists by the type of
        // variant they produce. A feature added to kFeatures needs an entry in one of them, or it
        // is not found here.
        const std::pair<const wchar_t*, std::int32_t> integers[] = {
            {TqNt::kTableRowNumber, item.rowNumber},
            {TqNt::kTableVertexId, item.vertexId},
            {TqNt::kTableSegmentId, item.spanId},
            {TqNt::kTableSegmentStartId, item.startVertexId},
            {TqNt::kTableSegmentEndId, item.endVertexId},
            {TqNt::kTableSegmentCount, item.pipeCount},
        };
        const std::pair<const wchar_t*, double> numbers[] = {
            {TqNt::kTableNetLength, item.netLength},
            {TqNt::kTableVertexFromStart, item.distanceFromStart},
            {TqNt::kTableVertexX, item.x},
            {TqNt::kTableVertexY, item.y},
            {TqNt::kTableVertexZ, item.z},
            {TqNt::kTableVertexPipeBottom, item.pipeBottom},
            {TqNt::kTableVertexBottom, item.bottom},
            {TqNt::kTableVertexRed, item.redTop},
            {TqNt::kTableVertexBlack, item.blackTop},
            {TqNt::kTableWellDiameter, item.wellDiameter},
            {TqNt::kTableChamberLength, item.chamberLength},
            {TqNt::kTableChamberWidth, item.chamberWidth},
            {TqNt::kTableSegmentLength, item.spanLength},
            {TqNt::kTableSegmentGrade, item.spanGrade},
            {TqNt::kTableSegmentStartElevation, item.spanStartElevation},
            {TqNt::kTableSegmentEndElevation, item.spanEndElevation},
            {TqNt::kTablePipeDiameter, item.pipeDiameter},
            {TqNt::kTablePipeWall, item.pipeWall},
            {TqNt::kTablePipeNominalDiameter, item.pipeNominalDiameter},
            {TqNt::kTableBaseSize, item.foundationSize},
        };
        // Holds pointers to the item's strings, so the one that matches is copied and the others
        // are not.
        const std::pair<const wchar_t*, const CString*> texts[] = {
            {TqNt::kTableNetName, &item.netName},
            {TqNt::kTableNetType, &item.netType},
            {TqNt::kTableNetClass, &item.netClass},
            {TqNt::kTableNetDrawing, &item.drawingName},
            {TqNt::kTableVertexType, &item.vertexType},
            {TqNt::kTableVertexNumber, &item.vertexNumber},
            {TqNt::kTablePipeGrade, &item.pipeMark},
            {TqNt::kTablePipeName, &item.pipeName},
            {TqNt::kTablePipeStandard, &item.pipeStandard},
            {TqNt::kTableInsulation, &item.insulation},
            {TqNt::kTableInsulationName, &item.insulationName},
            {TqNt::kTableInsulationType, &item.insulationType},
            {TqNt::kTableInsulationStandard, &item.insulationStandard},
            {TqNt::kTablePipeLaying, &item.layingType},
            {TqNt::kTableBaseType, &item.foundationType},
            {TqNt::kTableBaseName, &item.foundationName},
        };
        // Shared by the three loops: once a name has matched, later entries are passed over, so
        // the first match wins.
        bool found = false;
        for (const auto& [feature, number] : integers)
            if (!found && name == feature) {
                // The cast to long picks the variant constructor that gives VT_I4, one of the two
                // types the integer marker test looks for.
                value = COleVariant(static_cast<long>(number));
                found = true;
            }
        for (const auto& [feature, number] : numbers)
            if (!found && name == feature) {
                value = COleVariant(number);
                found = true;
            }
        for (const auto& [feature, text] : texts)
            if (!found && name == feature) {
                value = COleVariant(*text);
                found = true;
            }
        // The handle is 64 bits wide, too wide for the integer list, so it is written into the
        // variant by hand.
        if (!found && name == TqNt::kTableNetId) {
            // Clearing comes before the type is changed, because a string the variant might hold
            // is released according to its old type.
            value.Clear();
            value.vt = VT_UI8;
            value.ullVal = item.netHandle;
        }
    }
    // Whatever the variant holds now (also a caller's own value for a name
    // that is no feature) answers "not set" when it is a no-value marker.
    if ((value.vt == VT_I4 || value.vt == VT_INT) && value.lVal == kNoInteger) return 0;
    // Doubles are tested by their own marker; a real 0.0 therefore counts as a value.
    if (value.vt == VT_R8 && value.dblVal == kNoValue) return 0;
    // The null test on bstrVal comes first, because an empty string can be stored in a variant as
    // a null pointer.
    if (value.vt == VT_BSTR && value.bstrVal && CString(value.bstrVal) == kNoText) return 0;
    return 1;
}

// ---- Default table styles

void TqDbTableDataNetworkEntity::makeDefaultTableStyle(TqDbTableStyle* style) {
    if (!style) return;
    // Brings the style to its defaults before the settings and columns below are laid over them.
    style->makeDefault();
    style->setCanBeSorted(false);
    // Needed by the segment and pipe columns at the end of this method, which are created as
    // shifted. Sorting is turned off along with it.
    style->setCanBeShifted(true);
    addColumn(style, nullptr, L"№", tqstDefaultValueFormatString(kInteger, TqNt::kTableRowNumber));
    CString header;
    // Header and content are put together by the same pattern, so one column shows the network's
    // name with its type in brackets.
    header.Format(L"%s (%s)", TqNt::kTableNetName, TqNt::kTableNetType);
    const CString name = tqstDefaultValueFormatString(kText, TqNt::kTableNetName);
    const CString type = tqstDefaultValueFormatString(kText, TqNt::kTableNetType);
    CString content;
    // The two parts are themselves format strings, so the cell's content is a text with two
    // features in it.
    content.Format(L"%s (%s)", name.GetString(), type.GetString());
    addColumn(style, L"Сеть", header, content);
    addColumn(style, L"Сеть", TqNt::kTableNetClass, kText);
    addColumn(style, L"Вершина", TqNt::kTableVertexType, kText);
    addColumn(style, L"Вершина", TqNt::kTableVertexFromStart, kDistance);
    // From here on the columns describe the segment after the vertex and pass true for the shift;
    // the vertex columns above keep the default of false.
    addColumn(style, L"Участок", TqNt::kTableSegmentLength, kDistance, true);
    addColumn(style, L"Участок", TqNt::kTableSegmentGrade, kGrade, true);
    addColumn(style, L"Труба", TqNt::kTablePipeGrade, kText, true);
}

// Fills the style for one of two known names, vertices or segments. With another name it gets the
// defaults and the two switches, but no columns from here.
void TqDbTableDataNetworkEntity::makeTableStyle(TqDbTableStyle* style, const CString& name) {
    if (!style) return;
    style->makeDefault();
    // The reverse of the default style: these lists may be sorted, and none of their columns is
    // shifted.
    style->setCanBeSorted(true);
    style->setCanBeShifted(false);
    if (name == TqNt::kTableStyleVertices) {
        addColumn(style, nullptr, L"№",
                  tqstDefaultValueFormatString(kInteger, TqNt::kTableRowNumber));
        addColumn(style, nullptr, TqNt::kTableNetDrawing, kText);
        addColumn(style, L"Сеть", TqNt::kTableNetName, kText);
        addColumn(style, L"Сеть", TqNt::kTableNetId, kInteger);
        addColumn(style, L"Вершина", TqNt::kTableVertexType, kText);
        addColumn(style, L"Вершина", TqNt::kTableVertexNumber, kText);
        addColumn(style, L"Вершина", TqNt::kTableVertexId, kInteger);
        addColumn(style, L"Вершина", TqNt::kTableVertexX, kDouble);
        addColumn(style, L"Вершина", TqNt::kTableVertexY, kDouble);
        addColumn(style, L"Вершина", TqNt::kTableVertexZ, kDouble);
        addColumn(style, L"Вершина", TqNt::kTableVertexPipeBottom, kElevation);
        addColumn(style, L"Вершина", TqNt::kTableVertexBottom, kElevation);
    } else if (name == TqNt::kTableStyleSegments) {
        addColumn(style, nullptr, TqNt::kTableNetDrawing, kText);
        addColumn(style, L"Сеть", TqNt::kTableNetName, kText);
        addColumn(style, L"Сеть", TqNt::kTableNetId, kInteger);
        addColumn(style, L"Участок", TqNt::kTableSegmentId, kInteger);
        addColumn(style, L"Участок", TqNt::kTableSegmentStartId, kInteger);
        addColumn(style, L"Участок", TqNt::kTableSegmentEndId, kInteger);
        addColumn(style, L"Участок", TqNt::kTableSegmentLength, kDistance);
        addColumn(style, L"Участок", TqNt::kTableSegmentGrade, kGrade);
        style->setFilterData(true);
        // Counted from 0, column 3 is the segment id, after the drawing, the network's name and
        // its id. A column put in before it would need this index raised.
        style->setFilterColumnIndex(3);
        style->setFilterType(TqSt::kTableFilterGreater);
        // Together with the greater-than filter this asks for segment ids above 0, the limit being
        // given as text.
        style->setFilterValue(L"0");
    }
}

// ---- Filing

Zcad::ErrorStatus TqDbTableDataNetworkEntity::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbTableData::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // Written between the base fields and this class's own, so the reader can tell which fields
    // follow.
    es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // A soft pointer refers to the network without owning it.
    filer->writeSoftPointerId(ZcDbSoftPointerId(m_networkId));
    // The type, the all switch and the list of networks go last, in the place where readChoice()
    // looks for them.
    writeChoice(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbTableDataNetworkEntity::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbTableData::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    // The result is checked before m_selectedNets is emptied, so a version that is turned down
    // leaves the selection alone.
    es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    m_selectedNets.removeAll();
    // Version 0 has neither a network id nor a choice; m_networkId then keeps the value it had.
    if (version >= 1) {
        ZcDbSoftPointerId network;
        filer->readSoftPointerId(&network);
        std::wstring type;
        bool all = false;
        ZcArray<CString> nets(0, 8);
        // The values are read into locals first. If this fails, the network id and the choice are
        // not set from a half-read record.
        if (es = readChoice(filer, type, all, nets); es != Zcad::eOk) return es;
        m_networkId = network;
        // Applied as a whole through the setter, once the type, the switch and the list have been
        // read.
        setChoice(type, all, nets);
    }
    return filer->filerStatus();
}
