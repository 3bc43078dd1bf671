#pragma once
// The base of every node of a network: one object per vertex, owned by the
// network, held in its vertex list in the order of its plan polyline. A node
// does not store its position: its plan point and elevation are the
// network's vertex at the node's index, found by the node's id. It keeps its
// design and existing ground elevations, number and numbering kind,
// inscription, node scheme (owned), action radius and the depth below its
// lowest pipe. Its 28 virtual operations are the protocol the network draws,
// clips, grips, files and numbers its nodes through; node kinds override
// them.
#include <cstddef>
#include <cstdint>

#include "tqnetworkobjects/tqntglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector3d.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqDbNet;
class TqDbNodeScheme;
class ZcDbMText;
class ZcGiWorldDraw;

class TqDbVertex {
public:
    static constexpr std::int16_t kCurrentVersion = 9;

    // The kind codes of nodes; 7 and 9 name no kind.
    enum TypeVertex : int {
        kVertex = 0,
        kConnector = 1,
        kShaft = 2,
        kChamber = 3,
        kFireHydrant = 4,
        kCornerVertex = 5,
        kLight = 6,
        kConnectorToBuilding = 8,
        kConnectorToConstruction = 10,
        kGasTransition = 11,
        kGasRegulator = 12,
        kGasBibb = 13,
        kStormCollector = 14,
        kHydroLock = 15,
        kWaterInlet = 16,
        kDock = 17,
        kCompensator = 18,
        kCompensatorVertex = 19,
        kFixedStay = 20,
        kSlideStay = 21,
        kVertexConstruction = 22,
    };
    // The numbering kinds (0 to 26); -1 for none.
    enum TypeVertexNumber : int {
        kNumberNone = -1,
        kNumberShaft = 0,
        kNumberCornerVertex = 1,
        kNumberFireHydrant = 2,
        kNumberOutlet = 3,
        kNumberLightFirst = 4,
        kNumberInlet = 13,
        kNumberConnection = 14,
        kNumberStormCollector = 15,
        kNumberHydroLock = 16,
        kNumberWaterInlet = 17,
        kNumberDockFixed = 18,
        kNumberCompensator = 19,
        kNumberCompensatorVertex = 20,
        kNumberFixedStay = 21,
        kNumberSlideStay = 22,
        kNumberDockSliding = 23,
        kNumberChamber = 25,
        kNumberVertexConstruction = 26,
    };

    explicit TqDbVertex(TqDbNet* net = nullptr);
    // A copy gets a scheme of its own (a copy of the other's), so that no two
    // nodes delete one scheme.
    TqDbVertex(const TqDbVertex& other);
    TqDbVertex& operator=(const TqDbVertex& other);

