// The statements of the networks module below a gravity sewer with wells and
// a chamber and a cable line: the element table in the drawing's standard
// style and in its "Участки" style, and the well table in its standard
// style, its rows given by a row function as the command module that knows
// the wells' make-up gives them; the element and well tables also written as
// workbooks.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "dozuvnetworkdemo.h"
#include "host/demokit/dozuvdemohosttablestyle.h"
#include "host/demokit/dozuvdemostatement.h"
#include "host/demokit/dozuvdemodrawing.h"
#include "host/demokit/dozuvdemotext.h"
#include "internal/dozuvnetworkdemobuild.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqnetworkobjects/tqdbtabledatanetworkentity.h"
#include "tqnetworkobjects/tqdbtabledatanetworkwell.h"
#include "tqnetworkobjects/tqntfunctions.h"
#include "tqnetworkobjects/tqntobjectmanager.h"
#include "tqnetworkobjects/tqntstylemanager.h"
#include "tqnetworkobjects/tqnttexts.h"
#include "tqstyles/tqdbtablestyle.h"
#include "wincore/textfont.h"
#include "zrx/db.h"
#include "zrx/db/zdbtable.h"

namespace {

using WellRow = TqDbTableDataNetworkWell::TableItem;

// The host tables of a statement with every merged group header as wide as
// its text and a text height of margin: the standard well style sizes its
// columns by their own texts, and the groups over its narrow columns would
// run into one another.
void networkTablesFitGroupHeaders(const ZcDbObjectId& statementId) {
    ZcDbObjectIdArray hostTables;
    {
        ZcDbObjectPointer<TqDbTableData> statement(statementId, ZcDb::kForRead);
        if (statement.openStatus() != Zcad::eOk) return;
        hostTables = statement->acadTableIdArray();
    }
    for (int i = 0; i < hostTables.length(); ++i) {
        ZcDbObjectPointer<ZcDbTable> host(hostTables[i], ZcDb::kForWrite);
        if (host.openStatus() != Zcad::eOk) continue;
        for (int r = 0; r < host->numRows(); ++r)
            for (int c = 0; c < host->numColumns(); ++c) {
                int r0 = 0, r1 = 0, c0 = 0, c1 = 0;
                if (!host->isMergedCell(r, c, &r0, &r1, &c0, &c1) || r != r0 || c != c0 ||
                    c1 == c0 || host->textRotation(r, c) != ZcDb::kDegrees000)
                    continue;
                const double height = host->cellTextHeight(r, c);
                const double needed =
                    wc::textLineAdvance(std::wstring(host->textString(r, c).GetString())) * height +
                    2 * height;
                double width = 0.0;
                for (int k = c0; k <= c1; ++k) width += host->columnWidth(k);
                if (width >= needed || width <= 0.0) continue;
                for (int k = c0; k <= c1; ++k)
                    host->setColumnWidth(k, host->columnWidth(k) * needed / width);
            }
    }
}

bool listed(const ZcArray<CString>& names, const CString& name) {
    for (int i = 0; i < names.length(); ++i)
        if (names[i] == name) return true;
    return false;
}

// The make-up of a well from its diameter and depth, as a command module
// with a catalogue of rings and slabs would choose it: rings of 0.9 m, a
// neck of 0.3 m rings, a slab and a cover of the well's size.
WellRow networkTablesWellRow(const TqDbVertex& vertex) {
    WellRow row;
    row.wellNumber =
        vertex.prefix() + (vertex.isVertexNumberAsString()
                               ? vertex.textVertexNumberString()
                               : CString(std::to_wstring(vertex.vertexNumber()).c_str()));
    row.vertexType = TqDbVertex::textTypeVertexNumber(vertex.typeVertexNumber());
    // A chamber is sized by its length.
    const auto* well = dynamic_cast<const TqDbShaft*>(&vertex);
    double diameter = well ? well->shaftDiameter() : 0.0;
    if (well && vertex.isKindOf(TqDbVertex::kChamber)) {
        double length = 0.0, width = 0.0;
        well->getChamberSize(length, width);
        diameter = length;
    }
    // Sizes a drawing may hold beyond any well are bounded before they are
    // counted in whole numbers.
    if (!(diameter > 0)) diameter = 1.0;
    diameter = std::min(diameter, 1000.0);
    double depth = vertex.zRedTop() - vertex.zBottom(0);
    if (!(depth >= 0.9)) depth = 0.9;
    depth = std::min(depth, 10000.0);
    const int size = static_cast<int>(std::lround(diameter * 10));
    const int rings = std::max(1, static_cast<int>(std::floor((depth - 0.3) / 0.9)));
    row.concreteTray = std::round(0.785 * diameter * diameter * 0.15 * 1000) / 1000;
    row.bottomSlab.Format(L"ПН%d", size);
    row.slabCount = L"1";
    row.chamberElement.Format(L"КС%d.9", size);
    row.chamberCount.Format(L"%d", rings);
    row.coverElement.Format(L"%dПП%d-1", 1, size);
    row.coverCount = L"1";
    row.neckElement = L"КС7.3";
    row.neckCount = L"1";
    row.brickCourses = L"3";
    row.pieces.Format(L"%d", static_cast<int>(std::lround(3 * 2.2 * diameter * 14)));
    row.concrete = L"B15";
    row.volume.Format(L"%.2f", row.concreteTray);
    row.hatchType = L"Т(С250)";
    row.hatchCount = L"1";
    return row;
}

// The row function: every well of the networks meant, network by network.
void networkTablesWellRows(const CString& netType, int allNets, const ZcArray<CString>& selected,
                           ZcArray<WellRow>& rows) {
    ZcArray<ZcDbObjectId> ids;
    if (TqNtObjectManager* manager = tqntObjectManager())
        manager->getObjectArray(TqNt::kObjectNetwork, ids, nullptr);
    for (int i = 0; i < ids.length(); ++i) {
        ZcDbObjectPointer<TqDbNet> net(ids[i], ZcDb::kForRead);
        if (net.openStatus() != Zcad::eOk || net->typeNet() != netType) continue;
        if (!allNets && !listed(selected, net->uniqueName())) continue;
        for (int j = 0; j < net->numVerts(); ++j) {
            const TqDbVertex* v = net->vertex(j);
            if (v && v->isKindOf(TqDbVertex::kShaft) && !v->isVirtualMode())
                rows.append(networkTablesWellRow(*v));
        }
    }
}

// The drawing's style of the kind and name, drawn in the demonstration's
// host table style.
ZcDbObjectId networkTablesStyle(ZcDbDatabase* db, TqNt::StyleType kind, const wchar_t* name,
                                const ZcDbObjectId& hostStyle) {
    const ZcDbObjectId id = TqNtStyleManager::styleByName(kind, name, db);
    ZcDbObjectPointer<TqDbTableStyle> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk) return ZcDbObjectId();
    if (!hostStyle.isNull()) style->setAcadTableStyle(hostStyle);
    return id;
}

