/*
 * Implements what the components of a label layout share: name, common properties, anchoring,
 * drawing traits and filing. A component reaches its surroundings through its owner layout, which
 * leads to the feature data, the owner style and the other components by name; without a layout
 * the queries give neutral values. Anchors form chains, since a component hangs either on another
 * one or on the labelled object, and placing it means walking the chain. setAnchor() refuses a
 * link that would close a loop, and depth counters end the loops that still occur. prepareTraits()
 * sets the drawing traits and tells whether to draw at all.
 */
#include "tqstyles/tqrslabelentity.h"

#include <cmath>

#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabeldraggedstate.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrslabellayout.h"
#include "tqstyles/tqstcolors.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstsettingsdrawing.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/gi/zgicontext.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"

namespace TqSt {
// Reserved anchor name that stands for the labelled object instead of a component. setName()
// refuses it, so a component cannot take it there and be mistaken for the object.
const wchar_t* const kLabelAnchorObject = L"<ОБЪЕКТ>";
}  // namespace TqSt

namespace {

// How deep an anchor walk may go before it counts as a loop: no honest
// chain is longer than the layout.
int labelAnchorWalkLimit(const TqRsLabelLayout* layout) {
    // The callers compare with "greater than" before they count a step: with 3 components the
    // limit is 4, steps at depth 0 to 4 go on and the one at depth 5 is cut. Without a layout the
    // limit is 1.
    return (layout ? layout->count() : 0) + 1;
}

// The depth of the anchor walks in progress on this thread.
thread_local int g_labelAnchorResolveDepth = 0;
// Kept apart from the resolve counter so that checking an anchor and placing a point do not use up
// each other's limit.
thread_local int g_labelAnchorCheckDepth = 0;

// Counts one step for the life of a scope, so the counter falls again on every way out. Copying is
// deleted because a copy would lower the counter without having raised it.
struct LabelAnchorDepth {
    explicit LabelAnchorDepth(int& depth) : m_depth(depth) { ++m_depth; }
    ~LabelAnchorDepth() { --m_depth; }
    LabelAnchorDepth(const LabelAnchorDepth&) = delete;
    LabelAnchorDepth& operator=(const LabelAnchorDepth&) = delete;
    int& m_depth;
};

}  // namespace

TqRsLabelEntity::TqRsLabelEntity(ZcDbObject* owner) : TqRsObject(nullptr) {
    setOwnerDbObject(owner);
}

TqRsLabelEntity::TqRsLabelEntity(const TqRsLabelEntity& other) : TqRsObject(nullptr) {
    *this = other;
}

TqRsLabelEntity& TqRsLabelEntity::operator=(const TqRsLabelEntity& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_name = other.m_name;
    m_description = other.m_description;
    m_visibility = other.m_visibility;
    m_isPlotGeneration = other.m_isPlotGeneration;
    m_displayMode = other.m_displayMode;
    m_elevationSD = other.m_elevationSD;
    m_startElevationSD = other.m_startElevationSD;
    m_endElevationSD = other.m_endElevationSD;
    m_draggedVisibility = other.m_draggedVisibility;
    // The copy refers to the source's layout; when it goes into another one, setOwnerLayout() must
    // be called.
    m_pOwnerLayout = other.m_pOwnerLayout;
    // Qualified so that the assignment of the base part does not run a derived override.
    TqRsLabelEntity::setOwnerDbObject(other.ownerDbObject());
    return *this;
}

TqRsLabelEntity::~TqRsLabelEntity() = default;

bool TqRsLabelEntity::isUndefined(const ZcGePoint2d& point) {
    return point.isEqualTo(undefinedPoint(), ZcGeContext::gTol);
}

void TqRsLabelEntity::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    // The casts give the braced list a single element type, which the loop needs. A new property
    // belongs here, in operator= and in both filing methods.
    for (TqStProperty* p :
         {static_cast<TqStProperty*>(&m_visibility),
          static_cast<TqStProperty*>(&m_isPlotGeneration),
          static_cast<TqStProperty*>(&m_displayMode), static_cast<TqStProperty*>(&m_elevationSD),
          static_cast<TqStProperty*>(&m_startElevationSD),
          static_cast<TqStProperty*>(&m_endElevationSD),
          static_cast<TqStProperty*>(&m_draggedVisibility)})
        p->setOwnerDbObject(owner);
}

