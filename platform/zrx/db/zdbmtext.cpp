#include "zrx/db/zdbmtext.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbfields.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbtext.h"
#include "zrx/db/zdbtextstyletablerecord.h"
#include "wincore/textfont.h"
#include "zrx/gi/zgisubentitytraits.h"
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
// The range the host allows for the line spacing factor.
constexpr double kMinLineSpacing = 0.25;
constexpr double kMaxLineSpacing = 4.0;
// The fields filed after the common ones (the spacing) start with this mark
// and their version. A text may be filed inside another object's stream, so
// only the mark tells them from what follows the text there.
constexpr char kMTextTailMark[4] = {'M', 'T', 'L', 'S'};
// Version 1 holds the spacing, version 2 the spacing and the normal.
constexpr std::int16_t kMTextTailVersion = 2;
// A space that keeps its words on one line; shown as a plain space.
constexpr wchar_t kMTextHardSpace = L'\u00A0';

// Whether the filer's next item is the mark of the fields after the common ones.
bool mtextTailFollows(const ZcDbDwgFiler& filer) {
    const std::vector<std::uint8_t>& bytes = filer.bytes();
    const std::size_t at = filer.position();
    const std::size_t need = 1 + sizeof(std::uint32_t) + sizeof kMTextTailMark;
    if (filer.filerStatus() != Zcad::eOk || at > bytes.size() || bytes.size() - at < need ||
        bytes[at] != static_cast<std::uint8_t>(ZcDbDwgFiler::Tag::kBytes))
        return false;
    std::uint32_t count = 0;
    std::memcpy(&count, bytes.data() + at + 1, sizeof count);
    return count == sizeof kMTextTailMark &&
           std::memcmp(bytes.data() + at + 1 + sizeof count, kMTextTailMark, count) == 0;
}

