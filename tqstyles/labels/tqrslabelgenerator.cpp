/*
 * Holds the style, range and step by which labels are placed, and files them to a drawing. Getters
 * require read access and setters write access, and both work on plain members that isValueValid
 * reads to accept or reject a position. dwgOutFields and dwgInFields share one fixed order of
 * values, so a change in one has to be matched in the other behind a new version number.
 */
#include "tqstyles/tqrslabelgenerator.h"

#include <string>

#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {}  // namespace

TqRsLabelGenerator::TqRsLabelGenerator(ZcDbObject* owner) : TqRsObject(owner) {}

// The base starts with a null owner and the assignment fills the fields, so a new member needs
// copying only in operator=.
TqRsLabelGenerator::TqRsLabelGenerator(const TqRsLabelGenerator& other) : TqRsObject(nullptr) {
    *this = other;
}

TqRsLabelGenerator& TqRsLabelGenerator::operator=(const TqRsLabelGenerator& other) {
    if (this == &other) return *this;
    m_name = other.m_name;
    m_bVisibility = other.m_bVisibility;
    m_idStyle = other.m_idStyle;
    m_bUseStart = other.m_bUseStart;
    m_bUseEnd = other.m_bUseEnd;
    m_dStart = other.m_dStart;
    m_dEnd = other.m_dEnd;
    m_dStep = other.m_dStep;
    return *this;
}

TqRsLabelGenerator::~TqRsLabelGenerator() = default;

CString TqRsLabelGenerator::name() const {
    assertReadEnabled();
    return m_name;
}
void TqRsLabelGenerator::setName(const CString& name) {
    assertWriteEnabled();
    m_name = name;
}
bool TqRsLabelGenerator::visibility() const {
    assertReadEnabled();
    return m_bVisibility;
}
void TqRsLabelGenerator::setVisibility(bool visibility) {
    assertWriteEnabled();
    m_bVisibility = visibility;
}
ZcDbObjectId TqRsLabelGenerator::styleId() const {
    assertReadEnabled();
    return m_idStyle;
}
void TqRsLabelGenerator::setStyleId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_idStyle = id;
}
bool TqRsLabelGenerator::useStart() const {
    assertReadEnabled();
    return m_bUseStart;
}
void TqRsLabelGenerator::setUseStart(bool use) {
    assertWriteEnabled();
    m_bUseStart = use;
}
bool TqRsLabelGenerator::useEnd() const {
    assertReadEnabled();
    return m_bUseEnd;
}
void TqRsLabelGenerator::setUseEnd(bool use) {
    assertWriteEnabled();
    m_bUseEnd = use;
}
double TqRsLabelGenerator::start() const {
    assertReadEnabled();
    return m_dStart;
}
void TqRsLabelGenerator::setStart(double start) {
    assertWriteEnabled();
    m_dStart = start;
}
double TqRsLabelGenerator::end() const {
    assertReadEnabled();
    return m_dEnd;
}
void TqRsLabelGenerator::setEnd(double end) {
    assertWriteEnabled();
    m_dEnd = end;
}
double TqRsLabelGenerator::step() const {
    assertReadEnabled();
    return m_dStep;
}
void TqRsLabelGenerator::setStep(double step) {
    assertWriteEnabled();
    m_dStep = step;
}

// A set flag switches its bound off: with m_bUseStart false and m_dStart 50, position 30 fails the
// start test, and with the flag true it passes. Both bounds are inclusive, and with both flags
// set, as in a new rule, any position passes.
bool TqRsLabelGenerator::isValueValid(double position) const {
    assertReadEnabled();
    return (m_bUseStart || position >= m_dStart) && (m_bUseEnd || position <= m_dEnd);
}

Zcad::ErrorStatus TqRsLabelGenerator::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // Errors from here on are not checked one by one but reported through the filer's status at
    // the end.
    filer->writeString(m_name.GetString());
    filer->writeBool(m_bVisibility);
    filer->writeHardPointerId(m_idStyle);
    filer->writeBool(m_bUseStart);
    filer->writeBool(m_bUseEnd);
    filer->writeDouble(m_dStart);
    filer->writeDouble(m_dEnd);
    filer->writeDouble(m_dStep);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsLabelGenerator::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // Version 0 ends the read with the fields unchanged.
    if (version == 0) return filer->filerStatus();
    std::wstring name;
    filer->readString(name);
    m_name = name.c_str();
    // Version 1 data holds no visibility value, and reading one would shift the fields after it,
    // so the present value stays.
    if (version >= 2) filer->readBool(&m_bVisibility);
    ZcDbHardPointerId style;
    filer->readHardPointerId(&style);
    m_idStyle = style;
    filer->readBool(&m_bUseStart);
    filer->readBool(&m_bUseEnd);
    filer->readDouble(&m_dStart);
    filer->readDouble(&m_dEnd);
    filer->readDouble(&m_dStep);
    return filer->filerStatus();
}
