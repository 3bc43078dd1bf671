/*
 * Holds the display settings of one part of a drawn object (layer, colour, linetype, lineweight,
 * visibility) and, in a second class, its hatch pattern. Settings may say "by block" or "by
 * layer", and those are resolved only while the style is being applied to an entity. The applying
 * methods set the current entity for their duration, and the getters they call then answer with
 * that entity's or its layer's values. Outside such a call the getters return what is stored,
 * which is also what filing writes.
 */
#include "tqstyles/tqrsdisplaystyle.h"

#include <cmath>

#include "tqbase/tqbsfiling.h"
#include "tqbase/tqbsfunctions.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqstyles/tqstconversions.h"
#include "tqstyles/tqstglobals.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdblinetypetablerecord.h"
#include "zrx/db/zdbopen.h"
#include "zrx/gi/zgisubentitytraits.h"

namespace {

// Null when the host has no application services or no working database; callers have to allow for
// both.
ZcDbDatabase* displayWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// Gives a null id without a working database, so comparisons with layer zero then match only a
// null layer.
ZcDbObjectId displayLayerZero() {
    ZcDbDatabase* db = displayWorkingDatabase();
    return db ? db->layerZero() : ZcDbObjectId();
}

// A text read from the filer, empty when the filer gives none.
CString readDisplayText(ZcDbDwgFiler* filer) {
    std::wstring text;
    filer->readString(text);
    return CString(text.c_str());
}

// Keeps the current entity for the duration of one applying operation.
class CurrentEntityScope {
public:
    // The slot is a reference to the style's own member, so the getters see the entity as soon as
    // the scope exists.
    CurrentEntityScope(ZcDbEntity*& slot, ZcDbEntity* entity) : m_slot(slot) { m_slot = entity; }
    // Resets to null and not to the previous entity, so one applying operation must not run inside
    // another on the same style.
    ~CurrentEntityScope() { m_slot = nullptr; }
    // A copy would clear the slot when it is destroyed, while the first scope is still in use.
    CurrentEntityScope(const CurrentEntityScope&) = delete;
    CurrentEntityScope& operator=(const CurrentEntityScope&) = delete;

private:
    ZcDbEntity*& m_slot;
};

}  // namespace

// ---------------------------------------------------------------------------
// TqRsDisplayStyle

TqRsDisplayStyle::TqRsDisplayStyle(const CString& name, ZcDbObject* owner, bool visible,
                                   bool hidden)
    : TqRsObject(owner),
      m_name(name),
      m_bVisible(visible),
      m_idLayer(displayLayerZero()),
      m_color(tqedStringToColor(L"BYLAYER")),
      m_bHidden(hidden) {
    // The by-block linetype is an object of a particular database, so without a working database
    // the id keeps its initial value.
    if (ZcDbDatabase* db = displayWorkingDatabase()) m_idLinetype = db->byBlockLinetype();
}

TqRsDisplayStyle::TqRsDisplayStyle(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsDisplayStyle::TqRsDisplayStyle(const TqRsDisplayStyle& other) : TqRsObject(other) {
    *this = other;
}

TqRsDisplayStyle& TqRsDisplayStyle::operator=(const TqRsDisplayStyle& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_pCurrentEntity = other.m_pCurrentEntity;
    m_name = other.m_name;
    m_bVisible = other.m_bVisible;
    m_idLayer = other.m_idLayer;
    m_color = other.m_color;
    m_idLinetype = other.m_idLinetype;
    m_dLinetypeScale = other.m_dLinetypeScale;
    m_lineWeight = other.m_lineWeight;
    m_bHidden = other.m_bHidden;
    return *this;
}

TqRsDisplayStyle::~TqRsDisplayStyle() = default;

CString TqRsDisplayStyle::name() const {
    assertReadEnabled();
    return m_name;
}
void TqRsDisplayStyle::setName(const CString& name) {
    assertWriteEnabled();
    m_name = name;
}
bool TqRsDisplayStyle::visible() const {
    assertReadEnabled();
    return m_bVisible;
}
void TqRsDisplayStyle::setVisible(bool visible) {
    assertWriteEnabled();
    m_bVisible = visible;
}
bool TqRsDisplayStyle::isHidden() const {
    assertReadEnabled();
    return m_bHidden;
}
void TqRsDisplayStyle::setHidden(bool hidden) {
    assertWriteEnabled();
    m_bHidden = hidden;
}
ZcDbObjectId TqRsDisplayStyle::layerId() const {
    assertReadEnabled();
    return m_idLayer;
}
void TqRsDisplayStyle::setLayerId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_idLayer = id;
}