// The sewer К1: five vertices falling to the east, wells at the second and
// third, a chamber at the fourth, pipes on every span. The cable line Л1:
// three vertices, cable spans.
bool networkTablesNetworks(ZcDbDatabase* db, std::wstring& error) {
    auto sewer = std::make_unique<TqDbNet>();
    auto cable = std::make_unique<TqDbNet>();
    if (!networkDemoAddVertices(*sewer, {{0, 0}, {40, 0}, {70, 20}, {110, 20}, {140, 0}}, 1) ||
        !networkDemoAddVertices(*cable, {{0, 40}, {60, 45}, {140, 45}}, 1)) {
        error = L"the networks' vertices could not be placed";
        return false;
    }
    sewer->setUniqueName(L"К1");
    sewer->setTypeNet(L"Канализация");
    sewer->setIsPipe(1);
    sewer->setIsSelfFlowing(true);
    sewer->setColorIndex(3);
    sewer->setDrawShaftDiamDefault(1.0);
    for (int span = 0; span < sewer->numSegments(); ++span) {
        TqDbSegmentInfo* pipe = sewer->segmentInfo(span);
        pipe->setTypePipe(L"ПП");
        pipe->setPipeName(L"Труба ПП гофрированная");
        pipe->setPipeGost(L"ГОСТ Р 54475-2011");
        pipe->setPipeDiam(0.4);
        // Falling 0.4 a span; the span keeps its slope beside its elevations.
        pipe->setZInStartOfSegment(97.6 - 0.5 * span);
        pipe->setZInEndOfSegment(97.2 - 0.5 * span);
        pipe->setBias(std::atan(0.4 / pipe->length2d()));
    }
    const TqDbVertex::TypeVertex kinds[] = {TqDbVertex::kShaft, TqDbVertex::kShaft,
                                            TqDbVertex::kChamber};
    for (int i = 1; i <= 3; ++i)
        if (TqDbShaft* well = sewer->addShaft(i, kinds[i - 1])) {
            well->setPrefix(L"КК-");
            well->setVertexNumber(i);
            well->setZRedTop(100.0 - 0.01 * 40 * i);
            if (i < 3)
                well->setShaftDiameter(i == 1 ? 1.0 : 1.5);
            else
                well->setChamberSize(2.0, 1.5);
        }
    cable->setUniqueName(L"Л1");
    cable->setTypeNet(L"Связь");
    cable->setIsPipe(0);
    cable->setColorIndex(5);
    for (int span = 0; span < cable->numSegments(); ++span) {
        cable->segmentInfo(span)->setTypePipe(L"");
        cable->segmentInfo(span)->setPipeName(L"");
        cable->segmentInfo(span)->setCableCount(4);
    }
    if (!dozuv::demoAddAllToModelSpace(db, {sewer.release(), cable.release()})) {
        error = L"a network could not be added to the drawing";
        return false;
    }
    return true;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvNetworkTablesDemo) {
    ZcDbDatabase* db = run.db;
    if (!db || run.files.size() != 2) return -1;
    if (!networkTablesNetworks(db, run.error)) return -1;
    int added = 2;
    const ZcDbObjectId hostStyle = dozuv::demoHostTableStyle(db, L"Ведомости сетей");

    // Below the networks: every vertex of both networks in the standard
    // style, and right of it the spans in the "Участки" style.
    auto* elements = new TqDbTableDataNetworkEntity();
    elements->setDatabaseDefaults(db);
    elements->setPosition(ZcGePoint3d(0, -20, 0));
    elements->setNetType(TqNt::kTableAllNetTypes);
    elements->setSelectAllNet(1);
    const ZcDbObjectId elementsId = dozuv::buildStatementDemo(
        run, elements, networkTablesStyle(db, TqNt::kStyleTableEntity, L"Стандартный", hostStyle));
    if (elementsId.isNull()) return -1;
    ++added;

    auto* spans = new TqDbTableDataNetworkEntity();
    spans->setDatabaseDefaults(db);
    spans->setPosition(ZcGePoint3d(0, -160, 0));
    spans->setNetType(TqNt::kTableAllNetTypes);
    spans->setSelectAllNet(1);
    const ZcDbObjectId spansStyle =
        networkTablesStyle(db, TqNt::kStyleTableEntity, TqNt::kTableStyleSegments, hostStyle);
    // The style's row filter, which the build takes over, drops the
    // vertices without a span.
    if (dozuv::buildStatementDemo(run, spans, spansStyle).isNull()) return -1;
    ++added;

    // The wells of the sewer, their rows given by the row function for the
    // time of the build only: the function lives in this library.
    tqntSetTableDataWellGetItemInfoFunc(&networkTablesWellRows);
    auto* wells = new TqDbTableDataNetworkWell();
    wells->setDatabaseDefaults(db);
    wells->setPosition(ZcGePoint3d(0, -270, 0));
    wells->setNetType(L"Канализация");
    wells->setSelectAllNet(1);
    const ZcDbObjectId wellsId = dozuv::buildStatementDemo(
        run, wells, networkTablesStyle(db, TqNt::kStyleTableWell, L"Стандартный", hostStyle));
    if (!wellsId.isNull()) networkTablesFitGroupHeaders(wellsId);
    const bool wellsWritten = !wellsId.isNull() && dozuv::writeStatementWorkbook(run, wellsId, 1);
    tqntSetTableDataWellGetItemInfoFunc(nullptr);
    if (!wellsWritten) return -1;
    ++added;

    if (!dozuv::writeStatementWorkbook(run, elementsId, 0)) return -1;
    return added;
}
