/*
 * Carries one grip's position, callbacks, caller data and option bits between an entity and the
 * code that shows and drives the grip. It is a plain holder: it stores function pointers and hands
 * them back, and calls none of them itself. Callbacks that were not supplied stay null, so whoever
 * fetches one must test it before calling. The raw pointers it holds are neither copied in depth
 * nor freed.
 */
#pragma once
// A grip as an entity offers it through the grip-data interface: the point,
// the entity's own data and the callbacks the editor calls to draw it, to
// show its tooltip, its dimensions and its hot-grip operation, when the grip
// is right-clicked, when an item of its context menu is picked and as a grip
// operation starts, ends or is given up.
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbenums.h"
#include "zrx/ge/zcgepoint3d.h"

// Pointers are all this header needs of these classes, so their definitions are not included.
class ZcDbGripData;
class ZcDbDimData;
class ZcGiWorldDraw;
class ZcGiViewportDraw;

using ZcDbDimDataPtrArray = ZcArray<ZcDbDimData*>;
using GripWorldDrawPtr = bool (*)(ZcDbGripData* grip, ZcGiWorldDraw* wd,
                                  const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType type,
                                  ZcGePoint3d* imageGripPoint, double gripSize);
using GripViewportDrawPtr = void (*)(ZcDbGripData* grip, ZcGiViewportDraw* vd,
                                     const ZcDbObjectId& entityId,
                                     ZcDbGripOperations::DrawType type, ZcGePoint3d* imageGripPoint,
                                     int gripSize);
using GripOperationPtr = ZcDbGripOperations::ReturnValue (*)(ZcDbGripData* grip,
                                                             const ZcDbObjectId& entityId,
                                                             int contextFlags);
using GripToolTipPtr = const ZCHAR* (*)(ZcDbGripData* grip);
using GripDimensionPtr = void (*)(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                  double dimensionScale, ZcDbDimDataPtrArray& dimData);
// Called when the grip is right-clicked.
using GripRtClkHandler = ZcDbGripOperations::ReturnValue (*)(ZcDbGripData* grip,
                                                             const ZcDbObjectId& entityId,
                                                             int contextFlags);
// Told the index of the item picked from the grip's context menu.
using ContextMenuItemIndexPtr = void (*)(unsigned int itemIndex);
// Told how the grip operation stands: started, ended, given up, stretching
// or moving.
using GripOpStatusPtr = void (*)(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                 ZcDbGripOperations::GripStatus status);

// Copying is memberwise: copies share appData and the alternate base point with the original, and
// both must outlive every copy that is still used.
class ZcDbGripData {
public:
    ZcDbGripData() = default;
    // The context menu callback and the class of the application data have no parameter here; they
    // start null and are set through their own setters. All callbacks default to null, so a point
    // and a data pointer are enough for a simple grip.
    ZcDbGripData(const ZcGePoint3d& point, void* appData, GripOperationPtr hotGrip = nullptr,
                 GripOperationPtr hoverGrip = nullptr, GripRtClkHandler rightClick = nullptr,
                 GripWorldDrawPtr worldDraw = nullptr, GripViewportDrawPtr viewportDraw = nullptr,
                 GripOpStatusPtr opStatus = nullptr, GripToolTipPtr toolTip = nullptr,
                 GripDimensionPtr hoverDim = nullptr, GripDimensionPtr hotGripDim = nullptr,
                 unsigned bitFlags = 0, ZcGePoint3d* altBasePoint = nullptr)
        : m_point(point),
          m_appData(appData),
          m_hotGrip(hotGrip),
          m_hover(hoverGrip),
          m_rtClk(rightClick),
          m_worldDraw(worldDraw),
          m_viewportDraw(viewportDraw),
          m_opStatus(opStatus),
          m_toolTip(toolTip),
          m_hoverDim(hoverDim),
          m_hotGripDim(hotGripDim),
          m_bitFlags(bitFlags),
          m_altBasePoint(altBasePoint) {}

