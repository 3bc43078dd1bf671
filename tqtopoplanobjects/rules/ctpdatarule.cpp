/*
 * Keeps a rule's name and its views, owned in an ordered map keyed by the low 16 bits of their
 * number. SetView fills the map by hand, the DWG and DXF readers through keepView, and lookups
 * hand out plain pointers the rule goes on owning. Filing writes the name and the count, then lets
 * the views write themselves in key order; reading follows the same order. Copies clone the views,
 * so two rules never share one.
 */
#include "tqtopoplanobjects/ctpdatarule.h"

#include <iterator>
#include <string>

#include "../internal/tqtpfiling.h"
#include "zrx/db/zdbsymboltablerecord.h"

CTpDataRule::CTpDataRule() = default;

CTpDataRule::CTpDataRule(const CTpDataRule& other) : CTpDataBase(other), m_name(other.m_name) {
    // Entries are dereferenced untested: SetView refuses null and keepView reads the view before
    // storing it.
    for (const auto& [number, view] : other.m_views)
        m_views.emplace(number, std::make_unique<CTpDataRuleView>(*view));
}

CTpDataRule& CTpDataRule::operator=(const CTpDataRule& other) {
    if (this == &other) return *this;
    // The clone is finished before this rule changes, so a failure while copying views leaves the
    // target intact.
    CTpDataRule copy(other);
    m_name = copy.m_name;
    m_views = std::move(copy.m_views);
    return *this;
}

CTpDataRule::~CTpDataRule() = default;

int CTpDataRule::SetName(const CString& name) {
    if (name.IsEmpty() || zcdbSNValidStatus(name.GetString(), false) != Zcad::eOk) return 0;
    m_name = name;
    return 1;
}

int CTpDataRule::SetView(const int& number, CTpDataRuleView*& view) {
    if (!view) return 0;
    // Number 65537 becomes key 1, though the view itself is told 65537.
    const auto key = static_cast<std::uint16_t>(number);
    // A view held under another number moves: two keys never own one view.
    for (auto it = m_views.begin(); it != m_views.end(); ++it) {
        // The old entry must let go before it is erased, or erasing would delete the view being
        // moved. Moving a view from 3 to 5 empties key 3 and then destroys what 5 held.
        if (it->second.get() == view && it->first != key) {
            (void)it->second.release();
            m_views.erase(it);
            break;
        }
    }
    view->SetView(number);
    auto& slot = m_views[key];
    // Resetting a slot to the view it already owns would destroy that view.
    if (slot.get() != view) slot.reset(view);
    return 1;
}

CTpDataRuleView* CTpDataRule::GetView(const int& number) const {
    const auto it = m_views.find(static_cast<std::uint16_t>(number));
    return it == m_views.end() ? nullptr : it->second.get();
}

// The index is a place, not a number: with views 2, 5 and 9, index 1 gives view 5.
CTpDataRuleView* CTpDataRule::GetViewByIndex(const int& index) const {
    if (index < 0 || index >= GetCountView()) return nullptr;
    return std::next(m_views.begin(), index)->second.get();
}

void CTpDataRule::Dump() const {
    for (const auto& entry : m_views) entry.second->Dump();
}

// The cast undoes the signed filing of view numbers: 40000 is filed in DWG as -25536 and is keyed
// as 40000 again.
void CTpDataRule::keepView(std::unique_ptr<CTpDataRuleView> view) {
    // A later view of the same number replaces the earlier one.
    m_views[static_cast<std::uint16_t>(view->GetView())] = std::move(view);
}

Zcad::ErrorStatus CTpDataRule::dwgOutFields(ZcDbDwgFiler* filer) const {
    if (!tqtp::fits<std::int16_t>(filer, m_views.size())) return filer->filerStatus();
    filer->writeString(tqtp::wholeText(m_name));
    filer->writeInt16(static_cast<std::int16_t>(m_views.size()));
    for (const auto& entry : m_views)
        if (entry.second->dwgOutFields(filer) != Zcad::eOk) break;
    return filer->filerStatus();
}

// The name is stored without SetName's checks, and the old views are gone even if reading then
// fails.
Zcad::ErrorStatus CTpDataRule::dwgInFields(ZcDbDwgFiler* filer) {
    m_views.clear();
    std::wstring name;
    filer->readString(name);
    m_name = CString(std::move(name));
    std::int16_t count = 0;
    if (filer->readInt16(&count) != Zcad::eOk) return filer->filerStatus();
    return tqtp::readChildren<CTpDataRuleView>(
        filer, count, [] { return new CTpDataRuleView(); },
        [filer](CTpDataRuleView& view) { return view.dwgInFields(filer); },
        [this](std::unique_ptr<CTpDataRuleView> view) { keepView(std::move(view)); });
}

Zcad::ErrorStatus CTpDataRule::dxfOutFields(ZcDbDxfFiler* filer) const {
    // Checked before anything is written, so a refused rule leaves no part
    // record behind.
    if (!tqtp::fits<std::uint8_t>(filer, m_views.size())) return filer->filerStatus();
    // Key and view number are both tested because a view can be renumbered through its own SetView
    // while its key stays.
    for (const auto& entry : m_views)
        if (!tqtp::fits<std::uint8_t>(filer, entry.first) ||
            !tqtp::fits<std::uint8_t>(filer, entry.second->GetView()))
            return filer->filerStatus();
    filer->writeString(1, tqtp::wholeText(m_name));
    filer->writeUInt8(280, static_cast<std::uint8_t>(m_views.size()));
    for (const auto& entry : m_views)
        if (entry.second->dxfOutFields(filer) != Zcad::eOk) break;
    return filer->filerStatus();
}

Zcad::ErrorStatus CTpDataRule::dxfInFields(ZcDbDxfFiler* filer) {
    m_views.clear();
    tqtp::DxfReader in(filer);
    if (!in.expect(1)) return in.status();
    m_name = CString(in.item().text);
    if (!in.expect(280)) return in.status();
    return tqtp::readChildren<CTpDataRuleView>(
        filer, static_cast<std::int16_t>(in.integer()), [] { return new CTpDataRuleView(); },
        [filer](CTpDataRuleView& view) { return view.dxfInFields(filer); },
        [this](std::unique_ptr<CTpDataRuleView> view) { keepView(std::move(view)); });
}
