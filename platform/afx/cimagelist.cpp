/*
 * Image lists kept in a process-wide table and named by handles that are keys into it, not
 * pointers. A CImageList holds only such a handle, and its methods look the data up anew, so an
 * unknown or deleted handle simply fails. Bitmaps are cut into pictures of the list's size with
 * transparency worked out once, when they are added. Drawing copies a picture out of the list,
 * tints the copy if it is selected, and hands it to the device context as a temporary bitmap.
 */
#include "afx/cimagelist.h"

#include <map>
#include <utility>
#include <memory>

#include "afx/afxresource.h"

IMPLEMENT_DYNAMIC(CImageList, CObject)

namespace {

struct ImageListData {
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    COLORREF bk = CLR_NONE;
    std::vector<afx::Picture> images;
};

struct ImageTable {
    std::map<HIMAGELIST, ImageListData> lists;
    // Source of handle values. Create only moves it forward, so a deleted list's handle is not
    // given out again.
    UINT_PTR next = 0x700000;
    // permanent maps a handle to the object that created the list, without owning it; temporary
    // owns the wrappers made by FromHandle.
    std::map<HIMAGELIST, CImageList*> permanent;
    std::map<HIMAGELIST, std::unique_ptr<CImageList>> temporary;
};

ImageTable& table() {
    // Allocated and never freed, so static CImageList objects can still reach the table from their
    // destructors at exit.
    static ImageTable* t = new ImageTable;
    return *t;
}

// The pointer stays good while other lists come and go, since map nodes don't move; it ends when
// this list is erased.
ImageListData* find(HIMAGELIST h) {
    auto& lists = table().lists;
    const auto it = lists.find(h);
    return it == lists.end() ? nullptr : &it->second;
}

// The pixel form of a colour (0x00RRGGBB).
DWORD pixelOf(COLORREF c) {
    // A COLORREF keeps red in the low byte, while a pixel keeps blue there. RGB(255, 128, 0)
    // becomes 0xFF8000.
    return (static_cast<DWORD>(GetRValue(c)) << 16) | (static_cast<DWORD>(GetGValue(c)) << 8) |
           GetBValue(c);
}

// Stored colours are cut to 24 bits in addPicture, so a colour taken from a bitmap can't equal
// this value.
constexpr DWORD kTransparent = 0xFF000000;

// Cuts a picture into images of the list's size; pixels of the mask colour
// (or where the mask bitmap is white) become transparent.
int addPicture(ImageListData& d, const afx::Picture& pic, const afx::Picture* mask,
               COLORREF maskColor) {
    if (pic.width < d.cx || pic.height < d.cy || d.cx <= 0) return -1;
    const int first = static_cast<int>(d.images.size());
    // Only whole images are taken. A picture 50 wide in a list with cx 16 gives three images, and
    // the last 2 columns are dropped, as are rows below cy.
    for (int x0 = 0; x0 + d.cx <= pic.width; x0 += d.cx) {
        afx::Picture image;
        image.width = d.cx;
        image.height = d.cy;
        image.pixels.resize(static_cast<std::size_t>(d.cx) * static_cast<std::size_t>(d.cy));
        for (int y = 0; y < d.cy; ++y)
            for (int x = 0; x < d.cx; ++x) {
                const std::size_t src =
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(pic.width) +
                    static_cast<std::size_t>(x0 + x);
                DWORD p = pic.pixels[src] & 0xFFFFFF;
                // Transparency needs ILC_MASK. The mask is read at the same offset as the picture,
                // so it counts only when the widths agree. The mask colour is looked at only when
                // there is no mask bitmap.
                if ((d.flags & ILC_MASK) &&
                    ((mask && mask->width == pic.width &&
                      (mask->pixels[src] & 0xFFFFFF) == 0xFFFFFF) ||
                     (!mask && maskColor != CLR_NONE && p == pixelOf(maskColor))))
                    p = kTransparent;
                image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(d.cx) +
                             static_cast<std::size_t>(x)] = p;
            }
        d.images.push_back(std::move(image));
    }
    return first;
}

}  // namespace

namespace afx {

BOOL drawImage(HIMAGELIST list, int index, CDC& dc, int x, int y, UINT style) {
    Picture pic;
    // pic is a copy, so the blending below leaves the list's own image unchanged.
    if (!imagePicture(list, index, pic)) return FALSE;
    if (style & ILD_SELECTED) {
        // Selected images are blended with the highlight colour.
        const DWORD hl = pixelOf(GetSysColor(COLOR_HIGHLIGHT));
        // Averages the two colours channel by channel. The 0x7F masks drop the bit that the shift
        // would carry into the neighbouring channel: 0xFF0000 with a highlight of 0x0000FF gives
        // 0x7F007F. Transparent pixels are left out so that they stay transparent.
        for (DWORD& p : pic.pixels)
            if (p != kTransparent) p = (((p >> 1) & 0x7F7F7F) + ((hl >> 1) & 0x7F7F7F));
    }
    HBITMAP bitmap = newBitmap(pic);
    dc.DrawState(CPoint(x, y), CSize(pic.width, pic.height), bitmap, DSS_NORMAL);
    DeleteObject(bitmap);
    return TRUE;
}

bool imagePicture(HIMAGELIST list, int index, Picture& out) {
    const ImageListData* d = find(list);
    if (!d || index < 0 || index >= static_cast<int>(d->images.size())) return false;
    out = d->images[static_cast<std::size_t>(index)];
    return true;
}

}  // namespace afx

