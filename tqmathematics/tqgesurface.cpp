#include "tqmathematics/tqgesurface.h"

#include "afx/afxmessagebox.h"
#include "tqmathematics/tqgerecords.h"
#include "tqmathematics/tqmathematicsentry.h"
#include "tqmathematics/tqmathematicsresources.h"
#include "tqmathematicsnative/tqnativesurface.h"
#include "wincore/files.h"
#include "internal/tqnativeroutines.h"

TQ_IMPLEMENT_SERIAL(TqGeSurface, CObject, tqmath::kRecordSchema)

namespace {

// The side-file endings.
constexpr const wchar_t* kPointsExtension = L".pnt";
constexpr const wchar_t* kFacesExtension = L".tin";
// Room the face-link routine gets beyond twice the faces (it may add faces).
constexpr int kLinkRoomMargin = 1000;

// The message template of each error type; 0 for none.
UINT errorTemplate(TqMt::SerializeErrorType error) {
    switch (error) {
        case TqMt::kIncorrectFormat:
            return tqmath::res::kSurfaceBadFormat;
        case TqMt::kIncorrectVersion:
            return tqmath::res::kSurfaceBadVersion;
        case TqMt::kSaveError:
            return tqmath::res::kSurfaceSaveError;
        case TqMt::kLoadError:
            return tqmath::res::kSurfaceLoadError;
    }
    return 0;
}

// The module's own resources, found by the handle kept at load.
HINSTANCE moduleResources() {
    HINSTANCE kept = tqmath::moduleInstance();
    return kept ? kept : tqmath::moduleHandle();
}

// Loads a side file into a collection. True when the file exists but was not
// taken (foreign or unreadable) and must not be overwritten; a missing file
// is created empty; an unreadable one is reported.
template <class Collection>
bool loadOrCreate(TqGeSurface& surface, Collection& collection, TqMt::ObjectType part) {
    if (collection.Load()) return collection.LastLoadState() == TqMt::kSideFileForeign;
    if (collection.LastLoadState() == TqMt::kSideFileMissing) {
        collection.Save();
        return false;
    }
    surface.ShowSerializeError(part, TqMt::kLoadError);
    return true;
}

}  // namespace

TqGeSurface::TqGeSurface() : TqGeSurface(CString()) {}

TqGeSurface::TqGeSurface(const CString& name) : m_name(name) {
    m_points.SetOwnerSurface(this);
    m_faces.SetOwnerSurface(this);
}

TqGeSurface::~TqGeSurface() {
    ClearCacheMathData();
}

void TqGeSurface::Serialize(CArchive&) {}

int TqGeSurface::DisplayFacesNoMessages(int, const wchar_t*) {
    return 1;
}

bool TqGeSurface::IsValidName(const CString& name) {
    if (name.IsEmpty() || name == L"." || name == L"..") return false;
    for (wchar_t ch : name.str()) {
        if (ch < 0x20 || ch == L'\\' || ch == L'/' || ch == L':' || ch == L'*' || ch == L'?' ||
            ch == L'"' || ch == L'<' || ch == L'>' || ch == L'|')
            return false;
    }
    return true;
}

CString TqGeSurface::joinPath(const CString& folder, const CString& component) {
    // Built as stored drawings expect it: an empty folder or one that already
    // ends in a separator is not special-cased.
    return folder + L"\\" + component;
}

CString TqGeSurface::ownFolder() const {
    return joinPath(m_folder, m_name);
}

int TqGeSurface::Init(const CString& folder) {
    if (!IsValidName(m_name)) {
        m_initialised = 0;
        return 0;
    }
    m_folder = folder;
    const CString own = ownFolder();
    m_points.SetFilePath(joinPath(own, m_name + kPointsExtension));
    m_faces.SetFilePath(joinPath(own, m_name + kFacesExtension));
    m_initialised = 1;
    return 1;
}

int TqGeSurface::Save() {
    if (!m_initialised) return 0;
    // An existing folder is fine.
    wc::createFolder(ownFolder().str());
    return 1;
}

int TqGeSurface::Load() {
    return Save();
}

