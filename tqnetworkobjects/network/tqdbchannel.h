#pragma once
// The duct or trough in which the pipes or cables of one span of a network
// lie. Every pipe run record holds one by value, bound to it for life; the
// channel keeps its own dimensions (for reports and outside modules) and
// files them inside the run record's stream. It draws two walls along its
// span in plan and a box along it in 3D, sized by the network's settings.
#include <cstdint>

#include "zrx/db/zdbdwgfiler.h"

class TqDbNet;
class TqDbSegmentInfo;
class ZcGiWorldDraw;

class TqDbChannel {
public:
    static constexpr std::int16_t kCurrentVersion = 1;

    TqDbChannel();
    explicit TqDbChannel(TqDbSegmentInfo* owner);
    TqDbChannel(const TqDbChannel&) = default;
    TqDbChannel& operator=(const TqDbChannel&) = default;
    virtual ~TqDbChannel();

    // Width, height and thickness of another channel; id, bulge, version and
    // the binding stay.
    void copyFrom(const TqDbChannel* other);

    std::uint32_t id() const { return m_id; }
    void setId(std::uint32_t id) { m_id = id; }
    TqDbSegmentInfo* ownerSegment() const { return m_owner; }
    void setOwnerSegment(TqDbSegmentInfo* owner) { m_owner = owner; }
    // The network of the owner run; null without one.
    TqDbNet* ownerNet() const;
    double bulge() const { return m_bulge; }
    void setBulge(double bulge) { m_bulge = bulge; }
    double width() const { return m_width; }
    void setWidth(double width) { m_width = width; }
    double height() const { return m_height; }
    void setHeight(double height) { m_height = height; }
    double thickness() const { return m_thickness; }
    void setThickness(double thickness) { m_thickness = thickness; }
    int versionTqDbChannel() const { return m_version; }

    // The two walls in plan at the network's drawn channel width (widened
    // by the pipe line width and the bundle), clipped at the node outlines,
    // mitred with the channels of the neighbouring spans and trimmed at
    // their axes. False without an owner run or when the run is not in its
    // network's span list.
    virtual bool draw2d(ZcGiWorldDraw* draw) const;
    // A box of four thick lines from the run's start to its end elevation:
    // one pipe diameter high in a pipe network, 0.2 otherwise. False as
    // draw2d is.
    virtual bool draw3d(ZcGiWorldDraw* draw) const;

    // Version 1: id, width, height, thickness.
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // Nothing without an owner run. Below network stream version 6 the
    // version word is absent (version 0, same layout). A newer version
    // answers eMakeMeProxy: its layout is unknown and what follows in the
    // network's stream could not be found.
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    std::uint32_t m_id = 0;
    TqDbSegmentInfo* m_owner = nullptr;
    double m_bulge = 0.0;
    double m_width = 1.0;
    double m_height = 1.0;
    double m_thickness = 0.05;
    std::int16_t m_version = kCurrentVersion;
};
