/*
 * Splits a multiline text into plain lines and lays them out, giving the text's height, width,
 * single line pieces and extents. The split by mtextPlainLines feeds the measuring functions and
 * mtextExplode alike, so what is drawn and what is measured agree on the lines. Format codes are
 * dropped, and each line is measured and drawn in the text's own style and height. mtextExtents
 * builds on mtextExplode and frees the pieces it receives, as other callers must.
 */
#include "../internal/tqstmtextlayout.h"

#include <algorithm>
#include <cmath>

#include "wincore/textfont.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbtext.h"

namespace {

// Line pitch of the text metric at the usual spacing, in text heights.
constexpr double kLinePitch = 5.0 / 3.0;

// The distance between two base lines of the text.
double linePitch(const ZcDbMText& text) {
    return kLinePitch * text.lineSpacingFactor() * text.textHeight();
}

// Format codes whose argument runs to ";".
bool takesArgument(wchar_t code) {
    // Case matters: p takes an argument, while P is left out because it breaks the line.
    return std::wstring(L"fFHhCcTQWApSa").find(code) != std::wstring::npos;
}

std::vector<std::wstring> splitPlain(const std::wstring& text) {
    // Starting with one empty line means the result is never empty, which the callers rely on when
    // they subtract 1 from the line count.
    std::vector<std::wstring> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'{' || c == L'}') continue;
        // A line feed breaks the line as \P does, as in the host's own
        // multiline text; a carriage return before it is no character.
        if (c == L'\r') continue;
        if (c == L'\n') {
            lines.emplace_back();
            continue;
        }
        // A backslash at the very end has no code after it and is kept as a character.
        if (c != L'\\' || i + 1 >= text.size()) {
            lines.back() += c;
            continue;
        }
        const wchar_t code = text[++i];
        if (code == L'P') {
            lines.emplace_back();
        } else if (code == L'\\' || code == L'{' || code == L'}') {
            lines.back() += code;
        } else if (code == L'~') {
            lines.back() += L' ';
        } else if (takesArgument(code)) {
            const std::size_t end = text.find(L';', i);
            // Leaves i on the semicolon, which the loop then steps over, so "\H2.5;AB" yields
            // "AB". Without a semicolon the rest of the text is dropped.
            i = end == std::wstring::npos ? text.size() : end;
        }
        // Other codes (underline, overline, strike) are switches without text.
    }
    return lines;
}

}  // namespace

namespace tqstyles {

std::vector<std::wstring> mtextPlainLines(const ZcDbMText& text) {
    return splitPlain(text.contents());
}

double mtextActualHeight(const ZcDbMText& text) {
    const std::size_t n = mtextPlainLines(text).size();
    // Three lines of height 3 at spacing factor 1 give 3 + 2 * 5 = 13.
    return text.textHeight() + linePitch(text) * static_cast<double>(n - 1);
}

double mtextActualWidth(const ZcDbMText& text) {
    double width = 0.0;
    for (const std::wstring& line : mtextPlainLines(text)) {
        ZcDbText piece(ZcGePoint3d::kOrigin, line.c_str(), text.textStyle(), text.textHeight());
        width = std::max(width, piece.textExtents().x);
    }
    return width;
}

// Appends one new ZcDbText for each line; the caller must delete them. Empty lines get a piece
// too, so piece order matches line order.
void mtextExplode(const ZcDbMText& text, ZcDbVoidPtrArray& pieces) {
    const std::vector<std::wstring> lines = mtextPlainLines(text);
    const double h = text.textHeight();
    std::vector<double> widths;
    double widest = 0.0;
    for (const std::wstring& line : lines) {
        ZcDbText piece(ZcGePoint3d::kOrigin, line.c_str(), text.textStyle(), h);
        widths.push_back(piece.textExtents().x);
        widest = std::max(widest, widths.back());
    }
    const double height = h + linePitch(text) * static_cast<double>(lines.size() - 1);
    const int attachment = text.attachment();
    const int column = (attachment - 1) % 3;  // left, centre, right
    const int row = (attachment - 1) / 3;     // top, middle, bottom
    const double left = -column * widest / 2.0;
    const double top = row == 0 ? 0.0 : row == 1 ? height / 2.0 : height;
    const ZcGeVector3d direction = text.direction();
    const ZcGeVector3d d = ZcGeVector3d(direction.x, direction.y, 0.0).normal();
    const ZcGeVector3d p(-d.y, d.x, 0.0);
    const double rotation = std::atan2(d.y, d.x);
    const ZcGePoint3d location = text.location();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Shorter lines are shifted by a half or the whole of the spare width. A line of width 6
        // in a widest of 10 starts at -5 + 2 = -3 when centred and at -10 + 4 = -6 when right
        // aligned.
        const double x = left + column * (widest - widths[i]) / 2.0;
        // y is a base line, so the first line sits one text height below the top.
        const double y = top - h - linePitch(text) * static_cast<double>(i);
        auto* piece =
            new ZcDbText(location + d * x + p * y, lines[i].c_str(), text.textStyle(), h, rotation);
        piece->setPropertiesFrom(&text);
        pieces.append(piece);
    }
}

ZcDbExtents mtextExtents(const ZcDbMText& text) {
    ZcDbVoidPtrArray pieces;
    mtextExplode(text, pieces);
    // Pieces without extents add nothing; if no piece has any, the result stays as constructed and
    // callers have to test isValid.
    ZcDbExtents extents;
    for (void* p : pieces) {
        auto* piece = static_cast<ZcDbText*>(p);
        ZcDbExtents e;
        if (piece->getGeomExtents(e) == Zcad::eOk) {
            extents.addPoint(e.minPoint());
            extents.addPoint(e.maxPoint());
        }
        delete piece;
    }
    return extents;
}

double textDescent(double height) {
    return wc::textFontMetrics().descent * height;
}

}  // namespace tqstyles
