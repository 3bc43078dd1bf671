/*
 * Holds a network as lists that must stay in step: the plan polyline with its points and bulges,
 * one node object per plan vertex, and one run record per span between neighbouring vertices.
 * Inscriptions and breaks lie on it by net parameter, whose whole part is the vertex that starts
 * the span and whose fraction is the place within it. Adding or removing a vertex therefore edits
 * the lists together and renumbers parameters behind it. The id lookup and the working polyline
 * are caches, dropped or patched when nodes change. The remaining methods read and store settings,
 * mostly behind the host's open-state checks.
 */
#include "tqnetworkobjects/tqdbnet.h"

#include <cmath>

#include "../internal/tqntvertexfactory.h"
#include "../internal/tqntworkingpolyline.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbtextstyletable.h"
#include "zrx/db/zdbtextstyletablerecord.h"
#include "zrx/ed/zeducs.h"

TQBS_DEFINE_RX_CLASS(TqDbNet, L"TqDbCurve", 3071, L"TQDBNET",
                     (TqNt::kClassRegistrations[TqNt::kRegistrationNet].text))

namespace {

// The target's entries become the source's, in the source's order.
void copyNetPrefixMap(const TqDbNet::PrefixMap& source, TqDbNet::PrefixMap& target) {
    // Source and target must be two different maps, since clearing the target first would empty a
    // source that is the same object.
    target.RemoveAll();
    POSITION position = source.GetStartPosition();
    while (position) {
        int key = 0;
        CString text;
        source.GetNextAssoc(position, key, text);
        target.SetAt(key, text);
    }
}

// A vertex at a point that is not finite would give the network no place
// to draw, measure or file: it is refused.
bool netPlanPointIsFinite(const ZcGePoint3d& point) {
    // Only x and y are tested because the plan takes no z; both NaN and infinity fail.
    return std::isfinite(point.x) && std::isfinite(point.y);
}

}  // namespace

// Shared by all networks of the process. It starts at -1 so that the first id handed out by
// newVertexId() is 0.
std::int32_t TqDbNet::m_nVertexIdCounter = -1;
CString TqDbNet::m_strCurrentNet;
TqDbNet::GripFixType TqDbNet::m_eGripFixType = TqDbNet::kGripFixNone;
std::int32_t TqDbNet::m_bUseRotate = 0;
double TqDbNet::m_dUCSRotationAngle = 0.0;
ZcGeVector3d TqDbNet::m_objUCSNormal(0.0, 0.0, 1.0);

TqDbNet::TqDbNet() {
    // The label set must know its owner before it is used, so this is set as soon as the object
    // exists.
    m_labelSet.setOwnerDbObject(this);
}

TqDbNet::~TqDbNet() {
    deleteNodesAndRuns();
    deleteGripRecords();
}

// The network owns its nodes and run records, so they are freed here. The plan polyline is left
// alone: reset() and resetGeometry() empty it right after this call, otherwise numVerts() would
// still count vertices that have no nodes.
void TqDbNet::deleteNodesAndRuns() {
    for (int i = 0; i < m_vertices.length(); ++i) delete m_vertices[i];
    m_vertices.removeAll();
    // Has to follow the emptying of the list, because cached data about the nodes would otherwise
    // outlive them.
    verticesChanged();
    for (int i = 0; i < m_segments.length(); ++i) delete m_segments[i];
    m_segments.removeAll();
}

// ---- Identity

CString TqDbNet::typeString() const {
    assertReadEnabled();
    return CString(L"Инженерная сеть");
}

TqSt::EntityType TqDbNet::entityType() const {
    assertReadEnabled();
    return TqSt::kEntityTypeTqNet;
}

ZcDbObjectId TqDbNet::styleId() const {
    assertReadEnabled();
    return m_styleId;
}

Zcad::ErrorStatus TqDbNet::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {87A3CC6B-162A-4839-ACD9-B5DADC3DD95C}
    *classId = CLSID{0x87A3CC6B, 0x162A, 0x4839, {0xAC, 0xD9, 0xB5, 0xDA, 0xDC, 0x3D, 0xD9, 0x5C}};
    return Zcad::eOk;
}

ZcRxObject* TqDbNet::clone() const {
    return TqDbCurve::clone();
}

Zcad::ErrorStatus TqDbNet::copyFrom(const ZcRxObject* other) {
    return TqDbCurve::copyFrom(other);
}

Zcad::ErrorStatus TqDbNet::subDeepClone(ZcDbObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                        bool isPrimary) const {
    return TqDbCurve::subDeepClone(owner, clone, idMap, isPrimary);
}

// ---- Whole-object operations

