/*
 * Shows a preview of a hatch pattern in a static control. SetHatch works out the pattern file and
 * name, loadHatchData writes a rescaled copy of the pattern to a temporary file, and setHatch
 * builds a hatch object from that copy over a square of side kSquare. OnPaint then scales the
 * resulting lines to the client area. The temporary file has to exist until setHatch has built the
 * hatch, and is removed when that method returns.
 */
#include "tqbase/ctquihatchpreview.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "afx/cdc.h"
#include "../internal/tquihatchpattern.h"
#include "wincore/crt.h"
#include "wincore/sysmetrics.h"
#include "wincore/winpath.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbhostapplicationservices.h"

BEGIN_MESSAGE_MAP(CTqUiHatchPreview, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const wchar_t* kPatternFile = L"zwcadiso.pat";

// Numbers the temporary pattern files of the whole module.
unsigned g_nTempCounter = 0;

// Removes the temporary pattern file when the host has read it, on every
// path out of building the hatch.
class TemporaryFile {
public:
    // Keeps a reference, so clearing the path after removal also empties the caller's string and
    // the same file is not removed twice.
    explicit TemporaryFile(std::wstring& path) : m_path(path) {}
    ~TemporaryFile() {
        if (m_path.empty()) return;
        std::error_code ec;
        // The error code form does not throw, which matters inside a destructor.
        std::filesystem::remove(wc::resolvePath(m_path), ec);
        m_path.clear();
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

private:
    std::wstring& m_path;
};

}  // namespace

CTqUiHatchPreview::CTqUiHatchPreview() = default;

CTqUiHatchPreview::~CTqUiHatchPreview() {
    delete m_pHatch;
    // Removes a file still on record as this local object goes out of scope.
    TemporaryFile left(m_strTempFile);
}

unsigned CTqUiHatchPreview::TemporaryCounter() {
    return g_nTempCounter;
}

// The file name part of `path` is the pattern name. "C:\pat\BRICK.pat" reads BRICK from that file,
// "C:\pat\BRICK" reads it from kPatternFile in the same folder, and plain "BRICK" leaves finding
// kPatternFile to the host.
Zcad::ErrorStatus CTqUiHatchPreview::SetHatch(const wchar_t* path, double angle) {
    const std::wstring full = path ? path : L"";
    // _wsplitpath does not check lengths, so each buffer can hold the whole path and its
    // terminator.
    std::vector<wchar_t> drive(full.size() + 4), dir(full.size() + 4), fname(full.size() + 4),
        ext(full.size() + 4);
    _wsplitpath(full.c_str(), drive.data(), dir.data(), fname.data(), ext.data());
    std::wstring file;
    if (ext[0]) {
        file = full;
    } else if (drive[0] || dir[0]) {
        file = std::wstring(drive.data()) + dir.data() + kPatternFile;
    } else {
        zcdbHostApplicationServices()->findFile(file, kPatternFile,
                                                zcdbHostApplicationServices()->workingDatabase());
    }
    const CString name(fname.data());
    Zcad::ErrorStatus status = loadHatchData(file.c_str(), name);
    if (status == Zcad::eOk) {
        m_strName = name;
        // Converts degrees to radians, 90 becoming about 1.571. It is set before setHatch, which
        // reads it. When loading fails, the previous name, angle and hatch stay in place.
        m_dAngle = angle / 180.0 * kPi;
        status = setHatch();
    }
    if (GetSafeHwnd()) Invalidate(TRUE);
    return status;
}

Zcad::ErrorStatus CTqUiHatchPreview::loadHatchData(const wchar_t* file, const wchar_t* name) {
    std::vector<tqbase::hatch::Family> families;
    const int read = tqbase::hatch::readPattern(file ? file : L"", name ? name : L"", families);
    if (read != tqbase::hatch::kOk) return static_cast<Zcad::ErrorStatus>(read);
    tqbase::hatch::rescale(families);
    // The number rises before the file is written, so a failed write does not lead to its reuse.
    ++g_nTempCounter;
    const std::wstring folder(static_cast<const wchar_t*>(pathForTempHatch()));
    std::error_code ec;
    std::filesystem::create_directories(wc::resolvePath(folder), ec);
    { TemporaryFile old(m_strTempFile); }  // one left from before goes now
    std::wstring written;
    if (!tqbase::hatch::writeTemporary(folder, g_nTempCounter, families, written))
        return static_cast<Zcad::ErrorStatus>(tqbase::hatch::kUnreadable);
    m_strTempFile = written;
    // setHatch builds the pattern name from this number, "temp7" for 7, so it must be the one
    // passed to writeTemporary.
    m_nTempNumber = g_nTempCounter;
    return Zcad::eOk;
}

Zcad::ErrorStatus CTqUiHatchPreview::setHatch() {
    // Covers the early returns below as well as the normal end.
    TemporaryFile temporary(m_strTempFile);
    delete m_pHatch;
    m_pHatch = new ZcDbHatch();
    m_pHatch->setNormal(ZcGeVector3d::kZAxis);
    m_pHatch->setElevation(0.0);
    m_pHatch->setAssociative(false);
    m_pHatch->setPatternAngle(m_dAngle);
    m_pHatch->setPatternScale(1.0);
    const std::wstring name = L"temp" + std::to_wstring(m_nTempNumber);
    Zcad::ErrorStatus status = m_pHatch->setPattern(ZcDbHatch::kCustomDefined, name.c_str());
    if (status != Zcad::eOk) return status;
    const ZcGePoint2dArray square{ZcGePoint2d(0, 0), ZcGePoint2d(0, kSquare),
                                  ZcGePoint2d(kSquare, kSquare), ZcGePoint2d(kSquare, 0),
                                  ZcGePoint2d(0, 0)};
    // One bulge per vertex, where 0 means a straight edge; the first corner is repeated to close
    // the square.
    const ZcGeDoubleArray bulges{0, 0, 0, 0, 0};
    status = m_pHatch->appendLoop(ZcDbHatch::kPolyline, square, bulges);
    if (status != Zcad::eOk) return status;
    m_pHatch->setHatchStyle(ZcDbHatch::kNormal);
    return m_pHatch->evaluateHatch();
}

// Ends in a backslash because file names are appended to it; it is empty when the host gives no
// root folder.
CString CTqUiHatchPreview::pathForTempHatch() const {
    const ZCHAR* root = nullptr;
    if (zcdbHostApplicationServices()->getRoamableRootFolder(root) != Zcad::eOk || !root)
        return CString();
    return CString(root) + L"Support\\";
}

void CTqUiHatchPreview::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    dc.MoveTo(client.left, client.bottom);
    dc.LineTo(client.left, client.top);
    dc.LineTo(client.right, client.top);
    dc.LineTo(client.right, client.bottom);
    dc.LineTo(client.left, client.bottom);
    // A solid fill has no lines to scale, so the whole area is painted black, over the frame as
    // well.
    if (m_strName.CompareNoCase(L"SOLID") == 0) {
        dc.FillSolidRect(&client, RGB(0, 0, 0));
        return;
    }
    if (!m_pHatch) return;
    ZcGePoint2dArray starts, ends;
    if (m_pHatch->getHatchLineData(starts, ends) != Zcad::eOk) return;
    const double w = client.Width(), h = client.Height();
    // Pattern y points up and pixel y down, so y is flipped. In a client area 100 high, y 0 maps
    // to 100 and y kSquare to 0.
    auto pixel = [&](const ZcGePoint2d& p) {
        return CPoint(static_cast<int>(std::trunc(w * p.x / kSquare + 0.5)),
                      static_cast<int>(h - std::trunc(h * p.y / kSquare + 0.5)));
    };
    for (int i = 0; i < starts.length() && i < ends.length(); ++i) {
        const CPoint a = pixel(starts[i]), b = pixel(ends[i]);
        // LineTo leaves out its end point and would draw nothing here, so the dots of a pattern
        // are set as single pixels.
        if (a == b) {
            dc.SetPixel(a.x, a.y, RGB(0, 0, 0));
        } else {
            dc.MoveTo(a.x, a.y);
            dc.LineTo(b.x, b.y);
        }
    }
}
