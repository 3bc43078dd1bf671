/*
 * Keeps one text in process memory and serves it through the Win32 clipboard calls, together with
 * the handle table for the memory blocks that carry it. Setting data copies the text out of the
 * caller's block and frees that block; getting data builds a new block from the kept text, at the
 * first request for each format. Changes and reads through the Win32 calls need the clipboard to
 * be open, while the functions in wc work at any time.
 */
#include "wincore/clipboard.h"

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

struct Block {
    std::vector<unsigned char> bytes;
    int locks = 0;
};

// Handles are map keys and not addresses, so a block's bytes are reached only through GlobalLock.
// They run 0x100000, 0x100010 and so on and are not reused, so a stale handle finds no block
// instead of somebody else's.
struct GlobalState {
    std::map<UINT_PTR, std::unique_ptr<Block>> blocks;
    UINT_PTR next = 0x100000;
};

GlobalState& globals() {
    static GlobalState s;
    return s;
}

Block* findBlock(HGLOBAL h) {
    auto& blocks = globals().blocks;
    const auto it = blocks.find(reinterpret_cast<UINT_PTR>(h));
    return it == blocks.end() ? nullptr : it->second.get();
}

struct ClipboardState {
    bool open = false;
    HWND owner = nullptr;
    bool hasText = false;
    std::wstring text;
    // The blocks handed out by GetClipboardData, owned by the clipboard.
    HGLOBAL unicodeBlock = nullptr;
    HGLOBAL ansiBlock = nullptr;
};

ClipboardState& clipboard() {
    static ClipboardState s;
    return s;
}

// Must run whenever the text changes, since the blocks hold copies of the old text and
// GetClipboardData would go on returning them.
void dropHandedBlocks(ClipboardState& c) {
    if (c.unicodeBlock) GlobalFree(c.unicodeBlock);
    if (c.ansiBlock) GlobalFree(c.ansiBlock);
    c.unicodeBlock = c.ansiBlock = nullptr;
}

HGLOBAL blockOf(const void* data, std::size_t size) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!h) return nullptr;
    std::memcpy(GlobalLock(h), data, size);
    GlobalUnlock(h);
    return h;
}

}  // namespace

// The flags are not read: whatever they say, the block is zero-filled and has to be locked to be
// used.
HGLOBAL GlobalAlloc(UINT, std::size_t dwBytes) {
    GlobalState& g = globals();
    auto block = std::make_unique<Block>();
    block->bytes.assign(dwBytes == 0 ? 1 : dwBytes, 0);
    block->bytes.resize(dwBytes);
    const UINT_PTR handle = g.next;
    g.next += 16;
    g.blocks.emplace(handle, std::move(block));
    return reinterpret_cast<HGLOBAL>(handle);
}

LPVOID GlobalLock(HGLOBAL hMem) {
    Block* b = findBlock(hMem);
    if (!b) return nullptr;
    ++b->locks;
    // A zero-byte block still gives a pointer that may not be written.
    static unsigned char empty;
    return b->bytes.empty() ? &empty : b->bytes.data();
}

// Returns whether locks remain. After two locks the first unlock gives TRUE and the second FALSE,
// so FALSE does not tell a last unlock from an unknown handle.
BOOL GlobalUnlock(HGLOBAL hMem) {
    Block* b = findBlock(hMem);
    if (!b || b->locks == 0) return FALSE;
    --b->locks;
    return b->locks > 0;
}

std::size_t GlobalSize(HGLOBAL hMem) {
    Block* b = findBlock(hMem);
    return b ? b->bytes.size() : 0;
}

// The lock count is not consulted: pointers from GlobalLock end with the block, even while it is
// locked.
HGLOBAL GlobalFree(HGLOBAL hMem) {
    auto& blocks = globals().blocks;
    const auto it = blocks.find(reinterpret_cast<UINT_PTR>(hMem));
    if (it == blocks.end()) return hMem;
    blocks.erase(it);
    return nullptr;
}

BOOL OpenClipboard(HWND hWndNewOwner) {
    ClipboardState& c = clipboard();
    if (c.open) return FALSE;
    c.open = true;
    c.owner = hWndNewOwner;
    return TRUE;
}

BOOL CloseClipboard() {
    ClipboardState& c = clipboard();
    if (!c.open) return FALSE;
    c.open = false;
    return TRUE;
}

BOOL EmptyClipboard() {
    ClipboardState& c = clipboard();
    if (!c.open) return FALSE;
    dropHandedBlocks(c);
    c.hasText = false;
    c.text.clear();
    return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem) {
    ClipboardState& c = clipboard();
    if (!c.open || (uFormat != CF_UNICODETEXT && uFormat != CF_TEXT)) return nullptr;
    Block* b = findBlock(hMem);
    if (!b) return nullptr;
    std::wstring text;
    if (uFormat == CF_UNICODETEXT) {
        // Whole characters only: with a four-byte wchar_t, a 10-byte block holds 2 and the last
        // two bytes are ignored.
        const std::size_t count = b->bytes.size() / sizeof(wchar_t);
        const auto* chars = reinterpret_cast<const wchar_t*>(b->bytes.data());
        std::size_t n = 0;
        while (n < count && chars[n] != 0) ++n;
        text.assign(chars, n);
    } else {
        // Narrow text is taken byte for byte (ASCII is what modules put here).
        for (unsigned char ch : b->bytes) {
            if (ch == 0) break;
            text.push_back(static_cast<wchar_t>(ch));
        }
    }
    // The text has been copied by now, which matters when hMem is itself one of the handed-out
    // blocks and is freed here.
    dropHandedBlocks(c);
    c.text = text;
    c.hasText = true;
    GlobalFree(hMem);
    return hMem;
}

// Repeated calls give the same handle until the text is replaced or cleared; closing the clipboard
// does not end it. The caller must not free it, as the clipboard would keep a dead handle.
HANDLE GetClipboardData(UINT uFormat) {
    ClipboardState& c = clipboard();
    if (!c.open || !c.hasText) return nullptr;
    if (uFormat == CF_UNICODETEXT) {
        if (!c.unicodeBlock)
            c.unicodeBlock = blockOf(c.text.c_str(), (c.text.size() + 1) * sizeof(wchar_t));
        return c.unicodeBlock;
    }
    if (uFormat == CF_TEXT) {
        if (!c.ansiBlock) {
            std::string narrow;
            // Characters outside ASCII become question marks: a two-character text of "a" and an
            // accented letter gives "a?" and a terminator, 3 bytes.
            for (wchar_t ch : c.text) narrow.push_back(ch < 0x80 ? static_cast<char>(ch) : '?');
            c.ansiBlock = blockOf(narrow.c_str(), narrow.size() + 1);
        }
        return c.ansiBlock;
    }
    return nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    const ClipboardState& c = clipboard();
    return c.hasText && (format == CF_UNICODETEXT || format == CF_TEXT);
}

namespace wc {
std::wstring clipboardText() {
    const ClipboardState& c = clipboard();
    return c.hasText ? c.text : std::wstring();
}
// Needs no open clipboard and also closes one left open, which would otherwise make the next
// OpenClipboard fail.
void clearClipboard() {
    ClipboardState& c = clipboard();
    dropHandedBlocks(c);
    c.hasText = false;
    c.text.clear();
    c.open = false;
}
}  // namespace wc
