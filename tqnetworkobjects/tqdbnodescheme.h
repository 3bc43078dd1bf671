#pragma once
// A node scheme: a named diagram of one node of a network and the host block
// drawn for it at the node, turned along the node's main way. Every node owns
// exactly one; it counts as defined once its scheme name is set. It is filed
// by its node; its drawing comes with the network's node drawing.
#include <cstdint>

#include "wincore/cstring.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgevector2d.h"

class TqDbNet;
class TqDbVertex;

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
