// The network's DWG record (version 21; versions 5 to 21 read by gates, 1 to
// 4 converted from the layout of early releases) and its DXF record (the
// version and the two names).
#include <cmath>
#include <cstdint>

#include "../internal/tqntfiling.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqstyles/tqgedwgio.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/db/zdbxrecord.h"
#include "zrx/ge/zcgedwgio.h"

namespace {

// The prefix map is filed as this many texts, keys 0 upwards.
constexpr std::int32_t kNetFilingPrefixCount = 27;
// The status of a stream whose stored counts do not fit together.
constexpr Zcad::ErrorStatus kNetFilingBadCount = Zcad::eInvalidInput;
// The status of a stream holding a number that is not finite where the
// network keeps only finite ones.
constexpr Zcad::ErrorStatus kNetFilingBadValue = Zcad::eInvalidInput;
// DXF statuses: an item out of its place, no subclass marker.
constexpr auto kNetDxfOrder = static_cast<Zcad::ErrorStatus>(50);
constexpr auto kNetDxfNoSubclass = static_cast<Zcad::ErrorStatus>(52);

// Files the count first and then x and y of each pair, the layout readNetFilingPairs expects: two
// pairs make one 32-bit count and four doubles, and an empty list makes a lone 0.
void writeNetFilingPairs(ZcDbDwgFiler* filer, const ZcArray<ZcGePoint2d>& pairs) {
    filer->writeInt32(pairs.length());
    for (int i = 0; i < pairs.length(); ++i) {
        filer->writeDouble(pairs[i].x);
        filer->writeDouble(pairs[i].y);
    }
}

// A count followed by that many pairs of doubles, each pair handed on; a
// count the bytes left cannot hold fails before anything is read, and a pair
// that is not finite (the setters refuse it) fails the read.
template <class Take>
Zcad::ErrorStatus readNetFilingPairs(ZcDbDwgFiler* filer, Take&& take) {
    std::int32_t count = 0;
    if (Zcad::ErrorStatus es = filer->readInt32(&count); es != Zcad::eOk) return es;
    // The sign is tested before the cast, which would turn a negative count into a huge one. The
    // bar is two bytes a pair: a count of 500 with 900 bytes left fails, as 1000 > 900.
    if (count < 0 || static_cast<std::size_t>(count) * 2 > filer->bytesLeft())
        return kNetFilingBadCount;
    for (std::int32_t i = 0; i < count; ++i) {
        double a = 0.0, b = 0.0;
        filer->readDouble(&a);
        filer->readDouble(&b);
        // The status is tested once for both reads, and before the values are looked at, so that a
        // pair cut off by the end of the stream is not handed on as zeros.
        if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
        if (!std::isfinite(a) || !std::isfinite(b)) {
            // The filer is marked as well as the result returned, so that a caller who looks only
            // at filerStatus() sees the failure too.
            filer->setFilerStatus(kNetFilingBadValue);
            return kNetFilingBadValue;
        }
        // Pairs handed on before a later one fails stay with the taker. Undoing them is left to
        // the caller; dwgInFields does it by putting the whole network back.
        take(a, b);
    }
    return Zcad::eOk;
}

// Text made of 16-bit character codes, at most `limit` characters.
CString netFilingTextOfCodes(const ZcArray<int>& codes, int limit) {
    // Each code is cut to its low 16 bits before it becomes a character: 65601 (0x10041) gives
    // 0x0041, the letter A. Codes past the limit are dropped, so 20 codes with a limit of 11 give
    // 11 characters.
    CString text;
    for (int i = 0; i < codes.length() && i < limit; ++i)
        text += static_cast<wchar_t>(static_cast<std::uint16_t>(codes[i]));
    return text;
}

// The layouts of versions 1 and 2 file single numbers as arrays. An empty array, or one the
// version does not have, gives the fallback; values after the first are ignored.
double netFilingFirstOr(const ZcArray<double>& values, double fallback) {
    return values.isEmpty() ? fallback : values[0];
}

// The (name, value) text pairs of an xrecord's data.
template <class Take>
void forEachNetFilingPair(const ZcDbXrecord* record, Take&& take) {
    // The chain belongs to this function once rbChain has succeeded, and has to be released at the
    // end.
    resbuf* chain = nullptr;
    if (record->rbChain(&chain) != Zcad::eOk) return;
    // Steps two items at a time and stops when no partner is left: five items give the pairs (0,
    // 1) and (2, 3), and the fifth is ignored.
    for (const resbuf* rb = chain; rb && rb->rbnext; rb = rb->rbnext->rbnext) {
        const resbuf* value = rb->rbnext;
        // A pair with a non-text half is skipped whole. The step stays two items, so the pairs
        // after it keep their match of name and value.
        if (zdbi::groupKind(rb->restype) != zdbi::GroupKind::kString ||
            zdbi::groupKind(value->restype) != zdbi::GroupKind::kString)
            continue;
        // The taker gets CString copies, which outlive the chain released below. A null string is
        // handed on as an empty text.
        take(CString(rb->resval.rstring ? rb->resval.rstring : L""),
             CString(value->resval.rstring ? value->resval.rstring : L""));
    }
    zcutRelRb(chain);
}

}  // namespace