    // ---- The protocol, in its slot order
    // 0: deletes the node scheme.
    virtual ~TqDbVertex();
    // A network holds a node per vertex: nodes of every kind are taken from
    // pools of their size instead of one heap call each.
    static void* operator new(std::size_t size);
    static void operator delete(void* node, std::size_t size) noexcept;
    // 1: the number of joined networks (connectors); 0.
    virtual int numJoinNet() const;
    // 2: the node data of another node; its plan point becomes this node's.
    // The id, owner, scheme and calculated string stay. Answers 1.
    virtual int copyFrom(TqDbVertex* source);
    // 3: inscription vector and both colour indexes; answers 1.
    virtual int copyDrawingParam(TqDbVertex* source);
    // 4: nothing in virtual mode; for standard display, explode and proxy
    // graphics the plan (draw2d) when the network and the view are plan,
    // else draw3d; for hide, shade and render draw3d; nothing for any other
    // regeneration. Answers true.
    virtual bool worldDraw(ZcGiWorldDraw* draw);
    // 5, 6: the inscription (when the network shows numbers and the node's
    // number is drawn); in plan then a defined node scheme while the network
    // shows them. Answer true.
    virtual bool draw2d(ZcGiWorldDraw* draw) const;
    virtual bool draw3d(ZcGiWorldDraw* draw) const;
    // 7: where the plan span from start to end (bulge at the start) crosses
    // the outline the node draws, recorded with node schemes off and
    // virtual mode cleared (flattened outside plan mode); texts and masks
    // never clip. Appends the crossing nearest the start and, when another,
    // the one nearest the end; 0 when there is none.
    virtual int getIntersectPoint(ZcGePoint2d start, ZcGePoint2d end, double bulge,
                                  ZcGePoint2dArray& points);
    // 8: 0.
    virtual int isPointInside(ZcGePoint2d point);
    // 9, 10: version 9; versions 0 to 9 are read.
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);
    // 11: 0.
    virtual int isNeedGripPoint() const;
    // 12: the inscription's grip (glyph 2, kind 0, id 0) and 0; no grip and
    // 1 in virtual mode or without an inscription text. Grip types are the
    // grip glyph numbers.
    virtual int getGripPoints(ZcGePoint3dArray& points, ZcArray<int>* gripTypes = nullptr,
                              ZcGeVector2dArray* directions = nullptr,
                              ZcArray<int>* kinds = nullptr, ZcArray<int>* ids = nullptr) const;
    // 13: shifts the inscription by the offset in output units, whatever
    // the indices; 0.
    virtual int moveGripPoint(const ZcArray<int>& indices, const ZcGeVector3d& offset);
    // 14, 15: the owner network's checks; none without an owner.
    virtual void assertReadEnabled() const;
    virtual void assertWriteEnabled();
    // 16: the numbering kind's template of the network's prefix map shown
    // with this node's values; empty in virtual mode, when the network
    // hides numbers, without a numbering kind or with the number not drawn.
    virtual CString textInscription() const;
    // 17: stores textInscription() in the calculated string.
    virtual void calculateVertexString();
    // 18: the inscription text as a multiline text centred on
    // pointInscription(), reading along the screen (turned with a plotted
    // layout), in the network's text style ("STANDARD" when missing), over
    // a mask in the background colour. Answers true.
    virtual bool drawInscription(ZcGiWorldDraw* draw) const;
    // 19: the larger of the pipe elevations at the node; 1.0 on a network of
    // one vertex, 0 when not found.
    virtual double zTop() const;
    // 20: the smaller of the pipe elevations at the node, less the depth
    // under the pipe when the flag is 0.
    virtual double zBottom(int pipeOnly) const;
    // 21: where spans attach (0 inflow, 1 outflow): the node's own point.
    virtual ZcGePoint3d pointConnectSegment(int side);
    // 22 to 26: the kind's answers.
    virtual TypeVertex typeVertex() const;
    virtual int isKindOf(TypeVertex code) const;
    virtual int isBreakEntity() const;
    virtual void setTypeVertexNumber(TypeVertexNumber kind);
    virtual TypeVertexNumber typeVertexNumber() const;
    // 27: the node's number text from the template of its numbering kind in
    // the network's prefix map (its number when there is none; empty for
    // "-", "<ПУСТО>" or "{ПУСТО}"), with the template's tags replaced by the
    // node's values.
    virtual CString vertexNumberFormatString() const;
    // The name of a numbering kind; "Вершина сети" for any value without one.
    static CString textTypeVertexNumber(TypeVertexNumber kind);

    // The host entities the node draws, in plan (plan not 0) or 3D; the
    // caller owns them.
    Zcad::ErrorStatus explode(ZcArray<void*>& entities, int plan);
    // A label content shown with this node's values.
    CString tooltip(const CString& content) const;
    // Where the inscription stands: the node's top point (moved by a shown
    // node scheme's offset) plus the inscription vector in output units; z 0
    // in plan mode.
    ZcGePoint3d pointInscription() const;
    // The vector from the node's top point to the point, as it is (not in
    // output units, without the scheme's offset).
    void setPointInscription(const ZcGePoint3d& point);

    // ---- Identity and data
    TqDbNet* ownerNet() const { return m_pNet; }
    void setOwnerNet(TqDbNet* net);
    int id() const { return m_id; }
    // Raises the shared id counter past the id, so that no id drawn later
    // repeats it, and tells the owner network its id lookup is stale.
    void setId(int id);
    TqDbNodeScheme* nodeScheme() const { return m_pScheme; }
    int versionTqDbVertex() const { return m_version; }
    bool isVirtualMode() const { return m_virtualMode; }
    void setVirtualMode(int on) { m_virtualMode = on != 0; }
    double zRedTop() const { return m_zRedTop; }
    void setZRedTop(double z) { m_zRedTop = z; }
    double zBlackTop() const { return m_zBlackTop; }
    void setZBlackTop(double z) { m_zBlackTop = z; }
    int vertexNumber() const { return m_vertexNumber; }
    void setVertexNumber(int number) { m_vertexNumber = number; }
    ZcGeVector3d vectorInscription() const { return m_inscription; }
    void setVectorInscription(const ZcGeVector3d& vector) { m_inscription = vector; }
    bool isDrawVertexNumber() const { return m_drawNumber; }
    void setDrawVertexNumber(int on) { m_drawNumber = on != 0; }
    CString calculatedVertexString() const { return m_calculated; }
    CString textVertexNumberString() const { return m_numberText; }
    void setVertexNumberString(const CString& text) { m_numberText = text; }
    bool isVertexNumberAsString() const { return !m_numberText.IsEmpty(); }
    CString prefix() const { return m_prefix; }
    void setPrefix(const CString& prefix) { m_prefix = prefix; }
    double actionRadius() const { return m_actionRadius; }
    void setActionRadius(double radius) { m_actionRadius = radius; }
    double depthUnderPipe() const;
    void setDepthUnderPipe(double depth);
    short getColorIndex() const { return m_colorIndex; }
    void setColorIndex(short index) { m_colorIndex = index; }
    short getInscriptionColorIndex() const { return m_inscriptionColorIndex; }
    void setInscriptionColorIndex(short index) { m_inscriptionColorIndex = index; }
    // The stored numbering kind (kinds other than connectors answer their own).
    TypeVertexNumber storedTypeVertexNumber() const { return m_typeNumber; }

    // ---- The network vertex the node stands on (by the node's index)
    // The node's index in its owner's vertex list; -1 when not there.
    int index() const;
    ZcGePoint2d coordinate2d() const;
    ZcGePoint3d coordinate3d() const;
    void setCoordinate(const ZcGePoint3d& point);
    void setCoordinate(const ZcGePoint2d& point);
    int getZInVertex(double& z) const;
    int setZInVertex(double z);

    // ---- Pipe elevations at the node: the working level, or with the flag
    // set the level of the network's pipe alignment; -1e20 without the span.
    double elevationIn(int byAlignment) const;
    double elevationOut(int byAlignment) const;
    // The pipe diameters of the incoming and outgoing span (-1e20 without
    // one or without a pipe); 0 when the node is not found.
    int getDiameters(double& in, double& out) const;

    // ---- Stations and directions
    double station() const;
    double distanceFromStart() const;
    double distanceFromPrevious() const;
    // The deflection at the node, 0 to π; -1e20 at an end or when not found.
    double rotationAngle() const;
    // "Право" for a turn to the right, else "Лево"; empty where there is none.
    CString turnSide() const;