void TqDbNet::restoreDefaults() {
    // Touches sizes, text heights and line widths only; flags such as designed, track or blocked
    // keep their values.
    m_pipeDiamDefault = kDefaultPipeDiameter;
    m_pipeLineWidth = 0.5;
    m_nameTextHeight = 1.8;
    m_vertexNumberTextHeight = 1.8;
    m_shaftDiamDefault = 1.0;
    m_chamberLengthDefault = 2.0;
    m_chamberWidthDefault = 2.0;
    m_drawChamberLengthDefault = 2.0;
    m_drawChamberWidthDefault = 1.0;
    m_drawShaftDiamDefault = 1.0;
    m_shaftLineWidth = 0.3;
}

// Goes further than resetGeometry(): besides the geometry it also puts back the default sizes,
// clears the style id and labels, and asks for the standard text style.
void TqDbNet::reset() {
    deleteNodesAndRuns();
    m_plan.reset(false, 0);
    // Must be cleared with the vertices: addVertexAt() refuses index 0 while the start is
    // connected and the last index while the end is, so an emptied network could not be filled
    // again.
    m_endConnected = false;
    m_startConnected = false;
    m_direction = true;
    restoreDefaults();
    m_inscriptions.removeAll();
    m_approximateByArc = 5.0;
    m_partialRedraw = false;
    m_snapsValid = true;
    m_styleId = ZcDbObjectId();
    m_labelSet.labelRemoveAll();
    // If the style is not found, setTextStyle() changes nothing and the earlier text style stays.
    setTextStyle(L"Standard");
    m_version = kCurrentVersion;
}

// Empties the network but keeps its default sizes, style, text style and labels, so that new
// geometry can be put in under the same settings.
void TqDbNet::resetGeometry() {
    assertWriteEnabled();
    deleteNodesAndRuns();
    m_plan.reset(false, 0);
    m_endConnected = false;
    m_startConnected = false;
    m_direction = true;
    m_inscriptions.removeAll();
    m_approximateByArc = 5.0;
    m_version = kCurrentVersion;
    m_partialRedraw = false;
    m_snapsValid = true;
}

// Takes over the look of another network. Plain settings are copied as they are; inscriptions,
// breaks and node settings are matched by node id, since the same node may stand at another index
// here. A null source, the network itself or a source without vertices changes nothing.
void TqDbNet::copyDrawingParam(TqDbNet* source) {
    if (!source || source == this || source->numVerts() == 0) return;
    assertWriteEnabled();
    m_pipeLineWidth = source->m_pipeLineWidth;
    m_nameTextHeight = source->m_nameTextHeight;
    m_vertexNumberTextHeight = source->m_vertexNumberTextHeight;
    m_drawShaftDiamDefault = source->m_drawShaftDiamDefault;
    m_numberShaftVisible = source->m_numberShaftVisible;
    m_showNodeSchemes = source->m_showNodeSchemes;
    m_approximateByArc = source->m_approximateByArc;
    m_typeCase = source->m_typeCase;
    m_drawChannelWidth = source->m_drawChannelWidth;
    m_drawCaseWidth = source->m_drawCaseWidth;
    m_netWidthInChannel = source->m_netWidthInChannel;
    m_netWidthInCase = source->m_netWidthInCase;
    m_designed = source->m_designed;
    m_track = source->m_track;
    m_styleId = source->styleId();
    m_textStyleId = source->m_textStyleId;
    m_selfFlowing = source->m_selfFlowing;
    m_pipeAligment = source->m_pipeAligment;
    m_erasedFromProject = source->m_erasedFromProject;
    m_projectGuid = source->m_projectGuid;
    m_blocked = source->m_blocked;
    m_drawChamberLengthDefault = source->m_drawChamberLengthDefault;
    m_drawChamberWidthDefault = source->m_drawChamberWidthDefault;

    // Where each source vertex is here, by node id; -1 where it is not.
    const int count = source->numVerts();
    // Indexed by the source's vertex index, so it needs an entry for each source vertex, the
    // missing ones included.
    ZcArray<int> map;
    for (int i = 0; i < count; ++i) {
        int here = -1;
        const TqDbVertex* node = source->vertex(i);
        if (!node || !getVertexIndex(node->id(), here)) here = -1;
        map.append(here);
    }
    // Moves a net parameter to this network's numbering and keeps its fraction. With source vertex
    // 2 standing at index 5 here, 2.25 becomes 5 - 2 + 2.25 = 5.25. It answers false, leaving the
    // result untouched, when the vertex that starts the span is not here.
    auto mapped = [&](double p, double& to) {
        const int k = static_cast<int>(p);
        if (k < 0 || k >= map.length() || map[k] == -1) return false;
        to = map[k] - k + p;
        return true;
    };
    m_inscriptions.removeAll();
    for (int i = 0; i < source->m_inscriptions.length(); ++i) {
        double p = 0.0;
        if (mapped(source->m_inscriptions[i], p)) m_inscriptions.append(p);
    }
    for (int i = 0; i < source->m_breakStarts.length(); ++i) {
        double s = 0.0;
        if (!mapped(source->m_breakStarts[i], s)) continue;
        // The end is placed by the break's length, not mapped by itself: 2.25 to 2.75 becomes 5.25
        // to 5.75 under the same shift. addBreakOfNet() turns down a break that does not fit this
        // network.
        addBreakOfNet(s, s + source->m_breakEnds[i] - source->m_breakStarts[i]);
    }
    for (int i = 0; i < count; ++i) {
        TqDbVertex* node = source->vertex(i);
        TqDbVertex* here = node ? vertexById(node->id()) : nullptr;
        if (here) here->copyDrawingParam(node);
    }
    m_showSurfaceSection = source->m_showSurfaceSection;
    m_viewProfilePoints = source->m_viewProfilePoints;
}

