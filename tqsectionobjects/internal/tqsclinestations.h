#pragma once
// The stations of a sections container's lines as last read, held beside
// its list while the drawing is open and never filed. Every change of a
// line puts the list in order again; with the stations held, the line that
// changed is read and moved alone, where the whole list used to be read
// line by line.
#include <unordered_map>
#include <vector>

#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbobjectid.h"

class TqDbSampleLine;

namespace tqsc {

class LineStations {
public:
    // Nothing held: the next question reads every line of the list.
    void forget();
    // The id entered the list at its end, or left it (its first entry).
    void appended(const ZcDbObjectId& id);
    void removed(const ZcDbObjectId& id);

    // Puts `lines` in ascending station. Lines of equal stations keep their
    // order; a line that does not open, or whose station is not a number,
    // keeps its place. `held`, when given, is a line the caller holds open:
    // its station is taken from it. The lines read are those new to the
    // list, those that did not open before and `held`; where only one of
    // them changed in a list already in order, it alone moves.
    void sort(ZcDbObjectIdArray& lines, const TqDbSampleLine* held);
    // The station of a line of `lines` as held, read when it is not; false
    // when the line does not open.
    bool station(const ZcDbObjectIdArray& lines, const ZcDbObjectId& id, double& station);
    // Whether the id is one of `lines`.
    bool listed(const ZcDbObjectIdArray& lines, const ZcDbObjectId& id);
    // Whether `lines` stands as `sort` left it, every line read since.
    bool inOrder() const;

private:
    struct Held {
        double station = 0.0;
        int listed = 0;  // entries of the list with this id
        bool read = false;
    };
    // Holds the stations of `lines`, reading those not read; the ids whose
    // station came new or changed.
    void refresh(const ZcDbObjectIdArray& lines, const TqDbSampleLine* held,
                 std::vector<ZcDbObjectId>& changed);
    bool read(const ZcDbObjectId& id, const TqDbSampleLine* held, Held& entry) const;
    bool moveOne(ZcDbObjectIdArray& lines, const ZcDbObjectId& id, double was);
    void sortAll(ZcDbObjectIdArray& lines);

    std::unordered_map<ZcDbObjectId, Held> m_held;
    std::vector<ZcDbObjectId> m_unread;
    // While the list is in order: the station at each of its places, side
    // by side for the searches (a line new to the list stands as not a
    // number); empty when to be gathered again.
    std::vector<double> m_byPlace;
    bool m_holding = false;
    bool m_inOrder = false;
    // The station `held` had before, while a sort reads it anew.
    double m_movedFrom = 0.0;
};

}  // namespace tqsc
