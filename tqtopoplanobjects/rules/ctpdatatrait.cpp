#include "tqtopoplanobjects/ctpdatatrait.h"

#include <cmath>
#include <string>
#include <utility>

#include "../internal/tqtpfiling.h"
#include "../internal/tqtpsigncommands.h"
#include "zrx/db/zdbsymboltablerecord.h"

namespace {

// The colour that a colour command without a number gives: by layer.
constexpr double kSignColourByLayer = 256.0;

}  // namespace

CTpDataTrait::CTpDataTrait() = default;

CTpDataTrait::CTpDataTrait(const CTpDataTrait& other)
    : CTpDataBase(other),
      m_name(other.m_name),
      m_origin(other.m_origin),
      m_borderType(other.m_borderType),
      m_center(other.m_center),
      m_radius(other.m_radius),
      m_corner1(other.m_corner1),
      m_corner2(other.m_corner2),
      m_commands(tqtp::cloneAll(other.m_commands)) {}

CTpDataTrait& CTpDataTrait::operator=(const CTpDataTrait& other) {
    if (this != &other) *this = CTpDataTrait(other);
    return *this;
}

CTpDataTrait::~CTpDataTrait() = default;

int CTpDataTrait::IsValidCommandParameter(const int& code, const int& count) const {
    return tqtp::signCommandCountFits(code, count) ? 1 : 0;
}

void CTpDataTrait::append(CTpDataTraitCmd command) {
    m_commands.push_back(std::make_unique<CTpDataTraitCmd>(std::move(command)));
}

int CTpDataTrait::AddCommand(const int& code, const ZcGeDoubleArray& numbers) {
    const int count = numbers.length();
    if (!IsValidCommandParameter(code, count)) return 0;
    // The first number truncated toward zero, or `none` without one.
    const auto whole = [&](double none) { return count == 0 ? none : std::trunc(numbers[0]); };
    switch (code) {
        case 1:
            m_origin.set(numbers[0], numbers[1]);
            break;
        case 2:
            m_borderType = kBorderRectangle;
            m_corner1.set(numbers[0], numbers[1]);
            m_corner2.set(numbers[2], numbers[3]);
            return 1;
        case 3:
            m_borderType = kBorderCircle;
            m_center.set(numbers[0], numbers[1]);
            m_radius = numbers[2];
            return 1;
        case 4:
            m_borderType = kBorderNone;
            return 1;
        case 6: {
            const double flag = whole(0.0);
            if (flag != 0.0 && flag != 1.0) return 0;
            append(CTpDataTraitCmd(code, CTpDataTraitCmd::kFlag, static_cast<std::int64_t>(flag)));
            return 1;
        }
        case 7: {
            const double width = count == 0 ? 0.0 : numbers[0];
            if (!std::isfinite(width) || width < 0.0) return 0;
            append(CTpDataTraitCmd(code, CTpDataTraitCmd::kDouble, width));
            return 1;
        }
        case 8: {
            const double colour = whole(kSignColourByLayer);
            if (!(colour >= 0.0 && colour <= kSignColourByLayer)) return 0;
            append(
                CTpDataTraitCmd(code, CTpDataTraitCmd::kUInt16, static_cast<std::int64_t>(colour)));
            return 1;
        }
        default:
            break;
    }
    // Every other code keeps its numbers as they are (codes 20, 22 and 23
    // too: the drawer tells them from records by their kind).
    append(CTpDataTraitCmd(code, CTpDataTraitCmd::kNumbers, numbers));
    return 1;
}

int CTpDataTrait::AddCommand(const int& code, void* data) {
    if (!data) return 0;
    switch (code) {
        case 20:
            append(CTpDataTraitCmd(code, CTpDataTraitCmd::kTextRecord,
                                   *static_cast<const CTpDataTraitCmd::TextRecord*>(data)));
            return 1;
        case 22:
            append(CTpDataTraitCmd(code, CTpDataTraitCmd::kFontRecord,
                                   *static_cast<const CTpDataTraitCmd::FontRecord*>(data)));
            return 1;
        case 23: {
            const auto flag = static_cast<std::uint32_t>(*static_cast<const std::int32_t*>(data));
            if (flag > 1) return 0;
            append(CTpDataTraitCmd(code, CTpDataTraitCmd::kFlag, std::int64_t{flag}));
            return 1;
        }
        default:
            return 0;
    }
}

const CTpDataTraitCmd* CTpDataTrait::GetCommand(const int& index) const {
    if (index < 0 || index >= GetCountCommand()) return nullptr;
    return m_commands[static_cast<std::size_t>(index)].get();
}

int CTpDataTrait::SetName(const CString& name) {
    if (name.IsEmpty() || zcdbSNValidStatus(name.GetString(), false) != Zcad::eOk) return 0;
    m_name = name;
    return 1;
}

void CTpDataTrait::GetBorder(ZcGePoint2d& corner1, ZcGePoint2d& corner2) const {
    corner1 = m_corner1;
    corner2 = m_corner2;
}