// ---- DWG

Zcad::ErrorStatus TqDbNet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Zcad::ErrorStatus es = TqDbCurve::dwgOutFields(filer); es != Zcad::eOk) return es;
    // The version goes ahead of the network's own fields because dwgInFields must know it before
    // it can choose a layout.
    filer->writeInt16(kCurrentVersion);
    writeNetFields(filer);
    return Zcad::eOk;
}

// Writes the current layout without the base class data and the version, which lets dwgInFields
// use it for a copy in memory too. The order here must match readNetFields followed by
// readGatedFields item by item; a new field belongs at the end, with a higher version and a gate
// of its own.
void TqDbNet::writeNetFields(ZcDbDwgFiler* filer) const {
    const int n = numVerts();
    ZcArray<int> types, ids;
    ZcGePoint2dArray points;
    ZcGeDoubleArray bulges;
    types.setPhysicalLength(n);
    ids.setPhysicalLength(n);
    points.setPhysicalLength(n);
    for (int i = 0; i < n; ++i) {
        const TqDbVertex* node = vertex(i);
        // A missing node still takes a place, as type 0 and id -1, because the reader demands as
        // many types and ids as points.
        types.append(node ? static_cast<int>(node->typeVertex()) : 0);
        ids.append(node ? node->id() : -1);
        ZcGePoint2d point(0.0, 0.0);
        m_plan.getPointAt(static_cast<unsigned>(i), point);
        points.append(point);
    }
    // A bulge belongs to the span from vertex i to i + 1, so four vertices give three bulges and
    // an empty network gives none.
    for (int i = 0; i + 1 < n; ++i) bulges.append(bulgeAt(i));
    ZcGeDwgIO::outFields(filer, types);
    ZcGeDwgIO::outFields(filer, ids);
    ZcGeDwgIO::outFields(filer, points);
    ZcGeDwgIO::outFields(filer, bulges);
    filer->writeString(static_cast<const wchar_t*>(m_uniqueName));
    filer->writeString(static_cast<const wchar_t*>(m_description));
    filer->writeString(static_cast<const wchar_t*>(m_typeNet));
    filer->writeBoolean(m_direction);
    filer->writeDouble(m_pipeDiamDefault);
    filer->writeDouble(m_pipeLineWidth);
    filer->writeDouble(m_nameTextHeight);
    ZcGeDwgIO::outFields(filer, m_inscriptions);
    ZcGeDwgIO::outFields(filer, m_breakStarts);
    ZcGeDwgIO::outFields(filer, m_breakEnds);
    filer->writeDouble(m_minBias);
    filer->writeBoolean(m_endConnected);
    filer->writeBoolean(m_startConnected);
    // A connection's net and vertex are filed only when its flag is set. Both flags come before
    // either connection, and the end comes before the start; the reader relies on this order.
    if (m_endConnected) {
        filer->writeString(static_cast<const wchar_t*>(m_endConnectionNet));
        filer->writeInt32(m_endConnectionVertex);
    }
    if (m_startConnected) {
        filer->writeString(static_cast<const wchar_t*>(m_startConnectionNet));
        filer->writeInt32(m_startConnectionVertex);
    }
    filer->writeDouble(m_shaftDiamDefault);
    filer->writeDouble(m_drawChamberLengthDefault);
    filer->writeDouble(m_drawChamberWidthDefault);
    filer->writeDouble(m_drawShaftDiamDefault);
    filer->writeDouble(m_chamberLengthDefault);
    filer->writeDouble(m_chamberWidthDefault);
    filer->writeDouble(m_shaftLineWidth);
    filer->writeBoolean(m_numberShaftVisible);
    filer->writeDouble(m_approximateByArc);
    // No counts are filed for these parts. The reader first rebuilds the vertices from the arrays
    // above, then lets n - 1 segments and n vertices read their own data in this order.
    for (int i = 0; i + 1 < n && i < m_segments.length(); ++i) m_segments[i]->dwgOutFields(filer);
    for (int i = 0; i < n && i < m_vertices.length(); ++i) m_vertices[i]->dwgOutFields(filer);
    filer->writeBoolean(m_closed);
    filer->writeBoolean(m_showNodeSchemes);
    filer->writeString(static_cast<const wchar_t*>(m_textStyle));
    filer->writeDouble(m_vertexNumberTextHeight);
    filer->writeDouble(m_startStation);
    filer->writeDouble(m_stationInterval);
    filer->writeBool(m_stationDrawing);
    // Only the low 16 bits are filed, and they are read back as a signed number: orders from
    // -32768 to 32767 return unchanged.
    filer->writeInt16(static_cast<std::int16_t>(m_stationOrder & 0xFFFF));
    filer->writeInt16(m_typeCase);
    filer->writeBool(m_isPipe);
    filer->writeDouble(m_drawChannelWidth);
    filer->writeDouble(m_drawCaseWidth);
    filer->writeBoolean(m_netWidthInChannel);
    filer->writeBoolean(m_netWidthInCase);
    filer->writeBoolean(m_drawMultiPipe);
    // List 1 goes before list 0. The reader tells them apart by position alone, so swapping these
    // lines would swap the two profiles.
    writeNetFilingPairs(filer, m_profilePoints1);
    writeNetFilingPairs(filer, m_profilePoints0);
    writeNetFilingPairs(filer, m_viewProfilePoints);
    filer->writeBoolean(m_showSurfaceSection);
    filer->writeInt32(kNetFilingPrefixCount);
    for (int key = 0; key < kNetFilingPrefixCount; ++key) {
        // Declared inside the loop so that a key without an entry files an empty text and not the
        // text of the key before it. After reading, such a key is in the map with an empty text.
        CString text;
        m_prefixMap.Lookup(key, text);
        filer->writeString(static_cast<const wchar_t*>(text));
    }
    filer->writeBoolean(m_drawFireAction);
    m_fireActionColor.dwgOut(filer);
    // A hard pointer marks the style as in use, which keeps a purge of the drawing from removing
    // it.
    filer->writeHardPointerId(m_styleId);
    m_labelSet.dwgOutFields(filer);
    filer->writeBoolean(m_track);
    filer->writeBoolean(m_designed);
    filer->writeBoolean(m_selfFlowing);
    filer->writeInt32(static_cast<std::int32_t>(m_pipeAligment));
    filer->writeHardPointerId(m_textStyleId);
    TqGeDwgIO::outFields(filer, m_projectGuid);
    filer->writeBool(m_erasedFromProject);
    filer->writeBool(m_blocked);
}

