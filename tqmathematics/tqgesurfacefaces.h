#pragma once
// The triangles of a surface and their side file (".tin"). Every face held
// here belongs to the collection's surface: the collection sets it on every
// insertion, assignment and read.
#include "afx/afx.h"
#include "tqmathematics/tqgeface.h"
#include "tqmathematics/tqgesurfacetypes.h"
#include "zrx/rx.h"

class TqGeSurface;

class TqGeSurfaceFaces : public CObject {
    DECLARE_SERIAL(TqGeSurfaceFaces)
public:
    // The header text of the faces file.
    static constexpr const wchar_t* kFileHeader = L"Velmora SRF Faces File.";
    static constexpr double kFileVersion = 1.0;

    TqGeSurfaceFaces() = default;
    // Copies the faces, each with its surface; no owner of its own, no path.
    TqGeSurfaceFaces(const TqGeSurfaceFaces& other);
    // Copies the faces, which then belong to this collection's surface.
    TqGeSurfaceFaces& operator=(const TqGeSurfaceFaces& other);
    ~TqGeSurfaceFaces() override = default;

    int GetCount() const { return m_faces.length(); }
    TqGeFace& GetAt(int i) { return m_faces[i]; }
    const TqGeFace& GetAt(int i) const { return m_faces[i]; }
    TqGeFace& operator[](int i) { return m_faces[i]; }
    const TqGeFace& operator[](int i) const { return m_faces[i]; }
    // Copies the six numbers; the face belongs to this collection's surface.
    void SetAt(int i, const TqGeFace& face);
    int Add(const TqGeFace& face);
    // A negative n gives 0.
    void SetSize(int n);
    void RemoveAt(int i);
    void RemoveFirst();
    void RemoveLast();
    void RemoveAll() { m_faces.setPhysicalLength(0); }

    // New arrays of 3n ints (the caller frees them with delete[]): the first
    // min(n, count) faces' corners, or neighbours, as 1-based numbers (a
    // missing neighbour gives 0), zeros after them; n = 0 stands for the face
    // count; null when that count is 0.
    int* GetIndexesAsPtr(int n) const;
    int* GetLinksAsPtr(int n) const;
    // Both at once; 0 (and nothing made) when n = 0 and there is no face.
    int GetDataAsPtr(int (*&corners)[3], int (*&neighbours)[3], int n) const;

    void SetOwnerSurface(TqGeSurface* surface);
    TqGeSurface* GetOwnerSurface() const { return m_owner; }
    void SetFilePath(const CString& path) { m_path = path; }
    const CString& GetFilePath() const { return m_path; }

    // As the points' side file: written through a temporary file that
    // replaces the old one; 1 when written, 0 otherwise.
    int Save();
    int SaveAs(const CString& path);
    // As the points' side file; see LastLoadState.
    int Load();
    TqMt::SideFileState LastLoadState() const { return m_lastLoad; }
    // The whole file content. Loading refuses, with the archive's exception,
    // a count beyond the bytes left, a corner that names no point of the
    // owner's points (or a negative one) and a neighbour beyond the faces.
    void Serialize(CArchive& ar) override;
    void AssertValid() const override {}
    void Dump(CDumpContext&) const override {}

private:
    int* numbersAsPtr(int n, int offset) const;
    // Makes every face belong to the collection's surface.
    void adoptAll();

    ZcArray<TqGeFace> m_faces;
    TqGeSurface* m_owner = nullptr;
    CString m_path;
    TqMt::SideFileState m_lastLoad = TqMt::kSideFileNotLoaded;
};
