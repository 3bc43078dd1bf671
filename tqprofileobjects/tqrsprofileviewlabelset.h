#pragma once
// TqRsProfileViewLabelSet: the label entities of one profile view, by id in
// the order they were added; the view owns the set and its checks go to the
// view. Older drawings' label records, and the set's filing, come with the
// view labels.
#include "tqobjects/tqrsobject.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbobjectid.h"

class TqRsProfileViewLabelSet : public TqRsObject {
public:
    explicit TqRsProfileViewLabelSet(ZcDbObject* owner = nullptr);
    TqRsProfileViewLabelSet(const TqRsProfileViewLabelSet& other);
    // The ids; the owner stays.
    TqRsProfileViewLabelSet& operator=(const TqRsProfileViewLabelSet& other);
    ~TqRsProfileViewLabelSet() override;

    int labelCount() const;
    // The null id outside the list.
    ZcDbObjectId labelIdAt(int index) const;
    // False when the id is listed already.
    bool labelAppend(const ZcDbObjectId& id);
    // False when the id is not listed.
    bool labelRemove(const ZcDbObjectId& id);

private:
    ZcDbObjectIdArray m_labelIds;
};