int TqGeSurface::Open() {
    if (!m_initialised) return 0;
    if (m_open) return 1;
    bool kept = loadOrCreate(*this, m_points, TqMt::kPoints);
    if (kept) {
        // The faces name points that could not be read: leave their file alone.
        m_faces.RemoveAll();
    } else {
        kept = loadOrCreate(*this, m_faces, TqMt::kFaces);
    }
    m_keepFiles = kept;
    // A surface is filled only with at least 3 points and at least one face.
    if (m_points.GetCount() < 3) {
        m_faces.RemoveAll();
        if (!kept) m_faces.Save();
        m_points.RemoveAll();
        if (!kept) m_points.Save();
    } else if (m_faces.GetCount() == 0) {
        m_points.RemoveAll();
        if (!kept) m_points.Save();
    }
    m_open = 1;
    CreateCacheMathData();
    return 1;
}

void TqGeSurface::writeFiles() {
    if (!mayWriteFiles()) return;
    const int pointsWritten = m_points.Save();
    const int facesWritten = m_faces.Save();
    if (pointsWritten && facesWritten) m_keepFiles = false;
}

int TqGeSurface::Close() {
    if (!m_initialised) return 0;
    if (m_open) {
        writeFiles();
        m_points.RemoveAll();
        m_faces.RemoveAll();
    }
    m_open = 0;
    ClearCacheMathData();
    return 1;
}

int TqGeSurface::SaveAll() {
    if (!m_initialised) return 0;
    Save();
    if (m_open) writeFiles();
    m_modified = 0;
    return 1;
}

int TqGeSurface::BuildFacesLinks() {
    const int c = m_faces.GetCount();
    if (c <= 0) return 0;
    const int room = 2 * c + kLinkRoomMargin;
    std::unique_ptr<int[]> corners(m_faces.GetIndexesAsPtr(room));
    std::unique_ptr<int[]> neighbours(new int[3 * std::size_t(room)]());
    int count = c;
    tqNativeRoutines().TQ_J_TS2(corners.get(), &count, neighbours.get());
    // Take only an answer that describes faces within the room given.
    if (count < 0 || count > room) return 0;
    for (int i = 0; i < 3 * count; ++i)
        if (corners[i] < 1 || neighbours[i] < 0 || neighbours[i] > count) return 0;
    m_faces.SetSize(count);
    for (int i = 0; i < count; ++i) {
        TqGeFace& face = m_faces[i];
        face.Set(corners[3 * i] - 1, corners[3 * i + 1] - 1, corners[3 * i + 2] - 1,
                 neighbours[3 * i] - 1, neighbours[3 * i + 1] - 1, neighbours[3 * i + 2] - 1);
        face.SetOwnerSurface(this);
    }
    return 1;
}

void TqGeSurface::CreateCacheMathData() {
    ClearCacheMathData();
    if (m_faces.GetCount() == 0) return;
    m_cachePoints.reset(m_points.GetPointsAsPtr(0));
    m_cacheCorners.reset(m_faces.GetIndexesAsPtr(0));
    m_cacheNeighbours.reset(m_faces.GetLinksAsPtr(0));
}

void TqGeSurface::ClearCacheMathData() {
    m_cachePoints.reset();
    m_cacheCorners.reset();
    m_cacheNeighbours.reset();
}

CString TqGeSurface::SerializeErrorText(TqMt::ObjectType part, TqMt::SerializeErrorType error) {
    CString partName;
    AfxLoadString(tqmath::res::kSurfacePartFirst + static_cast<UINT>(part), partName);
    const UINT templateId = errorTemplate(error);
    CString text;
    if (templateId == 0) {
        AfxLoadString(tqmath::res::kSurfaceUnknownSaveError, text);
        return text;
    }
    CString pattern;
    AfxLoadString(templateId, pattern);
    text.Format(pattern.GetString(), partName);
    return text;
}

void TqGeSurface::ShowSerializeError(TqMt::ObjectType part, TqMt::SerializeErrorType error) {
    CAfxResourceScope resources(moduleResources());
    const CString text = SerializeErrorText(part, error);
    MessageBoxW(GetActiveWindow(), text, kErrorCaption, MB_ICONWARNING);
}
