#pragma once
// The utility network entity: one line of a network (a sewer, a water main,
// a cable run) kept as a custom curve. Its plan is a polyline of vertices
// with optional arcs; every vertex carries a node (TqDbVertex or one of its
// kinds) and every span between neighbouring vertices a pipe run record
// (TqDbSegmentInfo), both owned by the network: n vertices, n nodes and
// n - 1 runs (none for fewer than two vertices), span i joining vertex i and
// vertex i + 1. Besides them it keeps its names, the defaults new nodes and
// runs take, drawing settings, inscriptions and breaks (net parameters:
// integer part the span, fraction the place in it), the connections of its
// ends, stationing settings, profile points, a numbering prefix map, an
// embedded label set, its style and its project.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "afx/cmap.h"
#include "tqbase/tqbsrxclass.h"
#include "tqnetworkobjects/tqdbnetworklabelset.h"
#include "tqnetworkobjects/tqdbvertex.h"
#include "tqnetworkobjects/tqntglobals.h"
#include "tqobjects/tqdb3dpolyline.h"
#include "tqobjects/tqdbcurve.h"
#include "wincore/cstring.h"
#include "wincore/wintypes.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgevector3d.h"
#include "zrx/rx/zcarray.h"

class TqDbCase;
class TqDbSegmentInfo;
class ZcDbDimData;
class ZcDbGripData;
class TqDbShaft;
class TqDbNetworkStyle;
class TqNtWorkingLease;
struct TqNtNetAccess;
struct TqNtWorking;

class TqDbNet : public TqDbCurve {
public:
    TQBS_DECLARE_RX_CLASS(TqDbNet, TqBsAppNameCallback);
    friend struct TqNtNetAccess;
    friend class TqNtWorkingLease;

    static constexpr std::int16_t kCurrentVersion = 21;
    static constexpr double kDefaultPipeDiameter = 0.15;

    // The numbering format text per numbering kind.
    using PrefixMap = CMap<int, int, CString, const wchar_t*>;
    // How the pipe elevations follow a dragged vertex.
    enum GripFixType : int {
        kGripFixNone = 0,
        kGripFixKeepSlopes = 1,
        kGripFixGround = 2,
        kGripFixIncoming = 3,
        kGripFixOutgoing = 4,
    };

    // Shared by all networks: the source of node ids (-1 at load, first id
    // 0), and the state of grip editing and text rotation.
    static std::int32_t m_nVertexIdCounter;
    static CString m_strCurrentNet;
    static GripFixType m_eGripFixType;
    static std::int32_t m_bUseRotate;
    static double m_dUCSRotationAngle;
    static ZcGeVector3d m_objUCSNormal;

    TqDbNet();
    TqDbNet(const TqDbNet&) = delete;
    TqDbNet& operator=(const TqDbNet&) = delete;
    // Deletes every node, then every run record, and the grip records still
    // held.
    ~TqDbNet() override;

    // ---- Identity
    CString typeString() const override;
    TqSt::EntityType entityType() const override;
    ZcDbObjectId styleId() const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;
    // Copies go through the host's filing of the network.
    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    // ---- Filing. The stream of version 21 holds the network's fields, then
    // its run records and nodes, then the later fields; versions 5 to 21 are
    // read by gates, 1 to 4 by the conversion of old networks. A stream
    // that cannot be read whole (a newer version answers eMakeMeProxy, a
    // damaged one the first failure) leaves the network as it was. A network
    // read from version 5 on with fewer than two vertices erases itself.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    // Only the version, the unique name and the type name; versions 5 to 21
    // read the names.
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
    Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

    // ---- Whole-object operations
    // Empties nodes, runs, plan and inscriptions and the label list; clears
    // the connections; restores the default sizes, the arc approximation,
    // the text style "Standard" (as far as it is found) and version 21.
    // Names, breaks, stationing, profile points, the prefix map and project
    // stay.
    void reset();
    // Nodes, runs, plan, connections and inscriptions only; defaults, style,
    // text style and label set stay.
    void resetGeometry();
    // The look of another network: its drawing settings, and through the
    // nodes both share by id its inscriptions, breaks and node settings.
    virtual void copyDrawingParam(TqDbNet* source);

    // ---- Names and kinds
    void setUniqueName(const CString& name);
    CString uniqueName() const;
    void setTypeNet(const CString& type);
    CString typeNet() const;
    void setDescription(const CString& text);
    CString description() const;
    void setDirection(int forward);
    int direction() const;
    void setIsDesigned(const int& designed);
    int isDesigned() const;
    // "проектируемая" or "существующая".
    CString netStatus() const;
    void setIsNetTrack(const int& track);
    int isNetTrack() const;
    // "трасса" or "подключение".
    CString netTraceType() const;
    void setIsSelfFlowing(bool gravity);
    bool isSelfFlowing() const;
    void setPipeAligment(TqNt::PipeAligmentType alignment);
    TqNt::PipeAligmentType pipeAligment() const;