// Reads the base class data and the version, then hands the rest to readFromOldNet for versions 1
// to 4 or to readNetFields for 5 and up. A failure there restores the network's own fields from a
// copy and returns the first error.
Zcad::ErrorStatus TqDbNet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Zcad::ErrorStatus es = TqDbCurve::dwgInFields(filer); es != Zcad::eOk) return es;
    std::int16_t version = 0;
    if (Zcad::ErrorStatus es = filer->readInt16(&version); es != Zcad::eOk) return es;
    // A layout newer than this code (or no layout at all) is not touched:
    // the network keeps what it holds.
    if (version > kCurrentVersion || version < 1) return Zcad::eMakeMeProxy;

    // What the network holds now, put back when the stream fails part way.
    ZcDbDwgFiler kept(ZcDb::kCopyFiler, filer->database());
    // The copy is taken after the base class has read, and holds only the network's own fields:
    // what TqDbCurve has taken from the stream is not undone by it.
    writeNetFields(&kept);
    Zcad::ErrorStatus es = Zcad::eOk;
    if (version < 5) {
        // readFromOldNet has no version argument and takes it from this member.
        m_version = version;
        es = readFromOldNet(filer);
    } else {
        es = readNetFields(filer, version);
    }
    if (es != Zcad::eOk) {
        // Writing left the copy's position at its end, so it has to go back to the start. It is
        // read as kCurrentVersion whatever the stream's version was, because writeNetFields knows
        // only that layout.
        kept.rewind();
        readNetFields(&kept, kCurrentVersion);
        return es;
    }
    // With fewer than two vertices there is no span, so the network is erased, yet the read counts
    // as a success. Networks converted from versions 1 to 4 are not put to this test.
    if (version >= 5 && numVerts() < 2) erase(true);
    return Zcad::eOk;
}

