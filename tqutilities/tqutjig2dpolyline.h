#pragma once
// The ready-made polyline input: while the user enters the polyline, a
// lightweight polyline grows in model space on layer "0" with the
// "CONTINUOUS" linetype. After the run the polyline's id and the result
// code tell the caller what was made.
#include "tqutilities/tqutjigpoly.h"

class TqUtJig2dPolyline : public TqUtJigPoly {
public:
    TqUtJig2dPolyline();
    ~TqUtJig2dPolyline() override;

    // Null until the first point, and again when the input left no polyline.
    const ZcDbObjectId& polylineId() const { return m_idPolyline; }
    // 5100 while running; the host result code of the end of input, -5002
    // when no polyline exists.
    int result() const { return m_nResult; }

    ZcDbObjectId m_idPlineLayer;
    ZcDbObjectId m_idLinetype;
    double m_dLinetypeScale = 1.0;
    CString m_strColor = L"0";

protected:
    bool onPointAdded(ZcGePoint3d& point, double& bulge) override;
    bool onPointRemoved() override;
    void onExit(int status, bool closed, double bulge) override;

private:
    ZcDbObjectId m_idPolyline;
    int m_nResult = 5100;
};
