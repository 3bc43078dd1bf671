#pragma once
// The points of a surface and their side file (".pnt"): the points, eight
// point-index values kept with them, the surface that owns them and the
// file's path.
#include "afx/afx.h"
#include "tqmathematics/tqgepoint3d.h"
#include "tqmathematics/tqgesurfacetypes.h"
#include "zrx/rx.h"

class TqGeSurface;

class TqGeSurfacePoints : public CObject {
    DECLARE_SERIAL(TqGeSurfacePoints)
public:
    // The header text of the points file.
    static constexpr const wchar_t* kFileHeader = L"Velmora SRF Points File.";
    static constexpr double kFileVersion = 1.0;
    // The point-index values set through SetPointIndexFromPtr.
    static constexpr int kPointIndexSize = 8;

    TqGeSurfacePoints() = default;
    // Copies the points and the point index; no owner, no path.
    TqGeSurfacePoints(const TqGeSurfacePoints& other);
    // Copies the points and the point index; owner and path stay.
    TqGeSurfacePoints& operator=(const TqGeSurfacePoints& other);
    ~TqGeSurfacePoints() override = default;

    int GetCount() const { return m_points.length(); }
    TqGePoint3d& GetAt(int i) { return m_points[i]; }
    const TqGePoint3d& GetAt(int i) const { return m_points[i]; }
    TqGePoint3d& operator[](int i) { return m_points[i]; }
    const TqGePoint3d& operator[](int i) const { return m_points[i]; }
    void SetAt(int i, const TqGePoint3d& point) { m_points[i] = point; }
    int Add(double x, double y, double z) { return m_points.append(TqGePoint3d(x, y, z)); }
    int Add(const TqGePoint3d& point) { return m_points.append(point); }
    // A negative n gives 0.
    void SetSize(int n) { m_points.setLogicalLength(n < 0 ? 0 : n); }
    void RemoveAt(int i);
    void RemoveFirst();
    void RemoveLast();
    // Releases the point storage; the point index stays.
    void RemoveAll() { m_points.setPhysicalLength(0); }

    // A new array of 3n doubles (x, y, z of the first min(n, count) points,
    // zeros after them) that the caller frees with delete[]; n = 0 stands for
    // the point count; null when that count is 0.
    double* GetPointsAsPtr(int n) const;
    // A new array of eight doubles (the caller frees it): the point index,
    // zeros where it holds fewer values.
    double* GetPointIndexAsPtr() const;
    // The point index becomes the eight values given (nothing for null).
    void SetPointIndexFromPtr(double (*values)[8]);
    int GetPointIndexCount() const { return m_pointIndex.length(); }
    double GetPointIndexAt(int i) const { return m_pointIndex[i]; }

    void SetOwnerSurface(TqGeSurface* surface) { m_owner = surface; }
    TqGeSurface* GetOwnerSurface() const { return m_owner; }
    void SetFilePath(const CString& path) { m_path = path; }
    const CString& GetFilePath() const { return m_path; }

    // Writes the points file to the stored path: the new content goes to a
    // temporary file beside it, which then replaces the old one, so a failed
    // write leaves the old file whole. 1 when written, 0 otherwise.
    int Save();
    // The same to another path; the stored path stays.
    int SaveAs(const CString& path);
    // Replaces the content from the stored path: 1 when read or recognised as
    // foreign (then empty, and the owner shows why), 0 when there is no path
    // or the file could not be read (then empty). LastLoadState tells which.
    int Load();
    TqMt::SideFileState LastLoadState() const { return m_lastLoad; }
    // The whole file content. Loading checks every count against the bytes
    // left and raises the archive's exception for damaged content.
    void Serialize(CArchive& ar) override;
    void AssertValid() const override {}
    void Dump(CDumpContext&) const override {}

private:
    void clear();

    ZcArray<TqGePoint3d> m_points;
    ZcArray<double> m_pointIndex;
    TqGeSurface* m_owner = nullptr;
    CString m_path;
    TqMt::SideFileState m_lastLoad = TqMt::kSideFileNotLoaded;
};
