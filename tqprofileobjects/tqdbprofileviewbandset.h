#pragma once
// TqDbProfileViewBandSet: the bands of a profile view, stacked above and
// below its grid. Each view owns one, with the view as its owner (every
// read and write check goes to the view); named sets stand alone in the
// module's style tree. For now the set keeps its block settings and is
// filed without bands; the band records come with the band styles.
#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqpfembeddedset.h"
#include "tqstyles/tqdblabelset.h"
#include "wincore/cstring.h"

class TqDbProfileViewBandSet : public TqPfEmbeddedSet<TqDbLabelSet> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileViewBandSet, TqBsAppNameChange);

    TqDbProfileViewBandSet();
    TqDbProfileViewBandSet(const TqDbProfileViewBandSet& other);
    TqDbProfileViewBandSet& operator=(const TqDbProfileViewBandSet& other);
    ~TqDbProfileViewBandSet() override;

    // Kept for the command modules; nothing here reads them.
    bool insertBlock() const;
    void setInsertBlock(bool insert);
    CString blockName() const;
    void setBlockName(const CString& name);

private:
    bool m_insertBlock = false;
    CString m_blockName;
};
