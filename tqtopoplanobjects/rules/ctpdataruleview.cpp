/*
 * Holds one view of a rule: its number, two flags, a vertex border and the parallel lines it owns.
 * A new view starts with one default line, SetLineCount adds more, and callers then set up each
 * line through GetLine. The width queries work from the lines' offsets alone, taking zero and
 * positive offsets as left and negative ones as right. Filing writes the view's own fields and the
 * line count, then passes the filer to the lines in order; reading rebuilds the list from the
 * record.
 */
#include "tqtopoplanobjects/ctpdataruleview.h"

#include <algorithm>
#include <cmath>

#include "../internal/tqtpfiling.h"

namespace {
// These bits are stored in drawings, so changing a value would make filed views read back with
// other flags. The DXF writer spells the same values out as 1 and 2 and must be kept in step.
constexpr std::uint8_t kRuleViewPlinegenBit = 1;
constexpr std::uint8_t kRuleViewOffsetRequestBit = 2;
}  // namespace

CTpDataRuleView::CTpDataRuleView() {
    m_lines.push_back(std::make_unique<CTpDataRuleLine>());
}

CTpDataRuleView::CTpDataRuleView(const CTpDataRuleView& other)
    : CTpDataBase(other),
      m_offsetRequest(other.m_offsetRequest),
      m_view(other.m_view),
      m_plinegen(other.m_plinegen),
      m_vertexBorder(other.m_vertexBorder),
      m_lines(tqtp::cloneAll(other.m_lines)) {}

CTpDataRuleView& CTpDataRuleView::operator=(const CTpDataRuleView& other) {
    // The copy is built first and then moved in, so a failed clone leaves this view as it was.
    if (this != &other) *this = CTpDataRuleView(other);
    return *this;
}

CTpDataRuleView::~CTpDataRuleView() = default;

// Changes the view's own number and not the key a rule holds it under; to renumber a held view, go
// through the rule's SetView.
int CTpDataRuleView::SetView(const int& view) {
    m_view = view;
    return 1;
}

// The pointer stays good when SetLineCount adds lines, since the list holds pointers and the lines
// themselves do not move.
CTpDataRuleLine* CTpDataRuleView::GetLine(const int& index) const {
    if (index < 0 || index >= GetCountLine()) return nullptr;
    return m_lines[static_cast<std::size_t>(index)].get();
}

// The list only grows: a count of 1 on a view with three lines leaves all three.
void CTpDataRuleView::SetLineCount(const int& count) {
    while (GetCountLine() < count) m_lines.push_back(std::make_unique<CTpDataRuleLine>());
}

void CTpDataRuleView::SetLine(const int&, CTpDataRuleLine*&) {}

// The farthest line decides, and line widths are not added. Offsets 0.5, 1.2 and -0.3 give 1.2 on
// the left, 0.3 on the right and 1.5 for width().
double CTpDataRuleView::leftWidth() const {
    double left = 0.0;
    for (const auto& line : m_lines)
        if (line->GetOffset() >= 0.0) left = std::max(left, line->GetOffset());
    return left;
}

double CTpDataRuleView::rightWidth() const {
    double right = 0.0;
    for (const auto& line : m_lines)
        if (line->GetOffset() < 0.0) right = std::max(right, -line->GetOffset());
    return right;
}

bool CTpDataRuleView::getWidthLeft(double& width) const {
    width = 0.0;
    // A view with fewer than two lines has no band to measure, so the answer is false with a width
    // of 0. width() makes no such test: a single line at offset 1.0 still gives 1.0 there.
    if (GetCountLine() < 2) return false;
    width = leftWidth();
    return true;
}

bool CTpDataRuleView::getWidthRight(double& width) const {
    width = 0.0;
    if (GetCountLine() < 2) return false;
    width = rightWidth();
    return true;
}

double CTpDataRuleView::width() const {
    return leftWidth() + rightWidth();
}

void CTpDataRuleView::Dump() const {
    for (const auto& line : m_lines) line->Dump();
}

