#pragma once
// A node scheme: a named diagram of one node of a network and the host block
// drawn for it at the node, turned along the node's main way. Every node owns
// exactly one; it counts as defined once its scheme name is set. It is filed
// by its node and drawn in plan with its node while the network shows node
// schemes.
#include <cstdint>

#include "wincore/cstring.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/rx/zcarray.h"

class TqDbNet;
class TqDbVertex;
class ZcGiWorldDraw;

class TqDbNodeScheme {
public:
    static constexpr std::int16_t kCurrentVersion = 1;

    explicit TqDbNodeScheme(TqDbNet* net, TqDbVertex* node = nullptr);
    TqDbNodeScheme(const TqDbNodeScheme&) = default;
    TqDbNodeScheme& operator=(const TqDbNodeScheme&) = default;
    virtual ~TqDbNodeScheme();

    // Scheme name, block name, main way and offset; answers 1.
    virtual int copyFrom(const TqDbNodeScheme* source);
    // Block name, main way and offset (a scheme stays undefined); answers 1.
    virtual int copyDrawingParam(const TqDbNodeScheme* source);

    TqDbNet* ownerNet() const { return m_pNet; }
    void setOwnerNet(TqDbNet* net) { m_pNet = net; }
    TqDbVertex* ownerNode() const { return m_pNode; }
    void setOwnerNode(TqDbVertex* node) { m_pNode = node; }
    int versionTqDbNodeScheme() const { return m_version; }
    CString scheme() const { return m_scheme; }
    void setScheme(const CString& scheme) { m_scheme = scheme; }
    int isDefined() const { return m_scheme.IsEmpty() ? 0 : 1; }
    CString blockName() const { return m_blockName; }
    void setBlockName(const CString& name) { m_blockName = name; }
    ZcGeVector2d vectorMainWay() const { return m_mainWay; }
    void setVectorMainWay(const ZcGeVector2d& way) { m_mainWay = way; }
    ZcGeVector2d offsetVector() const { return m_offset; }
    void setOffset(double x, double y) { m_offset = ZcGeVector2d(x, y); }

    // The plan (draw2d) when the network and the view are plan, else draw3d;
    // for hide, shade and render draw3d; nothing for other regenerations.
    // Always true.
    virtual bool worldDraw(ZcGiWorldDraw* draw);
    // The block exploded at the node's plan point (z 0), turned by the main
    // way and scaled by blockScale: its polylines at the network's pipe line
    // width, its texts left out, the rest as they draw. False when the block
    // does not exist, or for an undefined scheme while the network shows
    // schemes.
    virtual bool draw2d(ZcGiWorldDraw* draw) const;
    // Nothing; false.
    virtual bool draw3d(ZcGiWorldDraw* draw) const;
    // What draw2d (plan not 0) or draw3d records, as host entities the
    // caller owns. eOk.
    Zcad::ErrorStatus explode(ZcArray<void*>& entities, int plan);
    // On a well the scale that makes the block as wide in x as the well's
    // drawn diameter at the output scale; 1.0 on any other node, without
    // the block or for a block without width.
    double blockScale() const;

    // Version 1: scheme name, block name, main way, offset.
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // Below network stream version 6 nothing (version 0). A newer version
    // answers eMakeMeProxy: what follows it could not be found.
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    TqDbNet* m_pNet = nullptr;
    TqDbVertex* m_pNode = nullptr;
    std::int16_t m_version = kCurrentVersion;
    CString m_scheme;
    CString m_blockName;
    ZcGeVector2d m_mainWay{1.0, 0.0};
    ZcGeVector2d m_offset{0.0, 0.0};
};
