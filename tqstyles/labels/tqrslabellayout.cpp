/*
 * Keeps the common settings of a label and an ordered list of components it owns, and draws,
 * names, copies and files them. Components arrive through append, by cloning in operator= or from
 * dwgInFields, which builds them with createEntity, so the makers must be registered before a
 * drawing is read. Each route ties the component to this layout and its owner object. Components
 * refer to one another by name, which is why append refuses a duplicate and removeAt clears
 * anchors first. The list order is the order of drawing and filing.
 */
#include "tqstyles/tqrslabellayout.h"

#include <climits>
#include <string>

#include "tqbase/tqbsfiling.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbtextstyletable.h"
#include "zrx/ed/zeducs.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgevector3d.h"

namespace {

constexpr const wchar_t* kLabelLayoutDefaultUcs = L"STROYSETKA";

// One maker per component kind, indexed by the enum value, so the kinds from line to leader must
// fit these slots. A slot stays null until setEntityMaker fills it, and createEntity then returns
// null for that kind.
TqRsLabelLayout::EntityMaker g_labelEntityMakers[5] = {};

ZcDbDatabase* labelLayoutWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// Gives a null id when there is no database or its table cannot be opened. The opened table must
// be closed again, or it would stay open and block later writers.
ZcDbObjectId labelLayoutStandardTextStyle(ZcDbDatabase* db) {
    ZcDbObjectId id;
    if (!db) return id;
    ZcDbTextStyleTable* table = nullptr;
    if (db->getTextStyleTable(table, ZcDb::kForRead) != Zcad::eOk) return id;
    table->getAt(L"Standard", id);
    table->close();
    return id;
}

// The number goes in for %d, so the first text is named "Текст.1". Kinds without a case of their
// own, the leader among them, share the default pattern.
const wchar_t* labelEntityNamePattern(TqSt::LabelEntityType type) {
    switch (type) {
        case TqSt::kLabelEntityLine:
            return L"Отрезок.%d";
        case TqSt::kLabelEntityText:
            return L"Текст.%d";
        case TqSt::kLabelEntityBlock:
            return L"Блок.%d";
        default:
            return L"Примитив.%d";
    }
}

}  // namespace

// The bias is kept in radians, so 110 degrees becomes about 1.92. Without a working database the
// text style and layer keep their default values.
TqRsLabelLayout::TqRsLabelLayout(ZcDbObject* ownerStyle)
    : TqRsObject(nullptr),
      m_planReadableBias(tqutDegToRad(110.0)),
      m_strCoordinateUCSName(kLabelLayoutDefaultUcs),
      m_pOwnerStyle(ownerStyle) {
    ZcDbDatabase* db = labelLayoutWorkingDatabase();
    if (db) {
        m_textStyle = labelLayoutStandardTextStyle(db);
        m_layer = db->layerZero();
    }
    // Runs last and passes the owner to the base and the properties together, which is why the
    // base was given null above.
    setOwnerDbObject(ownerStyle);
}

TqRsLabelLayout::TqRsLabelLayout(const TqRsLabelLayout& other)
    : TqRsObject(nullptr),
      m_planReadableBias(tqutDegToRad(110.0)),
      m_strCoordinateUCSName(kLabelLayoutDefaultUcs) {
    *this = other;
}

// Makes a deep copy: the other layout's components are cloned, never shared, because each layout
// deletes its own. The owner style is not copied.
TqRsLabelLayout& TqRsLabelLayout::operator=(const TqRsLabelLayout& other) {
    // Without this test a self-assignment would delete the components before cloning them.
    if (this == &other) return *this;
    m_textStyle = other.m_textStyle;
    m_visibility = other.m_visibility;
    m_displayMode = other.m_displayMode;
    m_useScale = other.m_useScale;
    m_layer = other.m_layer;
    m_orientationReference = other.m_orientationReference;
    m_planReadableText = other.m_planReadableText;
    m_planReadableBias = other.m_planReadableBias;
    m_planReadableFlip = other.m_planReadableFlip;
    m_forceInsertionType = other.m_forceInsertionType;
    m_forceInsideCurve = other.m_forceInsideCurve;
    m_dViewScaleHorizontalSD = other.m_dViewScaleHorizontalSD;
    m_dViewScaleVerticalSD = other.m_dViewScaleVerticalSD;
    m_entityAllowedType = other.m_entityAllowedType;
    m_bAllowDisplayTag = other.m_bAllowDisplayTag;
    m_bAllowCurvedText = other.m_bAllowCurvedText;
    m_bAllowStationData = other.m_bAllowStationData;
    m_coordinateReference = other.m_coordinateReference;
    m_strCoordinateUCSName = other.m_strCoordinateUCSName;
    m_featureData = other.m_featureData;
    deleteComponents();
    for (const TqRsLabelEntity* component : other.m_components) {
        TqRsLabelEntity* copy = component->clone();
        copy->setOwnerLayout(this);
        m_components.append(copy);
    }
    // Binds the settings and the fresh clones to this layout's own owner style, not to that of the
    // source.
    setOwnerDbObject(m_pOwnerStyle);
    return *this;
}

