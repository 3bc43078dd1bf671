#include "tqstyles/tqrslabelmarkerfactory.h"

#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

constexpr std::size_t kMarkerFactoryBuckets = 100000;

}  // namespace

TqRsLabelMarkerFactory::TqRsLabelMarkerFactory(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsLabelMarkerFactory::TqRsLabelMarkerFactory(const TqRsLabelMarkerFactory& other)
    : TqRsObject(other) {}

// The table of 100000 buckets is taken with the first record, not with the
// factory: every profile holds one, most of them empty, and the table alone
// is some 800 KB. From the first record on the table is as it always was, so
// the records are filed in the same order.
TqStLabelMarkerData& TqRsLabelMarkerFactory::slot(int number) {
    if (m_markers.bucket_count() < kMarkerFactoryBuckets) m_markers.reserve(kMarkerFactoryBuckets);
    return m_markers[number];
}

TqRsLabelMarkerFactory& TqRsLabelMarkerFactory::operator=(const TqRsLabelMarkerFactory& other) {
    TqRsObject::operator=(other);
    return *this;
}

TqRsLabelMarkerFactory::~TqRsLabelMarkerFactory() {
    removeAll();
}

std::int32_t TqRsLabelMarkerFactory::nextMarker() {
    const std::int32_t marker = m_nNextMarker;
    // The numbers wrap at the top rather than overflow.
    m_nNextMarker = marker == INT32_MAX ? kFirstMarker : marker + 1;
    return marker;
}

void TqRsLabelMarkerFactory::append(const TqStLabelMarkerData& data) {
    if (data.marker >= m_nNextMarker)
        m_nNextMarker = data.marker == INT32_MAX ? INT32_MAX : data.marker + 1;
    slot(data.marker) = data;
}

bool TqRsLabelMarkerFactory::contains(int number) const {
    return m_markers.count(number) != 0;
}

bool TqRsLabelMarkerFactory::find(int number, TqStLabelMarkerData& data) const {
    auto it = m_markers.find(number);
    if (it == m_markers.end()) return false;
    data = it->second;
    return true;
}

TqStLabelMarkerData& TqRsLabelMarkerFactory::operator[](int number) {
    return slot(number);
}

void TqRsLabelMarkerFactory::removeAll() {
    m_markers.clear();
    m_nNextMarker = kFirstMarker;
}

Zcad::ErrorStatus TqRsLabelMarkerFactory::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeInt32(m_nNextMarker);
    filer->writeInt32(static_cast<std::int32_t>(m_markers.size()));
    for (const auto& [number, data] : m_markers) {
        filer->writeInt32(number);
        filer->writeInt32(data.value1);
        filer->writeInt32(data.value2);
        filer->writeInt32(data.value3);
        filer->writeDouble(data.value4);
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsLabelMarkerFactory::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    removeAll();
    if (version == 0) return filer->filerStatus();
    std::int32_t next = kFirstMarker;
    std::int32_t n = 0;
    filer->readInt32(&next);
    filer->readInt32(&n);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_nNextMarker = next;
    // Records one by one up to the filer's first error: nothing is sized
    // from the count read.
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Zcad::eOk; ++i) {
        TqStLabelMarkerData data;
        filer->readInt32(&data.marker);
        filer->readInt32(&data.value1);
        filer->readInt32(&data.value2);
        filer->readInt32(&data.value3);
        filer->readDouble(&data.value4);
        if (filer->filerStatus() != Zcad::eOk) break;
        slot(data.marker) = data;
    }
    return filer->filerStatus();
}
