#pragma once
// TqDbProfileViewBandSet: the bands of a profile view, stacked above the
// grid (the top list) and below it (the bottom list), nearest the grid
// first, and the profile aliases through which bands name profiles
// indirectly. Each view owns one, with the view as its owner (every read
// and write check goes to the view); named sets stand alone in the module's
// style tree. The set owns its bands and keeps each band's list location,
// owner and neighbour links, by which the bands stack themselves.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqpfembeddedset.h"
#include "tqstyles/tqdblabelset.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"

class TqRsProfileViewBand;

class TqDbProfileViewBandSet : public TqPfEmbeddedSet<TqDbLabelSet> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileViewBandSet, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbProfileViewBandSet();
    // Copies of the other's bands and its aliases; not its owner.
    TqDbProfileViewBandSet(const TqDbProfileViewBandSet& other);
    TqDbProfileViewBandSet& operator=(const TqDbProfileViewBandSet& other);
    ~TqDbProfileViewBandSet() override;

    // One bottom band of the vertical-geometry kind, 5.0 off the grid, drawn
    // by the standard vertical-geometry band style of the working drawing
    // (none when the drawing has no such style). Bands already in the set stay.
    virtual void createDefault();
    // Also the owner of every band.
    void setOwnerDbObject(ZcDbObject* owner) override;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // A band that fails to read ends the read with its status; the bands
    // read before it stay. Counts the record cannot hold fail it too.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    // ---- The two lists. The set takes the bands handed in. An index
    // outside a list gives null or false and changes nothing.
    int bandTopCount() const;
    int bandTopAppend(TqRsProfileViewBand* band);
    bool bandTopInsertAt(int index, TqRsProfileViewBand* band);
    TqRsProfileViewBand* bandTopFirst() const;
    TqRsProfileViewBand* bandTopLast() const;
    TqRsProfileViewBand* bandTopAt(int index) const;
    bool bandTopRemoveAt(int index);
    void bandTopRemoveAll();
    int bandBottomCount() const;
    int bandBottomAppend(TqRsProfileViewBand* band);
    bool bandBottomInsertAt(int index, TqRsProfileViewBand* band);
    TqRsProfileViewBand* bandBottomFirst() const;
    TqRsProfileViewBand* bandBottomLast() const;
    TqRsProfileViewBand* bandBottomAt(int index) const;
    bool bandBottomRemoveAt(int index);
    void bandBottomRemoveAll();

    // ---- By location: kind 0 the top list, any other the bottom list.
    int count(unsigned short kind) const;
    int append(TqRsProfileViewBand* band, unsigned short kind);
    TqRsProfileViewBand* at(int index, unsigned short kind) const;
    bool insertAt(int index, TqRsProfileViewBand* band, unsigned short kind);
    bool removeAt(int index, unsigned short kind);
    // The band moves one place by a copy: pointers to it are stale after.
    bool moveBandUp(int index, unsigned short kind);
    bool moveBandDown(int index, unsigned short kind);

    // Kept for the command modules; nothing here reads them.
    bool insertBlock() const;
    void setInsertBlock(bool insert);
    CString blockName() const;
    void setBlockName(const CString& name);

    // ---- Aliases: unique, non-empty names, each naming a profile.
    int aliasCount() const;
    // False for an empty or a taken name.
    bool aliasAppend(const CString& name, const ZcDbObjectId& profile);
    CString aliasNameAt(int index) const;
    // False for an empty name, the alias's own name or another alias's.
    bool aliasSetNameAt(int index, const CString& name);
    // The id when null or a profile; the null id otherwise or for an
    // unknown index or name.
    ZcDbObjectId aliasProfileAt(int index) const;
    ZcDbObjectId aliasProfileAt(const CString& name) const;
    bool aliasSetProfileAt(int index, const ZcDbObjectId& profile);
    bool aliasSetProfileAt(const CString& name, const ZcDbObjectId& profile);
    bool aliasRemoveAt(int index);
    void aliasRemoveAll();

private:
    using BandList = ZcArray<TqRsProfileViewBand*>;
    BandList& list(unsigned short kind) { return kind == 0 ? m_top : m_bottom; }
    const BandList& list(unsigned short kind) const { return kind == 0 ? m_top : m_bottom; }
    int listAppend(BandList& bands, TqRsProfileViewBand* band, std::uint8_t location);
    bool listInsertAt(BandList& bands, int index, TqRsProfileViewBand* band, std::uint8_t location);
    bool listRemoveAt(BandList& bands, int index);
    void listRemoveAll(BandList& bands);
    bool moveBand(int index, unsigned short kind, int to);
    Zcad::ErrorStatus readBands(ZcDbDwgFiler* filer, unsigned short kind);
    int aliasIndex(const CString& name) const;

    bool m_insertBlock = false;
    CString m_blockName;
    BandList m_top{0, 8};
    BandList m_bottom{0, 8};
    ZcArray<CString> m_aliasNames{0, 8};
    ZcDbObjectIdArray m_aliasProfiles{0, 8};
};
