#pragma once
// The in-memory triangulated surface: named points and triangles kept in two
// side files in a folder of the surface's own, the neighbour links of its
// triangles, a flat copy for numeric work (the math cache) and the message
// that tells the user about a side file that cannot be used.
//
// A side file that exists but cannot be read (another header or version,
// damaged or cut short, not readable) is never overwritten by the surface on
// its own: Open creates only missing files, reports the problem, and the
// surface then writes its files only when the user has changed it (the
// modified flag) and saves or closes it, or a collection is saved explicitly.
#include <memory>

#include "afx/afx.h"
#include "tqmathematics/tqgesurfacefaces.h"
#include "tqmathematics/tqgesurfacepoints.h"
#include "tqmathematics/tqgesurfacetypes.h"

class TqGeSurface : public CObject {
    DECLARE_SERIAL(TqGeSurface)
public:
    // The caption of the side-file message.
    static constexpr const wchar_t* kErrorCaption = L"BRASKEL DOZUV";

    explicit TqGeSurface(const CString& name);
    // Writes nothing, also when the surface is open.
    ~TqGeSurface() override;
    TqGeSurface(const TqGeSurface&) = delete;
    TqGeSurface& operator=(const TqGeSurface&) = delete;

    // Does nothing: the surface's content lives in its side files.
    void Serialize(CArchive& ar) override;
    void AssertValid() const override {}
    void Dump(CDumpContext&) const override {}
    // Does nothing and answers 1.
    virtual int DisplayFacesNoMessages(int, const wchar_t*);
    virtual CString GetName() const { return m_name; }
    // Stores the folder and the side-file paths (folder\name\name.pnt and
    // .tin); creates nothing. 0, and not initialised, when the name is not a
    // single path component.
    virtual int Init(const CString& folder);
    virtual int Open();
    virtual int Close();
    virtual int IsOpen() const { return m_open; }
    // Both create the surface's own folder (an existing one is fine).
    virtual int Save();
    virtual int Load();
    virtual int SaveAll();

    int IsModified() const { return m_modified; }
    void SetModifiedFlag(int modified) { m_modified = modified; }
    int IsInitialised() const { return m_initialised; }
    // True while a side file that could not be read is kept from being overwritten.
    bool AreFilesKept() const { return m_keepFiles; }
    CString GetFolder() const { return m_folder; }

    TqGeSurfacePoints& GetSurfacePoints() { return m_points; }
    const TqGeSurfacePoints& GetSurfacePoints() const { return m_points; }
    TqGeSurfaceFaces& GetSurfaceFaces() { return m_faces; }
    const TqGeSurfaceFaces& GetSurfaceFaces() const { return m_faces; }

    // Rebuilds the faces' neighbour links with the numeric library: 1, or 0
    // when there is no face or the library's answer does not describe faces
    // over the surface's points (the faces then stay as they were).
    int BuildFacesLinks();

    // Tells the user about a side file that cannot be used.
    void ShowSerializeError(TqMt::ObjectType part, TqMt::SerializeErrorType error);
    // The message text of ShowSerializeError.
    static CString SerializeErrorText(TqMt::ObjectType part, TqMt::SerializeErrorType error);

    // Whether a name can be a single component of a path: not empty, not "."
    // or "..", no separator, drive colon, wildcard or control character.
    static bool IsValidName(const CString& name);

    void ClearCacheMathData();

protected:
    // For creation by class name.
    TqGeSurface();

    void CreateCacheMathData();
    int IsCacheMathDataExist() const { return m_cachePoints ? 1 : 0; }
    const double* GetCachedPoints() const { return m_cachePoints.get(); }
    const int* GetCachedCorners() const { return m_cacheCorners.get(); }
    const int* GetCachedNeighbours() const { return m_cacheNeighbours.get(); }

private:
    // The path of `component` inside `folder`, with the Windows separator.
    static CString joinPath(const CString& folder, const CString& component);
    CString ownFolder() const;
    // Whether the surface may write its side files by itself now.
    bool mayWriteFiles() const { return !m_keepFiles || m_modified; }
    // Writes both files when allowed; a kept pair is released once both are written.
    void writeFiles();

    TqGeSurfacePoints m_points;
    TqGeSurfaceFaces m_faces;
    std::unique_ptr<double[]> m_cachePoints;
    std::unique_ptr<int[]> m_cacheCorners;
    std::unique_ptr<int[]> m_cacheNeighbours;
    CString m_folder;
    CString m_name;
    int m_modified = 0;
    int m_open = 0;
    int m_initialised = 0;
    bool m_keepFiles = false;
};