ZcGePoint2d CTpDataTrait::getBoundLeftBottom() const {
    if (m_borderType == kBorderRectangle) return m_corner1;
    if (m_borderType == kBorderCircle)
        return ZcGePoint2d(m_center.x - m_radius, m_center.y - m_radius);
    return ZcGePoint2d(0.0, 0.0);
}

ZcGePoint2d CTpDataTrait::getBoundRightTop() const {
    if (m_borderType == kBorderRectangle) return m_corner2;
    if (m_borderType == kBorderCircle)
        return ZcGePoint2d(m_center.x + m_radius, m_center.y + m_radius);
    return ZcGePoint2d(0.0, 0.0);
}

void CTpDataTrait::Dump() const {
    if (m_borderType != kBorderRectangle && m_borderType != kBorderCircle) return;
    for (const auto& command : m_commands) command->Dump();
}

Zcad::ErrorStatus CTpDataTrait::dwgOutFields(ZcDbDwgFiler* filer) const {
    if (!tqtp::fits<std::int16_t>(filer, m_commands.size())) return filer->filerStatus();
    filer->writeString(tqtp::wholeText(m_name));
    filer->writePoint2d(m_origin);
    filer->writeUInt8(static_cast<std::uint8_t>(m_borderType));
    filer->writePoint2d(m_center);
    filer->writeDouble(m_radius);
    filer->writePoint2d(m_corner1);
    filer->writePoint2d(m_corner2);
    filer->writeInt16(static_cast<std::int16_t>(m_commands.size()));
    for (const auto& command : m_commands)
        if (command->dwgOutFields(filer) != Zcad::eOk) break;
    return filer->filerStatus();
}

Zcad::ErrorStatus CTpDataTrait::dwgInFields(ZcDbDwgFiler* filer) {
    m_commands.clear();
    std::wstring name;
    filer->readString(name);
    m_name = CString(std::move(name));
    filer->readPoint2d(&m_origin);
    std::uint8_t borderType = 0;
    filer->readUInt8(&borderType);
    m_borderType = borderType;
    filer->readPoint2d(&m_center);
    filer->readDouble(&m_radius);
    filer->readPoint2d(&m_corner1);
    filer->readPoint2d(&m_corner2);
    std::int16_t count = 0;
    if (filer->readInt16(&count) != Zcad::eOk) return filer->filerStatus();
    return tqtp::readChildren<CTpDataTraitCmd>(
        filer, count, [] { return new CTpDataTraitCmd(); },
        [filer](CTpDataTraitCmd& command) { return command.dwgInFields(filer); },
        [this](std::unique_ptr<CTpDataTraitCmd> command) {
            m_commands.push_back(std::move(command));
        });
}

Zcad::ErrorStatus CTpDataTrait::dxfOutFields(ZcDbDxfFiler* filer) const {
    if (!tqtp::fits<std::int16_t>(filer, m_borderType) ||
        !tqtp::fits<std::int16_t>(filer, m_commands.size()))
        return filer->filerStatus();
    filer->writeString(1, tqtp::wholeText(m_name));
    filer->writeInt16(70, static_cast<std::int16_t>(m_borderType));
    if (m_borderType == kBorderRectangle) {
        filer->writePoint2d(10, m_corner1);
        filer->writePoint2d(10, m_corner2);
    } else if (m_borderType == kBorderCircle) {
        filer->writePoint2d(10, m_center);
        filer->writeDouble(40, m_radius);
    }
    filer->writePoint2d(10, m_origin);
    filer->writeInt16(70, static_cast<std::int16_t>(m_commands.size()));
    for (const auto& command : m_commands)
        if (command->dxfOutFields(filer) != Zcad::eOk) break;
    return filer->filerStatus();
}

Zcad::ErrorStatus CTpDataTrait::dxfInFields(ZcDbDxfFiler* filer) {
    m_commands.clear();
    tqtp::DxfReader in(filer);
    const auto point = [&in]() { return ZcGePoint2d(in.item().point[0], in.item().point[1]); };
    if (!in.expect(1)) return in.status();
    m_name = CString(in.item().text);
    if (!in.expect(70)) return in.status();
    const auto borderType = static_cast<std::int16_t>(in.integer());
    if (borderType == kBorderRectangle) {
        if (!in.expect(10)) return in.status();
        m_corner1 = point();
        if (!in.expect(10)) return in.status();
        m_corner2 = point();
    } else if (borderType == kBorderCircle) {
        if (!in.expect(10)) return in.status();
        m_center = point();
        if (!in.expect(40)) return in.status();
        m_radius = in.real();
    } else if (borderType != kBorderNone) {
        // A sign without border is written with no border groups; any other
        // type is not one a sign can have.
        in.fail(tqtp::kDxfBadValueCode);
        return in.status();
    }
    m_borderType = borderType;
    if (!in.expect(10)) return in.status();
    m_origin = point();
    if (!in.expect(70)) return in.status();
    return tqtp::readChildren<CTpDataTraitCmd>(
        filer, static_cast<std::int16_t>(in.integer()), [] { return new CTpDataTraitCmd(); },
        [filer](CTpDataTraitCmd& command) { return command.dxfInFields(filer); },
        [this](std::unique_ptr<CTpDataTraitCmd> command) {
            m_commands.push_back(std::move(command));
        });
}