CImageList::~CImageList() {
    DeleteImageList();
}

CImageList* CImageList::FromHandle(HIMAGELIST h) {
    if (!find(h)) return nullptr;
    ImageTable& t = table();
    // The creating object is preferred; otherwise one wrapper per handle is made and reused, so
    // repeated calls return the same pointer.
    if (const auto it = t.permanent.find(h); it != t.permanent.end()) return it->second;
    auto& slot = t.temporary[h];
    if (!slot) {
        // A wrapper never destroys the list it names.
        struct Wrapper : CImageList {
            // Runs before the base destructor, whose DeleteImageList then finds no handle and
            // returns.
            ~Wrapper() override { m_hImageList = nullptr; }
        };
        slot = std::make_unique<Wrapper>();
        slot->m_hImageList = h;
    }
    return slot.get();
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int, int) {
    // An object that already holds a list must delete it first.
    if (m_hImageList || cx <= 0 || cy <= 0) return FALSE;
    ImageTable& t = table();
    m_hImageList = reinterpret_cast<HIMAGELIST>(t.next);
    t.next += 8;
    t.lists[m_hImageList] = ImageListData{cx, cy, nFlags, CLR_NONE, {}};
    t.permanent[m_hImageList] = this;
    return TRUE;
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask) {
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(nBitmapID)) return FALSE;
    const CSize size = bitmap.GetBitmapDimension();
    // The bitmap's height becomes the image height. The list is made with ILC_MASK only if a mask
    // colour is given.
    if (!Create(cx, size.cy, ILC_COLOR32 | (crMask != CLR_NONE ? ILC_MASK : 0), 0, nGrow))
        return FALSE;
    if (Add(&bitmap, crMask) < 0) {
        // Undoes the creation, for instance when the bitmap is narrower than cx, so a failed call
        // leaves the object without a list.
        DeleteImageList();
        return FALSE;
    }
    return TRUE;
}

BOOL CImageList::DeleteImageList() {
    if (!m_hImageList) return FALSE;
    ImageTable& t = table();
    t.lists.erase(m_hImageList);
    t.permanent.erase(m_hImageList);
    t.temporary.erase(m_hImageList);
    m_hImageList = nullptr;
    return TRUE;
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
    ImageListData* d = find(m_hImageList);
    afx::Picture pic, mask;
    if (!d || !pbmImage || !afx::bitmapPicture(*pbmImage, pic)) return -1;
    // If the mask is null or can't be read, the images are added without transparency.
    const bool hasMask = pbmMask && afx::bitmapPicture(*pbmMask, mask);
    return addPicture(*d, pic, hasMask ? &mask : nullptr, CLR_NONE);
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
    ImageListData* d = find(m_hImageList);
    afx::Picture pic;
    if (!d || !pbmImage || !afx::bitmapPicture(*pbmImage, pic)) return -1;
    return addPicture(*d, pic, nullptr, crMask);
}

int CImageList::Add(HICON hIcon) {
    ImageListData* d = find(m_hImageList);
    afx::Picture pic;
    if (!d || !afx::iconPicture(hIcon, pic)) return -1;
    if (pic.pixels.empty()) {
        // The system's icons have no pixels: a plain square stands for them.
        pic.width = d->cx;
        pic.height = d->cy;
        pic.pixels.assign(static_cast<std::size_t>(d->cx) * static_cast<std::size_t>(d->cy),
                          0x808080);
    }
    if (pic.width != d->cx || pic.height != d->cy) {
        afx::Picture scaled;
        scaled.width = d->cx;
        scaled.height = d->cy;
        // Picks the nearest source pixel by integer scaling. From 32 wide to 16, column 5 reads
        // source column 10.
        for (int y = 0; y < d->cy; ++y)
            for (int x = 0; x < d->cx; ++x)
                scaled.pixels.push_back(
                    pic.pixels[static_cast<std::size_t>(y * pic.height / d->cy) *
                                   static_cast<std::size_t>(pic.width) +
                               static_cast<std::size_t>(x * pic.width / d->cx)]);
        pic = std::move(scaled);
    }
    d->images.push_back(std::move(pic));
    return static_cast<int>(d->images.size()) - 1;
}

BOOL CImageList::Remove(int nImage) {
    ImageListData* d = find(m_hImageList);
    if (!d) return FALSE;
    // -1 empties the list but keeps the handle. Removing a single image lowers the index of those
    // after it by one.
    if (nImage == -1) {
        d->images.clear();
        return TRUE;
    }
    if (nImage < 0 || nImage >= static_cast<int>(d->images.size())) return FALSE;
    d->images.erase(d->images.begin() + nImage);
    return TRUE;
}

int CImageList::GetImageCount() const {
    const ImageListData* d = find(m_hImageList);
    return d ? static_cast<int>(d->images.size()) : 0;
}

BOOL CImageList::GetIconSize(int& cx, int& cy) const {
    const ImageListData* d = find(m_hImageList);
    // cx and cy are left untouched on failure.
    if (!d) return FALSE;
    cx = d->cx;
    cy = d->cy;
    return TRUE;
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
    return pDC ? afx::drawImage(m_hImageList, nImage, *pDC, pt.x, pt.y, nStyle) : FALSE;
}

COLORREF CImageList::SetBkColor(COLORREF cr) {
    ImageListData* d = find(m_hImageList);
    if (!d) return CLR_NONE;
    // Returns the previous colour, CLR_NONE for a list where none was set.
    return std::exchange(d->bk, cr);
}
