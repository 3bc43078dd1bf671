// Fuzzes the readers of the surface side files and of the polyline records:
// whatever the bytes, a reader either takes content that is consistent (every
// corner names a point, every link a face) or refuses it with the archive's
// exception; it never reads out of range or allocates beyond the input.
//
// The first byte chooses the reader; the second, for the faces file, how many
// points the owner surface holds (for the whole surface, where its points file
// ends); the rest is the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "afx/afx.h"
#include "afx/afxmessagebox.h"
#include "tqmathematics/tqgepolyline2d.h"
#include "tqmathematics/tqgepolyline3dwitharc.h"
#include "tqmathematics/tqgesurface.h"

namespace {

void require(bool fact) {
    if (!fact) __builtin_trap();
}

// Runs a reader over the bytes; the archive's exceptions are refusals.
template <class Read>
bool readBytes(const std::uint8_t* data, std::size_t size, Read&& read) {
    CMemFile file(data, static_cast<UINT>(size));
    try {
        CArchive ar(&file, CArchive::load, 512);
        read(ar);
        ar.Close();
        return true;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

void checkFaces(const TqGeSurfaceFaces& faces, int pointCount) {
    const int n = faces.GetCount();
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) {
            require(faces[i].GetIndex(k) >= 0);
            require(pointCount < 0 || faces[i].GetIndex(k) < pointCount);
            require(faces[i].GetLink(k) >= -1 && faces[i].GetLink(k) < n);
        }
}

// The whole surface over two files made of the input: the files it could
// not read must be left as they were.
void openSurface(const std::uint8_t* data, std::size_t size, std::size_t split) {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fuzz-sidefiles-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "S");
    split = std::min(split, size);
    const std::string points(reinterpret_cast<const char*>(data), split);
    const std::string faces(reinterpret_cast<const char*>(data) + split, size - split);
    std::ofstream(folder / "S" / "S.pnt", std::ios::binary | std::ios::trunc) << points;
    std::ofstream(folder / "S" / "S.tin", std::ios::binary | std::ios::trunc) << faces;
    TqGeSurface surface(L"S");
    surface.Init(CString(folder.wstring()));
    surface.Open();
    checkFaces(surface.GetSurfaceFaces(), surface.GetSurfacePoints().GetCount());
    const bool kept = surface.AreFilesKept();
    surface.Close();
    if (kept) {
        std::ifstream in(folder / "S" / "S.pnt", std::ios::binary);
        const std::string after((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        require(after == points);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int mode = data[0] % 7;
    const int ownerPoints = data[1];
    data += 2;
    size -= 2;
    afx::clearShownMessageBoxes();
    switch (mode) {
        case 0: {
            TqGeSurfacePoints points;
            readBytes(data, size, [&](CArchive& ar) { points.Serialize(ar); });
            // Never more values than the input could hold.
            require(std::size_t(points.GetCount()) * 24 <= size);
            require(std::size_t(points.GetPointIndexCount()) * 8 <= size);
            break;
        }
        case 1: {
            TqGeSurface owner(L"Owner");
            for (int i = 0; i < ownerPoints; ++i) owner.GetSurfacePoints().Add(i, i, i);
            if (readBytes(data, size,
                          [&](CArchive& ar) { owner.GetSurfaceFaces().Serialize(ar); })) {
                checkFaces(owner.GetSurfaceFaces(), ownerPoints);
                for (int i = 0; i < owner.GetSurfaceFaces().GetCount(); ++i)
                    delete owner.GetSurfaceFaces()[i].GetAcDbFace();
            }
            break;
        }
        case 2: {
            TqGeSurfaceFaces faces;
            if (readBytes(data, size, [&](CArchive& ar) { faces.Serialize(ar); }))
                checkFaces(faces, -1);
            require(std::size_t(faces.GetCount()) * 24 <= size);
            break;
        }
        case 3: {
            TqGePolyline2d pl;
            readBytes(data, size, [&](CArchive& ar) { pl.Serialize(ar); });
            require(std::size_t(pl.GetCount()) * 16 <= size);
            delete pl.GetAcDbPolyline();
            break;
        }
        case 4: {
            TqGePolyline3d pl;
            readBytes(data, size, [&](CArchive& ar) { pl.Serialize(ar); });
            require(std::size_t(pl.GetCount()) * 24 <= size);
            delete pl.GetAcDb3dPolyline();
            break;
        }
        case 5: {
            TqGePolyline3dWithArc pl;
            readBytes(data, size, [&](CArchive& ar) { pl.Serialize(ar); });
            require(std::size_t(pl.GetBulgeCount()) * 8 <= size);
            delete pl.GetAcDbPolyline();
            break;
        }
        case 6:
            // The second byte places the end of the points file, in steps of 4 bytes.
            openSurface(data, size, 4 * std::size_t(ownerPoints));
            break;
    }
    afx::clearShownMessageBoxes();
    return 0;
}