// ---- Names and kinds

void TqDbNet::setUniqueName(const CString& name) {
    // The write check stands before the change, here and in the setters below, so that the host
    // can note the old state for undo before it is overwritten.
    assertWriteEnabled();
    m_uniqueName = name;
}

CString TqDbNet::uniqueName() const {
    assertReadEnabled();
    return m_uniqueName;
}

void TqDbNet::setTypeNet(const CString& type) {
    assertWriteEnabled();
    m_typeNet = type;
}

CString TqDbNet::typeNet() const {
    assertReadEnabled();
    return m_typeNet;
}

void TqDbNet::setDescription(const CString& text) {
    assertWriteEnabled();
    m_description = text;
}

CString TqDbNet::description() const {
    assertReadEnabled();
    return m_description;
}

// Any non-zero value means forward; direction() then answers exactly 1, not the number passed in.
void TqDbNet::setDirection(int forward) {
    assertWriteEnabled();
    m_direction = forward != 0;
}

int TqDbNet::direction() const {
    return m_direction ? 1 : 0;
}

void TqDbNet::setIsDesigned(const int& designed) {
    assertWriteEnabled();
    m_designed = designed != 0;
}

int TqDbNet::isDesigned() const {
    assertReadEnabled();
    return m_designed ? 1 : 0;
}

CString TqDbNet::netStatus() const {
    assertReadEnabled();
    return m_designed ? CString(L"проектируемая") : CString(L"существующая");
}

void TqDbNet::setIsNetTrack(const int& track) {
    assertWriteEnabled();
    m_track = track != 0;
}

int TqDbNet::isNetTrack() const {
    assertReadEnabled();
    return m_track ? 1 : 0;
}

CString TqDbNet::netTraceType() const {
    assertReadEnabled();
    return m_track ? CString(L"трасса") : CString(L"подключение");
}

void TqDbNet::setIsSelfFlowing(bool gravity) {
    assertWriteEnabled();
    m_selfFlowing = gravity;
}

bool TqDbNet::isSelfFlowing() const {
    assertReadEnabled();
    return m_selfFlowing;
}

void TqDbNet::setPipeAligment(TqNt::PipeAligmentType alignment) {
    assertWriteEnabled();
    m_pipeAligment = alignment;
}

TqNt::PipeAligmentType TqDbNet::pipeAligment() const {
    assertReadEnabled();
    return m_pipeAligment;
}

// ---- Defaults and drawing settings

void TqDbNet::setPipeDiamDefault(double diameter) {
    assertWriteEnabled();
    // Zero is accepted; a negative value or NaN fails the comparison and the earlier default
    // stays. The other size setters below store what they are given.
    if (diameter >= 0) m_pipeDiamDefault = diameter;
}

void TqDbNet::setMinBias(double slope) {
    assertWriteEnabled();
    m_minBias = slope;
}

void TqDbNet::setPipeLineWidth(double width) {
    assertWriteEnabled();
    m_pipeLineWidth = width;
}

void TqDbNet::setNameTextHeight(double height) {
    assertWriteEnabled();
    m_nameTextHeight = height;
}

void TqDbNet::setVertexNumberTextHeight(double height) {
    assertWriteEnabled();
    m_vertexNumberTextHeight = height;
}

// Searches the host's working database. The id is written only on success, and a record that
// stands for a shape file counts as not found, since it is no style for text.
bool TqDbNet::findTextStyle(const CString& name, ZcDbObjectId& id) const {
    ZcDbDatabase* db =
        zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase() : nullptr;
    ZcDbTextStyleTable* table = nullptr;
    if (!db || db->getTextStyleTable(table, ZcDb::kForRead) != Zcad::eOk) return false;
    ZcDbTextStyleTableRecord* record = nullptr;
    bool found = false;
    if (table->getAt(name, record, ZcDb::kForRead) == Zcad::eOk) {
        found = !record->isShapeFile();
        if (found) id = record->objectId();
        // Record and table are closed on every path that opened them; left open, they would block
        // later attempts to open them for writing.
        record->close();
    }
    table->close();
    return found;
}

// Name and id change together or not at all: an unknown name is ignored without a message, so a
// caller who must know can compare textStyle() afterwards.
void TqDbNet::setTextStyle(const CString& name) {
    assertWriteEnabled();
    ZcDbObjectId id;
    if (!findTextStyle(name, id)) return;
    m_textStyle = name;
    m_textStyleId = id;
}

