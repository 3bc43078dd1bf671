#pragma once
// The record of one pipe run of a network: the run between vertex i and
// vertex i + 1. The plan geometry lives in the network; the record keeps the
// pipe's description and dimensions, the stored (outer bottom) elevations of
// both ends, its slope, pipe and cable counts, insulation and foundation,
// the casings laid over it (owned) and its channel (held by value). Its
// network owns it; reads and changes pass the network's open checks.
#include <cstddef>
#include <cstdint>

#include "tqnetworkobjects/tqdbchannel.h"
#include "tqnetworkobjects/tqntglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/rx/zcarray.h"

class TqDbCase;
class TqDbNet;

class TqDbSegmentInfo {
public:
    static constexpr std::int16_t kCurrentVersion = 5;

    // The diameter takes the network's default, the slope its minimal slope.
    explicit TqDbSegmentInfo(TqDbNet* net);
    TqDbSegmentInfo(const TqDbSegmentInfo&) = delete;
    TqDbSegmentInfo& operator=(const TqDbSegmentInfo&) = delete;
    // Deletes the casings, first to last.
    virtual ~TqDbSegmentInfo();
    // A network takes one per run at every vertex: taken from a pool.
    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

    // The same pipe as the source (used when a span is divided): the owner
    // and every field as stored, the channel's sizes; not the casings, the
    // further value or the version.
    void copy(const TqDbSegmentInfo* source);

    // ---- Texts
    CString materialPipe() const;
    void setMaterialPipe(CString text);
    CString typePipe() const;
    void setTypePipe(const CString& text);
    CString pipeName() const;
    void setPipeName(const CString& text);
    CString pipeGost() const;
    void setPipeGost(const CString& text);
    CString pipeIsolation() const;
    void setPipeIsolation(const CString& text);
    CString isolationName() const;
    void setIsolationName(const CString& text);
    CString isolationType() const;
    void setIsolationType(const CString& text);
    CString isolationGost() const;
    void setIsolationGost(const CString& text);
    CString foundationName() const;
    void setFoundationName(CString text);
    CString pipeTag1() const;
    void setPipeTag1(const CString& text);
    CString pipeTag2() const;
    void setPipeTag2(const CString& text);
    CString pipeTag3() const;
    void setPipeTag3(const CString& text);

    // ---- Dimensions. A run without a pipe type and name carries cables
    // only: its diameters answer the unset value (-1e20), whatever is stored.
    int isCable() const;
    double pipeDiam() const;
    void setPipeDiam(double diameter);
    double wallWidth() const;
    void setWallWidth(double width);
    double pipeDiameterOuter() const;
    double pipeDiameterConditional() const;
    void setPipeDiameterConditional(double diameter);
    double foundationWidth() const;
    void setFoundationWidth(double width);
    bool isFoundationNatural() const;
    void setIsFoundationNatural(bool natural);
    double water() const { return m_water; }
    void setWater(double value) { m_water = value; }
    int pipeCount() const;
    void setPipeCount(int count);
    int cableCount() const;
    void setCableCount(int count);
    int isInChannel() const;
    void setInChannel(int inChannel);
    TqDbChannel* getChannel();
    const TqDbChannel* getChannel() const;

    // ---- Elevations (stored at the outer bottom of the pipe)
    double zInStartOfSegment() const { return m_zStart; }
    void setZInStartOfSegment(double z);
    double zInEndOfSegment() const { return m_zEnd; }
    void setZInEndOfSegment(double z);
    double bias() const { return m_bias; }
    void setBias(double bias);
    // The elevation of a level of the pipe at a stored elevation z; with the
    // slope switch set the run's slope (radians) tilts the section. A run
    // without a pipe has no pipe levels: the unset value.
    double elevationByType(double z, TqNt::ElevationType type, int withSlope) const;
    double startElevation(TqNt::ElevationType type) const;
    double endElevation(TqNt::ElevationType type) const;

    // ---- Geometry through the owner network
    double bulge() const;
    int setBulge(double bulge);
    // The plan length of the run between its pipe ends; -1e20 without an
    // owner or outside its span list.
    double length2d() const;
    // The length in space, an arc run along its sampled helix.
    double length3d() const;

    // The content with its value fields filled for this run at a network
    // parameter, through a transient span label of the owner network.
    CString tooltip(const CString& content, double param) const;

    // ---- Owner and casings
    TqDbNet* ownerNet() const { return m_pNet; }
    void addCase(TqDbCase* casing);
    int numberCases() const;
    // Takes the casing out of the list; the caller owns it then.
    void removeCase(int index);
    TqDbCase* getCase(int index) const;

    int versionTqDbSegmentInfo() const { return m_version; }

    // ---- Filing inside the network's stream: version 5.
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // Versions 0 to 5 (no version word below network stream version 6). A
    // newer version answers eMakeMeProxy, a failed read the filer's status;
    // a casing count the stream cannot hold fails the read and keeps the
    // casings already held.
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    bool hasPipe() const;
    void assertRead() const;
    void assertWrite() const;
    int ownIndex() const;
    Zcad::ErrorStatus readTail(ZcDbDwgFiler* filer, int version);
    Zcad::ErrorStatus readCases(ZcDbDwgFiler* filer);

    CString m_materialPipe;
    CString m_typePipe;
    CString m_pipeName;
    CString m_pipeGost;
    CString m_pipeIsolation;
    CString m_isolationName;
    CString m_isolationType;
    CString m_isolationGost;
    double m_pipeDiam = 0.0;
    double m_wallWidth = 0.0;
    double m_pipeDiameterConditional = 0.0;
    double m_zStart = 0.0;
    double m_zEnd = 0.0;
    double m_bias = 0.0;
    bool m_inChannel = false;
    TqDbChannel m_channel;
    std::int32_t m_pipeCount = 1;
    std::int32_t m_cableCount = 1;
    double m_water = -1.0;
    TqDbNet* m_pNet = nullptr;
    ZcArray<TqDbCase*> m_cases;
    bool m_foundationNatural = false;
    CString m_foundationName;
    double m_foundationWidth = 0.0;
    CString m_pipeTag1;
    CString m_pipeTag2;
    CString m_pipeTag3;
    std::int16_t m_version = kCurrentVersion;
};
