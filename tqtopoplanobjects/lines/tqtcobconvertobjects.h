#pragma once
// Replaces the topographic 2D lines of older drawings (`TqDbPolylineParam`,
// a host lightweight polyline) by topographic 3D lines of the same shape,
// rule, view, width and justification that take over the old lines'
// identity: id, handle, extended data and extension dictionary. The module
// runs it on every drawing load, after the data cache has read the drawing.
class ZcDbEntity;

class TqTcObConvertObjects {
public:
    TqTcObConvertObjects() = default;
    TqTcObConvertObjects(const TqTcObConvertObjects&) = delete;
    TqTcObConvertObjects& operator=(const TqTcObConvertObjects&) = delete;
    virtual ~TqTcObConvertObjects();

    // Every topographic 2D line of the working drawing: those of the blocks
    // first, then those of the layouts, found by a selection of the whole
    // drawing and converted under the status-bar progress meter "Converting
    // objects..." (none when there are none). Answers 0.
    int convertObjects();
    // One open entity. A topographic 2D line is replaced in the drawing by
    // its 3D line, and `entity` then points at the new line, open as the old
    // one was; a hand-over the host refuses leaves the old line and `entity`
    // as they were. 3, nothing changed, for any other entity; else 0.
    int convertPolyline(ZcDbEntity*& entity);
};