CString TqDbNet::textStyle() const {
    assertReadEnabled();
    return m_textStyle;
}

ZcDbObjectId TqDbNet::textStyleId() const {
    assertReadEnabled();
    return m_textStyleId;
}

void TqDbNet::setShaftDiamDefault(double diameter) {
    assertWriteEnabled();
    m_shaftDiamDefault = diameter;
}

void TqDbNet::setChamberSizeDefault(double length, double width) {
    assertWriteEnabled();
    m_chamberLengthDefault = length;
    m_chamberWidthDefault = width;
}

void TqDbNet::getChamberSizeDefault(double& length, double& width) const {
    length = m_chamberLengthDefault;
    width = m_chamberWidthDefault;
}

void TqDbNet::setDrawChamberSizeDefault(double length, double width) {
    assertWriteEnabled();
    m_drawChamberLengthDefault = length;
    m_drawChamberWidthDefault = width;
}

void TqDbNet::getDrawChamberSizeDefault(double& length, double& width) const {
    length = m_drawChamberLengthDefault;
    width = m_drawChamberWidthDefault;
}

void TqDbNet::setDrawShaftDiamDefault(double diameter) {
    assertWriteEnabled();
    m_drawShaftDiamDefault = diameter;
}

void TqDbNet::setShaftLineWidth(double width) {
    assertWriteEnabled();
    m_shaftLineWidth = width;
}

void TqDbNet::setNumberShaftVisible(int visible) {
    assertWriteEnabled();
    m_numberShaftVisible = visible != 0;
}

void TqDbNet::setApproximateByArc(double value) {
    assertWriteEnabled();
    m_approximateByArc = value;
}

// ---- Prefix map

int TqDbNet::setPrefixMap(const PrefixMap& source) {
    copyNetPrefixMap(source, m_prefixMap);
    return 1;
}

int TqDbNet::getPrefixMap(PrefixMap& target) const {
    copyNetPrefixMap(m_prefixMap, target);
    return 1;
}

// ---- Stationing settings
// These make no open-state checks: callers set them on a network they hold
// open for read as well.

void TqDbNet::setStartStation(double station) {
    m_startStation = station;
}

double TqDbNet::startStation() const {
    return m_startStation;
}

void TqDbNet::setStationOrder(int order) {
    m_stationOrder = order;
}

int TqDbNet::stationOrder() const {
    return m_stationOrder;
}

void TqDbNet::setStationDrawingStatus(int draw) {
    m_stationDrawing = draw != 0;
}

int TqDbNet::StationDrawingStatus() const {
    return m_stationDrawing ? 1 : 0;
}

void TqDbNet::setStationInterval(double interval) {
    // Zero, negative values and NaN fail this test and leave the earlier interval in force.
    if (interval > 0) m_stationInterval = interval;
}

double TqDbNet::stationInterval() const {
    return m_stationInterval;
}

// ---- Style and project

void TqDbNet::setProjectGUID(const GUID& guid) {
    assertWriteEnabled();
    m_projectGuid = guid;
}

GUID TqDbNet::projectGUID() const {
    assertReadEnabled();
    return m_projectGuid;
}

void TqDbNet::setErasedFromProject(bool erased) {
    assertWriteEnabled();
    m_erasedFromProject = erased;
}

bool TqDbNet::isErasedFromProject() const {
    assertReadEnabled();
    return m_erasedFromProject;
}

void TqDbNet::setBlocked(bool blocked) {
    assertWriteEnabled();
    m_blocked = blocked;
}

bool TqDbNet::isBlocked() const {
    assertReadEnabled();
    return m_blocked;
}

// ---- Vertices, nodes and runs

int TqDbNet::numVerts() const {
    // The plan polyline, not the node list, decides the count. Inside addVertexAt() and
    // removeVertexAt() the two differ for a moment, so the order of steps there matters.
    return static_cast<int>(m_plan.numVerts());
}

void TqDbNet::setLinearNet() {
    assertWriteEnabled();
    // n vertices have n - 1 spans, so the last vertex is left out; a bulge of 0 makes a span
    // straight.
    for (int i = 0; i + 1 < numVerts(); ++i) m_plan.setBulgeAt(i, 0.0);
}

int TqDbNet::newVertexId() {
    return ++m_nVertexIdCounter;
}

// Keeps later new ids clear of one already in use: after reserving 7, newVertexId() gives 8. An id
// at or below the counter changes nothing.
void TqDbNet::reserveVertexId(int id) {
    if (id > m_nVertexIdCounter) m_nVertexIdCounter = id;
}

// With withId at 0 the node gets no id from the counter, and the caller has to set one before the
// node is listed.
TqDbVertex* TqDbNet::createVertex(TqDbVertex::TypeVertex code, int withId) {
    TqDbVertex* node = tqntMakeVertex(code, this);
    if (withId) node->setId(newVertexId());
    return node;
}

