#pragma once
// A projection source: one object of the drawing to be projected onto the
// views of an alignment (its sections, its profiles), its kind, how the
// elevation of the projected points is found, and the semantic data
// (material, diameter, count, note) the projection's labels show. A set
// of them is a named, described list; both live inside a database object.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqRsProjectionSourceSet;
class ZcDbDwgFiler;

namespace TqSt {
enum ProjectionObjectType : std::int32_t {
    kProjectionObject = 0,
    kProjectionPlatformPoint = 1,
    kProjectionPlatformBlock = 2,
    kProjectionPolyline2d = 3,
    kProjectionPolyline3d = 4,
    kProjectionSpline = 5,
    kProjectionGeopoint = 6,
    kProjectionGeoline = 7,
    kProjectionPlatformLine = 8,
    kProjectionLine = 9,
    kProjectionPlatformArc = 10,
    kProjectionArc = 11,
    kProjectionClothoid = 12,
    kProjectionNetwork = 13,
};
enum ProjectionElevationType : std::int32_t {
    kProjectionElevationPipeHalf = 0,
    kProjectionElevationObject = 1,
    kProjectionElevationSection = 2,
    kProjectionElevationSurface = 3,
    kProjectionElevationPipeFull = 4,
    kProjectionElevationPipe = 5,
};
}  // namespace TqSt

class TqRsProjectionSource : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsProjectionSource(ZcDbObject* owner = nullptr);
    // A copy belongs to no set.
    TqRsProjectionSource(const TqRsProjectionSource& other);
    TqRsProjectionSource& operator=(const TqRsProjectionSource& other);
    ~TqRsProjectionSource() override;

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

    CString name() const;
    // False (nothing changed) for an empty name, the same name in another
    // case or a name the source's set already holds.
    bool setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    TqSt::ProjectionObjectType objectType() const;
    void setObjectType(TqSt::ProjectionObjectType type);
    CString semanticMaterial() const;
    void setSemanticMaterial(const CString& material);
    double semanticDiameter() const;
    void setSemanticDiameter(double diameter);
    int semanticCount() const;
    void setSemanticCount(int count);
    CString semanticNote() const;
    void setSemanticNote(const CString& note);
    TqSt::ProjectionElevationType elevationType() const;
    void setElevationType(TqSt::ProjectionElevationType type);
    double elevationDelta() const;
    void setElevationDelta(double delta);
    CString elevationObjectName() const;
    void setElevationObjectName(const CString& name);
    ZcDbObjectId projectionEntityId() const;
    void setProjectionEntityId(const ZcDbObjectId& id);
    CString objectName() const;
    void setObjectName(const CString& name);
    TqRsProjectionSourceSet* ownerSet() const { return m_pOwnerSet; }
    void setOwnerSet(TqRsProjectionSourceSet* set) { m_pOwnerSet = set; }

    CString objectTypeName() const;
    // "<НЕТ ЗНАЧЕНИЯ>" when the entity cannot be opened.
    CString objectLayerName() const;

private:
    CString m_strName;
    CString m_strDescription;
    std::int32_t m_nObjectType = TqSt::kProjectionObject;
    CString m_strSemanticMaterial;
    double m_dSemanticDiameter = 0.0;
    std::int32_t m_nSemanticCount = 0;
    CString m_strSemanticNote;
    std::int32_t m_nElevationType = TqSt::kProjectionElevationObject;
    double m_dElevationDelta = 0.0;
    CString m_strElevationObjectName;
    ZcDbObjectId m_idProjectionEntity;
    CString m_strObjectName;
    TqRsProjectionSourceSet* m_pOwnerSet = nullptr;
};
