#pragma once
// A numbered register of label marker records that an object keeps beside
// its labels: it hands out marker numbers and stores one record per number.
// The records' values are the holder's; the register only keeps and files them.
#include <cstdint>
#include <unordered_map>

#include "tqobjects/tqrsobject.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDwgFiler;

struct TqStLabelMarkerData {
    std::int32_t marker = 0;
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
    std::int32_t value3 = 0;
    double value4 = 0.0;
};

class TqRsLabelMarkerFactory : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr std::int32_t kFirstMarker = INT32_MIN;

    explicit TqRsLabelMarkerFactory(ZcDbObject* owner = nullptr);
    // Copies only the owner binding: the records stay with their holder.
    TqRsLabelMarkerFactory(const TqRsLabelMarkerFactory& other);
    TqRsLabelMarkerFactory& operator=(const TqRsLabelMarkerFactory& other);
    ~TqRsLabelMarkerFactory() override;

    std::int32_t nextMarker();
    void append(const TqStLabelMarkerData& data);
    bool contains(int number) const;
    bool find(int number, TqStLabelMarkerData& data) const;
    TqStLabelMarkerData& operator[](int number);
    void removeAll();
    int count() const { return static_cast<int>(m_markers.size()); }

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    TqStLabelMarkerData& slot(int number);

    std::unordered_map<int, TqStLabelMarkerData> m_markers;
    std::int32_t m_nNextMarker = kFirstMarker;
};