// Inserts a vertex into the plan, the node list and the run records, and returns the node, which
// the network owns. It answers null, with nothing changed, for an index outside 0 to n, a point
// that is not finite, or an attempt to extend the network beyond a connected end.
TqDbVertex* TqDbNet::addVertexAt(int index, const ZcGePoint3d& point, TqDbVertex::TypeVertex code,
                                 int id) {
    const int n = numVerts();
    if (index < 0 || index > n || (index == 0 && m_startConnected) ||
        (index == n && m_endConnected) || !netPlanPointIsFinite(point))
        return nullptr;
    // A node appended puts its id in the lookup by id as it is; one put
    // before others moves them all, and the lookup is made anew.
    TqDbVertex* node = createVertex(code, 0);
    node->setId(id);
    auto* record = new TqDbSegmentInfo(this);
    // An inner vertex splits an existing span, so both halves start with the same run data. At
    // either end the new span gets a fresh record.
    if (index > 0 && index < n) record->copy(m_segments[index - 1]);
    // The plan comes first because it is the one step that reports failure; until then only the
    // two new objects need to be freed.
    if (m_plan.addVertexAt(static_cast<unsigned>(index), ZcGePoint2d(point.x, point.y), 0.0, -1.0,
                           -1.0, 0) != Zcad::eOk) {
        delete record;
        delete node;
        return nullptr;
    }
    m_vertices.insertAt(index, node);
    // Called after the insertion, since it reads the node from the list and compares the index
    // with the new length.
    vertexListedAt(index);
    // The count already includes the new vertex. A first vertex forms no span, so its record is
    // discarded below; a second one forms span 0.
    if (numVerts() > 1) {
        // The copy goes before the span it was taken from: a vertex put at 2 inserts a record at
        // 1, and the old record 1 moves to 2 as the second half.
        m_segments.insertAt(index == 0 ? 0 : index - 1, record);
        // Vertices from the insertion point on move up by one, and inscriptions follow: with a
        // vertex put at 2, 2.5 becomes 3.5 while 1.5 stays.
        for (int i = 0; i < m_inscriptions.length(); ++i)
            if (m_inscriptions[i] >= index) m_inscriptions[i] += 1;
    } else {
        delete record;
    }
    return node;
}

TqDbVertex* TqDbNet::addVertexAt(int index, const ZcGePoint2d& point, TqDbVertex::TypeVertex code,
                                 int id) {
    return addVertexAt(index, ZcGePoint3d(point.x, point.y, 0.0), code, id);
}

// Removes a vertex with its node and one run record, and renumbers the parameters behind it. At an
// end the outer span disappears; at an inner vertex the two spans beside it become one.
// Inscriptions and breaks on the spans concerned are deleted, because their places no longer mean
// the same.
int TqDbNet::removeVertexAt(int index) {
    const int n = numVerts();
    if (index < 0 || index >= n) return 0;
    // Removing a connected end releases it, so that addVertexAt() will accept a new vertex at that
    // end again.
    if (index == 0 && m_startConnected && n >= 2) {
        m_startConnected = false;
        if (TqDbVertex* node = vertex(0)) node->setVirtualMode(0);
    }
    if (index == n - 1 && m_endConnected && n >= 2) {
        m_endConnected = false;
        if (TqDbVertex* node = vertex(n - 1)) node->setVirtualMode(0);
    }
    // The run that goes and the net parameters of the joined spans that go
    // with it (inscriptions, and breaks by either end).
    int dropped = -1;
    if (index > 0 && index < n - 1 && index < m_segments.length()) {
        // The later run survives and takes the start height of the earlier one, so the joined run
        // goes from the first start to the last end. For vertex 2, run 1 is dropped and run 2
        // moves into its place.
        m_segments[index]->setZInStartOfSegment(m_segments[index - 1]->zInStartOfSegment());
        dropped = index - 1;
    } else if (n >= 2) {
        // Removing the first vertex drops run 0, removing the last drops the last run: with 5
        // vertices, index 4 drops run 3.
        dropped = index == 0 ? 0 : n - 2;
    }
    if (dropped >= m_segments.length()) dropped = -1;
    // The limits are inclusive for an inner vertex: removing vertex 2 of 5 takes everything from 1
    // to 3, both ends counted. Removing the first takes what is below 1, removing the last what is
    // from n - 2 on.
    auto inJoined = [&](double p) {
        if (index == 0) return p < 1.0;
        if (index == n - 1) return p >= n - 2;
        return p >= index - 1 && p <= index + 1;
    };
    // Walked from the back, like the breaks below, so that a removal does not shift entries still
    // to be looked at.
    for (int i = m_inscriptions.length() - 1; i >= 0; --i)
        if (inJoined(m_inscriptions[i])) m_inscriptions.removeAt(i);
    for (int i = m_breakStarts.length() - 1; i >= 0; --i)
        if (inJoined(m_breakStarts[i]) || inJoined(m_breakEnds[i])) deleteBreakOfNet(i);
    if (dropped >= 0) {
        delete m_segments[dropped];
        m_segments.removeAt(dropped);
    }
    if (n <= 1)
        m_plan.reset(false, 0);
    else
        m_plan.removeVertexAt(static_cast<unsigned>(index));
    if (index < m_vertices.length()) {
        // Must come before the node is deleted and taken out: the lookup needs the node's id and
        // its place in the list.
        vertexUnlistedAt(index);
        delete m_vertices[index];
        m_vertices.removeAt(index);
    }
    // What is left behind the vertex moves down by one: after removing vertex 2, an inscription at
    // 3.5 stands at 2.5.
    for (int i = 0; i < m_inscriptions.length(); ++i)
        if (m_inscriptions[i] > index) m_inscriptions[i] -= 1;
    for (int i = 0; i < m_breakStarts.length(); ++i)
        if (m_breakStarts[i] > index || m_breakEnds[i] > index) {
            // Both ends can move together because addBreakOfNet() keeps a break within one span
            // and the breaks on the joined spans are already gone, so none reaches across the
            // removed vertex.
            m_breakStarts[i] -= 1;
            m_breakEnds[i] -= 1;
        }
    return 1;
}