    const ZcGePoint3d& gripPoint() const { return m_point; }
    void setGripPoint(const ZcGePoint3d& pt) { m_point = pt; }
    // The pointer comes back untyped, exactly as it was given; the caller has to know what it
    // points to.
    void* appData() const { return m_appData; }
    void setAppData(void* appData) { m_appData = appData; }
    // Kept apart from appData: setting one does not update or check the other.
    ZcRxClass* appDataZcRxClass() const { return m_appDataClass; }
    void setAppDataZcRxClass(ZcRxClass* cls) { m_appDataClass = cls; }
    GripOperationPtr hotGripFunc() const { return m_hotGrip; }
    void setHotGripFunc(GripOperationPtr f) { m_hotGrip = f; }
    GripOperationPtr hoverFunc() const { return m_hover; }
    void setHoverFunc(GripOperationPtr f) { m_hover = f; }
    GripRtClkHandler rtClk() const { return m_rtClk; }
    void setRtClk(GripRtClkHandler f) { m_rtClk = f; }
    ContextMenuItemIndexPtr contextMenuItemIndexFunc() const { return m_contextMenuItem; }
    void setContextMenuItemIndexFunc(ContextMenuItemIndexPtr f) { m_contextMenuItem = f; }
    GripWorldDrawPtr worldDraw() const { return m_worldDraw; }
    void setWorldDraw(GripWorldDrawPtr f) { m_worldDraw = f; }
    GripViewportDrawPtr viewportDraw() const { return m_viewportDraw; }
    void setViewportDraw(GripViewportDrawPtr f) { m_viewportDraw = f; }
    GripOpStatusPtr gripOpStatFunc() const { return m_opStatus; }
    void setGripOpStatFunc(GripOpStatusPtr f) { m_opStatus = f; }
    GripToolTipPtr toolTipFunc() const { return m_toolTip; }
    void setToolTipFunc(GripToolTipPtr f) { m_toolTip = f; }
    GripDimensionPtr hoverDimensionFunc() const { return m_hoverDim; }
    void setHoverDimensionFunc(GripDimensionPtr f) { m_hoverDim = f; }
    GripDimensionPtr hotGripDimensionFunc() const { return m_hotGripDim; }
    void setHotGripDimensionFunc(GripDimensionPtr f) { m_hotGripDim = f; }
    // Null means that no other base point was given. The address is stored, not the point, so a
    // later change to the caller's point shows through here.
    ZcGePoint3d* alternateBasePoint() const { return m_altBasePoint; }
    void setAlternateBasePoint(ZcGePoint3d* pt) { m_altBasePoint = pt; }
    unsigned bitFlags() const { return m_bitFlags; }
    // Replaces the whole word, including the two bits that setSkipWhenShared and
    // disableRubberBandLine manage; call it before them, or combine the bits first.
    void setBitFlags(unsigned flags) { m_bitFlags = flags; }
    // Bit value 1 of m_bitFlags holds this option.
    bool skipWhenShared() const { return m_bitFlags & 1; }
    // Touches only its own bit: with flags at 2, true gives 3 and false gives 2 again.
    void setSkipWhenShared(bool skip) { m_bitFlags = skip ? (m_bitFlags | 1) : (m_bitFlags & ~1u); }
    // Bit value 2 holds this option, independent of the one above.
    bool isRubberBandLineDisabled() const { return m_bitFlags & 2; }
    // The argument is in the negative sense: true sets the bit and turns the line off. With flags
    // at 3, false leaves 1.
    void disableRubberBandLine(bool disable) {
        m_bitFlags = disable ? (m_bitFlags | 2) : (m_bitFlags & ~2u);
    }

private:
    // Held by value, unlike the alternate base point.
    ZcGePoint3d m_point;
    // Not owned: the class has no destructor, so whoever allocated the data must release it.
    void* m_appData = nullptr;
    ZcRxClass* m_appDataClass = nullptr;
    GripOperationPtr m_hotGrip = nullptr;
    GripOperationPtr m_hover = nullptr;
    GripRtClkHandler m_rtClk = nullptr;
    ContextMenuItemIndexPtr m_contextMenuItem = nullptr;
    GripWorldDrawPtr m_worldDraw = nullptr;
    GripViewportDrawPtr m_viewportDraw = nullptr;
    GripOpStatusPtr m_opStatus = nullptr;
    GripToolTipPtr m_toolTip = nullptr;
    GripDimensionPtr m_hoverDim = nullptr;
    GripDimensionPtr m_hotGripDim = nullptr;
    // One word for the options, so bits without an accessor here survive the single-bit setters.
    unsigned m_bitFlags = 0;
    // Not owned either.
    ZcGePoint3d* m_altBasePoint = nullptr;
};

using ZcDbGripDataPtrArray = ZcArray<ZcDbGripData*>;
using ZcDbGripDataArray = ZcArray<ZcDbGripData>;