// Only a by-block colour is replaced by the entity's. A by-layer colour is returned as it stands,
// so whatever receives it takes the colour from the layer that is set along with it. During a
// transfer the stored colour is returned unresolved.
ZcCmColor TqRsDisplayStyle::color() const {
    assertReadEnabled();
    if (!TqGiWorldDraw::g_transferInProgress && m_pCurrentEntity && m_color.isByBlock())
        return m_pCurrentEntity->color();
    return m_color;
}
void TqRsDisplayStyle::setColor(const ZcCmColor& color) {
    assertWriteEnabled();
    m_color = color;
}

// Returns the stored id during a transfer or with no current entity. Otherwise by-block becomes
// the entity's linetype and by-layer that of the layer found by realLayer. The resolution goes one
// step only: an entity whose own linetype is by-layer yields that by-layer id.
ZcDbObjectId TqRsDisplayStyle::linetypeId() const {
    assertReadEnabled();
    if (TqGiWorldDraw::g_transferInProgress || !m_pCurrentEntity) return m_idLinetype;
    // The ids of the by-block and by-layer linetypes differ between databases, so the entity's own
    // database comes first and the working one serves entities not yet added to any.
    ZcDbDatabase* db = m_pCurrentEntity->database();
    if (!db) db = displayWorkingDatabase();
    if (!db) return m_idLinetype;
    if (m_idLinetype == db->byBlockLinetype()) return m_pCurrentEntity->linetypeId();
    if (m_idLinetype == db->byLayerLinetype()) {
        ZcDbLayerTableRecord* layer = realLayer();
        if (!layer) return m_idLinetype;
        const ZcDbObjectId id = layer->linetypeObjectId();
        layer->close();
        return id;
    }
    return m_idLinetype;
}
void TqRsDisplayStyle::setLinetypeId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_idLinetype = id;
}

// kUnsetScale is a marker that is stored and never calculated, so the exact comparison is enough.
// While an entity is current, the marker gives way to the entity's scale.
double TqRsDisplayStyle::linetypeScale() const {
    assertReadEnabled();
    if (m_pCurrentEntity && m_dLinetypeScale == kUnsetScale)
        return m_pCurrentEntity->linetypeScale();
    return m_dLinetypeScale;
}
void TqRsDisplayStyle::setLinetypeScale(double scale) {
    assertWriteEnabled();
    m_dLinetypeScale = scale;
}

// Follows the same steps as linetypeId, but by-block and by-layer are plain enum values here, so
// no database is needed. When the layer cannot be opened, the by-layer value itself is returned.
ZcDb::LineWeight TqRsDisplayStyle::lineWeight() const {
    assertReadEnabled();
    if (TqGiWorldDraw::g_transferInProgress || !m_pCurrentEntity) return m_lineWeight;
    if (m_lineWeight == ZcDb::kLnWtByBlock) return m_pCurrentEntity->lineWeight();
    if (m_lineWeight == ZcDb::kLnWtByLayer) {
        ZcDbLayerTableRecord* layer = realLayer();
        if (!layer) return m_lineWeight;
        const ZcDb::LineWeight weight = layer->lineWeight();
        layer->close();
        return weight;
    }
    return m_lineWeight;
}
void TqRsDisplayStyle::setLineWeight(ZcDb::LineWeight weight) {
    assertWriteEnabled();
    m_lineWeight = weight;
}