Zcad::ErrorStatus CTpDataRuleView::dwgOutFields(ZcDbDwgFiler* filer) const {
    if (!tqtp::fits<std::int16_t>(filer, m_lines.size())) return filer->filerStatus();
    // A rule keys its views by the number's 16 bits, which is what travels.
    filer->writeInt16(static_cast<std::int16_t>(m_view));
    std::uint8_t flags = 0;
    // Only the value 1 sets a bit; any other setting is filed as off. Both set give 3.
    if (m_plinegen == 1) flags |= kRuleViewPlinegenBit;
    if (m_offsetRequest == 1) flags |= kRuleViewOffsetRequestBit;
    filer->writeUInt8(flags);
    filer->writeDouble(m_vertexBorder);
    filer->writeInt16(static_cast<std::int16_t>(m_lines.size()));
    for (const auto& line : m_lines)
        if (line->dwgOutFields(filer) != Zcad::eOk) break;
    return filer->filerStatus();
}

Zcad::ErrorStatus CTpDataRuleView::dwgInFields(ZcDbDwgFiler* filer) {
    // The constructor's default line must go first, or a record of two lines would read back as
    // three.
    m_lines.clear();
    std::int16_t view = 0;
    filer->readInt16(&view);
    m_view = view;
    std::uint8_t flags = 0;
    filer->readUInt8(&flags);
    m_plinegen = (flags & kRuleViewPlinegenBit) ? 1 : 0;
    m_offsetRequest = (flags & kRuleViewOffsetRequestBit) ? 1 : 0;
    filer->readDouble(&m_vertexBorder);
    std::int16_t count = 0;
    if (filer->readInt16(&count) != Zcad::eOk) return filer->filerStatus();
    return tqtp::readChildren<CTpDataRuleLine>(
        filer, count, [] { return new CTpDataRuleLine(); },
        [filer](CTpDataRuleLine& line) { return line.dwgInFields(filer); },
        [this](std::unique_ptr<CTpDataRuleLine> line) { m_lines.push_back(std::move(line)); });
}

Zcad::ErrorStatus CTpDataRuleView::dxfOutFields(ZcDbDxfFiler* filer) const {
    // The view number travels in 8 bits: a larger one would come back as
    // another view.
    if (!tqtp::fits<std::uint8_t>(filer, m_view) ||
        !tqtp::fits<std::int16_t>(filer, m_lines.size()))
        return filer->filerStatus();
    filer->writeUInt8(280, static_cast<std::uint8_t>(m_view));
    // The same two bits as in DWG, here in a 32-bit group.
    filer->writeInt32(90, (m_offsetRequest == 1 ? 2 : 0) + (m_plinegen == 1 ? 1 : 0));
    filer->writeDouble(40, m_vertexBorder);
    filer->writeInt16(70, static_cast<std::int16_t>(m_lines.size()));
    for (const auto& line : m_lines)
        if (line->dxfOutFields(filer) != Zcad::eOk) break;
    return filer->filerStatus();
}

Zcad::ErrorStatus CTpDataRuleView::dxfInFields(ZcDbDxfFiler* filer) {
    m_lines.clear();
    tqtp::DxfReader in(filer);
    if (!in.expect(280)) return in.status();
    // From here on, a missing group ends the read with the fields before it already replaced and
    // the line list empty.
    m_view = static_cast<std::int16_t>(in.integer());
    if (!in.expect(90)) return in.status();
    const auto flags = static_cast<std::int32_t>(in.integer());
    m_plinegen = (flags & kRuleViewPlinegenBit) ? 1 : 0;
    m_offsetRequest = (flags & kRuleViewOffsetRequestBit) ? 1 : 0;
    if (!in.expect(40)) return in.status();
    m_vertexBorder = in.real();
    if (!in.expect(70)) return in.status();
    return tqtp::readChildren<CTpDataRuleLine>(
        filer, static_cast<std::int16_t>(in.integer()), [] { return new CTpDataRuleLine(); },
        [filer](CTpDataRuleLine& line) { return line.dxfInFields(filer); },
        [this](std::unique_ptr<CTpDataRuleLine> line) { m_lines.push_back(std::move(line)); });
}