    // ---- Defaults of new runs and nodes, drawing settings
    // A negative diameter is ignored.
    void setPipeDiamDefault(double diameter);
    double pipeDiamDefault() const { return m_pipeDiamDefault; }
    void setMinBias(double slope);
    double minBias() const { return m_minBias; }
    void setPipeLineWidth(double width);
    double pipeLineWidth() const { return m_pipeLineWidth; }
    void setNameTextHeight(double height);
    double nameTextHeight() const { return m_nameTextHeight; }
    void setVertexNumberTextHeight(double height);
    double vertexNumberTextHeight() const { return m_vertexNumberTextHeight; }
    // A text style of the working database that is not a shape file; any
    // other name changes nothing.
    void setTextStyle(const CString& name);
    CString textStyle() const;
    ZcDbObjectId textStyleId() const;
    void setShaftDiamDefault(double diameter);
    double shaftDiamDefault() const { return m_shaftDiamDefault; }
    void setChamberSizeDefault(double length, double width);
    void getChamberSizeDefault(double& length, double& width) const;
    void setDrawChamberSizeDefault(double length, double width);
    void getDrawChamberSizeDefault(double& length, double& width) const;
    void setDrawShaftDiamDefault(double diameter);
    double drawShaftDiamDefault() const { return m_drawShaftDiamDefault; }
    void setShaftLineWidth(double width);
    double shaftLineWidth() const { return m_shaftLineWidth; }
    void setNumberShaftVisible(int visible);
    int isNumberShaftVisible() const { return m_numberShaftVisible ? 1 : 0; }
    void setApproximateByArc(double value);
    double approximateByArc() const { return m_approximateByArc; }
    // The low 16 bits, read back sign-extended.
    void setTypeCase(int type) { m_typeCase = static_cast<std::int16_t>(type & 0xFFFF); }
    int typeCase() const { return m_typeCase; }
    void setIsPipe(int pipe) { m_isPipe = pipe != 0; }
    int isPipe() const { return m_isPipe ? 1 : 0; }
    void setDrawChannelWidth(double width) { m_drawChannelWidth = width; }
    double getDrawChannelWidth() const { return m_drawChannelWidth; }
    void setDrawCaseWidth(double width) { m_drawCaseWidth = width; }
    double getDrawCaseWidth() const { return m_drawCaseWidth; }
    void setUseNetWidthInChannel(int use) { m_netWidthInChannel = use != 0; }
    int isUseNetWidthInChannel() const { return m_netWidthInChannel ? 1 : 0; }
    void setUseNetWidthInCase(int use) { m_netWidthInCase = use != 0; }
    int isUseNetWidthInCase() const { return m_netWidthInCase ? 1 : 0; }
    void setDrawMultiPipe(int draw) { m_drawMultiPipe = draw != 0; }
    int isDrawMultiPipe() const { return m_drawMultiPipe ? 1 : 0; }
    void setViewNodeScheme(int show) { m_showNodeSchemes = show != 0; }
    int isViewNodeScheme() const { return m_showNodeSchemes ? 1 : 0; }
    void setDrawFireAction(int draw) { m_drawFireAction = draw != 0; }
    int drawFireAction() const { return m_drawFireAction ? 1 : 0; }
    void setFireActionColor(const ZcCmColor& color) { m_fireActionColor = color; }
    ZcCmColor fireActionColor() const { return m_fireActionColor; }
    void setViewSrfSection(int show) { m_showSurfaceSection = show != 0; }
    // 1 when the last drawing of the network was its plan drawing (0 after
    // a 3D drawing).
    int is2dMode() const { return m_planMode ? 1 : 0; }
    // 1 when the current UCS's Z axis runs along the world Z axis, up or
    // down.
    int isView2d() const;
    int isViewSrfSection() const { return m_showSurfaceSection ? 1 : 0; }

    // ---- Numbering prefixes: the map's entries replace this one's;
    // answers 1. getPrefixMap gives a copy of the entries.
    int setPrefixMap(const PrefixMap& source);
    int getPrefixMap(PrefixMap& target) const;

    // ---- Stationing settings
    void setStartStation(double station);
    double startStation() const;
    void setStationOrder(int order);
    int stationOrder() const;
    void setStationDrawingStatus(int draw);
    int StationDrawingStatus() const;
    // An interval of 0 or less is refused (stations divide by it).
    void setStationInterval(double interval);
    double stationInterval() const;

    // ---- Stations: the plan distance from the first vertex (from the last
    // in reversed order) plus the start station, written in pickets of the
    // interval. L is the plan length of the network.
    // The station at a plan distance from 0 to L (1e-10 beyond allowed); 0
    // outside.
    int getStationAtDist(double dist, double& station) const;
    // The same, -1 outside.
    double stationEquationAtDist(double dist) const;
    // -1e20 when the point or parameter has no station.
    double station(const ZcGePoint3d& point) const;
    double station(double param) const;
    // The plan distance of a station within the network's range; 0 outside.
    int getDistAtStation(double station, double& dist) const;
    // The distances of the whole-interval stations, in rising picket order;
    // none for an interval of 0 or less. Answers 1.
    int getStationDist(ZcGeDoubleArray& dists) const;
    // "<pickets>+<units past the picket>", both truncated; "?????" when the
    // interval is 0 or less (a network read with such an interval).
    CString stationToString(double station) const;
    // "ПК" before the text, its first "м" taken out.
    CString correctStationString(const CString& text) const;
    // The picket ticks (width 0.2) and their "ПК<n>" texts in pairs, tick
    // first, none at a well; 0 when the text style is missing (what was made
    // so far stays in the list). The caller owns the entities.
    int getStation(const CString& textStyle, const CString& colour, const CString& layer,
                   double height, ZcDbVoidPtrArray& entities) const;
    // Extension lines with the station at the end vertices, at connectors
    // (joined ones from "ПК0+0.00") and at corners off the straight course.
    // The caller owns them. Answers 1.
    int createStationObjects(ZcDbVoidPtrArray& entities) const;
    // Draws the extension lines and the picket ticks with their texts in
    // the network's layer, colour and text style, reading along the screen;
    // every entity made is deleted. Answers 1.
    int createInscriprionStations(ZcGiWorldDraw* draw) const;