TqRsLabelLayout::~TqRsLabelLayout() {
    deleteComponents();
}

// Emptying the list after the deletes keeps freed pointers from being reached by a later loop or a
// second call.
void TqRsLabelLayout::deleteComponents() {
    for (TqRsLabelEntity* component : m_components) delete component;
    m_components.setLogicalLength(0);
}

// Hands back the maker it replaces, so a caller can restore it later. Null means either an empty
// slot or a kind out of range, and in the second case nothing is stored.
TqRsLabelLayout::EntityMaker TqRsLabelLayout::setEntityMaker(TqSt::LabelEntityType type,
                                                             EntityMaker maker) {
    if (type < TqSt::kLabelEntityLine || type > TqSt::kLabelEntityLeader) return nullptr;
    EntityMaker previous = g_labelEntityMakers[type];
    g_labelEntityMakers[type] = maker;
    return previous;
}

TqRsLabelLayout::EntityMaker TqRsLabelLayout::entityMaker(TqSt::LabelEntityType type) {
    if (type < TqSt::kLabelEntityLine || type > TqSt::kLabelEntityLeader) return nullptr;
    return g_labelEntityMakers[type];
}

TqRsLabelEntity* TqRsLabelLayout::createEntity(TqSt::LabelEntityType type) {
    EntityMaker maker = entityMaker(type);
    return maker ? maker() : nullptr;
}

// This and the property accessors below return the member itself, so changes made through the
// reference act on the layout directly. The reference stays good across assignment and reading,
// which refill the same member.
TqStPropertyTextStyle& TqRsLabelLayout::textStyle() {
    assertReadEnabled();
    return m_textStyle;
}
TqStPropertyBoolean& TqRsLabelLayout::visibility() {
    assertReadEnabled();
    return m_visibility;
}
TqStPropertyEnum& TqRsLabelLayout::displayMode() {
    assertReadEnabled();
    return m_displayMode;
}
TqStPropertyBoolean& TqRsLabelLayout::useScale() {
    assertReadEnabled();
    return m_useScale;
}
const TqStPropertyBoolean& TqRsLabelLayout::useScale() const {
    assertReadEnabled();
    return m_useScale;
}
TqStPropertyLayer& TqRsLabelLayout::layer() {
    assertReadEnabled();
    return m_layer;
}
const TqStPropertyLayer& TqRsLabelLayout::layer() const {
    assertReadEnabled();
    return m_layer;
}
TqStPropertyEnum& TqRsLabelLayout::orientationReference() {
    assertReadEnabled();
    return m_orientationReference;
}
const TqStPropertyEnum& TqRsLabelLayout::orientationReference() const {
    assertReadEnabled();
    return m_orientationReference;
}
TqStPropertyBoolean& TqRsLabelLayout::planReadableText() {
    assertReadEnabled();
    return m_planReadableText;
}
TqStPropertyDouble& TqRsLabelLayout::planReadableBias() {
    assertReadEnabled();
    return m_planReadableBias;
}
TqStPropertyBoolean& TqRsLabelLayout::planReadableFlip() {
    assertReadEnabled();
    return m_planReadableFlip;
}
TqStPropertyEnum& TqRsLabelLayout::forceInsertionType() {
    assertReadEnabled();
    return m_forceInsertionType;
}
TqStPropertyBoolean& TqRsLabelLayout::forceInsideCurve() {
    assertReadEnabled();
    return m_forceInsideCurve;
}

