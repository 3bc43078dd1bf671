#include "zrx/db/zdbmtext.h"

#include <algorithm>

#include "zrx/db/zdbfields.h"
#include "zrx/gi/zgitextstyle.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbMText, L"AcDbMText", L"AcDbEntity", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbMText()); }, L"MTEXT", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbMText);

namespace {
// The range the host allows for the background margin.
constexpr double kMinBackgroundScale = 1.0;
constexpr double kMaxBackgroundScale = 5.0;
}  // namespace

ZcDbMText::ZcDbMText() = default;
ZcDbMText::~ZcDbMText() = default;

const ZCHAR* ZcDbMText::contents() const {
    assertReadEnabled();
    return m_d.contents.c_str();
}
Zcad::ErrorStatus ZcDbMText::setContents(const ZCHAR* text) {
    assertWriteEnabled();
    m_d.contents = text ? text : L"";
    return Zcad::eOk;
}
ZcGePoint3d ZcDbMText::location() const {
    assertReadEnabled();
    return m_d.location;
}
Zcad::ErrorStatus ZcDbMText::setLocation(const ZcGePoint3d& point) {
    assertWriteEnabled();
    m_d.location = point;
    return Zcad::eOk;
}
double ZcDbMText::textHeight() const {
    assertReadEnabled();
    return m_d.textHeight;
}
Zcad::ErrorStatus ZcDbMText::setTextHeight(double height) {
    if (!(height > 0.0)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_d.textHeight = height;
    return Zcad::eOk;
}
double ZcDbMText::width() const {
    assertReadEnabled();
    return m_d.width;
}
Zcad::ErrorStatus ZcDbMText::setWidth(double width) {
    if (!(width >= 0.0)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_d.width = width;
    return Zcad::eOk;
}
ZcGeVector3d ZcDbMText::direction() const {
    assertReadEnabled();
    return m_d.direction;
}
Zcad::ErrorStatus ZcDbMText::setDirection(const ZcGeVector3d& direction) {
    if (direction.isZeroLength()) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_d.direction = direction.normal();
    return Zcad::eOk;
}
ZcDbMText::AttachmentPoint ZcDbMText::attachment() const {
    assertReadEnabled();
    return static_cast<AttachmentPoint>(m_d.attachment);
}
Zcad::ErrorStatus ZcDbMText::setAttachment(AttachmentPoint attachment) {
    if (attachment < kTopLeft || attachment > kBottomRight) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_d.attachment = attachment;
    return Zcad::eOk;
}
ZcDbObjectId ZcDbMText::textStyle() const {
    assertReadEnabled();
    return m_d.textStyle;
}
Zcad::ErrorStatus ZcDbMText::setTextStyle(ZcDbObjectId styleId) {
    assertWriteEnabled();
    m_d.textStyle = styleId;
    return Zcad::eOk;
}
bool ZcDbMText::backgroundFillOn() const {
    assertReadEnabled();
    return m_d.backgroundFill;
}
Zcad::ErrorStatus ZcDbMText::setBackgroundFill(bool enable) {
    assertWriteEnabled();
    m_d.backgroundFill = enable;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbMText::getBackgroundFillColor(ZcCmColor& color) const {
    assertReadEnabled();
    color = m_d.backgroundColor;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbMText::setBackgroundFillColor(const ZcCmColor& color) {
    assertWriteEnabled();
    m_d.backgroundColor = color;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbMText::getBackgroundScaleFactor(double& factor) const {
    assertReadEnabled();
    factor = m_d.backgroundScale;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbMText::setBackgroundScaleFactor(double factor) {
    if (!(factor >= kMinBackgroundScale && factor <= kMaxBackgroundScale))
        return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_d.backgroundScale = factor;
    return Zcad::eOk;
}

void ZcDbMText::getBoundingPoints(ZcGePoint3dArray& points) const {
    // Lines and their widths by the fixed metric; braces of format groups
    // take no room.
    const ZcGiTextStyle metric(L"txt", L"", m_d.textHeight, 1.0, 0.0);
    double longest = 0;
    int lines = 1;
    std::wstring line;
    auto endLine = [&] {
        longest = std::max(longest, metric.extents(line.c_str()).x);
        line.clear();
    };
    const std::wstring& text = m_d.contents;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\\' && i + 1 < text.size() && text[i + 1] == L'P') {
            endLine();
            ++lines;
            ++i;
        } else if (text[i] != L'{' && text[i] != L'}') {
            line += text[i];
        }
    }
    endLine();
    const double w = m_d.width > 0 ? m_d.width : longest;
    const double h = m_d.textHeight * (1 + (lines - 1) * ZcGiTextStyle::kLineSpacingFactor);
    ZcGeVector3d x = m_d.direction;
    x.z = 0;
    if (x.length() <= 0) x = ZcGeVector3d::kXAxis;
    x.normalize();
    const ZcGeVector3d y(-x.y, x.x, 0);
    const int column = (m_d.attachment - 1) % 3, row = (m_d.attachment - 1) / 3;
    const ZcGePoint3d lowerLeft = m_d.location - x * (w * column / 2) - y * (h * (2 - row) / 2);
    points.setLogicalLength(0);
    points.append(lowerLeft);
    points.append(lowerLeft + y * h);
    points.append(lowerLeft + y * h + x * w);
    points.append(lowerLeft + x * w);
}

Zcad::ErrorStatus ZcDbMText::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    const ZcGeVector3d dir = xform * (m_d.direction * m_d.textHeight);
    if (dir.isZeroLength()) return Zcad::eInvalidInput;
    const double scale = dir.length() / m_d.textHeight;
    m_d.location = xform * m_d.location;
    m_d.direction = dir.normal();
    m_d.textHeight *= scale;
    m_d.width *= scale;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbMText::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    return zdbi::writeData(m_d, filer);
}

Zcad::ErrorStatus ZcDbMText::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    return zdbi::readData(m_d, filer);
}