// Replaces the node by one of another kind under the same id and index. Null means either that
// there is no such node or that it already has this kind, in which case the old node stays.
TqDbVertex* TqDbNet::changeTypeVertex(int index, TqDbVertex::TypeVertex code) {
    TqDbVertex* old = vertex(index);
    if (!old || old->typeVertex() == code) return nullptr;
    // The new node takes the old one's id and place: the lookup by id
    // stays as it is.
    TqDbVertex* node = createVertex(code, 0);
    // The id first: the copy places the node at the vertex of its id, which
    // is then its own vertex and not that of a stranger bearing the new
    // node's unset id.
    node->setId(old->id());
    node->copyFrom(old);
    m_vertices[index] = node;
    // The nodes' kinds are part of the working polyline.
    m_working.reset();
    // Freed last, since the copy reads from it. Pointers to the old node held by callers are
    // invalid from here on; they must use the returned one.
    delete old;
    return node;
}

TqDbShaft* TqDbNet::addShaft(int index, TqDbVertex::TypeVertex code) {
    const TqDbVertex* old = vertex(index);
    if (!old || old->isKindOf(TqDbVertex::kShaft)) return nullptr;
    // The checks come before the change because changeTypeVertex() destroys the node that old
    // points to; old must not be used after it.
    if (code != TqDbVertex::kShaft && code != TqDbVertex::kChamber) return nullptr;
    auto* well = dynamic_cast<TqDbShaft*>(changeTypeVertex(index, code));
    if (!well) return nullptr;
    // The new well starts with the network's drawing defaults, which later changes to those
    // defaults do not alter here.
    well->setDrawShaftDiameter(m_drawShaftDiamDefault);
    well->setDrawChamberSize(m_drawChamberLengthDefault, m_drawChamberWidthDefault);
    return well;
}

int TqDbNet::isView2d() const {
    ZcGeMatrix3d ucs;
    if (zcedGetCurrentUCS(ucs) != Zcad::eOk) return 1;
    // Judges the UCS, not the view: its z axis must be parallel to the world's, pointing either
    // way. A unit UCS turned about z gives 1 and counts as flat; one tilted by 60 degrees gives
    // 0.5 and does not. If the UCS cannot be read, the answer is 1 as well.
    return std::fabs(std::fabs(ucs.scale() * ucs(2, 2)) - 1.0) < 1e-10 ? 1 : 0;
}

TqDbVertex* TqDbNet::vertex(int index) const {
    // Any index is allowed; outside the list the answer is null, which the methods here rely on
    // instead of checking the range first.
    return index >= 0 && index < m_vertices.length() ? m_vertices[index] : nullptr;
}

TqDbVertex* TqDbNet::vertexById(int id) const {
    int index = -1;
    return getVertexIndex(id, index) ? vertex(index) : nullptr;
}

// Patches the id lookup after a node's id has changed; the node must already carry the new id, and
// was is the former one. The working polyline is dropped in any case.
void TqDbNet::vertexIdChanged(const TqDbVertex* node, int was) const {
    m_working.reset();
    const int now = node->id();
    if (!m_idIndexValid || was == now) return;
    // Every node of the list stands in the lookup under its id: a node
    // whose old id the lookup does not give it is not listed (yet).
    const auto old = m_idIndex.find(was);
    if (old == m_idIndex.end()) return;
    if (old->second.count > 1) {
        // Which of the nodes of that id it is, the lookup cannot say.
        m_idIndexValid = false;
        return;
    }
    // Copied out before the erase below, which invalidates the entry.
    const int index = old->second.lowest;
    // The old id belongs to another node, so this one is not in the list and the lookup needs no
    // change.
    if (index >= m_vertices.length() || m_vertices[index] != node) return;
    m_idIndex.erase(old);
    // If another node already bears the new id, both share an entry. With ids 5, 6, 7 at indices 0
    // to 2, changing 7 to 5 leaves entry 5 with lowest index 0 and count 2.
    const auto [entry, added] = m_idIndex.try_emplace(now, IdEntry{index, 1});
    if (added) return;
    entry->second.lowest = std::min(entry->second.lowest, index);
    ++entry->second.count;
}

