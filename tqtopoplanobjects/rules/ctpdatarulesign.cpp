/*
 * Files and checks one pattern element, whose type decides which of its fields count. The type is
 * written first, and readers branch on it to know what follows: a length for a dash or stretch
 * slot, the placing data for a point sign. Fields that the type does not use are neither written
 * nor reset on reading. An element owns no children; a point sign refers to its sign object by id.
 */
#include "tqtopoplanobjects/ctpdatarulesign.h"

#include <string>

#include "../internal/tqtpfiling.h"

CTpDataRuleSign::CTpDataRuleSign() = default;

// Any type other than 3 gives a dash, so passing 2 here does not make a point sign.
CTpDataRuleSign::CTpDataRuleSign(const double& length, const int& type)
    : m_type(type == kStretch ? kStretch : kDash), m_length(length) {}

CTpDataRuleSign::CTpDataRuleSign(const CString& name, const double& scale, const double& angle,
                                 const double& shiftX, const double& shiftY, const int& grip)
    : m_type(kPointSign),
      m_name(name),
      m_scale(scale),
      m_angle(angle),
      m_shiftX(shiftX),
      m_shiftY(shiftY),
      m_grip(grip) {}

CTpDataRuleSign::~CTpDataRuleSign() = default;

int CTpDataRuleSign::IsValidData() const {
    if (m_type == kUnset) return 0;
    // Written as a negated comparison so that a scale that is not a number is refused along with
    // zero and negative ones.
    if (m_type == kPointSign && (m_name.IsEmpty() || !(m_scale > 0.0))) return 0;
    return 1;
}

void CTpDataRuleSign::Dump() const {}

Zcad::ErrorStatus CTpDataRuleSign::dwgOutFields(ZcDbDwgFiler* filer) const {
    // An unset element files its type and nothing more.
    if (!tqtp::fits<std::int16_t>(filer, m_type)) return filer->filerStatus();
    filer->writeInt16(static_cast<std::int16_t>(m_type));
    if (m_type == kDash || m_type == kStretch) {
        filer->writeDouble(m_length);
    } else if (m_type == kPointSign) {
        filer->writeString(tqtp::wholeText(m_name));
        filer->writeDouble(m_scale);
        filer->writeDouble(m_angle);
        filer->writeDouble(m_shiftX);
        filer->writeDouble(m_shiftY);
        filer->writeBool(m_grip != 0);
        // A hard pointer tells the database that this element needs the sign object, which keeps
        // it from being purged.
        filer->writeHardPointerId(m_id);
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus CTpDataRuleSign::dwgInFields(ZcDbDwgFiler* filer) {
    std::int16_t type = 0;
    // If the type cannot be read, the element keeps its former contents.
    if (filer->readInt16(&type) != Zcad::eOk) return filer->filerStatus();
    m_type = type;
    if (m_type == kDash || m_type == kStretch) {
        filer->readDouble(&m_length);
    } else if (m_type == kPointSign) {
        std::wstring name;
        filer->readString(name);
        m_name = CString(std::move(name));
        filer->readDouble(&m_scale);
        filer->readDouble(&m_angle);
        filer->readDouble(&m_shiftX);
        filer->readDouble(&m_shiftY);
        bool grip = false;
        filer->readBool(&grip);
        m_grip = grip ? 1 : 0;
        ZcDbHardPointerId id;
        // The id is replaced only after a good read; a failed one leaves the former id.
        if (filer->readHardPointerId(&id) == Zcad::eOk) m_id = id;
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus CTpDataRuleSign::dxfOutFields(ZcDbDxfFiler* filer) const {
    if (!tqtp::fits<std::int16_t>(filer, m_type)) return filer->filerStatus();
    filer->writeInt16(70, static_cast<std::int16_t>(m_type));
    if (m_type == kDash || m_type == kStretch) {
        filer->writeDouble(40, m_length);
    } else if (m_type == kPointSign) {
        filer->writeString(1, tqtp::wholeText(m_name));
        filer->writeDouble(40, m_scale);
        filer->writeDouble(40, m_angle);
        filer->writeDouble(40, m_shiftX);
        filer->writeDouble(40, m_shiftY);
        // Any non-zero grip goes out as 1 because the reader keeps just the lowest bit: a raw 2
        // would come back as 0.
        filer->writeInt16(70, static_cast<std::int16_t>(m_grip != 0 ? 1 : 0));
        filer->writeObjectId(340, m_id);
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus CTpDataRuleSign::dxfInFields(ZcDbDxfFiler* filer) {
    tqtp::DxfReader in(filer);
    if (!in.expect(70)) return in.status();
    const auto type = static_cast<std::int16_t>(in.integer());
    // Tested before it is stored, so a refused type leaves the element's own type as it was.
    if (type != kDash && type != kPointSign && type != kStretch) {
        in.fail(tqtp::kDxfBadValueCode);
        return in.status();
    }
    m_type = type;
    if (m_type != kPointSign) {
        if (in.expect(40)) m_length = in.real();
        return in.status();
    }
    if (!in.expect(1)) return in.status();
    m_name = CString(in.item().text);
    // Four values share code 40, so this list must match the writer's order.
    for (double* value : {&m_scale, &m_angle, &m_shiftX, &m_shiftY}) {
        if (!in.expect(40)) return in.status();
        *value = in.real();
    }
    if (!in.expect(70)) return in.status();
    m_grip = static_cast<std::int32_t>(in.integer() & 1);
    if (in.expect(340)) m_id = in.item().id;
    return in.status();
}