    // ---- Style, labels, project
    // Leaves the old style's reference list and enters the new one's.
    void setStyleId(const ZcDbObjectId& id);
    // The style open for read (the caller closes it); null for none, a
    // style that does not open or an object of another class.
    TqDbNetworkStyle* style() const;
    // Enters (leaves) the style's list of referencing entities; true for no
    // style, false when the style does not open for write.
    virtual bool appendStyleReferences() const;
    virtual bool removeStyleReferences() const;
    // The content with its value fields filled for the point of the network
    // at the parameter (a point-on label's features).
    CString tooltip(const CString& content, double param) const;
    // The same for the crossing with the other network at its parameter
    // (a crossing label's features; the higher pipe bottom is the upper).
    CString tooltip(const CString& content, double param, TqDbNet* other, double otherParam);
    TqDbNetworkLabelSet& labelSet() { return m_labelSet; }
    const TqDbNetworkLabelSet& labelSet() const { return m_labelSet; }
    void setProjectGUID(const GUID& guid);
    GUID projectGUID() const;
    virtual void setErasedFromProject(bool erased);
    bool isErasedFromProject() const;
    virtual void setBlocked(bool blocked);
    bool isBlocked() const;

    // ---- Vertices, nodes and runs
    int versionTqDbNet() const { return m_version; }
    int numVerts() const;
    int numSegments() const { return m_segments.length(); }
    // Makes every span straight.
    void setLinearNet();
    // A node of the kind code (codes that name no kind give a plain node)
    // owned by this network, not put into it; with withId set it takes the
    // next id of the shared counter.
    TqDbVertex* createVertex(TqDbVertex::TypeVertex code, int withId);
    // Inserts a vertex with a node of the kind and the id; a vertex inside
    // the network splits a span whose record the new one copies. Refused
    // (null) outside 0 to n and at a connected end.
    TqDbVertex* addVertexAt(int index, const ZcGePoint3d& point, TqDbVertex::TypeVertex code,
                            int id);
    TqDbVertex* addVertexAt(int index, const ZcGePoint2d& point, TqDbVertex::TypeVertex code,
                            int id);
    // Removes a vertex with its node and one run (the inner rule keeps the
    // start elevation of the earlier run), drops an end connection there,
    // removes the inscriptions and breaks of the joined spans and moves the
    // later ones down. 0 outside 0 to n - 1.
    int removeVertexAt(int index);
    // A node of another kind in place of the one at the index, with its data
    // and id; null outside the nodes or when the kind is already the code.
    TqDbVertex* changeTypeVertex(int index, TqDbVertex::TypeVertex code);
    TqDbVertex* vertex(int index) const;
    // Turns the node at the index into a well (code 2) or a chamber (3) with
    // the network's default draw sizes; null for another code, outside the
    // nodes, or on a node that is already of the well family.
    TqDbShaft* addShaft(int index, TqDbVertex::TypeVertex code);
    TqDbVertex* vertexById(int id) const;
    // The lowest index of a node with the id, and 1; 0 when none.
    int getVertexIndex(int id, int& index) const;
    // A node tells its network when its id changes (from `was`): the lookup
    // by id follows a node of the list at once, and a node not listed yet
    // leaves it as it is. Either way the working polyline is dropped.
    void vertexIdChanged(const TqDbVertex* node, int was) const;
    // The nodes changed as a whole (read, replaced, given to or taken from
    // another network): the lookup by id is made anew at its next question
    // and the working polyline is dropped.
    void verticesChanged() const {
        m_idIndexValid = false;
        m_working.reset();
    }
    // A node tells its network when something the working polyline takes
    // from it changes (a chamber's drawn size, a pipe's offset at the node,
    // whether the node breaks the pipe), also when the network is not
    // written: the kept polyline is dropped.
    void nodeShapeChanged() const { m_working.reset(); }
    // Every change of the network or of its nodes passes here: it drops the
    // working polyline the queries share before the change is made.
    void assertWriteEnabled(bool autoUndo = true, bool recordModified = true) {
        m_working.reset();
        TqDbCurve::assertWriteEnabled(autoUndo, recordModified);
    }
    // Moves the shared counter past an id given or read, so that an id drawn
    // later is not already borne by a node.
    static void reserveVertexId(int id);
    int getVertexId(int index, int& id) const;
    int setVertexId(int index, int id);
    int getPointAt(int index, ZcGePoint3d& point) const;
    int getPointAt(int index, ZcGePoint2d& point) const;
    // Moves the plan vertex (z is not used); 0 outside 0 to n - 1.
    int setPointAt(int index, const ZcGePoint3d& point);
    int setPointAt(int index, const ZcGePoint2d& point);
    double bulgeAt(int index) const;
    void setBulgeAt(int index, const double& bulge);
    TqDbSegmentInfo* segmentInfo(int span) const;
    int segmentIndex(const TqDbSegmentInfo* record) const;
    // The pipe ends of a span (the nodes' connection points at the run's
    // stored elevations) and its bulge; 0 outside 0 to n - 2.
    int getSegment(int span, ZcGePoint3d& start, ZcGePoint3d& end, double& bulge) const;
    // The first casing (spans in order, each run's casings in order) with
    // the id, or whose band holds the point; null when none.
    TqDbCase* findCase(int id) const;
    TqDbCase* findCase(const ZcGePoint3d& point) const;
    // The span of a point on (or else nearest to) the network, the last
    // vertex counting to the last span; -1 when none.
    int segmentIndex(const ZcGePoint3d& point) const;