unsigned char TqRsLabelLayout::entityAllowedType() const {
    assertReadEnabled();
    return m_entityAllowedType;
}
void TqRsLabelLayout::setEntityAllowedType(unsigned char type) {
    assertWriteEnabled();
    m_entityAllowedType = type;
}
bool TqRsLabelLayout::allowDisplayTag() const {
    assertReadEnabled();
    return m_bAllowDisplayTag;
}
void TqRsLabelLayout::setAllowDisplayTag(bool allow) {
    assertWriteEnabled();
    m_bAllowDisplayTag = allow;
}
bool TqRsLabelLayout::allowCurvedText() const {
    assertReadEnabled();
    return m_bAllowCurvedText;
}
void TqRsLabelLayout::setAllowCurvedText(bool allow) {
    assertWriteEnabled();
    m_bAllowCurvedText = allow;
}
bool TqRsLabelLayout::allowStationData() const {
    assertReadEnabled();
    return m_bAllowStationData;
}
void TqRsLabelLayout::setAllowStationData(bool allow) {
    assertWriteEnabled();
    m_bAllowStationData = allow;
}
TqSt::CoordinateReferenceType TqRsLabelLayout::coordinateReference() const {
    assertReadEnabled();
    return m_coordinateReference;
}
// Write access is required even when the value is equal and nothing gets stored.
void TqRsLabelLayout::setCoordinateReference(const TqSt::CoordinateReferenceType& reference) {
    assertWriteEnabled();
    if (m_coordinateReference != reference) m_coordinateReference = reference;
}
CString TqRsLabelLayout::coordinateUCSName() const {
    assertReadEnabled();
    return m_strCoordinateUCSName;
}
void TqRsLabelLayout::setCoordinateUCSName(const CString& name) {
    assertWriteEnabled();
    if (m_strCoordinateUCSName != name) m_strCoordinateUCSName = name;
}

// These scales are working values: they are copied by operator= but not filed, and setting them
// needs no write access.
void TqRsLabelLayout::setViewScaleSD(double horizontal, double vertical) {
    m_dViewScaleHorizontalSD = horizontal;
    m_dViewScaleVerticalSD = vertical;
}

// Remembers the style as well as binding it, because operator= rebinds from m_pOwnerStyle. Calling
// setOwnerDbObject alone leaves that pointer as it was.
void TqRsLabelLayout::setOwnerStyle(ZcDbObject* style) {
    m_pOwnerStyle = style;
    setOwnerDbObject(style);
}

void TqRsLabelLayout::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    // A new property has to be added here, in operator= and in both filing methods. The casts give
    // the list one element type, without which the loop would not compile.
    for (TqStProperty* p :
         {static_cast<TqStProperty*>(&m_textStyle), static_cast<TqStProperty*>(&m_visibility),
          static_cast<TqStProperty*>(&m_displayMode), static_cast<TqStProperty*>(&m_useScale),
          static_cast<TqStProperty*>(&m_layer), static_cast<TqStProperty*>(&m_orientationReference),
          static_cast<TqStProperty*>(&m_planReadableText),
          static_cast<TqStProperty*>(&m_planReadableBias),
          static_cast<TqStProperty*>(&m_planReadableFlip),
          static_cast<TqStProperty*>(&m_forceInsertionType),
          static_cast<TqStProperty*>(&m_forceInsideCurve)})
        p->setOwnerDbObject(owner);
    for (TqRsLabelEntity* component : m_components) component->setOwnerDbObject(owner);
}

int TqRsLabelLayout::count() const {
    return m_components.length();
}

// An index outside the list gives null, so callers can probe without checking count() first.
TqRsLabelEntity* TqRsLabelLayout::at(int index) const {
    return index >= 0 && index < m_components.length() ? m_components[index] : nullptr;
}

TqRsLabelEntity* TqRsLabelLayout::at(const CString& name) const {
    const int index = indexByName(name);
    return index < 0 ? nullptr : m_components[index];
}

// The comparison is exact, including case, and the first match wins; -1 means no match.
int TqRsLabelLayout::indexByName(const CString& name) const {
    for (int i = 0; i < m_components.length(); ++i)
        if (m_components[i]->name() == name) return i;
    return -1;
}

bool TqRsLabelLayout::isNameExist(const CString& name) const {
    return indexByName(name) >= 0;
}

// On true the layout owns the component and will delete it; on false it stays with the caller. An
// unnamed component is numbered by its kind, so with "Текст.1" present a new text becomes
// "Текст.2".
bool TqRsLabelLayout::append(TqRsLabelEntity* component) {
    assertWriteEnabled();
    if (!component) return false;
    if (component->name().IsEmpty()) component->setName(nextEntityName(component->type(), nullptr));
    if (isNameExist(component->name())) return false;
    component->setOwnerLayout(this);
    component->setOwnerDbObject(ownerDbObject());
    m_components.append(component);
    return true;
}

