/*
 * Provides a component whose points can be worked out by hand, together with the maker, locations
 * and filed headers that layout tests need around it. The start comes from the resolved anchor
 * plus the scaled offset; the middle, the end, the entity and the drawing are all derived from it,
 * so an anchor that cannot be resolved stops each of them. While a scope object lives, the
 * layout's maker for the line kind produces this class. Copying, owner changes and filing each go
 * through the base class first and then the component's own fields, in a fixed order.
 */
#pragma once
// A small label component kind for the layout and label-style tests: a
// segment of a given length along X, placed at its anchor plus an offset.
// It answers the line kind's anchor points (start, middle, end) and files
// its anchor and geometry after the common part.
#include <string>

#include "tqstyles/tqrslabelentity.h"
#include "tqstyles/tqrslabellayout.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbline.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace labeltest {

class SegmentComponent : public TqRsLabelEntity {
public:
    explicit SegmentComponent(ZcDbObject* owner = nullptr, double length = 10.0)
        : TqRsLabelEntity(owner), m_length(length) {
        m_anchorName = CString(TqSt::kLabelAnchorObject);
    }
    SegmentComponent(const SegmentComponent& other) : TqRsLabelEntity(other) { copyOwn(other); }

    TqSt::LabelEntityType type() const override { return TqSt::kLabelEntityLine; }
    TqRsLabelEntity* clone() const override { return new SegmentComponent(*this); }
    int isAnchor(const CString& name) const override { return m_anchorName == name ? 1 : 0; }
    // Only a component anchored to this very name changes; it falls back to the labelled object.
    void removeAnchor(const CString& name) override {
        if (m_anchorName == name) resetAnchorToObject(m_anchorName, m_anchorPoint);
    }
    int checkAnchor(const CString& name) const override {
        return checkAnchorThrough(m_anchorName.value(), name);
    }
    // Name and point are handed over together, because changing the anchor may concern both.
    int setAnchorName(const CString& name) { return setAnchor(m_anchorName, m_anchorPoint, name); }
    CString anchorName() const { return m_anchorName.value(); }
    unsigned int anchorPoint() const { return m_anchorPoint.value(); }
    // The raw setting, as a file could hold it.
    void forceAnchor(const CString& name) { m_anchorName = name; }
    void setOffset(double dx, double dy) {
        m_dx = dx;
        m_dy = dy;
    }

    ZcGePoint2d start() const {
        ZcGePoint2d base;
        ZcGeVector2d direction;
        // The direction is resolved but does not turn the segment, which runs along X in every
        // case.
        if (!resolveAnchor(m_anchorName.value(), m_anchorPoint.value(), base, direction))
            return undefinedPoint();
        // The scale applies to the offset, not to the anchor: with base (10, 0), offset (1, 2) and
        // scale 2 the start is (12, 4).
        const double s = scaleFactor();
        return ZcGePoint2d(base.x + m_dx * s, base.y + m_dy * s);
    }
    ZcGePoint2d acadPointLocation(unsigned char code) const override {
        const ZcGePoint2d p = start();
        // The undefined point is passed on before any arithmetic, because adding a length to it
        // would make it look like a real location.
        if (isUndefined(p)) return p;
        const double s = scaleFactor();
        switch (code) {
            case kAnchorStart:
                return p;
            case kAnchorMiddle:
                // With length 10 and scale 2, a start at (0, 0) gives the middle (10, 0) and the
                // end (20, 0).
                return ZcGePoint2d(p.x + m_length * s / 2, p.y);
            case kAnchorEnd:
                return ZcGePoint2d(p.x + m_length * s, p.y);
            default:
                return undefinedPoint();
        }
    }
    // The caller gets a new line that belongs to it, or null when the anchor cannot be resolved.
    ZcDbEntity* acadEntity() const override {
        const ZcGePoint2d a = acadPointLocation(kAnchorStart);
        if (isUndefined(a)) return nullptr;
        const ZcGePoint2d b = acadPointLocation(kAnchorEnd);
        return new ZcDbLine(ZcGePoint3d(a.x, a.y, 0), ZcGePoint3d(b.x, b.y, 0));
    }
    void drawEntity(ZcGiWorldDraw* draw, ZcDbEntity* drawn, ZcDbEntity*, bool) override {
        ZcDbObjectId layer;
        // The traits come first, since they apply to what is drawn after them. When they are
        // refused nothing is drawn.
        if (!prepareTraits(draw, drawn, m_color.value(), ZcDbObjectId(), -1, layer)) return;
        const ZcGePoint2d a = acadPointLocation(kAnchorStart);
        if (isUndefined(a)) return;
        const ZcGePoint2d b = acadPointLocation(kAnchorEnd);
        const ZcGePoint3d points[2] = {ZcGePoint3d(a.x, a.y, 0), ZcGePoint3d(b.x, b.y, 0)};
        draw->geometry().polyline(2, points, nullptr, -1);
    }
    TqStPropertyColor& color() { return m_color; }
    Zcad::ErrorStatus fileOut(ZcDbDwgFiler* filer) const { return dwgOutFields(filer); }
    // The common part alone.
    Zcad::ErrorStatus readCommon(ZcDbDwgFiler* filer) {
        // The qualified call goes round the override below, so the component's own fields stay
        // unread in the filer.
        return TqRsLabelEntity::dwgInFields(filer);
    }

protected:
    // Each property has its own owner pointer, so the new owner is passed on to all three. A
    // property added to this class has to be added here and in copyOwn.
    void setOwnerDbObject(ZcDbObject* owner) override {
        TqRsLabelEntity::setOwnerDbObject(owner);
        m_anchorName.setOwnerDbObject(owner);
        m_anchorPoint.setOwnerDbObject(owner);
        m_color.setOwnerDbObject(owner);
    }
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override {
        const Zcad::ErrorStatus es = TqRsLabelEntity::dwgOutFields(filer);
        if (es != Zcad::eOk) return es;
        // Anchor name, anchor point, offset and length follow the common part in this order, and
        // dwgInFields must read them in the same one. The colour is not filed, so reading leaves
        // it as it was.
        m_anchorName.dwgOutFields(filer);
        m_anchorPoint.dwgOutFields(filer);
        filer->writeDouble(m_dx);
        filer->writeDouble(m_dy);
        filer->writeDouble(m_length);
        return filer->filerStatus();
    }
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override {
        const Zcad::ErrorStatus es = TqRsLabelEntity::dwgInFields(filer);
        // If the common part fails, the component's own fields keep their values.
        if (es != Zcad::eOk) return es;
        m_anchorName.dwgInFields(filer);
        m_anchorPoint.dwgInFields(filer);
        filer->readDouble(&m_dx);
        filer->readDouble(&m_dy);
        filer->readDouble(&m_length);
        return filer->filerStatus();
    }

private:
    void copyOwn(const SegmentComponent& other) {
        m_anchorName = other.m_anchorName;
        m_anchorPoint = other.m_anchorPoint;
        m_color = other.m_color;
        m_dx = other.m_dx;
        m_dy = other.m_dy;
        m_length = other.m_length;
        // Done after the assignments, so that the properties end with this owner whatever their
        // assignment does with owners.
        setOwnerDbObject(other.ownerDbObject());
    }