    // ---- Connections of the ends (side not 0: the end, 0: the start)
    // Joins the side to a connector node of another network (opened for
    // write): the end node takes the other node's kind and data and stands
    // in for it (virtual mode), and the other node records this network.
    // Null when the side is connected, for this network itself, on fewer
    // than 2 vertices, or when the other node is missing or no connector;
    // the connection is stored only when all of it succeeded.
    TqDbVertex* connect(int side, const ZcDbObjectId& net, int vertexId);
    // Records a connection by name (not this network's own, compared
    // without case) and sets the end node's virtual mode; 1, or 0 when
    // refused.
    int connect(int side, const CString& netName, int vertexId);
    // Clears the side's connection and its node's virtual mode; the name and
    // id stay. 0 when not connected or on fewer than 2 vertices.
    int delConnect(int side);
    int isConnected(int side) const;
    int getConnection(int side, CString& netName, int& vertexId) const;
    // The end node connected to the named network (without case), the start
    // first; null when none.
    TqDbVertex* connectedVertex(const CString& netName) const;

    // ---- Wells: the nodes of the well family, counted in vertex order
    int numShafts() const;
    TqDbShaft* shaft(int position) const;
    // Turns a well back into a plain node; 0 for a node of another kind.
    int removeShaft(int index);
    int getShaftIndex(int id, int& position) const;
    int getShaftId(int position, int& id) const;
    // The run of the span the parameter lies in (truncated; the last
    // vertex's parameter counts to the last span); null outside.
    TqDbSegmentInfo* segment(const double& param) const;

    // ---- Parts: the pieces the nodes that break the pipe cut the network
    // into. Part i runs from boundary vertex i to boundary vertex i + 1.
    int numPartOfNet() const;
    // The part's pipe ends (at the pipe elevations) as a polyline, and the
    // working polyline's vertices where its pipe begins and ends; 0 outside
    // the parts.
    int getPartOfNet(int part, TqDb3dPolyline& polyline, int& from, int& to) const;
    // The same from the part boundaries and the working vertex of every
    // network vertex, which a drawing computes once for all its parts.
    int buildPartOfNet(const std::vector<int>& bounds, const std::vector<int>& workingOf, int part,
                       TqDb3dPolyline& polyline, int& from, int& to) const;
    // The vertex indices that bound the parts: 0 unless node 0 breaks the
    // pipe, every node that does, n - 1 unless the last node does.
    std::vector<int> partBoundaries() const;
    // The part a parameter lies in (the last vertex to the last part); 0
    // outside 0 to n.
    int getPartOfNetNumber(double param, int& part) const;
    // A new network (in no drawing, owned by the caller) holding vertices
    // min(a, b) to max(a, b) of this one, cut from a copy: what a grip drag
    // redraws of a touched range. Null when the copy fails.
    TqDbNet* getPartOfNetDrawing(int a, int b) const;

    // ---- Inscriptions of the network's name
    // At the place of the network nearest to the point; 0 when none.
    int addInscription(const ZcGePoint3d& point);
    // The first inscription within half its text width (and 0.3) of the
    // point on the network; 0 when none is hit.
    int delInscription(const ZcGePoint3d& point);