void TqRsLabelLayout::removeAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_components.length()) return;
    // The name is copied because it is still needed while the anchors are cleared, and the
    // component that holds it is deleted below.
    const CString name = m_components[index]->name();
    // Anchors go before the delete, so no remaining component keeps the name of one that is gone,
    // which a later component could take over.
    for (TqRsLabelEntity* component : m_components)
        if (component->isAnchor(name)) component->removeAnchor(name);
    delete m_components[index];
    m_components.removeAt(index);
}

int TqRsLabelLayout::removeAt(const CString& name) {
    const int index = indexByName(name);
    if (index < 0) return 0;
    removeAt(index);
    return 1;
}

// No anchors need clearing here, since every component that could hold one goes too.
void TqRsLabelLayout::removeAll() {
    deleteComponents();
}

// Moving up means being drawn earlier. The first component has no place to go, so index 0 gives
// false.
bool TqRsLabelLayout::moveEntityUp(int index) {
    if (index <= 0 || index >= m_components.length()) return false;
    m_components.swap(index, index - 1);
    return true;
}

bool TqRsLabelLayout::moveEntityDown(int index) {
    // With three components, index 1 may move and index 2 may not; in an empty list the limit is
    // -1, so index 0 is refused as well.
    if (index < 0 || index >= m_components.length() - 1) return false;
    m_components.swap(index, index + 1);
    return true;
}

// Appends to what the array already holds and skips components that give no entity, so positions
// in the array need not match component indexes. The elements are ZcDbEntity pointers stored as
// void*, and must be cast back to that type. The result is 0 in all cases.
int TqRsLabelLayout::getAcadEntities(ZcArray<void*>& entities) const {
    for (const TqRsLabelEntity* component : m_components)
        if (ZcDbEntity* entity = component->acadEntity()) entities.append(entity);
    return 0;
}

// The exclude list reserves names that are not in the layout, such as ones a caller has already
// handed out; null reserves none.
bool TqRsLabelLayout::nameFree(const CString& name, const ZcArray<CString>* exclude) const {
    if (exclude && exclude->contains(name)) return false;
    return !isNameExist(name);
}

// The base is returned bare if free: with "A" and "A (1)" taken the result is "A (2)". Stopping
// short of INT_MAX keeps the counter from overflowing, and an empty string means no name was
// found.
CString TqRsLabelLayout::nextName(const CString& base, const ZcArray<CString>* exclude) const {
    if (nameFree(base, exclude)) return base;
    CString candidate;
    for (int i = 1; i < INT_MAX; ++i) {
        candidate.Format(L"%s (%d)", base.GetString(), i);
        if (nameFree(candidate, exclude)) return candidate;
    }
    return CString();
}

CString TqRsLabelLayout::nextEntityName(TqSt::LabelEntityType type,
                                        const ZcArray<CString>* exclude) const {
    const wchar_t* pattern = labelEntityNamePattern(type);
    CString candidate;
    // The bound is INT_MAX - 1, so the last increment still fits in an int. Numbers freed by
    // removed components are used again, since the search starts at 1 each time.
    for (int i = 1; i <= 2147483646; ++i) {
        candidate.Format(pattern, i);
        if (nameFree(candidate, exclude)) return candidate;
    }
    return CString();
}

// Reference 0 follows the labelled feature at the given location, 1 follows the X axis of the user
// coordinate system, and other values give the world X axis.
ZcGeVector2d TqRsLabelLayout::referenceDirection(unsigned int locationNumber) const {
    const std::uint32_t reference = m_orientationReference.value();
    if (reference == 0) {
        ZcGeVector2d direction(1.0, 0.0);
        // The direction is set again on failure, in case the call changed it before giving up.
        if (!m_featureData.getFeatureDirection(direction, locationNumber))
            direction = ZcGeVector2d(1.0, 0.0);
        return direction;
    }
    if (reference == 1) {
        ZcGeMatrix3d ucs;
        zcdbUcsMatrix(ucs, labelLayoutWorkingDatabase());
        ZcGeVector3d x = ZcGeVector3d::kXAxis;
        x.transformBy(ucs);
        // Dropping Z projects the axis onto the plan without normalising it: a system tilted 60
        // degrees about Y gives (0.5, 0), so callers must not count on unit length.
        return ZcGeVector2d(x.x, x.y);
    }
    return ZcGeVector2d(1.0, 0.0);
}