    TqStPropertyString m_anchorName;
    TqStPropertyEnum m_anchorPoint{0u};
    TqStPropertyColor m_color;
    double m_dx = 0.0;
    double m_dy = 0.0;
    double m_length = 10.0;
};

inline TqRsLabelEntity* makeSegmentComponent() {
    return new SegmentComponent();
}

// Enters the segment kind as kind 1 for the scope, putting back what was there.
struct SegmentKindScope {
    // Setting a maker returns the one it replaces, and that is kept for the destructor. Nested
    // scopes therefore unwind correctly, the inner one first.
    SegmentKindScope()
        : previous(TqRsLabelLayout::setEntityMaker(TqSt::kLabelEntityLine, &makeSegmentComponent)) {
    }
    ~SegmentKindScope() { TqRsLabelLayout::setEntityMaker(TqSt::kLabelEntityLine, previous); }
    // A copy would put the earlier maker back a second time, possibly after another had been set.
    SegmentKindScope(const SegmentKindScope&) = delete;
    SegmentKindScope& operator=(const SegmentKindScope&) = delete;
    TqRsLabelLayout::EntityMaker previous;
};

// Locations of the labelled object: number n lies at (10 n, 0).
inline int labelTestLocation(unsigned int number, ZcGePoint2d& point, const TqRsLabelEntity*) {
    // Numbers above 100 are answered as not found and leave the point alone; 3, for example, lies
    // at (30, 0).
    if (number > 100) return 0;
    point = ZcGePoint2d(10.0 * number, 0.0);
    return 1;
}

// The fields of a layout of the version up to its component count, as
// that version filed them: every value differs from the defaults (flip
// on, allowed type 5, all flags on, current UCS, "Другая").
inline void writeLayoutHeader(ZcDbDwgFiler& f, std::uint32_t version) {
    // The properties come from a layout with default values, of which only the flip is changed;
    // the plain values further down are written directly.
    TqRsLabelLayout source;
    source.planReadableFlip() = true;
    f.writeUInt32(version);
    source.textStyle().dwgOutFields(&f);
    source.visibility().dwgOutFields(&f);
    source.displayMode().dwgOutFields(&f);
    source.layer().dwgOutFields(&f);
    source.useScale().dwgOutFields(&f);
    source.orientationReference().dwgOutFields(&f);
    source.planReadableText().dwgOutFields(&f);
    source.planReadableBias().dwgOutFields(&f);
    // The flip belongs in the middle of the record, between bias and insertion type, so a version
    // 3 record with it would shift everything after it. The parts for versions 2 and 3 stand at
    // the end. The caller writes the component count next.
    if (version >= 4) source.planReadableFlip().dwgOutFields(&f);
    source.forceInsertionType().dwgOutFields(&f);
    source.forceInsideCurve().dwgOutFields(&f);
    f.writeUInt8(5);
    f.writeBool(true);
    f.writeBool(true);
    if (version >= 2) f.writeBool(true);
    if (version >= 3) {
        f.writeUInt8(1);
        f.writeString(L"Другая");
    }
}

}  // namespace labeltest