    // ---- Drawing
    // The plan drawing: the line cut where it enters node outlines, around
    // the name inscriptions and at the breaks, each span one wide line (none
    // wide while dragging) or, with several pipes drawn, a bundle of
    // parallel lines; then every node, casing and channel. Inscriptions and
    // breaks that cannot be drawn are left out and stay stored. Always true.
    virtual bool draw2d(ZcGiWorldDraw* draw);
    // The 3D drawing: the line cut as in plan (the cuts at node outlines and
    // the ends keep the runs' stored elevations, those at gaps interpolate),
    // pipe networks as tubes lifted half a diameter above the stored
    // bottoms, other networks as 3D lines, then the nodes, casings,
    // channels and, outside a drag, the profile section in red. A network of
    // one vertex draws only a well. Always true.
    virtual bool draw3d(ZcGiWorldDraw* draw);
    // A clone of the plan polyline; true.
    bool model2d(ZcDbVoidPtrArray& entities) const override;
    // Host 3D polylines through the vertices at the runs' stored
    // elevations, a new one where a run starts off the previous run's end
    // (a drop); arcs as chords. One empty polyline below two vertices.
    bool model3d(ZcDbVoidPtrArray& entities) const override;
    // Whether the object snaps may answer: false from a plan drawing inside
    // a drag until a plan drawing outside one.
    bool isSnapsValid() const { return m_snapsValid; }