// Rebuilds the network from empty: the vertex arrays, the fields every version from 5 on has, the
// data of segments and vertices, then the gated fields. A failure leaves it half filled, so the
// caller must be able to restore it.
Zcad::ErrorStatus TqDbNet::readNetFields(ZcDbDwgFiler* filer, std::int16_t version) {
    reset();
    // readGatedFields adds points to these lists one by one, so they must start empty. A record
    // older than version 16 has no points for them and leaves them so.
    m_profilePoints0.removeAll();
    m_profilePoints1.removeAll();
    m_viewProfilePoints.removeAll();
    // Set after reset(), which starts the network anew; readFromOldNet keeps the version across
    // its own reset() in the same way.
    m_version = version;

    ZcArray<int> types, ids;
    ZcGePoint2dArray points;
    ZcGeDoubleArray bulges;
    ZcGeDwgIO::inFields(filer, types);
    ZcGeDwgIO::inFields(filer, ids);
    ZcGeDwgIO::inFields(filer, points);
    ZcGeDwgIO::inFields(filer, bulges);
    // A stream that failed is reported with its own status before the lengths are compared, as
    // arrays cut short would otherwise look like a bad count.
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    const int n = points.length();
    // One type and one id a vertex, one bulge a span: any other count is a
    // damaged record whose items cannot be matched to the vertices.
    if (types.length() != n || ids.length() != n || bulges.length() != (n > 0 ? n - 1 : 0))
        return kNetFilingBadCount;
    // This only reserves room; the arrays grow as vertices are added. For n = 0 the second figure
    // is held at 0 and not -1.
    m_vertices.setPhysicalLength(n);
    m_segments.setPhysicalLength(n > 0 ? n - 1 : 0);
    for (int i = 0; i < n; ++i)
        if (!addVertexAt(i, points[i], static_cast<TqDbVertex::TypeVertex>(types[i]), ids[i]))
            return kNetFilingBadCount;
    // Bulges wait until all vertices are in, since span i needs both vertex i and vertex i + 1.
    for (int i = 0; i + 1 < n; ++i) setBulgeAt(i, bulges[i]);

    if (Zcad::ErrorStatus es = tqntReadText(filer, m_uniqueName); es != Zcad::eOk) return es;
    if (Zcad::ErrorStatus es = tqntReadText(filer, m_description); es != Zcad::eOk) return es;
    if (Zcad::ErrorStatus es = tqntReadText(filer, m_typeNet); es != Zcad::eOk) return es;
    // These reads are not checked one by one: the filer keeps its error status, and the test after
    // the break arrays catches a failure in any of them.
    filer->readBoolean(&m_direction);
    filer->readDouble(&m_pipeDiamDefault);
    filer->readDouble(&m_pipeLineWidth);
    filer->readDouble(&m_nameTextHeight);
    ZcGeDwgIO::inFields(filer, m_inscriptions);
    ZcGeDwgIO::inFields(filer, m_breakStarts);
    ZcGeDwgIO::inFields(filer, m_breakEnds);
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    // A break is a start and an end at one index.
    if (m_breakStarts.length() != m_breakEnds.length()) return kNetFilingBadCount;
    filer->readDouble(&m_minBias);
    filer->readBoolean(&m_endConnected);
    filer->readBoolean(&m_startConnected);
    if (m_endConnected) {
        if (Zcad::ErrorStatus es = tqntReadText(filer, m_endConnectionNet); es != Zcad::eOk)
            return es;
        filer->readInt32(&m_endConnectionVertex);
    }
    if (m_startConnected) {
        if (Zcad::ErrorStatus es = tqntReadText(filer, m_startConnectionNet); es != Zcad::eOk)
            return es;
        filer->readInt32(&m_startConnectionVertex);
    }
    filer->readDouble(&m_shaftDiamDefault);
    filer->readDouble(&m_drawChamberLengthDefault);
    filer->readDouble(&m_drawChamberWidthDefault);
    filer->readDouble(&m_drawShaftDiamDefault);
    filer->readDouble(&m_chamberLengthDefault);
    filer->readDouble(&m_chamberWidthDefault);
    filer->readDouble(&m_shaftLineWidth);
    filer->readBoolean(&m_numberShaftVisible);
    filer->readDouble(&m_approximateByArc);
    // Stops a broken stream here, before the segments and vertices start to read from it.
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;

    // The segments exist by now because the vertices were added above. They are read by position,
    // segments first, as writeNetFields files them.
    for (int i = 0; i + 1 < n; ++i)
        if (Zcad::ErrorStatus es = m_segments[i]->dwgInFields(filer); es != Zcad::eOk) return es;
    for (int i = 0; i < n; ++i)
        if (Zcad::ErrorStatus es = m_vertices[i]->dwgInFields(filer); es != Zcad::eOk) return es;
    verticesChanged();
    if (Zcad::ErrorStatus es = readGatedFields(filer, version); es != Zcad::eOk) return es;

    // Before the text style id was stored it is found by the name.
    if (version < kCurrentVersion) {
        // This has to follow readGatedFields, which reads the name from version 9 on. Versions 5
        // to 8 hold no name, so the search uses what m_textStyle held after the reset. If no style
        // is found, m_textStyleId is left alone.
        ZcDbObjectId id;
        if (findTextStyle(m_textStyle, id)) m_textStyleId = id;
    }
    return filer->filerStatus();
}