void TqDbNet::vertexListedAt(int index) const {
    m_working.reset();
    if (!m_idIndexValid) return;
    // A node put before others moves them all: the lookup is made anew.
    if (index != m_vertices.length() - 1 || !m_vertices[index]) {
        m_idIndexValid = false;
        return;
    }
    // Appended, it is the highest index of its id.
    const auto [entry, added] = m_idIndex.try_emplace(m_vertices[index]->id(), IdEntry{index, 1});
    if (!added) ++entry->second.count;
}

// The counterpart of vertexListedAt(), called while the node is still in the list.
void TqDbNet::vertexUnlistedAt(int index) const {
    m_working.reset();
    if (!m_idIndexValid) return;
    const auto found =
        m_vertices[index] ? m_idIndex.find(m_vertices[index]->id()) : m_idIndex.end();
    // The last node leaves the others where they stand.
    if (index != m_vertices.length() - 1 || found == m_idIndex.end()) {
        m_idIndexValid = false;
        return;
    }
    // The lowest index stays right: the node leaving is the last, so any other node with this id
    // stands before it.
    if (--found->second.count == 0) m_idIndex.erase(found);
}

// Answers 1 and the lowest index bearing the id, or 0 with index untouched.
int TqDbNet::getVertexIndex(int id, int& index) const {
    // Nodes find their place by id on every position query, so the lookup
    // is a table rather than a walk over the nodes.
    if (!m_idIndexValid) {
        m_idIndex.clear();
        m_idIndex.reserve(static_cast<std::size_t>(m_vertices.length()));
        // Going upwards, the first node of an id fixes the lowest index and later ones only raise
        // the count: ids 5, 5, 7 give 5 the index 0 and count 2, and 7 the index 2 and count 1.
        for (int i = 0; i < m_vertices.length(); ++i)
            if (m_vertices[i])
                ++m_idIndex.try_emplace(m_vertices[i]->id(), IdEntry{i, 0}).first->second.count;
        m_idIndexValid = true;
    }
    const auto found = m_idIndex.find(id);
    if (found == m_idIndex.end()) return 0;
    const int i = found->second.lowest;
    // A hit is checked against the node itself, so a stale entry cannot give a wrong index.
    if (i < m_vertices.length() && m_vertices[i] && m_vertices[i]->id() == id) {
        index = i;
        return 1;
    }
    // A change the table missed: walk the nodes.
    m_idIndexValid = false;
    for (int k = 0; k < m_vertices.length(); ++k)
        if (m_vertices[k] && m_vertices[k]->id() == id) {
            index = k;
            return 1;
        }
    return 0;
}

int TqDbNet::getVertexId(int index, int& id) const {
    const TqDbVertex* node = vertex(index);
    if (!node || index >= numVerts()) return 0;
    id = node->id();
    return 1;
}

// The id is not checked for being unique; if two nodes share one, lookups by id give the node with
// the lower index.
int TqDbNet::setVertexId(int index, int id) {
    TqDbVertex* node = vertex(index);
    if (!node || index >= numVerts()) return 0;
    node->setId(id);
    return 1;
}

int TqDbNet::getPointAt(int index, ZcGePoint3d& point) const {
    // The range is tested while the index is still signed; a negative one cast to unsigned would
    // become a huge number.
    if (index < 0 || index >= numVerts()) return 0;
    return m_plan.getPointAt(static_cast<unsigned>(index), point) == Zcad::eOk ? 1 : 0;
}

int TqDbNet::getPointAt(int index, ZcGePoint2d& point) const {
    if (index < 0 || index >= numVerts()) return 0;
    return m_plan.getPointAt(static_cast<unsigned>(index), point) == Zcad::eOk ? 1 : 0;
}

int TqDbNet::setPointAt(int index, const ZcGePoint3d& point) {
    assertWriteEnabled();
    if (index < 0 || index >= numVerts() || !netPlanPointIsFinite(point)) return 0;
    // The z of the point is dropped here. Heights are kept in the run records, as getSegment()
    // shows.
    m_plan.setPointAt(static_cast<unsigned>(index), ZcGePoint2d(point.x, point.y));
    return 1;
}

int TqDbNet::setPointAt(int index, const ZcGePoint2d& point) {
    return setPointAt(index, ZcGePoint3d(point.x, point.y, 0.0));
}