    // ---- Grips. One list in this order: the three grips of every casing
    // (spans in order, each run's casings in order), the plan grips (each
    // vertex followed by the middle of the span leaving it; none for the
    // last vertex of a closed network), the name inscriptions, the nodes'
    // grips in vertex order, the starts of the breaks, then their ends.
    // Grip kinds: 0 plain, 1 network vertex, 2 size of a well, 3 end of a
    // casing, 4 a whole casing by its middle; the id is the vertex's or the
    // casing's, 0 for kind 0.
    struct GripRecord {
        int gripType = 0;
        ZcGeVector2d direction{1.0, 0.0};
        // The labels shown for the grip, in the order the refresh after a
        // move addresses them.
        ZcArray<ZcDbDimData*> dims;
        int gripIndex = 0;
        int kind = 0;
        int id = 0;
        int vertexIndex = -1;
        // Every dimension data made for the grip: freed on the next request,
        // when the host is done with them, or with the record.
        ZcArray<ZcDbDimData*> madeDims;
        GripRecord() = default;
        GripRecord(const GripRecord&) = delete;
        GripRecord& operator=(const GripRecord&) = delete;
        ~GripRecord();
        void freeDimensions();
    };
    using ZcDbEntity::getGripPoints;
    // Appends the grip list; the four optional arrays only when given. The
    // host's status when it cannot list the working polyline's grips (the
    // casings' grips stay appended).
    virtual Zcad::ErrorStatus getGripPoints(ZcGePoint3dArray& points, ZcDbIntArray& osnapModes,
                                            ZcDbIntArray& geomIds, ZcArray<int>* types,
                                            ZcGeVector2dArray* directions, ZcArray<int>* kinds,
                                            ZcArray<int>* ids) const;
    // The grip records handed to the host and not yet freed.
    int gripRecordCount() const { return m_gripRecords.length(); }
    // The glyph of the record's grip type, turned by its direction.
    static bool grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                               const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType type,
                               ZcGePoint3d* imageGripPoint, double gripSize);
    // The read-only labels of a grip: span lengths (with slopes in a pipe
    // network) and pipe elevations at a vertex, a well's diameter, a
    // casing's length.
    static void dim_gripDimensionFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                      double dimScale, ZcArray<ZcDbDimData*>& dims);
    // The labels cannot be edited: the offset comes back unchanged.
    static ZcGeVector3d dim_setDimValueFunc(ZcDbDimData* dim, ZcDbEntity* entity, double value,
                                            const ZcGeVector3d& offset);
    // The rotation of station texts and the normal of vertex inscriptions
    // used while `use` is not 0, in place of the current UCS.
    static void setUCSRotation(int use, double angle, ZcGeVector3d normal);
    // 1, whatever it is given.
    int getActiveGripBounds(ZcArray<int> bounds);
    // Pulls casing distances beyond their span's length back into the span
    // (1e-10 from its start or end).
    void verifyCases();

    // ---- Texts
    // The plan length of the network's name as the inscriptions draw it:
    // in the network's text style, or "Standard" (stored as the network's)
    // when the drawing has lost it.
    double inscriptionTextLength();
    // Keeps name inscriptions clear of wells and of each other: with fix
    // set removes the offending ones (1); without it answers 0 at the first
    // collision and leaves the list.
    int testInscription(ZcArray<double>& params, int fix);
    // The text style's id, obliquing angle and width factor: eNullObjectPointer
    // without a working drawing, eKeyNotFound for a shape file or a name it
    // lacks, the host's status when the record does not open.
    Zcad::ErrorStatus getTextStyleParam(const CString& name, ZcDbObjectId& id, double& oblique,
                                        double& widthFactor) const;
    // "УП<turn in whole degrees>@прав." or "…@лев." of an inner vertex (the
    // side as seen forward, or backward with forward 0); empty at an end,
    // for a node not in the network or when the curve queries fail.
    CString getStringCornerVertex(const TqDbVertex* node, int forward) const;
    // 1 when c lies right of the travel from a through b, -1 left, 0 on
    // the line or when a and b coincide.
    int directionTurn(const ZcGePoint2d& a, const ZcGePoint2d& b, const ZcGePoint2d& c) const;
    // A text made only of digits, signs and points read as a number (its
    // longest leading decimal); 0 for any other text or a repeated leading
    // sign or point, the value untouched.
    int tqobStrToDouble(const CString& text, double& value) const;
    // The integer at or above x, an x within 1e-10 of its truncation being
    // that truncation.
    double ceil(double x) const;

    // ---- Elevations, grades and lengths. Stored elevations are those of
    // the pipe bottom at the run ends; points are taken in plan. Queries that
    // cannot place the point or parameter answer -1e20.
    // The stored elevation at a vertex: 0 when the two runs there disagree
    // (z is then the later run's) or outside the network.
    int getZInVertex(int index, double& z) const;
    int setZInVertex(int index, double z);
    // Constant inside a well, linear along the pipe between the well walls.
    int getZInParam(double param, double& z) const;
    int getZInPoint(const ZcGePoint2d& point, double& z) const;
    double elevation(const ZcGePoint3d& point, TqNt::ElevationType type) const;
    double elevation(double param, TqNt::ElevationType type) const;
    // With useCasing a casing over the point sets the top and bottom.
    double elevationTop(double param, bool useCasing) const;
    double elevationTop(const ZcGePoint3d& point, bool useCasing) const;
    double elevationBottom(double param, bool useCasing) const;
    double elevationBottom(const ZcGePoint3d& point, bool useCasing) const;
    // The working level of a gravity network; -1e20 for any other.
    double elevationTray(double param) const;
    double elevationTray(const ZcGePoint3d& point) const;
    // Design (red) and existing (black) ground, linear between the nodes.
    double elevationRed(double param) const;
    double elevationRed(const ZcGePoint3d& point) const;
    double elevationBlack(double param) const;
    double elevationBlack(const ZcGePoint3d& point) const;
    // The angle of the run's rise in radians, signed by the direction flag.
    double grade(double param) const;
    double grade(const ZcGePoint3d& point) const;
    // Sums over the runs; the pieces inside wells do not count.
    double length2d() const;
    double length3d() const;

    // ---- Profile points: two sets ordered by position (set 1 when the set
    // argument is not 0), and view points in the order added. A point that
    // is not finite is refused (0) and nothing changes.
    int addPrfPoint(double position, double value, int set);
    int removePrfPoint(int index, int set);
    int getPrfPoint(int index, double& position, double& value, int set) const;
    int numberPrfPoints(int set) const;
    void resetPrfPoints();
    int addViewPrfPoint(double position, double value);
    // Outside the list the outputs stay as they are.
    void getViewPrfPoint(int index, double& position, double& value) const;
    int numberViewPrfPoints() const;
    void resetViewPrfPoints();
    void getPrfSection(ZcDbPolyline& section) const;
    void setPrfSection(const ZcDbPolyline& section);

    // ---- Breaks (pairs of net parameters within one span)
    int addBreakOfNet(double start, double end);
    int numBreakOfNet() const;
    int getBreakOfNet(int index, double& start, double& end) const;
    int removeBreakOfNet(int index);

    // ---- Inscriptions (net parameters)
    void delAllInscriptions();
    int numberInscriptions() const;
    double inscription(int index) const;
    void getInscriptions(ZcArray<double>& params) const;

    // ---- Curve geometry. The network answers the host's curve queries
    // through a working 3D polyline built afresh for each query: one vertex
    // per node at the node's elevation, and around every node with a size
    // its inflow and outflow connection points. Vertex flags mark the
    // working vertices that are network vertices, pipe flags the working
    // segments that are pipe (not inside a node). Its network parameter
    // runs from 0 to n - 1, the fraction of a span measured in plan along
    // the working polyline; distances are plan distances.
    // 1 when no connection point was inserted (n working vertices), else 0.
    int get3dPolyline(TqDb3dPolyline& working, ZcDbIntArray* vertexFlags,
                      ZcDbIntArray* pipeFlags) const;
    // The same sequence in plan only.
    int getPolyline(ZcDbPolyline& plan, ZcDbIntArray* vertexFlags, ZcDbIntArray* pipeFlags) const;
    ZcDbPolyline* polyline() { return &m_plan; }
    const ZcDbPolyline* polyline() const { return &m_plan; }
    // Network parameter → working parameter; -1 outside 0 to n (n excluded)
    // and on a network of one vertex.
    double convertParamToLocal(double param, const TqDb3dPolyline& working,
                               const ZcDbIntArray& vertexFlags,
                               const ZcDbIntArray& pipeFlags) const;
    double convertParamToLocal(double param) const;
    // Working parameter → network parameter; -1 outside the working
    // vertices and on a network of one vertex.
    double convertParamToGlobal(double param, const TqDb3dPolyline& working,
                                const ZcDbIntArray& vertexFlags,
                                const ZcDbIntArray& pipeFlags) const;
    double convertParamToGlobal(double param) const;

    bool isClosed() const override;
    // The network's own flag; the plan and working polylines stay open.
    virtual void setClosed(bool closed);
    Zcad::ErrorStatus getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const override;
    Zcad::ErrorStatus getStartParam(double& param) const override;
    Zcad::ErrorStatus getEndParam(double& param) const override;
    // The plan polyline's ends at its own elevation.
    Zcad::ErrorStatus getStartPoint(ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getEndPoint(ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getPointAtParam(double param, ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getParamAtPoint(const ZcGePoint3d& point, double& param) const override;
    Zcad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Zcad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Zcad::ErrorStatus getDistAtPoint(const ZcGePoint3d& point, double& dist) const override;
    Zcad::ErrorStatus getPointAtDist(double dist, ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getFirstDeriv(double param, ZcGeVector3d& deriv) const override;
    Zcad::ErrorStatus getFirstDeriv(const ZcGePoint3d& point, ZcGeVector3d& deriv) const override;
    Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& given, ZcGePoint3d& closest,
                                        bool extend = false) const override;
    // The direction is not used.
    Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& given, const ZcGeVector3d& direction,
                                        ZcGePoint3d& closest, bool extend = false) const override;
    // Pieces of the working polyline (3D polylines, owned by the caller).
    Zcad::ErrorStatus getSplitCurves(const ZcGeDoubleArray& params,
                                     ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus getSplitCurves(const ZcGePoint3dArray& points,
                                     ZcDbVoidPtrArray& curves) const override;
    // The working polyline's plan twin projected; a host curve.
    Zcad::ErrorStatus getProjectedCurve(const ZcGePlane& plane, const ZcGeVector3d& direction,
                                        ZcDbCurve*& projected) const override;

    // ---- Offsets and plan operations
    // The offset of a host lightweight polyline (exactly that class) or of a
    // 3D polyline's plan, one vertex per input vertex: corners where the
    // neighbouring offset segments (extended) cross, a closed input closed
    // again. Null for other entities, fewer than 2 vertices or any failure
    // of the host; the caller owns the result.
    ZcDbEntity* tqobGetOffsetPoly(const ZcDbEntity* entity, double offset) const;
    // A copy of the network with its vertices moved onto the offset plan;
    // nothing for a zero offset, eInvalidInput when no offset keeps the
    // vertex count. The caller owns the copy.
    Zcad::ErrorStatus getOffsetCurves(double offset, ZcDbVoidPtrArray& curves) const override;
    // The same; the normal is not used.
    Zcad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const ZcGeVector3d& normal, double offset,
                                                      ZcDbVoidPtrArray& curves) const override;
    // The bulges of the two parts of the arc split at the point.
    void tqobSplitArc(const ZcGeCircArc2d& arc, const ZcGePoint2d& point, double& firstBulge,
                      double& secondBulge) const;
    // The bulge of the arc through the points in order (positive
    // counter-clockwise); 0 for points on a line.
    void tqobGetBulgeFrom3Point(const ZcGePoint3d& first, const ZcGePoint3d& second,
                                const ZcGePoint3d& third, double& bulge) const;
    // Copies of the entities flattened onto the XY plane; the caller owns them.
    void projection(const ZcArray<ZcDbEntity*>& entities, ZcArray<ZcDbEntity*>& projected) const;
    // Whether the point lies within 3 units of the line through a and b:
    // whether a node stands on the straight course between its neighbours.
    int isPointOnLine(const ZcGePoint2d& a, const ZcGePoint2d& b, const ZcGePoint2d& point) const;

protected:
    // Plan or 3D by the view and the regeneration; false for a regeneration
    // that draws nothing.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    // The host's listing, then the network's names, widths, length,
    // defaults, vertices, spans and wells.
    void subList() const override;
    // Erases (unerases) the labels with the network, which leave its label
    // set alone, and leaves (re-enters) its style's reference list; status
    // 2 when the style does not open for write.
    Zcad::ErrorStatus subErase(bool erasing) override;
    // What the plan drawing draws, whatever the view.
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entities) const override;
    // Crossings of the working polyline's plan with the other entity (with
    // a 3D polyline's plan).
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                       ZcGePoint3dArray& points, ZcGsMarker thisMarker,
                                       ZcGsMarker otherMarker) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                       const ZcGePlane& plane, ZcGePoint3dArray& points,
                                       ZcGsMarker thisMarker,
                                       ZcGsMarker otherMarker) const override;
    // Moves the plan only; a blocked network answers eOnLockedLayer.
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& matrix)
        override;  // The grip list by index (what moveGripPointsAt by index takes).
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& points, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    // One grip data a grip, each with a grip record; eOnLockedLayer and none
    // for a blocked network.
    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double viewUnitSize,
                                       int gripSize, const ZcGeVector3d& viewDirection,
                                       int flags) const override;
    // Moves the grips of the list by index: casings, breaks, inscriptions,
    // the plan (refused when it would make more neighbouring vertices
    // coincide), nodes; one dragged vertex re-grades its spans by the grip
    // fix rule. Always eOk.
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbIntArray& indices,
                                          const ZcGeVector3d& offset) override;
    // The same by grip records, then the labels of the moved grips follow.
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& records,
                                          const ZcGeVector3d& offset, int flags) override;
    // Grips to be deleted: every record goes; dimension data to be deleted:
    // the records' labels go.
    void subGripStatus(ZcDb::GripStat status) override;
    // The working polyline's snaps on the segment nearest the pick; none
    // while the network is dragged.
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker marker,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;

    Zcad::ErrorStatus subDeepClone(ZcDbObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                   bool isPrimary) const override;
    int deleteBreakOfNet(int index);
    static int newVertexId();
    // Versions 1 to 4: the fields of early releases, and the pipe and well
    // data they kept in the extension dictionary (which is then erased).
    Zcad::ErrorStatus readFromOldNet(ZcDbDwgFiler* filer);

