#pragma once
// The geological index class: the nine parts of a geological index (three
// groups of a base text with an upper and a lower index) and its colour. It
// composes the index as multiline text for labels and columns; any text is
// accepted in any part.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleobject.h"
#include "zrx/cm/zcmcolor.h"

class TqDbGeologyClassGeoindex : public TqDbStyleObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyClassGeoindex, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbGeologyClassGeoindex();
    TqDbGeologyClassGeoindex(const TqDbGeologyClassGeoindex& other);
    TqDbGeologyClassGeoindex& operator=(const TqDbGeologyClassGeoindex& other);
    ~TqDbGeologyClassGeoindex() override;

    CString n1() const;
    void setN1(const CString& text);
    CString h1() const;
    void setH1(const CString& text);
    CString l1() const;
    void setL1(const CString& text);
    CString n2() const;
    void setN2(const CString& text);
    CString h2() const;
    void setH2(const CString& text);
    CString l2() const;
    void setL2(const CString& text);
    CString n3() const;
    void setN3(const CString& text);
    CString h3() const;
    void setH3(const CString& text);
    CString l3() const;
    void setL3(const CString& text);
    ZcCmColor color() const;
    void setColor(const ZcCmColor& color);

    // The index as multiline text: obliquing 0, centred, and each group's
    // base text followed by its upper index stacked over its lower one at
    // 0.6 of the height; the codes stand in full even when every part is
    // empty.
    CString indexFormat();

    // With entities referencing the class, redraws the borehole column views
    // and then the geological sections that may show it.
    void referenceUpdate() const override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    CString m_n1, m_h1, m_l1;
    CString m_n2, m_h2, m_l2;
    CString m_n3, m_h3, m_l3;
    ZcCmColor m_color;
};