// Each gate names the first version that files the fields behind it, and the gates run in stream
// order. A version 13 record, for example, is read up to m_typeCase and no further; fields behind
// closed gates keep the values they had before the call. Versions 7, 10, 11 and 19 have no gate
// here.
Zcad::ErrorStatus TqDbNet::readGatedFields(ZcDbDwgFiler* filer, std::int16_t version) {
    if (version >= 6) filer->readBoolean(&m_closed);
    if (version >= 8) filer->readBoolean(&m_showNodeSchemes);
    if (version >= 9) {
        if (Zcad::ErrorStatus es = tqntReadText(filer, m_textStyle); es != Zcad::eOk) return es;
    }
    if (version >= 12) filer->readDouble(&m_vertexNumberTextHeight);
    if (version >= 13) {
        filer->readDouble(&m_startStation);
        filer->readDouble(&m_stationInterval);
        filer->readBool(&m_stationDrawing);
        // The stream holds 16 bits, so the number is read into a variable of that size and then
        // widened into the member.
        std::int16_t order = 0;
        filer->readInt16(&order);
        m_stationOrder = order;
        filer->readInt16(&m_typeCase);
    }
    if (version >= 14) filer->readBool(&m_isPipe);
    if (version >= 15) {
        filer->readDouble(&m_drawChannelWidth);
        filer->readDouble(&m_drawCaseWidth);
        filer->readBoolean(&m_netWidthInChannel);
        filer->readBoolean(&m_netWidthInCase);
        filer->readBoolean(&m_drawMultiPipe);
    }
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    if (version >= 16) {
        Zcad::ErrorStatus es =
            readNetFilingPairs(filer, [&](double a, double b) { addPrfPoint(a, b, 1); });
        if (es == Zcad::eOk)
            es = readNetFilingPairs(filer, [&](double a, double b) { addPrfPoint(a, b, 0); });
        if (es == Zcad::eOk)
            es = readNetFilingPairs(filer, [&](double a, double b) { addViewPrfPoint(a, b); });
        if (es != Zcad::eOk) return es;
        filer->readBoolean(&m_showSurfaceSection);
    }
    if (version >= 17) {
        std::int32_t count = 0;
        if (Zcad::ErrorStatus es = filer->readInt32(&count); es != Zcad::eOk) return es;
        // The bar is one byte a text: a count of 300 with 200 bytes left fails before the map is
        // cleared.
        if (count < 0 || static_cast<std::size_t>(count) > filer->bytesLeft())
            return kNetFilingBadCount;
        // Old entries go first, so no key outside the stream survives. The stream's own count
        // rules, not kNetFilingPrefixCount: a count of 20 fills keys 0 to 19.
        m_prefixMap.RemoveAll();
        for (std::int32_t key = 0; key < count; ++key) {
            CString text;
            if (Zcad::ErrorStatus es = tqntReadText(filer, text); es != Zcad::eOk) return es;
            m_prefixMap.SetAt(key, text);
        }
    }
    if (version >= 18) {
        filer->readBoolean(&m_drawFireAction);
        m_fireActionColor.dwgIn(filer);
    }
    if (version >= 20) {
        ZcDbHardPointerId style;
        filer->readHardPointerId(&style);
        m_styleId = style;
        // The label set reads its own part of the stream, so a failure so far is reported before
        // it starts.
        if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
        if (Zcad::ErrorStatus es = m_labelSet.dwgInFields(filer); es != Zcad::eOk) return es;
        filer->readBoolean(&m_track);
        filer->readBoolean(&m_designed);
        filer->readBoolean(&m_selfFlowing);
        std::int32_t alignment = 0;
        // The member changes only when the number was really read; the 0 above is not taken for an
        // alignment.
        if (filer->readInt32(&alignment) == Zcad::eOk)
            m_pipeAligment = static_cast<TqNt::PipeAligmentType>(alignment);
    }
    if (version >= 21) {
        ZcDbHardPointerId textStyle;
        filer->readHardPointerId(&textStyle);
        m_textStyleId = textStyle;
        TqGeDwgIO::inFields(filer, m_projectGuid);
        filer->readBool(&m_erasedFromProject);
        filer->readBool(&m_blocked);
    }
    return filer->filerStatus();
}

