/*
 * Holds three flags, a style id and an embedded label set for one view, and looks up a drawing's
 * default section style. The record owns its label set from construction to destruction and hands
 * it each new owner it gets itself. The style is resolved on request: an unset id is looked up in
 * the owner's drawing, while filing writes the stored id as it stands. The flags are only stored
 * here and do not alter what the getters of the style and label set give.
 */
#include "tqsectionobjects/tqrscrosssectionoverride.h"

#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqdbcrosssectionlabelset.h"
#include "tqsectionobjects/tqdbsectionstylesection.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbopen.h"

ZcDbObjectId tqscDefaultSectionStyle(ZcDbDatabase* database) {
    TqScObjectsApp* app = tqscGetApplication();
    if (!app || !database) return ZcDbObjectId::kNull;
    constexpr int kSectionStyles = 31;
    // The smart pointer closes the node when the function returns, on either path.
    ZcDbObjectPointer<TqDbTreeNode> node(app->styleManager()->styleRoot(kSectionStyles, database),
                                         ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    return node->at(CString(L"Стандартный"));
}

TqRsCrossSectionOverride::TqRsCrossSectionOverride(const ZcDbObjectId& viewId, ZcDbObject* owner)
    : TqRsObject(owner), m_labelSet(new TqDbCrossSectionLabelSet()), m_viewId(viewId) {
    m_labelSet->setOwnerDbObject(owner);
}

// The label set is made before the assignment, which copies into it and does not create one.
TqRsCrossSectionOverride::TqRsCrossSectionOverride(const TqRsCrossSectionOverride& other)
    : TqRsObject(other), m_labelSet(new TqDbCrossSectionLabelSet()) {
    m_labelSet->setOwnerDbObject(ownerDbObject());
    *this = other;
}

TqRsCrossSectionOverride& TqRsCrossSectionOverride::operator=(
    const TqRsCrossSectionOverride& other) {
    if (this == &other) return *this;
    m_drawSection = other.m_drawSection;
    m_overrideStyle = other.m_overrideStyle;
    m_overrideLabelSet = other.m_overrideLabelSet;
    m_styleId = other.m_styleId;
    m_viewId = other.m_viewId;
    *m_labelSet = *other.m_labelSet;
    // Set again after the copy, so the label set keeps this record's owner whatever its own
    // assignment does with the other's.
    m_labelSet->setOwnerDbObject(ownerDbObject());
    return *this;
}

TqRsCrossSectionOverride::~TqRsCrossSectionOverride() {
    delete m_labelSet;
}

void TqRsCrossSectionOverride::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    m_labelSet->setOwnerDbObject(owner);
}

ZcDbObjectId TqRsCrossSectionOverride::sourceObjectId() const {
    assertReadEnabled();
    return m_viewId;
}

void TqRsCrossSectionOverride::setSourceObjectId(const ZcDbObjectId& viewId) {
    assertWriteEnabled();
    m_viewId = viewId;
}

bool TqRsCrossSectionOverride::drawSection() const {
    assertReadEnabled();
    return m_drawSection;
}

void TqRsCrossSectionOverride::setDrawSection(bool draw) {
    assertWriteEnabled();
    m_drawSection = draw;
}

bool TqRsCrossSectionOverride::overrideStyle() const {
    assertReadEnabled();
    return m_overrideStyle;
}

void TqRsCrossSectionOverride::setOverrideStyle(bool on) {
    assertWriteEnabled();
    m_overrideStyle = on;
}

bool TqRsCrossSectionOverride::overrideLabelSet() const {
    assertReadEnabled();
    return m_overrideLabelSet;
}

void TqRsCrossSectionOverride::setOverrideLabelSet(bool on) {
    assertWriteEnabled();
    m_overrideLabelSet = on;
}

ZcDbObjectId TqRsCrossSectionOverride::styleId() const {
    assertReadEnabled();
    // The default found is not stored, so the record follows the owner's drawing until a style is
    // set. An owner outside any database has no drawing to search and gives the null id.
    if (!m_styleId.isNull() || !ownerDbObject()) return m_styleId;
    // Every user opens the style as a section style, so an unset one is the
    // drawing's default section style.
    return tqscDefaultSectionStyle(ownerDbObject()->database());
}

void TqRsCrossSectionOverride::setStyleId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_styleId = id;
}

// Opens what styleId() answers, so an unset style opens the drawing's default, whether or not the
// override flag is on.
TqDbSectionStyleSection* TqRsCrossSectionOverride::style() const {
    TqDbSectionStyleSection* style = nullptr;
    if (zcdbOpenObject(style, styleId(), ZcDb::kForRead) != Zcad::eOk) return nullptr;
    return style;
}

void TqRsCrossSectionOverride::createDefault() {
    assertWriteEnabled();
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    // Taken from the working drawing, so it needs no owner. With no default there the id becomes
    // null, and styleId() searches the owner's drawing later.
    m_styleId = tqscDefaultSectionStyle(services ? services->workingDatabase() : nullptr);
    m_labelSet->createDefault();
}

Zcad::ErrorStatus TqRsCrossSectionOverride::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    // The view goes as a soft pointer, which does not keep it from being purged; the style below
    // goes as a hard pointer, which does.
    filer->writeSoftPointerId(ZcDbSoftPointerId(m_viewId));
    filer->writeBool(m_drawSection);
    filer->writeBool(m_overrideStyle);
    filer->writeBool(m_overrideLabelSet);
    filer->writeHardPointerId(ZcDbHardPointerId(m_styleId));
    const Zcad::ErrorStatus es = m_labelSet->dwgOutFields(filer);
    return es != Zcad::eOk ? es : filer->filerStatus();
}

Zcad::ErrorStatus TqRsCrossSectionOverride::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk || version != kCurrentVersionNumber) return es;
    ZcDbSoftPointerId view;
    if ((es = filer->readSoftPointerId(&view)) != Zcad::eOk) return es;
    m_viewId = view;
    if ((es = filer->readBool(&m_drawSection)) != Zcad::eOk) return es;
    if ((es = filer->readBool(&m_overrideStyle)) != Zcad::eOk) return es;
    if ((es = filer->readBool(&m_overrideLabelSet)) != Zcad::eOk) return es;
    ZcDbHardPointerId style;
    if ((es = filer->readHardPointerId(&style)) != Zcad::eOk) return es;
    m_styleId = style;
    // The label set is filled in place as the last field; if it fails, the fields above already
    // hold what was read.
    if ((es = m_labelSet->dwgInFields(filer)) != Zcad::eOk) return es;
    return filer->filerStatus();
}