double TqDbNet::bulgeAt(int index) const {
    double bulge = 0.0;
    // The last vertex starts no span and has no bulge, hence the limit n - 2. The 0.0 given for a
    // bad index reads the same as a straight span; a bulge of 1 is a half circle.
    if (index < 0 || index > numVerts() - 2) return 0.0;
    if (m_plan.getBulgeAt(static_cast<unsigned>(index), bulge) != Zcad::eOk) return 0.0;
    return bulge;
}

void TqDbNet::setBulgeAt(int index, const double& bulge) {
    assertWriteEnabled();
    if (index < 0 || index > numVerts() - 2) return;
    m_plan.setBulgeAt(static_cast<unsigned>(index), bulge);
}

TqDbSegmentInfo* TqDbNet::segmentInfo(int span) const {
    // Span i joins vertices i and i + 1, so n vertices allow spans 0 to n - 2; fewer than two
    // vertices have none.
    if (span < 0 || span > numVerts() - 2 || span >= m_segments.length()) return nullptr;
    return m_segments[span];
}

int TqDbNet::segmentIndex(const TqDbSegmentInfo* record) const {
    // A walk along the spans asks for each in turn: look beside the last
    // one found before searching the whole list.
    const int count = m_segments.length();
    // After a hit at 4 this tries 4, 5 and 3. The range is checked anew because the list may have
    // shrunk since, and the pointer comparison keeps an outdated hint from giving a wrong answer.
    for (const int near : {m_segmentHint, m_segmentHint + 1, m_segmentHint - 1})
        if (near >= 0 && near < count && m_segments[near] == record) {
            m_segmentHint = near;
            return near;
        }
    for (int i = 0; i < count; ++i)
        if (m_segments[i] == record) {
            m_segmentHint = i;
            return i;
        }
    return -1;
}

// Gives a span as it is drawn between its nodes: the plan position comes from the nodes'
// connection points, which need not be the plan vertices. On 0 the output arguments are untouched.
int TqDbNet::getSegment(int span, ZcGePoint3d& start, ZcGePoint3d& end, double& bulge) const {
    const TqDbSegmentInfo* run = segmentInfo(span);
    TqDbVertex* from = vertex(span);
    TqDbVertex* to = vertex(span + 1);
    if (!run || !from || !to) return 0;
    start = from->pointConnectSegment(1);
    end = to->pointConnectSegment(0);
    // Set after the points are assigned, which would otherwise overwrite the run's own heights.
    start.z = run->zInStartOfSegment();
    end.z = run->zInEndOfSegment();
    bulge = bulgeAt(span);
    return 1;
}

// ---- Breaks

int TqDbNet::addBreakOfNet(double start, double end) {
    assertWriteEnabled();
    const double last = numVerts() - 1;
    // A break must lie in one span, and its end may not reach the next vertex: 2.25 to 2.75 is
    // accepted, 2.5 to 3.0 is not, as 3.0 already counts to span 3. Without vertices last is -1
    // and every start from 0 up is refused.
    if (start < 0 || start > last || end < 0 || end > last || start > end ||
        std::trunc(end) > std::trunc(start))
        return 0;
    m_breakStarts.append(start);
    m_breakEnds.append(end);
    return 1;
}

int TqDbNet::numBreakOfNet() const {
    return m_breakStarts.length();
}

int TqDbNet::getBreakOfNet(int index, double& start, double& end) const {
    if (index < 0 || index >= m_breakStarts.length()) {
        // Unlike the other getters here, a bad index overwrites both values, with -1, which is no
        // valid net parameter.
        start = -1;
        end = -1;
        return 0;
    }
    start = m_breakStarts[index];
    end = m_breakEnds[index];
    return 1;
}

int TqDbNet::removeBreakOfNet(int index) {
    if (index < 0 || index >= m_breakStarts.length()) return 0;
    assertWriteEnabled();
    // Breaks behind the removed one move down by an index, so a caller removing several should go
    // from the back.
    return deleteBreakOfNet(index);
}

// Makes no write check itself, as removeVertexAt() also uses it. Starts and ends are parallel
// arrays and must lose the same entry.
int TqDbNet::deleteBreakOfNet(int index) {
    if (index < 0 || index >= m_breakStarts.length()) return 0;
    m_breakStarts.removeAt(index);
    m_breakEnds.removeAt(index);
    return 1;
}

// ---- Inscriptions

void TqDbNet::delAllInscriptions() {
    assertWriteEnabled();
    m_inscriptions.removeAll();
}

int TqDbNet::numberInscriptions() const {
    return m_inscriptions.length();
}

double TqDbNet::inscription(int index) const {
    // The 0.0 for a bad index is also a valid place, the network's start, so compare the index
    // with numberInscriptions() first.
    return index >= 0 && index < m_inscriptions.length() ? m_inscriptions[index] : 0.0;
}

void TqDbNet::getInscriptions(ZcArray<double>& params) const {
    params = m_inscriptions;
}