// ---- Old networks

Zcad::ErrorStatus TqDbNet::readFromOldNet(ZcDbDwgFiler* filer) {
    // Saved because reset() comes next and the version is still needed to choose the layout below.
    const std::int16_t version = m_version;
    reset();
    m_profilePoints0.removeAll();
    m_profilePoints1.removeAll();
    m_viewProfilePoints.removeAll();
    m_version = version;

    ZcGePoint3dArray points;
    ZcArray<int> wells;
    ZcArray<double> wellDiameters, inscriptions;
    ZcGeDwgIO::inFields(filer, points);
    // A well is filed as the index of its vertex, and its diameter stands at the same place in the
    // next array: wells {2, 5} with diameters {1.0, 1.5} give vertex 5 the diameter 1.5.
    ZcGeDwgIO::inFields(filer, wells);
    ZcGeDwgIO::inFields(filer, wellDiameters);
    ZcGeDwgIO::inFields(filer, inscriptions);
    if (version < 3) {
        ZcArray<int> typeCodes, descriptionCodes;
        ZcArray<double> shaftDiameter, lineWidth, pipeDiameter, textHeight;
        ZcGePoint2d direction(0.0, 0.0);
        ZcGeDwgIO::inFields(filer, typeCodes);
        ZcGeDwgIO::inFields(filer, shaftDiameter);
        filer->readPoint2d(&direction);
        ZcGeDwgIO::inFields(filer, lineWidth);
        // Version 1 lacks these three arrays. They stay empty, and the fallbacks below then give
        // the default pipe diameter, a text height of 1.8 and an empty description.
        if (version == 2) {
            ZcGeDwgIO::inFields(filer, pipeDiameter);
            ZcGeDwgIO::inFields(filer, textHeight);
            ZcGeDwgIO::inFields(filer, descriptionCodes);
        }
        m_typeNet = netFilingTextOfCodes(typeCodes, 11);
        m_description = netFilingTextOfCodes(descriptionCodes, 132);
        m_shaftDiamDefault = netFilingFirstOr(shaftDiameter, 1.0);
        m_pipeLineWidth = netFilingFirstOr(lineWidth, 0.5);
        m_pipeDiamDefault = netFilingFirstOr(pipeDiameter, kDefaultPipeDiameter);
        m_nameTextHeight = netFilingFirstOr(textHeight, 1.8);
        // The flag is filed as the x of a point, and only its whole part counts: 0.7 gives false,
        // 1.0 and -1.0 give true.
        m_direction = std::trunc(direction.x) != 0.0;
        m_shaftLineWidth = 0.3;
    } else {
        if (Zcad::ErrorStatus es = tqntReadText(filer, m_typeNet); es != Zcad::eOk) return es;
        filer->readDouble(&m_shaftDiamDefault);
        filer->readBoolean(&m_direction);
        filer->readDouble(&m_pipeLineWidth);
        filer->readDouble(&m_shaftLineWidth);
        filer->readDouble(&m_pipeDiamDefault);
        filer->readDouble(&m_nameTextHeight);
        if (Zcad::ErrorStatus es = tqntReadText(filer, m_description); es != Zcad::eOk) return es;
        if (version == 4) {
            // Version 4 has one more array at this place. It is read to move the filer past it,
            // and its content is dropped.
            ZcArray<int> unused;
            ZcGeDwgIO::inFields(filer, unused);
        }
    }
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    // Every well names a vertex and has its diameter.
    if (wellDiameters.length() < wells.length()) return kNetFilingBadCount;
    // All indexes are checked before the first vertex is made, so addShaft below gets only
    // vertices that exist.
    for (int i = 0; i < wells.length(); ++i)
        if (wells[i] < 0 || wells[i] >= points.length()) return kNetFilingBadCount;

    // The old layout holds neither vertex types nor ids, so every point first becomes a plain
    // vertex with a new id. The wells are then put in at their indexes.
    const int n = points.length();
    m_vertices.setPhysicalLength(n);
    m_segments.setPhysicalLength(n > 0 ? n - 1 : 0);
    for (int i = 0; i < n; ++i)
        if (!addVertexAt(i, points[i], TqDbVertex::kVertex, newVertexId()))
            return kNetFilingBadCount;
    for (int i = 0; i < wells.length(); ++i) {
        TqDbShaft* well = addShaft(wells[i], TqDbVertex::kShaft);
        // A negative diameter is not passed on, and the shaft keeps the one it was made with. Zero
        // is passed on.
        if (well && wellDiameters[i] >= 0) well->setShaftDiameter(wellDiameters[i]);
    }
    m_inscriptions = inscriptions;
    // The old stream has one pipe diameter for the whole network. Every segment gets it before the
    // dictionary is read, whose records may then replace it for single spans.
    for (int i = 0; i < m_segments.length(); ++i) m_segments[i]->setPipeDiam(m_pipeDiamDefault);
    // Comes last because it erases what it has read, which the copy in dwgInFields could not bring
    // back. The counts and the stream's status have been checked by now.
    readOldNetDictionary(wells);
    return filer->filerStatus();
}

