#pragma once
// TqRsSectionViewProjection: the mark of an object of the drawing projected
// into a section view: where it stands (offset, elevation), how it is
// labelled, what kind of object it is with its semantics, and how its
// elevation is taken. Its kind, name and layer follow from the object.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "tqstyles/tqrsprojectionsource.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"

class TqDbSampleLine;
class TqDbSectionView;
class TqRsSectionViewProjectionSet;

class TqRsSectionViewProjection : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 2;

    explicit TqRsSectionViewProjection(double offset = -1e20, double elevation = 0.0,
                                       ZcDbObject* owner = nullptr);
    // Every field; the copy belongs to no set.
    TqRsSectionViewProjection(const TqRsSectionViewProjection& other);
    TqRsSectionViewProjection& operator=(const TqRsSectionViewProjection& other);
    ~TqRsSectionViewProjection() override;

    CString name() const;
    // False, nothing changed, for an empty name, the current one in any
    // letter case, or one another mark of its set holds.
    bool setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    ZcGePoint2d position() const;
    void setPosition(const ZcGePoint2d& position);
    double offset() const;
    void setOffset(double offset);
    double elevation() const;
    void setElevation(double elevation);
    // Offset and elevation both known.
    bool isValid() const;
    bool visibility() const;
    void setVisibility(bool visible);
    ZcDbObjectId labelStyleId() const;
    void setLabelStyleId(const ZcDbObjectId& id);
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
    CString elevationSurface() const;
    void setElevationSurface(const CString& surface);

    // The projected object, and what follows from it: its kind (by its
    // class), the name of a geo-point or network, its layer's name. An
    // object that does not open leaves the stored id, with kind 0 and both
    // names empty.
    ZcDbObjectId projectionEntityId() const;
    void setProjectionEntityId(const ZcDbObjectId& id);
    TqSt::ProjectionObjectType objectType() const;
    CString objectName() const;
    CString objectLayerName() const;
    // "Проекция" for kind 0 and any unknown kind, else the kind's caption.
    CString objectTypeName() const;
    // The owner as a section view; null without one.
    TqDbSectionView* ownerSectionView() const;

    // Classifies the object anew and projects it onto the sample line: the
    // first crossing of a curve, the position of a point object, the stored
    // offset of kind 0; then the elevation rule. False, the position kept,
    // when the object does not open or gives no offset; false, the new
    // offset kept, when no elevation results. An absent elevation stays
    // absent: no delta is added to it.
    bool updateProjection(const TqDbSampleLine* line);

    // Version 2: name to projection entity, then object name and layer
    // name (version 1 lacks those two). A newer version answers
    // eMakeMeProxy; version 0 reads nothing more.
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    friend class TqRsSectionViewProjectionSet;

    CString m_name;
    CString m_description;
    ZcGePoint2d m_position;
    bool m_visibility = true;
    ZcDbObjectId m_labelStyleId;
    TqSt::ProjectionObjectType m_objectType = TqSt::kProjectionObject;
    CString m_semanticMaterial;
    double m_semanticDiameter = 0.0;
    std::int32_t m_semanticCount = 0;
    CString m_semanticNote;
    TqSt::ProjectionElevationType m_elevationType = TqSt::kProjectionElevationObject;
    double m_elevationDelta = 0.0;
    CString m_elevationSurface;
    ZcDbObjectId m_projectionEntityId;
    CString m_objectName;
    CString m_objectLayerName;
    // The set it belongs to, for the uniqueness of names; not filed.
    const TqRsSectionViewProjectionSet* m_set = nullptr;
};
