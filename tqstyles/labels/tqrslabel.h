#pragma once
// One label kept by an object's label set: its style, visibility, flip and
// the offset by which the user dragged it (or, pinned, its absolute place).
// The object modules derive their label records and draw dragged ones.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDwgFiler;
class ZcDbEntity;
class ZcGiWorldDraw;
class TqDbLabelStyle;

class TqRsLabel : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsLabel(ZcDbObject* owner = nullptr);
    // Copies the owner binding and the fields.
    TqRsLabel(const TqRsLabel& other);
    TqRsLabel& operator=(const TqRsLabel& other);
    ~TqRsLabel() override;

    ZcDbObjectId styleId() const;
    void setStyleId(const ZcDbObjectId& id);
    bool visibility() const;
    void setVisibility(bool visibility);
    bool isFlip() const;
    void setIsFlip(bool flip);
    bool isPinned() const;
    void setIsPinned(bool pinned);
    ZcGeVector2d offset() const;
    void setOffset(const ZcGeVector2d& offset);

    // The offset is not zero within the host's default tolerance.
    bool isDragged() const;
    ZcGePoint3d position(const ZcGePoint2d& location) const;

    // An undragged label draws its style's layout; a dragged one draws
    // nothing here (the modules' records draw it).
    virtual void drawLabel(ZcGiWorldDraw* draw, TqDbLabelStyle* style, ZcDbEntity* entity);
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    ZcDbObjectId m_idStyle;
    bool m_bVisibility = true;
    bool m_bFlip = false;
    bool m_bPinned = false;
    ZcGeVector2d m_offset;
};
