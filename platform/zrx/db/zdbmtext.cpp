#include "zrx/db/zdbmtext.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbfields.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbtext.h"
#include "zrx/db/zdbtextstyletablerecord.h"
#include "zrx/gi/zgitextstyle.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbMText, L"AcDbMText", L"AcDbEntity", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbMText()); }, L"MTEXT", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbMText);

namespace {
// The range the host allows for the background margin.
constexpr double kMinBackgroundScale = 1.0;
constexpr double kMaxBackgroundScale = 5.0;
// A space that keeps its words on one line; shown as a plain space.
constexpr wchar_t kMTextHardSpace = L'\u00A0';

bool mtextHexDigit(wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

// The paragraphs of the contents with the format codes applied.
std::vector<std::wstring> mtextParagraphs(const std::wstring& s) {
    std::vector<std::wstring> out(1);
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n; ++i) {
        const wchar_t c = s[i];
        if (c == L'{' || c == L'}' || c == L'\r') continue;
        if (c == L'\n') {
            out.emplace_back();
            continue;
        }
        if (c != L'\\' || i + 1 >= n) {
            out.back() += c;
            continue;
        }
        const wchar_t code = s[++i];
        switch (code) {
            case L'P':
            case L'N':
            case L'X':
                out.emplace_back();
                break;
            case L'\\':
            case L'{':
            case L'}':
                out.back() += code;
                break;
            case L'~':
                out.back() += kMTextHardSpace;
                break;
            case L'L':
            case L'l':
            case L'O':
            case L'o':
            case L'K':
            case L'k':
                break;
            case L'U':
                if (i + 5 < n && s[i + 1] == L'+' && mtextHexDigit(s[i + 2]) &&
                    mtextHexDigit(s[i + 3]) && mtextHexDigit(s[i + 4]) && mtextHexDigit(s[i + 5])) {
                    out.back() +=
                        static_cast<wchar_t>(std::wcstol(s.substr(i + 2, 4).c_str(), nullptr, 16));
                    i += 5;
                } else {
                    out.back() += code;
                }
                break;
            case L'S': {
                // Numerator and denominator around '^', '/' or '#', up to ';'.
                const std::size_t end = s.find(L';', i + 1);
                const std::size_t stop = end == std::wstring::npos ? n : end;
                for (std::size_t k = i + 1; k < stop; ++k) {
                    wchar_t ch = s[k];
                    if (ch == L'\\' && k + 1 < stop)
                        ch = s[++k];
                    else if (ch == L'^' || ch == L'#')
                        ch = L'/';
                    out.back() += ch;
                }
                i = stop;
                break;
            }
            case L'A':
            case L'C':
            case L'c':
            case L'F':
            case L'f':
            case L'H':
            case L'Q':
            case L'T':
            case L'W':
            case L'p': {
                // A property change up to its ';': the fixed metric keeps none.
                const std::size_t end = s.find(L';', i + 1);
                i = end == std::wstring::npos ? n : end;
                break;
            }
            default:
                out.back() += code;
                break;
        }
    }
    return out;
}

std::wstring mtextShown(std::wstring line) {
    for (wchar_t& c : line)
        if (c == kMTextHardSpace) c = L' ';
    return line;
}

// Breaks a paragraph at its spaces so that each line fits the width; a word
// longer than the width keeps a line of its own.
void mtextWrap(const std::wstring& paragraph, double width, const ZcGiTextStyle& style,
               std::vector<std::wstring>& lines) {
    if (!(width > 0.0)) {
        lines.push_back(mtextShown(paragraph));
        return;
    }
    std::wstring line;
    bool first = true;
    std::size_t start = 0;
    const double fits = width * (1.0 + 1e-12);
    while (start <= paragraph.size()) {
        std::size_t space = paragraph.find(L' ', start);
        if (space == std::wstring::npos) space = paragraph.size();
        const std::wstring word = paragraph.substr(start, space - start);
        if (first) {
            line = word;
            first = false;
        } else {
            const std::wstring candidate = line + L' ' + word;
            if (!line.empty() && style.extents(mtextShown(candidate).c_str()).x > fits) {
                lines.push_back(mtextShown(line));
                line = word;
            } else {
                line = candidate;
            }
        }
        start = space + 1;
    }
    lines.push_back(mtextShown(line));
}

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
    // The frame of the laid-out lines (format codes removed, wrapped within
    // the width), one line high when there are none.
    const double w = m_d.width > 0 ? m_d.width : actualWidth();
    const double h = std::max(actualHeight(), m_d.textHeight);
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

ZcGeVector3d ZcDbMText::normal() const {
    assertReadEnabled();
    return ZcGeVector3d::kZAxis;
}

ZcDbMText::Layout ZcDbMText::layout() const {
    Layout out;
    out.normal = ZcGeVector3d::kZAxis;
    out.y = out.normal.crossProduct(m_d.direction);
    if (out.y.isZeroLength()) out.y = ZcGeVector3d::kYAxis;
    out.y.normalize();
    out.x = out.y.crossProduct(out.normal).normal();
    ZcDbTextStyleTableRecord* record = nullptr;
    if (!m_d.textStyle.isNull() &&
        zcdbOpenObject(record, m_d.textStyle, ZcDb::kForRead) == Zcad::eOk) {
        if (record->xScale() > 0.0) out.widthFactor = record->xScale();
        out.oblique = record->obliquingAngle();
        record->close();
    }
    const ZcGiTextStyle style(L"txt", L"", m_d.textHeight, out.widthFactor, out.oblique);
    std::vector<std::wstring> lines;
    for (const std::wstring& p : mtextParagraphs(m_d.contents))
        mtextWrap(p, m_d.width, style, lines);
    if (m_d.contents.empty()) lines.clear();
    const double h = m_d.textHeight, step = style.lineSpacing();
    const double boxHeight = lines.empty() ? 0.0 : h + step * static_cast<double>(lines.size() - 1);
    const int column = (m_d.attachment - 1) % 3;  // 0 left, 1 centre, 2 right
    const int row = (m_d.attachment - 1) / 3;     // 0 top, 1 middle, 2 bottom
    const double top = row == 0 ? 0.0 : row == 1 ? boxHeight / 2 : boxHeight;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        PlacedLine line;
        line.text = lines[k];
        line.width = style.extents(line.text.c_str()).x;
        const double dx = column == 0 ? 0.0 : column == 1 ? -line.width / 2 : -line.width;
        const double dy = top - h - step * static_cast<double>(k);
        line.base = m_d.location + out.x * dx + out.y * dy;
        out.lines.push_back(std::move(line));
    }
    return out;
}