CString TqRsLabelEntity::name() const {
    assertReadEnabled();
    return m_name;
}

// Returns 1 when the component bears the name afterwards, 0 when it is refused: empty, reserved or
// already in the layout. The comparison with the present name must come first, because the layout
// would find this component itself and refuse its own name. Anchors of other components that use
// the old name are not changed here; isNameUsed() tells whether there are some.
int TqRsLabelEntity::setName(const CString& name) {
    assertWriteEnabled();
    if (name == m_name) return 1;
    if (name.IsEmpty() || name == TqSt::kLabelAnchorObject) return 0;
    if (m_pOwnerLayout && m_pOwnerLayout->isNameExist(name)) return 0;
    m_name = name;
    return 1;
}

CString TqRsLabelEntity::description() const {
    assertReadEnabled();
    return m_description;
}

void TqRsLabelEntity::setDescription(const CString& description) {
    assertWriteEnabled();
    m_description = description;
}

TqRsLabelLayout* TqRsLabelEntity::ownerLayout() const {
    assertReadEnabled();
    return m_pOwnerLayout;
}

// The layout is only referred to; this class's destructor does not delete it.
void TqRsLabelEntity::setOwnerLayout(TqRsLabelLayout* layout) {
    m_pOwnerLayout = layout;
}

TqStPropertyBoolean& TqRsLabelEntity::visibility() {
    assertReadEnabled();
    return m_visibility;
}
const TqStPropertyBoolean& TqRsLabelEntity::visibility() const {
    assertReadEnabled();
    return m_visibility;
}
TqStPropertyBoolean& TqRsLabelEntity::isPlotGeneration() {
    assertReadEnabled();
    return m_isPlotGeneration;
}
const TqStPropertyBoolean& TqRsLabelEntity::isPlotGeneration() const {
    assertReadEnabled();
    return m_isPlotGeneration;
}
TqStPropertyEnum& TqRsLabelEntity::displayMode() {
    assertReadEnabled();
    return m_displayMode;
}
const TqStPropertyEnum& TqRsLabelEntity::displayMode() const {
    assertReadEnabled();
    return m_displayMode;
}
TqStPropertyString& TqRsLabelEntity::elevationSD() {
    assertReadEnabled();
    return m_elevationSD;
}
TqStPropertyString& TqRsLabelEntity::startElevationSD() {
    assertReadEnabled();
    return m_startElevationSD;
}
TqStPropertyString& TqRsLabelEntity::endElevationSD() {
    assertReadEnabled();
    return m_endElevationSD;
}
TqStPropertyBoolean& TqRsLabelEntity::draggedVisibility() {
    assertReadEnabled();
    return m_draggedVisibility;
}
const TqStPropertyBoolean& TqRsLabelEntity::draggedVisibility() const {
    assertReadEnabled();
    return m_draggedVisibility;
}
// These three return the plain value and work on a const component, which the elevation property
// accessors above do not.
CString TqRsLabelEntity::elevationSDString() const {
    assertReadEnabled();
    return m_elevationSD.value();
}
CString TqRsLabelEntity::startElevationSDString() const {
    assertReadEnabled();
    return m_startElevationSD.value();
}
CString TqRsLabelEntity::endElevationSDString() const {
    assertReadEnabled();
    return m_endElevationSD.value();
}

// Asks every component of the layout, this one included. With 1, renaming this component would
// leave an anchor holding the old name.
int TqRsLabelEntity::isNameUsed() const {
    assertReadEnabled();
    if (!m_pOwnerLayout) return 0;
    for (int i = 0; i < m_pOwnerLayout->count(); ++i)
        if (m_pOwnerLayout->at(i)->isAnchor(m_name)) return 1;
    return 0;
}