// Layer zero, like a null id, stands for the layer of the current entity, much as in a block. A
// style on layer zero applied to an entity on "Walls" opens "Walls"; with no current entity the
// result is null. The record is returned open for read, and the caller must close it.
ZcDbLayerTableRecord* TqRsDisplayStyle::realLayer() const {
    ZcDbObjectId id = m_idLayer;
    if (id.isNull() || id == displayLayerZero())
        id = m_pCurrentEntity ? m_pCurrentEntity->layerId() : ZcDbObjectId();
    if (id.isNull()) return nullptr;
    ZcDbLayerTableRecord* layer = nullptr;
    if (zcdbOpenObject(layer, id, ZcDb::kForRead) != Zcad::eOk) return nullptr;
    return layer;
}

// The style's own flag is tested first, then the layer it would be drawn on. A layer that cannot
// be found or opened does not hide anything. The scope has to exist before realLayer runs, or
// layer zero could not be traced to the entity's layer.
bool TqRsDisplayStyle::visibleForDraw(ZcDbEntity* entity) {
    if (!visible()) return false;
    CurrentEntityScope scope(m_pCurrentEntity, entity);
    bool result = true;
    if (ZcDbLayerTableRecord* layer = realLayer()) {
        result = !(layer->isOff() || layer->isFrozen());
        layer->close();
    }
    return result;
}

// Passes the resolved settings to the drawing traits. Without an entity, by-block and by-layer
// values go through unresolved and layer zero is set as it is.
void TqRsDisplayStyle::setSubEntityTraits(ZcGiSubEntityTraits* traits, ZcDbEntity* entity) {
    if (!traits) return;
    CurrentEntityScope scope(m_pCurrentEntity, entity);
    // A preview leaves the layer of the traits untouched and sets only the other properties.
    if (!tqbsIsDrawPreview()) {
        if (m_idLayer == displayLayerZero() && entity)
            traits->setLayer(entity->layerId());
        else
            traits->setLayer(m_idLayer);
    }
    traits->setTrueColor(color());
    traits->setLineType(linetypeId());
    traits->setLineTypeScale(linetypeScale());
    traits->setLineWeight(lineWeight());
}

// Applies the rules of setSubEntityTraits to a real entity: `entity` supplies the by-block values
// and `target` receives the result. They may be different objects, for example when a part is
// created from a larger one.
void TqRsDisplayStyle::setEntityProperties(ZcDbEntity* target, ZcDbEntity* entity) {
    if (!target) return;
    CurrentEntityScope scope(m_pCurrentEntity, entity);
    if (!tqbsIsDrawPreview()) {
        if (m_idLayer == displayLayerZero() && entity)
            target->setLayer(entity->layerId(), true, false);
        else
            target->setLayer(m_idLayer, true, false);
    }
    target->setColor(color(), true);
    target->setLinetype(linetypeId(), true);
    target->setLinetypeScale(linetypeScale(), true);
    target->setLineWeight(lineWeight(), true);
}

CString TqRsDisplayStyle::visibleString() const {
    return visible() ? CString(L"1") : CString(L"0");
}

// Empty when the layer cannot be opened. The name points into the record, so it is copied before
// the record is closed.
CString TqRsDisplayStyle::layerString() const {
    CString text;
    ZcDbLayerTableRecord* layer = nullptr;
    if (zcdbOpenObject(layer, layerId(), ZcDb::kForRead) == Zcad::eOk) {
        const ZCHAR* name = nullptr;
        if (layer->getName(name) == Zcad::eOk && name) text = name;
        layer->close();
    }
    return text;
}

CString TqRsDisplayStyle::colorString() const {
    return tqedColorToString(color());
}

