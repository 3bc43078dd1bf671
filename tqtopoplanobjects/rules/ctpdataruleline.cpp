/*
 * Holds one line's measures and its pattern, an ordered list of owned elements. AddSubObject and
 * the two readers append to that list, and its order is the order filed. Writers put the measures
 * and the element count first, then hand the filer to each element in turn, stopping at the first
 * that fails. The DWG and DXF records order the measures differently, so each reader must be
 * changed together with its own writer.
 */
#include "tqtopoplanobjects/ctpdataruleline.h"

#include "../internal/tqtpfiling.h"
#include "tqtopoplanobjects/tqdbrule.h"

CTpDataRuleLine::CTpDataRuleLine() = default;

CTpDataRuleLine::CTpDataRuleLine(const CTpDataRuleLine& other)
    : CTpDataBase(other),
      m_indent(other.m_indent),
      m_width(other.m_width),
      m_offset(other.m_offset),
      m_colorIndex(other.m_colorIndex),
      m_signs(tqtp::cloneAll(other.m_signs)) {}

CTpDataRuleLine& CTpDataRuleLine::operator=(const CTpDataRuleLine& other) {
    // The temporary selects the defaulted move assignment, so this does not call itself, and a
    // failed clone leaves the line unchanged.
    if (this != &other) *this = CTpDataRuleLine(other);
    return *this;
}

CTpDataRuleLine::~CTpDataRuleLine() = default;

void CTpDataRuleLine::SetWidth(const double& width) {
    if (width < 0.0) return;
    m_width = width;
}

// On 1 the caller's pointer still points at the element but no longer owns it. Each entry deletes
// its element, so one element may be added once, to one line.
int CTpDataRuleLine::AddSubObject(CTpDataRuleSign*& sign) {
    if (!sign || !sign->IsValidData()) return 0;
    m_signs.emplace_back(sign);
    return 1;
}

CTpDataRuleSign* CTpDataRuleLine::GetSubObject(const int& index) const {
    if (index < 0 || index >= GetCountSubObject()) return nullptr;
    return m_signs[static_cast<std::size_t>(index)].get();
}

void CTpDataRuleLine::Dump() const {
    for (const auto& sign : m_signs) sign->Dump();
}

Zcad::ErrorStatus CTpDataRuleLine::dwgOutFields(ZcDbDwgFiler* filer) const {
    if (!tqtp::fits<std::int16_t>(filer, m_signs.size())) return filer->filerStatus();
    filer->writeDouble(m_offset);
    filer->writeDouble(m_width);
    filer->writeDouble(m_indent);
    filer->writeInt32(m_colorIndex);
    filer->writeInt16(static_cast<std::int16_t>(m_signs.size()));
    for (const auto& sign : m_signs)
        if (sign->dwgOutFields(filer) != Zcad::eOk) break;
    return filer->filerStatus();
}

Zcad::ErrorStatus CTpDataRuleLine::dwgInFields(ZcDbDwgFiler* filer) {
    m_signs.clear();
    filer->readDouble(&m_offset);
    filer->readDouble(&m_width);
    // The version is a static of the rule class, not read here, so it must already be that of the
    // record being read when a line is reached.
    filer->readDouble(&m_indent);
    // Rule objects older than 5 filed no colour.
    if (TqDbRule::kFilerVersionNumber < 5)
        m_colorIndex = 0;
    else
        filer->readInt32(&m_colorIndex);
    std::int16_t count = 0;
    if (filer->readInt16(&count) != Zcad::eOk) return filer->filerStatus();
    // The bare element can be made here because its protected default constructor befriends this
    // class.
    return tqtp::readChildren<CTpDataRuleSign>(
        filer, count, [] { return new CTpDataRuleSign(); },
        [filer](CTpDataRuleSign& sign) { return sign.dwgInFields(filer); },
        [this](std::unique_ptr<CTpDataRuleSign> sign) { m_signs.push_back(std::move(sign)); });
}

Zcad::ErrorStatus CTpDataRuleLine::dxfOutFields(ZcDbDxfFiler* filer) const {
    if (!tqtp::fits<std::int16_t>(filer, m_signs.size())) return filer->filerStatus();
    // The three measures share code 40, so their order alone tells them apart; here indent comes
    // before width, the reverse of DWG.
    filer->writeDouble(40, m_offset);
    filer->writeDouble(40, m_indent);
    filer->writeDouble(40, m_width);
    filer->writeInt16(70, static_cast<std::int16_t>(m_signs.size()));
    for (const auto& sign : m_signs)
        if (sign->dxfOutFields(filer) != Zcad::eOk) break;
    return filer->filerStatus();
}

Zcad::ErrorStatus CTpDataRuleLine::dxfInFields(ZcDbDxfFiler* filer) {
    m_signs.clear();
    // The record carries no colour, so a reused line would otherwise keep its former one.
    m_colorIndex = 0;
    tqtp::DxfReader in(filer);
    for (double* value : {&m_offset, &m_indent, &m_width}) {
        if (!in.expect(40)) return in.status();
        *value = in.real();
    }
    if (!in.expect(70)) return in.status();
    return tqtp::readChildren<CTpDataRuleSign>(
        filer, static_cast<std::int16_t>(in.integer()), [] { return new CTpDataRuleSign(); },
        [filer](CTpDataRuleSign& sign) { return sign.dxfInFields(filer); },
        [this](std::unique_ptr<CTpDataRuleSign> sign) { m_signs.push_back(std::move(sign)); });
}