// The line, block and leader kinds derive from this class alone, so the
// component's address is theirs.
TqRsLabelEntityLine* TqRsLabelEntity::asLine() {
    return type() == TqSt::kLabelEntityLine ? reinterpret_cast<TqRsLabelEntityLine*>(this)
                                            : nullptr;
}
TqRsLabelEntityText* TqRsLabelEntity::asText() {
    return type() == TqSt::kLabelEntityText ? static_cast<TqRsLabelEntityText*>(this) : nullptr;
}
TqRsLabelEntityBlock* TqRsLabelEntity::asBlock() {
    return type() == TqSt::kLabelEntityBlock ? reinterpret_cast<TqRsLabelEntityBlock*>(this)
                                             : nullptr;
}
TqRsLabelEntityLeader* TqRsLabelEntity::asLeader() {
    return type() == TqSt::kLabelEntityLeader ? reinterpret_cast<TqRsLabelEntityLeader*>(this)
                                              : nullptr;
}

ZcDbEntity* TqRsLabelEntity::acadEntity() const {
    return nullptr;
}

ZcGeVector2d TqRsLabelEntity::acadDirection() const {
    return ZcGeVector2d(1.0, 0.0);
}

const TqStFeatureData* TqRsLabelEntity::featureData() const {
    return m_pOwnerLayout ? &m_pOwnerLayout->featureData() : nullptr;
}

// The drawing's output scale, but only when the layout's useScale is on; every missing link
// (layout, services, database, settings) gives 1.0. The settings come from the working database,
// not from that of the entity being drawn.
double TqRsLabelEntity::scaleFactor() const {
    if (!m_pOwnerLayout || !m_pOwnerLayout->useScale().value()) return 1.0;
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* working = services ? services->workingDatabase() : nullptr;
    const TqStSettingsDrawing* settings = working ? tqstSettingsDrawing(working) : nullptr;
    return settings ? settings->outputScale() : 1.0;
}

bool TqRsLabelEntity::isDragged() const {
    const TqStFeatureData* data = featureData();
    return data && data->isDragged() != 0;
}

ZcGeVector2d TqRsLabelEntity::draggedOffset() const {
    const TqStFeatureData* data = featureData();
    return data ? data->getDraggedOffset() : ZcGeVector2d();
}

// False also when the layout's owner is not a label style. The cast is needed to call
// draggedState() on a const style.
bool TqRsLabelEntity::isComposed() const {
    if (!m_pOwnerLayout) return false;
    const TqDbLabelStyle* style = TqDbLabelStyle::cast(m_pOwnerLayout->ownerStyle());
    if (!style) return false;
    return const_cast<TqDbLabelStyle*>(style)->draggedState().textDrawAsComposed().value();
}

bool TqRsLabelEntity::isFlipped() const {
    const TqStFeatureData* data = featureData();
    return data && data->isFlipped() != 0;
}

// Without a layout this is the marker value kNoRotation, so compare with it before using the
// result as an angle.
double TqRsLabelEntity::labelRotation() const {
    const TqStFeatureData* data = featureData();
    return data ? data->rotation() : TqStFeatureData::kNoRotation;
}

bool TqRsLabelEntity::isReversedGraph() const {
    const TqStFeatureData* data = featureData();
    return data && data->isGraphReversed();
}

unsigned int TqRsLabelEntity::firstLocationNumber() const {
    const TqStFeatureData* data = featureData();
    // A feature data without locations (none filled yet) gives location 0.
    return data && data->locationCount() > 0 ? data->locationNumber(0) : 0u;
}

// Returns 1 when the anchor is set and 0 when it is refused; a refusal leaves both properties
// unchanged. The loop test asks the target whether its own chain leads to this component: if B
// already hangs on A, anchoring A to B has to be refused, as neither could then be placed.
int TqRsLabelEntity::setAnchor(TqStPropertyString& anchorName, TqStPropertyEnum& anchorPoint,
                               const CString& name) {
    assertWriteEnabled();
    if (name == TqSt::kLabelAnchorObject) {
        resetAnchorToObject(anchorName, anchorPoint);
        return 1;
    }
    TqRsLabelEntity* target = m_pOwnerLayout ? m_pOwnerLayout->at(name) : nullptr;
    // A name no component bears cannot be placed: refused like a cycle.
    if (!target || target == this) return 0;
    if (target->checkAnchor(m_name) == 0) return 0;
    // The old point number belonged to the old target, so the new one starts at a point its kind
    // has; a kind not listed keeps the number.
    switch (target->type()) {
        case TqSt::kLabelEntityLine:
            anchorPoint = kAnchorStart;
            break;
        case TqSt::kLabelEntityText:
            anchorPoint = kAnchorTopLeft;
            break;
        case TqSt::kLabelEntityBlock:
            anchorPoint = kAnchorInsertion;
            break;
        default:
            break;
    }
    anchorName = name;
    return 1;
}