std::vector<std::wstring> ZcDbMText::textLines() const {
    assertReadEnabled();
    std::vector<std::wstring> lines;
    for (PlacedLine& line : layout().lines) lines.push_back(std::move(line.text));
    return lines;
}

double ZcDbMText::actualWidth() const {
    assertReadEnabled();
    double w = 0.0;
    for (const PlacedLine& line : layout().lines) w = std::max(w, line.width);
    return w;
}

double ZcDbMText::actualHeight() const {
    assertReadEnabled();
    const std::size_t n = layout().lines.size();
    return n == 0 ? 0.0
                  : m_d.textHeight *
                        (1.0 + ZcGiTextStyle::kLineSpacingFactor * static_cast<double>(n - 1));
}

bool ZcDbMText::subWorldDraw(ZcGiWorldDraw* mode) {
    assertReadEnabled();
    if (!mode) return true;
    const Layout l = layout();
    for (const PlacedLine& line : l.lines) {
        if (line.text.empty()) continue;
        mode->geometry().text(line.base, l.normal, l.x, m_d.textHeight, l.widthFactor, l.oblique,
                              line.text.c_str());
    }
    return true;
}

Zcad::ErrorStatus ZcDbMText::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    const Layout l = layout();
    extents = ZcDbExtents();
    bool any = false;
    for (const PlacedLine& line : l.lines) {
        if (line.text.empty()) continue;
        const ZcGeVector3d across = l.x * line.width, up = l.y * m_d.textHeight;
        for (const ZcGePoint3d& c :
             {line.base, line.base + across, line.base + across + up, line.base + up})
            extents.addPoint(c);
        any = true;
    }
    return any ? Zcad::eOk : Zcad::eInvalidExtents;
}

Zcad::ErrorStatus ZcDbMText::subExplode(ZcDbVoidPtrArray& entitySet) const {
    assertReadEnabled();
    const Layout l = layout();
    const ZcGeVector3d inPlane = ZcGeMatrix3d::worldToPlane(l.normal) * l.x;
    const double rotation = std::atan2(inPlane.y, inPlane.x);
    for (const PlacedLine& line : l.lines) {
        if (line.text.empty()) continue;
        auto* text =
            new ZcDbText(line.base, line.text.c_str(), m_d.textStyle, m_d.textHeight, rotation);
        text->setPropertiesFrom(this);
        text->setNormal(l.normal);
        text->setWidthFactor(l.widthFactor);
        text->setOblique(l.oblique);
        entitySet.append(text);
    }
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