// Outside an applying operation linetypeId returns the stored id, so the by-block and by-layer
// records do turn up here, and their host names are replaced by Russian ones. The comparison is
// exact, and other names are shown unchanged. A null id reads as by block.
CString TqRsDisplayStyle::linetypeString() const {
    const ZcDbObjectId id = linetypeId();
    if (id.isNull()) return TqSt::g_strByBlock;
    CString text;
    ZcDbLinetypeTableRecord* linetype = nullptr;
    if (zcdbOpenObject(linetype, id, ZcDb::kForRead) == Zcad::eOk) {
        const ZCHAR* name = nullptr;
        if (linetype->getName(name) == Zcad::eOk && name) text = name;
        linetype->close();
    }
    if (text == L"ByBlock") return L"ПоБлоку";
    if (text == L"ByLayer") return L"ПоСлою";
    return text;
}

// The marker kUnsetScale is shown as by block and not as a number, matching the way linetypeScale
// resolves it.
CString TqRsDisplayStyle::linetypeScaleString() const {
    const double scale = linetypeScale();
    if (scale == kUnsetScale) return TqSt::g_strByBlock;
    return tqstDoubleToString(scale, 4, 0, L'0');
}

// The enum counts in hundredths of a millimetre: 25 is divided by 100 and shown as 0.25 with the
// unit. The three special values are not widths and must be caught before the division.
CString TqRsDisplayStyle::lineWeightString() const {
    switch (const ZcDb::LineWeight weight = lineWeight()) {
        case ZcDb::kLnWtByLwDefault:
            return L"ПоУмолчанию";
        case ZcDb::kLnWtByBlock:
            return L"ПоБлоку";
        case ZcDb::kLnWtByLayer:
            return L"ПоСлою";
        default:
            return tqstDoubleToString(double(weight) / 100.0, 2, 0, L'0') + L" мм";
    }
}

// Writes the members directly and not through the getters, so by-block and by-layer settings are
// stored as such and never as one entity's values. The hidden flag stands last because version 2
// added it after the others.
Zcad::ErrorStatus TqRsDisplayStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_name.str());
    filer->writeBool(m_bVisible);
    filer->writeHardPointerId(m_idLayer);
    m_color.dwgOut(filer);
    filer->writeHardPointerId(m_idLinetype);
    filer->writeDouble(m_dLinetypeScale);
    filer->writeInt32(m_lineWeight);
    filer->writeBool(m_bHidden);
    return filer->filerStatus();
}

// Reads in the order of dwgOutFields. A version 1 record ends before the hidden flag, which then
// keeps its present value, and a version 0 record supplies no fields.
Zcad::ErrorStatus TqRsDisplayStyle::dwgInFields(ZcDbDwgFiler* filer) {
    std::uint32_t version = 0;
    const Zcad::ErrorStatus versionStatus = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (versionStatus != Zcad::eOk) return versionStatus;
    if (version >= 1) {
        m_name = readDisplayText(filer);
        filer->readBool(&m_bVisible);
        ZcDbHardPointerId layer;
        filer->readHardPointerId(&layer);
        m_idLayer = ZcDbObjectId(layer);
        // A layer reference that reads as null falls back to layer zero, which follows the
        // entity's layer when the style is applied.
        if (m_idLayer.isNull()) m_idLayer = displayLayerZero();
        m_color.dwgIn(filer);
        ZcDbHardPointerId linetype;
        filer->readHardPointerId(&linetype);
        m_idLinetype = ZcDbObjectId(linetype);
        filer->readDouble(&m_dLinetypeScale);
        // Read through a 32-bit integer, the type it is written as, and preset to the present
        // value in case the filer supplies none.
        std::int32_t weight = m_lineWeight;
        filer->readInt32(&weight);
        m_lineWeight = static_cast<ZcDb::LineWeight>(weight);
        if (version >= 2) filer->readBool(&m_bHidden);
    }
    return filer->filerStatus();
}

// ---------------------------------------------------------------------------
// TqRsDisplayHatchStyle

TqRsDisplayHatchStyle::TqRsDisplayHatchStyle(const CString& name, ZcDbObject* owner)
    : TqRsObject(owner), m_name(name), m_hatchName(L"SOLID") {}