// The point becomes a location number of the feature data, not a component's point: if the first
// location bears number 3, the anchor point is 3.
void TqRsLabelEntity::resetAnchorToObject(TqStPropertyString& anchorName,
                                          TqStPropertyEnum& anchorPoint) {
    anchorPoint = firstLocationNumber();
    anchorName = CString(TqSt::kLabelAnchorObject);
}

// Follows the chain that starts at anchorName, one component per call. Returns 0 as soon as a link
// bears the given name, and also when the walk gets too deep, so a loop elsewhere in the chain
// counts as a refusal. Returns 1 when the chain ends at the labelled object or at a name no
// component bears.
int TqRsLabelEntity::checkAnchorThrough(const CString& anchorName, const CString& name) const {
    if (anchorName == name) return 0;
    if (anchorName == TqSt::kLabelAnchorObject) return 1;
    const TqRsLabelEntity* next = m_pOwnerLayout ? m_pOwnerLayout->at(anchorName) : nullptr;
    if (!next) return 1;
    if (g_labelAnchorCheckDepth > labelAnchorWalkLimit(m_pOwnerLayout)) return 0;
    LabelAnchorDepth depth(g_labelAnchorCheckDepth);
    return next->checkAnchor(name);
}

// Finds the place and direction an anchor gives. For the object both come from the layout's
// feature data and reference direction, for a component from that component, which may itself be
// anchored and lead back here. False means the point is undefined. A name no component bears
// leaves the origin and the zero direction set at the start.
bool TqRsLabelEntity::resolveAnchor(const CString& anchorName, unsigned int anchorPoint,
                                    ZcGePoint2d& point, ZcGeVector2d& direction) const {
    point = ZcGePoint2d(0.0, 0.0);
    direction = ZcGeVector2d(0.0, 0.0);
    const TqStFeatureData* data = featureData();
    bool toObject = anchorName == TqSt::kLabelAnchorObject;
    if (!toObject && g_labelAnchorResolveDepth > labelAnchorWalkLimit(m_pOwnerLayout)) {
        // A loop read from a file: the labelled object ends it.
        toObject = true;
        // The number passed in was meant for a component's point and need not be a location
        // number, so it is replaced together with the target.
        anchorPoint = firstLocationNumber();
    }
    if (toObject) {
        if (!data || !data->getLocation(anchorPoint, point, this)) {
            point = undefinedPoint();
            return false;
        }
        // The layout is not null here: featureData() gave data, and it does so only with a layout.
        direction = m_pOwnerLayout->referenceDirection(anchorPoint);
    } else if (const TqRsLabelEntity* other =
                   m_pOwnerLayout ? m_pOwnerLayout->at(anchorName) : nullptr) {
        LabelAnchorDepth depth(g_labelAnchorResolveDepth);
        // Only a component's point is narrowed to a byte; location numbers of the object are
        // passed on in full.
        point = other->acadPointLocation(static_cast<unsigned char>(anchorPoint));
        direction = other->acadDirection();
    }
    if (isUndefined(point)) {
        // The test above has a tolerance; callers get the exact undefined value.
        point = undefinedPoint();
        return false;
    }
    return true;
}

// Walks like resolveAnchor() and shares its depth counter, so nested calls of the two are limited
// together. Gives the zero vector without a layout or when no component bears the name.
ZcGeVector2d TqRsLabelEntity::anchorDirection(const CString& anchorName,
                                              unsigned int anchorPoint) const {
    const TqRsLabelLayout* layout = m_pOwnerLayout;
    if (!layout) return ZcGeVector2d(0.0, 0.0);
    bool toObject = anchorName == TqSt::kLabelAnchorObject;
    if (!toObject && g_labelAnchorResolveDepth > labelAnchorWalkLimit(layout)) {
        // A loop read from a file: the labelled object ends it.
        toObject = true;
        anchorPoint = firstLocationNumber();
    }
    if (toObject) {
        // The module's callback is asked as when the point is placed: some
        // callbacks prepare their direction there.
        ZcGePoint2d unused;
        layout->featureData().getLocation(anchorPoint, unused, this);
        // Unlike resolveAnchor(), this gives the direction even when the location could not be
        // found.
        return layout->referenceDirection(anchorPoint);
    }
    const TqRsLabelEntity* other = layout->at(anchorName);
    if (!other) return ZcGeVector2d(0.0, 0.0);
    LabelAnchorDepth depth(g_labelAnchorResolveDepth);
    // The point is asked for and dropped to keep the order of resolveAnchor(), which places the
    // component before it reads the direction.
    other->acadPointLocation(static_cast<unsigned char>(anchorPoint));
    return other->acadDirection();
}