// Later components are drawn after earlier ones. The same entity is passed both as the one drawn
// and as the one labelled, and borders are left on.
void TqRsLabelLayout::drawLayout(ZcGiWorldDraw* draw, ZcDbEntity* entity) {
    assertReadEnabled();
    for (int i = 0; i < m_components.length(); ++i)
        m_components[i]->drawEntity(draw, entity, entity, false);
}

void TqRsLabelLayout::drawDragged(ZcGiWorldDraw*, ZcDbEntity*) {}

// The order here is the file format, and it differs from the order in operator=, with the layer
// ahead of the scale flag. Moving a line would make existing drawings unreadable.
Zcad::ErrorStatus TqRsLabelLayout::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    m_textStyle.dwgOutFields(filer);
    m_visibility.dwgOutFields(filer);
    m_displayMode.dwgOutFields(filer);
    m_layer.dwgOutFields(filer);
    m_useScale.dwgOutFields(filer);
    m_orientationReference.dwgOutFields(filer);
    m_planReadableText.dwgOutFields(filer);
    m_planReadableBias.dwgOutFields(filer);
    m_planReadableFlip.dwgOutFields(filer);
    m_forceInsertionType.dwgOutFields(filer);
    m_forceInsideCurve.dwgOutFields(filer);
    filer->writeUInt8(m_entityAllowedType);
    filer->writeBool(m_bAllowDisplayTag);
    filer->writeBool(m_bAllowCurvedText);
    filer->writeBool(m_bAllowStationData);
    filer->writeUInt8(static_cast<std::uint8_t>(m_coordinateReference));
    filer->writeString(m_strCoordinateUCSName.GetString());
    filer->writeInt32(m_components.length());
    for (const TqRsLabelEntity* component : m_components) {
        // The kind goes ahead of the component's own data because the reader must create the right
        // object before it can read its fields.
        filer->writeInt32(static_cast<std::int32_t>(component->type()));
        component->dwgOutFields(filer);
    }
    return filer->filerStatus();
}

// Mirrors dwgOutFields, with version tests around values that older data lacks. Version 3 data,
// for example, has station data and the coordinate system but no flip, which then keeps its
// present value.
Zcad::ErrorStatus TqRsLabelLayout::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    if (version == 0) return filer->filerStatus();
    m_textStyle.dwgInFields(filer);
    m_visibility.dwgInFields(filer);
    m_displayMode.dwgInFields(filer);
    m_layer.dwgInFields(filer);
    m_useScale.dwgInFields(filer);
    m_orientationReference.dwgInFields(filer);
    m_planReadableText.dwgInFields(filer);
    m_planReadableBias.dwgInFields(filer);
    // The newest value sits in the middle of the record, so skipping it for older versions is what
    // keeps the fields after it aligned.
    if (version >= 4) m_planReadableFlip.dwgInFields(filer);
    m_forceInsertionType.dwgInFields(filer);
    m_forceInsideCurve.dwgInFields(filer);
    filer->readUInt8(&m_entityAllowedType);
    filer->readBool(&m_bAllowDisplayTag);
    filer->readBool(&m_bAllowCurvedText);
    if (version >= 2) filer->readBool(&m_bAllowStationData);
    if (version >= 3) {
        std::uint8_t reference = 0;
        filer->readUInt8(&reference);
        m_coordinateReference = static_cast<TqSt::CoordinateReferenceType>(reference);
        std::wstring name;
        filer->readString(name);
        m_strCoordinateUCSName = name.c_str();
    }
    // The old components are dropped only now, so a version error or version 0 above leaves them
    // in place.
    deleteComponents();
    // Starting at zero means a count that is never filled in gives an empty list; a negative one
    // also skips the loop.
    std::int32_t n = 0;
    filer->readInt32(&n);
    // One by one up to the filer's first error: the count is not trusted.
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Zcad::eOk; ++i) {
        std::int32_t kind = 0;
        if ((es = filer->readInt32(&kind)) != Zcad::eOk) return es;
        // The stored number is cast unchecked, but entityMaker tests its range before using it as
        // an index.
        TqRsLabelEntity* component = createEntity(static_cast<TqSt::LabelEntityType>(kind));
        // An unknown kind cannot be skipped: the read stops, what was read stays.
        if (!component) return Zcad::eInvalidInput;
        component->setOwnerLayout(this);
        if ((es = component->dwgInFields(filer)) != Zcad::eOk) {
            // The component is not in the list yet, so nothing else would free it. Those read
            // before it stay in the layout.
            delete component;
            return es;
        }
        component->setOwnerDbObject(ownerDbObject());
        m_components.append(component);
    }
    return filer->filerStatus();
}
