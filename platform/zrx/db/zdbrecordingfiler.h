#pragma once
#include <string>
#include <vector>

#include "zrx/db/zdbdwgfiler.h"

// A filer that keeps the list of items written (tag and payload width), so a
// test can check the field order and widths of a class's filing.
class ZcDbRecordingFiler : public ZcDbDwgFiler {
public:
    struct Item {
        Tag tag;
        std::size_t width;
    };
    explicit ZcDbRecordingFiler(ZcDb::FilerType type = ZcDb::kFileFiler) : ZcDbDwgFiler(type) {}
    const std::vector<Item>& items() const { return m_items; }
    // "Int32 Double String ..." for readable comparisons.
    std::wstring itemNames() const;

protected:
    void itemWritten(Tag tag, std::size_t width) override { m_items.push_back({tag, width}); }

private:
    std::vector<Item> m_items;
};