// False means the component is not to be drawn: it is invisible, excluded from plotting, or on a
// layer that is off, frozen or unreadable. The layer id is handed back through layerId and is
// already set, in the traits too, when the layer test fails.
bool TqRsLabelEntity::prepareTraits(ZcGiWorldDraw* draw, ZcDbEntity* drawn, const ZcCmColor& color,
                                    const ZcDbObjectId& linetype, int lineweight,
                                    ZcDbObjectId& layerId) const {
    if (!draw || !drawn) return false;
    if (!m_visibility.value()) return false;
    if (draw->context() && draw->context()->isPlotGeneration() && !m_isPlotGeneration.value())
        return false;
    layerId = drawn->layerId();
    if (m_pOwnerLayout) {
        const ZcDbObjectId own = m_pOwnerLayout->layer().value();
        ZcDbDatabase* db = drawn->database();
        // The layout's layer replaces the entity's unless it is null or layer 0, which thus means
        // "use the entity's layer". An entity on layer A with a layout on layer B draws on B; with
        // a layout on 0 it draws on A.
        if (!own.isNull() && !(db && own == db->layerZero())) layerId = own;
    }
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setLayer(layerId);
    // A layer that cannot be read (erased, say) leaves the component undrawn.
    ZcDbObjectPointer<ZcDbLayerTableRecord> layer(layerId, ZcDb::kForRead);
    if (layer.openStatus() != Zcad::eOk) return false;
    if (layer->isOff() || layer->isFrozen()) return false;
    // The three conversions get the record of the layer chosen above, so they work with the
    // layout's layer when it has replaced the entity's.
    traits.setTrueColor(tqstConvertLogicalToRealColor(color, layer.object(), drawn));
    traits.setLineType(tqstConvertLogicalToRealLinetype(linetype, layer.object(), drawn));
    traits.setLineWeight(static_cast<ZcDb::LineWeight>(
        tqstConvertLogicalToRealLineweight(lineweight, layer.object(), drawn)));
    return true;
}

// The order forms the version groups that dwgInFields() reads: name to plot flag, then display
// mode and the elevation strings, then the dragged visibility. New fields go at the end under a
// higher version.
Zcad::ErrorStatus TqRsLabelEntity::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeString(m_name.GetString());
    filer->writeString(m_description.GetString());
    m_visibility.dwgOutFields(filer);
    m_isPlotGeneration.dwgOutFields(filer);
    m_displayMode.dwgOutFields(filer);
    m_elevationSD.dwgOutFields(filer);
    m_startElevationSD.dwgOutFields(filer);
    m_endElevationSD.dwgOutFields(filer);
    m_draggedVisibility.dwgOutFields(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsLabelEntity::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    if (version >= 1) {
        std::wstring text;
        filer->readString(text);
        // Assigned directly, without the checks of setName(), so a name is taken just as the file
        // has it.
        m_name = text.c_str();
        filer->readString(text);
        m_description = text.c_str();
        m_visibility.dwgInFields(filer);
        m_isPlotGeneration.dwgInFields(filer);
    }
    // Each version adds to the one before. A version 1 record ends after the plot flag, and
    // reading further would take data that follows it; the later properties keep their values
    // instead.
    if (version >= 2) {
        m_displayMode.dwgInFields(filer);
        m_elevationSD.dwgInFields(filer);
        m_startElevationSD.dwgInFields(filer);
        m_endElevationSD.dwgInFields(filer);
    }
    if (version >= 3) m_draggedVisibility.dwgInFields(filer);
    return filer->filerStatus();
}