TqRsDisplayHatchStyle::TqRsDisplayHatchStyle(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsDisplayHatchStyle::TqRsDisplayHatchStyle(const TqRsDisplayHatchStyle& other)
    : TqRsObject(other) {
    *this = other;
}

TqRsDisplayHatchStyle& TqRsDisplayHatchStyle::operator=(const TqRsDisplayHatchStyle& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_name = other.m_name;
    m_type = other.m_type;
    m_hatchName = other.m_hatchName;
    m_dAngle = other.m_dAngle;
    m_dScale = other.m_dScale;
    return *this;
}

TqRsDisplayHatchStyle::~TqRsDisplayHatchStyle() = default;

CString TqRsDisplayHatchStyle::name() const {
    assertReadEnabled();
    return m_name;
}
void TqRsDisplayHatchStyle::setName(const CString& name) {
    assertWriteEnabled();
    m_name = name;
}
ZcDbHatch::HatchPatternType TqRsDisplayHatchStyle::type() const {
    assertReadEnabled();
    return m_type;
}
void TqRsDisplayHatchStyle::setVisible(ZcDbHatch::HatchPatternType type) {
    assertWriteEnabled();
    m_type = type;
}
CString TqRsDisplayHatchStyle::hatchName() const {
    assertReadEnabled();
    return m_hatchName;
}
void TqRsDisplayHatchStyle::setHatchName(const CString& name) {
    assertWriteEnabled();
    m_hatchName = name;
}
double TqRsDisplayHatchStyle::angle() const {
    assertReadEnabled();
    return m_dAngle;
}
void TqRsDisplayHatchStyle::setAngle(double angle) {
    assertWriteEnabled();
    m_dAngle = angle;
}
double TqRsDisplayHatchStyle::scale() const {
    assertReadEnabled();
    return m_dScale;
}
// Only the size of the scale is kept: -2 is stored as 2, and 0 stays 0.
void TqRsDisplayHatchStyle::setScale(double scale) {
    assertWriteEnabled();
    m_dScale = std::fabs(scale);
}
// Shows the angle in the unit it is stored in, without conversion.
CString TqRsDisplayHatchStyle::angleString() const {
    return tqstDoubleToString(angle(), 4, 0, L'0');
}
CString TqRsDisplayHatchStyle::scaleString() const {
    return tqstDoubleToString(scale(), 4, 0, L'0');
}

// The pattern type is written as a 32-bit number, and the order of the fields must match
// dwgInFields.
Zcad::ErrorStatus TqRsDisplayHatchStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_name.str());
    filer->writeInt32(m_type);
    filer->writeString(m_hatchName.str());
    filer->writeDouble(m_dAngle);
    filer->writeDouble(m_dScale);
    return filer->filerStatus();
}

// The fields are read only for version 1; with another accepted version the style keeps its
// values.
Zcad::ErrorStatus TqRsDisplayHatchStyle::dwgInFields(ZcDbDwgFiler* filer) {
    std::uint32_t version = 0;
    const Zcad::ErrorStatus versionStatus = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (versionStatus != Zcad::eOk) return versionStatus;
    if (version == 1) {
        m_name = readDisplayText(filer);
        // Held as a plain integer until its range is checked, and converted to the enum only after
        // that.
        std::int32_t type = m_type;
        filer->readInt32(&type);
        // The host's hatch knows three pattern types; any other number is
        // damage, and no pattern type can hold it.
        if (filer->filerStatus() == Zcad::eOk &&
            (type < ZcDbHatch::kUserDefined || type > ZcDbHatch::kCustomDefined)) {
            // The pattern types run from 0 to 2, so a 3 or a -1 ends up here. The error is also
            // set on the filer, so that a caller which looks only at the filer's status learns of
            // it. A filer that had already failed skips this branch and reports its own error at
            // the end.
            filer->setFilerStatus(Zcad::eInvalidInput);
            return Zcad::eInvalidInput;
        }
        m_type = static_cast<ZcDbHatch::HatchPatternType>(type);
        m_hatchName = readDisplayText(filer);
        filer->readDouble(&m_dAngle);
        filer->readDouble(&m_dScale);
    }
    return filer->filerStatus();
}
