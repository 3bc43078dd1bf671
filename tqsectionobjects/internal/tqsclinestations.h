#pragma once
// The stations of a sections container's lines as last read, held beside
// its list while the drawing is open and never filed. Every change of a
// line puts the list in order again; with the stations held, the line that
// changed is read and moved alone, where the whole list used to be read
// line by line. The stations held are keyed by the count of station changes
// (StationStamp): a line that moved, was erased or came back since is read
// again before any answer, however its station was changed and whether or
// not the module's reactor sorted the list after it.
#include <cstdint>
#include <unordered_map>
#include <utility>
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
    // order; a line that does not open (erased, not of the drawing, or held
    // open for write elsewhere), or whose station is not a number, keeps its
    // place. `held`, when given, is a line the caller holds open: its
    // station is taken from it. The lines read are those new to the list,
    // those that moved, were opened for write or did not open before, and
    // `held`; where only one of them changed in a list already in order, it
    // alone moves.
    void sort(ZcDbObjectIdArray& lines, const TqDbSampleLine* held);
    // The station of a line of `lines`, read again when it moved or was
    // opened for write since it was read. False when the line does not open
    // (erased, not of the drawing, or held open for write elsewhere).
    bool station(const ZcDbObjectIdArray& lines, const ZcDbObjectId& id, double& station);
    // Whether the id is one of `lines`.
    bool listed(const ZcDbObjectIdArray& lines, const ZcDbObjectId& id);
    // Whether `lines` stands as `sort` left it, no line added or moved
    // since.
    bool inOrder();

private:
    struct Held {
        double station = 0.0;  // as last read, when `known`
        int listed = 0;        // entries of the list with this id
        bool known = false;    // read once at least, and not found gone since
        bool current = false;  // read since the line last moved
    };
    // How a line answered when asked for its station.
    enum class Reading {
        kOpened,
        // Erased or not of the drawing: no station, it keeps its place.
        kGone,
        // Open for write elsewhere: no station for now, it keeps its place;
        // the station last read stands again once it opens unchanged.
        kBusy,
    };
    // The lines that moved since the count last seen are to be read again.
    void catchUp();
    // Holds the stations of `lines`, reading those not current; the ids
    // whose station came new or changed, with the station held before (not
    // a number when none).
    void refresh(const ZcDbObjectIdArray& lines, const TqDbSampleLine* held,
                 std::vector<std::pair<ZcDbObjectId, double>>& changed);
    Reading read(const ZcDbObjectId& id, const TqDbSampleLine* held, double& station) const;
    bool moveOne(ZcDbObjectIdArray& lines, const ZcDbObjectId& id, double was);
    void sortAll(ZcDbObjectIdArray& lines);

    std::unordered_map<ZcDbObjectId, Held> m_held;
    // Lines to read: new to the list, moved, erased or brought back, or not
    // opened when last tried.
    std::vector<ZcDbObjectId> m_unread;
    // While the list is in order: the station at each of its places, side
    // by side for the searches (a line new to the list stands as not a
    // number); empty when to be gathered again.
    std::vector<double> m_byPlace;
    bool m_holding = false;
    bool m_inOrder = false;
    // The count of station changes up to which m_held is current, and the
    // lines moved since, as last asked.
    std::uint64_t m_seen = 0;
    std::vector<ZcDbObjectId> m_moved;
};

}  // namespace tqsc