// Takes pipe data from records named "s0", "s1" and so on, one a span, and ring types from records
// named by a well's vertex index. Without a dictionary, or when it cannot be opened, the network
// keeps what the stream gave it.
void TqDbNet::readOldNetDictionary(const ZcArray<int>& wells) {
    const ZcDbObjectId dictionaryId = extensionDictionary();
    if (dictionaryId.isNull()) return;
    ZcDbDictionary* dictionary = nullptr;
    // Opened for writing because its entries are removed further down.
    if (zcdbOpenObject(dictionary, dictionaryId, ZcDb::kForWrite) != Zcad::eOk) return;
    // Returns the record open, and the caller must close it. An entry of another class is closed
    // here and treated like a missing one.
    auto openRecord = [&](const CString& name) -> ZcDbXrecord* {
        ZcDbObject* object = nullptr;
        if (dictionary->getAt(name, object, ZcDb::kForRead) != Zcad::eOk) return nullptr;
        if (auto* record = ZcDbXrecord::cast(object)) return record;
        object->close();
        return nullptr;
    };
    for (int span = 0; span < m_segments.length(); ++span) {
        CString name;
        name.Format(L"s%d", span);
        ZcDbXrecord* record = openRecord(name);
        // The first gap ends the search: with s0, s1 and s3 present, s3 is not read and spans 2
        // and up keep the network's diameter.
        if (!record) break;
        TqDbSegmentInfo* run = m_segments[span];
        forEachNetFilingPair(record, [&](const CString& key, const CString& value) {
            double diameter = 0.0;
            if (key.CompareNoCase(L"диаметр трубы, мм") == 0) {
                // A text that does not convert to a number leaves the segment's diameter as it is.
                if (tqobStrToDouble(value, diameter)) run->setPipeDiam(diameter);
            } else if (key.CompareNoCase(L"материал трубы") == 0) {
                run->setMaterialPipe(value);
            }
        });
        record->close();
    }
    for (int i = 0; i < wells.length(); ++i) {
        CString name;
        // The name is the vertex index, not the place in the list: wells {2, 5} look for "2" and
        // "5".
        name.Format(L"%d", wells[i]);
        ZcDbXrecord* record = openRecord(name);
        if (!record) break;
        auto* well = dynamic_cast<TqDbShaft*>(vertex(wells[i]));
        forEachNetFilingPair(record, [&](const CString& key, const CString& value) {
            // Every pair except the one with the well's number is taken as the ring type, whatever
            // its name, so with several such pairs the last one counts.
            if (well && key.CompareNoCase(L"номер колодца") != 0) well->setTypeRing(value);
        });
        record->close();
    }
    // The old data now live in the runs and wells: the dictionary goes,
    // its entries first.
    for (const auto& [key, id] : dictionary->entries()) {
        // The entry leaves the dictionary before it is erased. One that cannot be opened for
        // writing is still removed, but not erased.
        dictionary->remove(id);
        ZcDbObject* entry = nullptr;
        if (zcdbOpenObject(entry, id, ZcDb::kForWrite) != Zcad::eOk) continue;
        entry->erase(true);
        entry->close();
    }
    // Closed before the release, which needs access to the dictionary and would find it still open
    // for writing.
    dictionary->close();
    releaseExtensionDictionary();
}