bool mtextHexDigit(wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

// The look of a stretch of characters as the format codes set it.
struct MTextFormat {
    double height = 1.0, widthFactor = 1.0, oblique = 0.0, tracking = 1.0;
    bool bold = false, italic = false;
    // -1: the entity's own colour; 0 to 256 a colour index (\C).
    int colorIndex = -1;
    bool hasTrueColor = false;  // \c: an RGB colour
    std::uint32_t rgb = 0;      // 0x00RRGGBB
    bool operator==(const MTextFormat& o) const {
        return height == o.height && widthFactor == o.widthFactor && oblique == o.oblique &&
               tracking == o.tracking && bold == o.bold && italic == o.italic &&
               colorIndex == o.colorIndex && hasTrueColor == o.hasTrueColor && rgb == o.rgb;
    }
    // The italic face has the upright one's advances.
    double advance(wchar_t c) const {
        return wc::textAdvance(static_cast<char32_t>(c), bold) * height * widthFactor * tracking;
    }
};

// A paragraph or line: its characters, each with its format.
struct MTextStyled {
    std::wstring text;
    std::vector<MTextFormat> formats;
    void add(wchar_t c, const MTextFormat& f) {
        text.push_back(c);
        formats.push_back(f);
    }
};

// The number of a code's argument, up to its ';' (0 when there is none).
double mtextNumber(const std::wstring& arg) {
    const double v = std::wcstod(arg.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

// Applies a property code with its argument (without the ';') to the format.
void mtextApply(wchar_t code, const std::wstring& arg, const MTextFormat& base, MTextFormat& f) {
    switch (code) {
        case L'H': {
            // "\H2;" an absolute height, "\H1.5x;" a factor of the current one.
            const double v = mtextNumber(arg);
            const bool relative = !arg.empty() && (arg.back() == L'x' || arg.back() == L'X');
            const double h = relative ? f.height * v : v;
            if (h > 0.0 && std::isfinite(h)) f.height = h;
            break;
        }
        case L'W': {
            const double v = mtextNumber(arg);
            if (v > 0.0) f.widthFactor = v;
            break;
        }
        case L'T': {
            const double v = mtextNumber(arg);
            if (v > 0.0) f.tracking = v;
            break;
        }
        case L'Q': {
            // Degrees, within what the host allows (±85).
            const double v = mtextNumber(arg);
            if (std::fabs(v) <= 85.0) f.oblique = v * M_PI / 180.0;
            break;
        }
        case L'C': {
            const double v = mtextNumber(arg);
            if (v >= 0.0 && v <= 256.0) {
                f.colorIndex = static_cast<int>(v);
                f.hasTrueColor = false;
            }
            break;
        }
        case L'c': {
            // The value is a Windows colour: red in the low byte.
            const auto v =
                static_cast<std::uint32_t>(std::fmod(std::fabs(mtextNumber(arg)), 4294967296.0));
            f.rgb = ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
            f.hasTrueColor = true;
            f.colorIndex = -1;
            break;
        }
        case L'f':
        case L'F': {
            // One font draws every text; "|b1" asks for its bold face and
            // "|i1" for its italic one.
            const auto flag = [&arg](const wchar_t* option, bool otherwise) {
                const std::size_t at = arg.find(option);
                return at != std::wstring::npos && at + 2 < arg.size() ? arg[at + 2] == L'1'
                                                                       : otherwise;
            };
            f.bold = flag(L"|b", base.bold);
            f.italic = flag(L"|i", base.italic);
            break;
        }
        default:
            // Alignment, paragraph layout: nothing to draw differently.
            break;
    }
}

// The paragraphs of the contents with the format codes applied.
std::vector<MTextStyled> mtextParagraphs(const std::wstring& s, const MTextFormat& base) {
    std::vector<MTextStyled> out(1);
    std::vector<MTextFormat> saved;
    MTextFormat f = base;
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n; ++i) {
        const wchar_t c = s[i];
        if (c == L'{') {
            saved.push_back(f);
            continue;
        }
        if (c == L'}') {
            if (!saved.empty()) {
                f = saved.back();
                saved.pop_back();
            }
            continue;
        }
        if (c == L'\r') continue;
        if (c == L'\n') {
            out.emplace_back();
            continue;
        }
        if (c == L'%' && i + 2 < n && s[i + 1] == L'%') {
            // The control sequences of single-line texts show as their characters.
            const std::wstring shown = ZcGiTextStyle::shownText(s.c_str() + i, 3);
            if (shown.size() != 3) {
                for (wchar_t ch : shown) out.back().add(ch, f);
                i += 2;
                continue;
            }
        }
        if (c != L'\\' || i + 1 >= n) {
            out.back().add(c, f);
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
                out.back().add(code, f);
                break;
            case L'~':
                out.back().add(kMTextHardSpace, f);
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
                    out.back().add(
                        static_cast<wchar_t>(std::wcstol(s.substr(i + 2, 4).c_str(), nullptr, 16)),
                        f);
                    i += 5;
                } else {
                    out.back().add(code, f);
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
                    out.back().add(ch, f);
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
                // A property change up to its ';'; a code cut off at the end
                // changes nothing.
                const std::size_t end = s.find(L';', i + 1);
                if (end != std::wstring::npos)
                    mtextApply(code, s.substr(i + 1, end - i - 1), base, f);
                i = end == std::wstring::npos ? n : end;
                break;
            }
            default:
                out.back().add(code, f);
                break;
        }
    }
    return out;
}

double mtextWidthOf(const MTextStyled& line, std::size_t from, std::size_t to) {
    double w = 0.0;
    for (std::size_t k = from; k < to && k < line.text.size(); ++k)
        w += line.formats[k].advance(line.text[k]);
    return w;
}

MTextStyled mtextSlice(const MTextStyled& p, std::size_t from, std::size_t to) {
    MTextStyled out;
    out.text = p.text.substr(from, to - from);
    out.formats.assign(p.formats.begin() + static_cast<std::ptrdiff_t>(from),
                       p.formats.begin() + static_cast<std::ptrdiff_t>(to));
    return out;
}

// Breaks a paragraph at its spaces so that each line fits the width; a word
// longer than the width keeps a line of its own.
void mtextWrap(const MTextStyled& paragraph, double width, std::vector<MTextStyled>& lines) {
    if (!(width > 0.0)) {
        lines.push_back(paragraph);
        return;
    }
    const double fits = width * (1.0 + 1e-12);
    const std::size_t n = paragraph.text.size();
    std::size_t lineStart = 0, lineEnd = 0;  // the line so far: [lineStart, lineEnd)
    bool first = true;
    std::size_t start = 0;
    while (start <= n) {
        std::size_t space = paragraph.text.find(L' ', start);
        if (space == std::wstring::npos) space = n;
        if (first) {
            lineEnd = space;
            first = false;
        } else if (lineEnd > lineStart && mtextWidthOf(paragraph, lineStart, space) > fits) {
            lines.push_back(mtextSlice(paragraph, lineStart, lineEnd));
            lineStart = lineEnd + 1;  // the breaking space is dropped
            lineEnd = space;
        } else {
            lineEnd = space;
        }
        start = space + 1;
    }
    lines.push_back(mtextSlice(paragraph, lineStart, std::min(lineEnd, n)));
}

// The lines of a multiline text with their formats: the contents' codes
// applied over the base format, wrapped within the width.
std::vector<MTextStyled> mtextStyledLines(const std::wstring& contents, double width,
                                          const MTextFormat& base) {
    std::vector<MTextStyled> lines;
    if (contents.empty()) return lines;
    for (const MTextStyled& p : mtextParagraphs(contents, base)) mtextWrap(p, width, lines);
    for (MTextStyled& line : lines)
        for (wchar_t& c : line.text)
            if (c == kMTextHardSpace) c = L' ';
    return lines;
}

// Calls `visit(format, text, x)` for each run of characters in one format,
// x being the run's start along the line.
template <class Visit>
void mtextForEachRun(const MTextStyled& line, Visit&& visit) {
    double x = 0.0;
    std::size_t i = 0;
    while (i < line.text.size()) {
        std::size_t j = i + 1;
        while (j < line.text.size() && line.formats[j] == line.formats[i]) ++j;
        visit(line.formats[i], line.text.substr(i, j - i), x);
        x += mtextWidthOf(line, i, j);
        i = j;
    }
}

// The height of a line: its tallest characters (the base height when empty).
double mtextLineHeight(const MTextStyled& line, double base) {
    if (line.formats.empty()) return base;
    double h = 0.0;
    for (const MTextFormat& f : line.formats) h = std::max(h, f.height);
    return h;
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

double ZcDbMText::lineSpacingFactor() const {
    assertReadEnabled();
    return m_lineSpacing;
}
Zcad::ErrorStatus ZcDbMText::setLineSpacingFactor(double factor) {
    if (!(factor >= kMinLineSpacing && factor <= kMaxLineSpacing)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_lineSpacing = factor;
    return Zcad::eOk;
}

void ZcDbMText::getBoundingPoints(ZcGePoint3dArray& points) const {
    // The frame of the laid-out lines (format codes removed, wrapped within
    // the width), one line high when there are none.
    const double w = m_d.width > 0 ? m_d.width : actualWidth();
    const double h = std::max(actualHeight(), m_d.textHeight);
    const Layout l = layout();
    const ZcGeVector3d& x = l.x;
    const ZcGeVector3d& y = l.y;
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
    const ZcGeVector3d normal = xform * m_normal;
    m_d.location = xform * m_d.location;
    m_d.direction = dir.normal();
    if (!normal.isZeroLength()) m_normal = normal.normal();
    m_d.textHeight *= scale;
    m_d.width *= scale;
    return Zcad::eOk;
}

ZcGeVector3d ZcDbMText::normal() const {
    assertReadEnabled();
    return m_normal;
}

Zcad::ErrorStatus ZcDbMText::setNormal(const ZcGeVector3d& normal) {
    if (normal.isZeroLength()) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_normal = normal.normal();
    return Zcad::eOk;
}

namespace {

// The base format of a multiline text: its height and its style's width
// factor and obliquing angle.
MTextFormat mtextBaseFormat(double height, double widthFactor, double oblique) {
    MTextFormat f;
    f.height = height;
    f.widthFactor = widthFactor;
    f.oblique = oblique;
    return f;
}

// Base lines from the top of the text: the first under the top by its own
// height, each next one the spacing factor × 5/3 of its height under the one
// before.
std::vector<double> mtextBaseLines(const std::vector<MTextStyled>& lines, double base,
                                   double spacing) {
    std::vector<double> y;
    double at = 0.0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const double h = mtextLineHeight(lines[k], base);
        at -= k == 0 ? h : spacing * ZcGiTextStyle::kLineSpacingFactor * h;
        y.push_back(at);
    }
    return y;
}

}  // namespace

ZcDbMText::Layout ZcDbMText::layout() const {
    Layout out;
    out.normal = m_normal;
    out.y = out.normal.crossProduct(m_d.direction);
    // A direction along the normal turns nothing: the plane's own Y axis.
    if (out.y.isZeroLength()) out.y = ZcGeMatrix3d::planeToWorld(out.normal) * ZcGeVector3d::kYAxis;
    out.y.normalize();
    out.x = out.y.crossProduct(out.normal).normal();
    ZcDbTextStyleTableRecord* record = nullptr;
    if (!m_d.textStyle.isNull() &&
        zcdbOpenObject(record, m_d.textStyle, ZcDb::kForRead) == Zcad::eOk) {
        if (record->xScale() > 0.0) out.widthFactor = record->xScale();
        out.oblique = record->obliquingAngle();
        record->close();
    }
    const std::vector<MTextStyled> lines = mtextStyledLines(
        m_d.contents, m_d.width, mtextBaseFormat(m_d.textHeight, out.widthFactor, out.oblique));
    const std::vector<double> baseLines = mtextBaseLines(lines, m_d.textHeight, m_lineSpacing);
    const double boxHeight = baseLines.empty() ? 0.0 : -baseLines.back();
    const int column = (m_d.attachment - 1) % 3;  // 0 left, 1 centre, 2 right
    const int row = (m_d.attachment - 1) / 3;     // 0 top, 1 middle, 2 bottom
    const double top = row == 0 ? 0.0 : row == 1 ? boxHeight / 2 : boxHeight;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        PlacedLine line;
        line.text = lines[k].text;
        line.width = mtextWidthOf(lines[k], 0, lines[k].text.size());
        const double dx = column == 0 ? 0.0 : column == 1 ? -line.width / 2 : -line.width;
        line.base = m_d.location + out.x * dx + out.y * (top + baseLines[k]);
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
    const Layout l = layout();
    const std::vector<double> y =
        mtextBaseLines(mtextStyledLines(m_d.contents, m_d.width,
                                        mtextBaseFormat(m_d.textHeight, l.widthFactor, l.oblique)),
                       m_d.textHeight, m_lineSpacing);
    return y.empty() ? 0.0 : -y.back();
}

bool ZcDbMText::subWorldDraw(ZcGiWorldDraw* mode) {
    assertReadEnabled();
    if (!mode) return true;
    const Layout l = layout();
    if (l.lines.empty()) return true;
    const std::vector<MTextStyled> lines = mtextStyledLines(
        m_d.contents, m_d.width, mtextBaseFormat(m_d.textHeight, l.widthFactor, l.oblique));
    ZcGiSubEntityTraits& traits = mode->subEntityTraits();
    const std::uint16_t entityColor = traits.color();
    const ZcCmColor entityTrueColor = traits.trueColor();
    const ZcGiFillType entityFill = traits.fillType();
    if (m_d.backgroundFill) {
        // The fill reaches (factor - 1) / 2 text heights past the frame on
        // every side, in the fill colour, behind the text.
        ZcGePoint3dArray frame;
        getBoundingPoints(frame);
        const double margin = (m_d.backgroundScale - 1.0) / 2.0 * m_d.textHeight;
        const ZcGeVector3d mx = l.x * margin, my = l.y * margin;
        ZcGePoint3d corners[4] = {frame[0] - mx - my, frame[1] - mx + my, frame[2] + mx + my,
                                  frame[3] + mx - my};
        // A fill colour by layer or by block was never chosen: the fill is
        // then the page's background, white, as a mask.
        ZcCmColor fill = m_d.backgroundColor;
        if (fill.isByLayer() || fill.isByBlock()) fill.setRGB(0xFFFFFF);
        traits.setTrueColor(fill);
        traits.setFillType(kZcGiFillAlways);
        mode->geometry().polygon(4, corners);
        traits.setFillType(entityFill);
    }
    for (std::size_t k = 0; k < lines.size() && k < l.lines.size(); ++k) {
        // One text a run of characters in one format.
        mtextForEachRun(lines[k], [&](const MTextFormat& f, const std::wstring& run, double x) {
            if (f.hasTrueColor) {
                ZcCmColor c;
                c.setRGB(f.rgb);
                traits.setTrueColor(c);
            } else if (f.colorIndex >= 0) {
                traits.setColor(static_cast<std::uint16_t>(f.colorIndex));
            } else {
                traits.setColor(entityColor);
                if (entityTrueColor.colorMethod() == ZcCm::kByColor)
                    traits.setTrueColor(entityTrueColor);
            }
            ZcGiTextStyle style(L"txt", L"", f.height, f.widthFactor, f.oblique, f.tracking);
            style.setFont(L"", f.bold, f.italic, 0, 0);
            mode->geometry().text(l.lines[k].base + l.x * x, l.normal, l.x, run.c_str(), -1, true,
                                  style);
        });
    }
    traits.setColor(entityColor);
    if (entityTrueColor.colorMethod() == ZcCm::kByColor) traits.setTrueColor(entityTrueColor);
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
    const std::vector<MTextStyled> lines = mtextStyledLines(
        m_d.contents, m_d.width, mtextBaseFormat(m_d.textHeight, l.widthFactor, l.oblique));
    for (std::size_t k = 0; k < lines.size() && k < l.lines.size(); ++k) {
        // One text a run of characters in one format.
        mtextForEachRun(lines[k], [&](const MTextFormat& f, const std::wstring& run, double x) {
            auto* text = new ZcDbText(l.lines[k].base + l.x * x, run.c_str(), m_d.textStyle,
                                      f.height, rotation);
            text->setPropertiesFrom(this);
            text->setNormal(l.normal);
            text->setWidthFactor(f.widthFactor);
            text->setOblique(f.oblique);
            if (f.hasTrueColor) {
                ZcCmColor c;
                c.setRGB(f.rgb);
                text->setColor(c);
            } else if (f.colorIndex >= 0) {
                text->setColorIndex(static_cast<std::uint16_t>(f.colorIndex));
            }
            entitySet.append(text);
        });
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbMText::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    es = zdbi::writeData(m_d, filer);
    if (es != Zcad::eOk || (m_lineSpacing == 1.0 && m_normal == ZcGeVector3d::kZAxis)) return es;
    filer->writeBytes(kMTextTailMark, sizeof kMTextTailMark);
    // A text in the usual plane keeps the shorter first form.
    const bool plain = m_normal == ZcGeVector3d::kZAxis;
    filer->writeInt16(plain ? std::int16_t{1} : kMTextTailVersion);
    filer->writeDouble(m_lineSpacing);
    if (!plain) filer->writeVector3d(m_normal);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbMText::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    Data data = m_d;
    es = zdbi::readData(data, filer);
    if (es != Zcad::eOk) return es;
    // The spacing and the normal follow, behind their mark, only when they
    // are not the usual ones.
    double spacing = 1.0;
    ZcGeVector3d normal = ZcGeVector3d::kZAxis;
    if (mtextTailFollows(*filer)) {
        char mark[sizeof kMTextTailMark];
        std::int16_t version = 0;
        filer->readBytes(mark, sizeof mark);
        filer->readInt16(&version);
        if (filer->filerStatus() == Zcad::eOk && version > kMTextTailVersion)
            return Zcad::eMakeMeProxy;
        filer->readDouble(&spacing);
        if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
        if (version >= 2) filer->readVector3d(&normal);
        if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
        if (version < 1 || !(spacing >= kMinLineSpacing && spacing <= kMaxLineSpacing) ||
            normal.isZeroLength()) {
            filer->setFilerStatus(Zcad::eInvalidInput);
            return Zcad::eInvalidInput;
        }
    }
    m_d = std::move(data);
    m_lineSpacing = spacing;
    m_normal = normal.normal();
    return Zcad::eOk;
}
