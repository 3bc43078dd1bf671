#pragma once
// The item store shared by list boxes and combo boxes: texts with their data,
// kept in insertion or sorted order, looked up without regard to case.
#include <string>
#include <vector>

#include "wincore/textcase.h"
#include "wincore/winuser.h"

namespace afx {

struct ListItem {
    std::wstring text;
    DWORD_PTR data = 0;
    bool selected = false;
    UINT height = 0;  // variable owner-drawn items
};

struct ItemList {
    std::vector<ListItem> items;

    int count() const { return static_cast<int>(items.size()); }
    bool valid(WPARAM i) const { return static_cast<INT_PTR>(i) >= 0 && i < items.size(); }
    // Sorted lists place the text before the first item that sorts after it.
    int add(const std::wstring& text, bool sorted) {
        std::size_t at = items.size();
        if (sorted)
            for (std::size_t i = 0; i < items.size(); ++i)
                if (wc::compareNoCase(text, items[i].text) < 0) {
                    at = i;
                    break;
                }
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), ListItem{text});
        return static_cast<int>(at);
    }
    // -1 appends; a position past the end fails (-1).
    int insert(INT_PTR at, const std::wstring& text) {
        if (at == -1) at = count();
        if (at < 0 || at > count()) return -1;
        items.insert(items.begin() + at, ListItem{text});
        return static_cast<int>(at);
    }
    // From the item after `start` (-1: from the first), round to it; the
    // first whose text begins with (or, exact, equals) the text; -1 when none.
    int find(INT_PTR start, const std::wstring& text, bool exact) const {
        const int n = count();
        if (n == 0) return -1;
        if (start < -1 || start >= n) start = -1;
        for (int k = 1; k <= n; ++k) {
            const int i = static_cast<int>((start + k) % n);
            const std::wstring& t = items[static_cast<std::size_t>(i)].text;
            if (exact
                    ? wc::compareNoCase(t, text) == 0
                    : t.size() >= text.size() &&
                          wc::compareNoCase(std::wstring_view(t).substr(0, text.size()), text) == 0)
                return i;
        }
        return -1;
    }
    // The text copied into the caller's buffer (which must hold it); its length.
    int copyText(WPARAM i, LPARAM buffer) const {
        if (!valid(i)) return -1;
        const std::wstring& t = items[i].text;
        if (auto* out = reinterpret_cast<wchar_t*>(buffer)) {
            t.copy(out, t.size());
            out[t.size()] = 0;
        }
        return static_cast<int>(t.size());
    }
};

}  // namespace afx