// ---- DXF

Zcad::ErrorStatus TqDbNet::dxfOutFields(ZcDbDxfFiler* filer) const {
    assertReadEnabled();
    if (Zcad::ErrorStatus es = TqDbCurve::dxfOutFields(filer); es != Zcad::eOk) return es;
    // The marker dxfInFields looks for. The items after it must keep the order 70, 1, 2, because
    // they are read back strictly in turn.
    filer->writeString(100, L"TqDbNet");
    filer->writeInt16(70, kCurrentVersion);
    filer->writeString(1, static_cast<const wchar_t*>(m_uniqueName));
    filer->writeString(2, static_cast<const wchar_t*>(m_typeNet));
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbNet::dxfInFields(ZcDbDxfFiler* filer) {
    assertWriteEnabled();
    if (Zcad::ErrorStatus es = TqDbCurve::dxfInFields(filer); es != Zcad::eOk) return es;
    // Without the marker the items that follow belong to some other class, so nothing is read.
    if (!filer->atSubclassData(L"TqDbNet")) {
        filer->setError(kNetDxfNoSubclass, L"\nError: expected subclass data %ls", L"TqDbNet");
        return kNetDxfNoSubclass;
    }
    ZcDbDxfFiler::Item item;
    // On success the item stays in `item` for the caller. An item with another code is pushed back
    // for the next reader, and the error is set on the filer.
    auto expect = [&](int code) {
        if (filer->readItem(item) != Zcad::eOk) return false;
        if (item.code == code) return true;
        filer->pushBackItem();
        filer->setError(kNetDxfOrder, L"\nError: expected group code %d", code);
        return false;
    };
    // A failed read may have its own status on the filer, which is passed on; otherwise the item
    // is reported as out of order.
    if (!expect(70)) return filer->filerStatus() != Zcad::eOk ? filer->filerStatus() : kNetDxfOrder;
    // A newer version is left to a proxy before any member of the network has changed.
    if (item.integer > kCurrentVersion) return Zcad::eMakeMeProxy;
    // The names came with version 5 and are written by every later one.
    if (item.integer < 5) return filer->filerStatus();
    if (!expect(1)) return kNetDxfOrder;
    // Copied at once, since the next expect() overwrites `item`. Both names are assigned only
    // after both items have been found, so a record that breaks off between them changes neither.
    CString name = item.text.c_str();
    if (!expect(2)) return kNetDxfOrder;
    m_uniqueName = name;
    m_typeNet = item.text.c_str();
    return filer->filerStatus();
}