protected:
    // Tells the network that the working polyline's course through this
    // node may have changed.
    void shapeChanged() const;
    // The frame of the multiline text's extents (of "O" when an unempty text
    // measures as a point); nothing when it has no extents.
    void drawTextBound(ZcDbMText* text, ZcGiWorldDraw* draw) const;
    // The drawing's output scale (of the working database).
    static double outputScale();
    // The inscription vector lengthened along itself by the amount; a zero
    // vector stays.
    void lengthenInscription(double amount);

private:
    // The node's plan or 3D drawing as host entities, recorded with the
    // network's properties.
    void recordDrawing(ZcArray<void*>& entities, bool plan) const;
    // The content with the values of this node as the module's current node.
    CString contentWithNodeValues(const CString& content) const;
    // The turn at an inner node in whole degrees and minutes ("30@30'");
    // empty at an end, for a straight course or a right angle, or off the
    // network.
    CString turnAngleText() const;
    // The direction change at the node in [0, 2π); false where there is none.
    bool turn(double& angle) const;
    void copyData(const TqDbVertex& other);

    TqDbNet* m_pNet = nullptr;
    std::int32_t m_id = -1;
    double m_zRedTop = 0.0;
    double m_zBlackTop = 0.0;
    bool m_virtualMode = false;
    std::int32_t m_vertexNumber = -1;
    std::int16_t m_version = kCurrentVersion;
    ZcGeVector3d m_inscription{2.0, 0.0, 0.0};
    TqDbNodeScheme* m_pScheme = nullptr;
    TypeVertexNumber m_typeNumber = kNumberNone;
    bool m_drawNumber = true;
    CString m_calculated;
    CString m_numberText;
    CString m_prefix;
    double m_actionRadius = 0.0;
    double m_depthUnderPipe = 0.0;
    std::int16_t m_colorIndex = 7;
    std::int16_t m_inscriptionColorIndex = 7;
};