private:
    void deleteNodesAndRuns();
    // The lookup by id told that the node at the index entered the list
    // (the others from there moved up by one), or is about to leave it.
    void vertexListedAt(int index) const;
    void vertexUnlistedAt(int index) const;
    void deleteGripRecords() const;
    // The grip fix rule at vertex n (algorithm of the dragged vertex).
    void applyGripFix(int rule, int n);
    // The labels of moved grips re-placed with fresh values.
    void refreshGripDimensions(const ZcArray<GripRecord*>& records) const;
    // The number of grips the host lists for the plan polyline (the last
    // not counted on a closed network).
    int planGripCount() const;
    void restoreDefaults();
    bool findTextStyle(const CString& name, ZcDbObjectId& id) const;
    // The stream after the host's part and the version word.
    void writeNetFields(ZcDbDwgFiler* filer) const;
    Zcad::ErrorStatus readNetFields(ZcDbDwgFiler* filer, std::int16_t version);
    Zcad::ErrorStatus readGatedFields(ZcDbDwgFiler* filer, std::int16_t version);
    void readOldNetDictionary(const ZcArray<int>& wells);

    CString m_uniqueName;
    CString m_typeNet;
    CString m_description;
    bool m_direction = true;
    bool m_designed = false;
    bool m_track = false;
    ZcArray<double> m_breakStarts;
    ZcArray<double> m_breakEnds;
    double m_pipeDiamDefault = kDefaultPipeDiameter;
    double m_pipeLineWidth = 0.5;
    double m_nameTextHeight = 1.8;
    double m_vertexNumberTextHeight = 1.8;
    CString m_textStyle{L"Standard"};
    ZcDbObjectId m_textStyleId;
    ZcArray<double> m_inscriptions;
    ZcDbPolyline m_plan;
    double m_minBias = 0.0;
    bool m_endConnected = false;
    bool m_startConnected = false;
    CString m_endConnectionNet;
    CString m_startConnectionNet;
    std::int32_t m_endConnectionVertex = 0;
    std::int32_t m_startConnectionVertex = 0;
    ZcArray<TqDbVertex*> m_vertices;
    ZcArray<TqDbSegmentInfo*> m_segments;
    double m_shaftDiamDefault = 1.0;
    double m_chamberLengthDefault = 2.0;
    double m_chamberWidthDefault = 2.0;
    double m_drawChamberLengthDefault = 2.0;
    double m_drawChamberWidthDefault = 1.0;
    double m_drawShaftDiamDefault = 1.0;
    double m_shaftLineWidth = 0.3;
    bool m_numberShaftVisible = false;
    double m_approximateByArc = 5.0;
    bool m_planMode = true;
    double m_startStation = 0.0;
    std::int32_t m_stationOrder = 0;
    bool m_stationDrawing = false;
    double m_stationInterval = 100.0;
    bool m_isPipe = false;
    bool m_snapsValid = true;
    bool m_showSurfaceSection = false;
    ZcDbPolyline m_profileSection;
    std::int16_t m_version = kCurrentVersion;
    bool m_partialRedraw = false;
    ZcArray<std::int32_t> m_touchedRanges;
    double m_drawChannelWidth = 1.5;
    double m_drawCaseWidth = 1.0;
    bool m_netWidthInChannel = false;
    bool m_netWidthInCase = false;
    bool m_drawMultiPipe = false;
    ZcArray<ZcGePoint2d> m_profilePoints1;
    ZcArray<ZcGePoint2d> m_profilePoints0;
    ZcArray<ZcGePoint2d> m_viewProfilePoints;
    bool m_closed = false;
    bool m_showNodeSchemes = true;
    std::int16_t m_typeCase = 0;
    bool m_drawFireAction = true;
    ZcCmColor m_fireActionColor;
    PrefixMap m_prefixMap;
    ZcDbObjectId m_styleId;
    TqDbNetworkLabelSet m_labelSet;
    bool m_selfFlowing = false;
    TqNt::PipeAligmentType m_pipeAligment = TqNt::kPipeAligmentTray;
    GUID m_projectGuid{};
    bool m_erasedFromProject = false;
    bool m_blocked = false;
    mutable ZcArray<GripRecord*> m_gripRecords;
    // Node id → the lowest index of a node with it and how many have it;
    // kept in step by the changes the nodes and the network tell it
    // (vertexIdChanged, vertexListedAt, vertexUnlistedAt), made anew where
    // one of them cannot say at once where it stands.
    struct IdEntry {
        int lowest = 0;
        int count = 0;
    };
    mutable std::unordered_map<int, IdEntry> m_idIndex;
    mutable bool m_idIndexValid = false;
    // Where the last span record asking for its index was found: spans are
    // mostly asked in order.
    mutable int m_segmentHint = 0;
    // The working polyline of the current data with its measures, built by
    // the first query that needs it and dropped by any change of the network.
    mutable std::shared_ptr<const TqNtWorking> m_working;
};
