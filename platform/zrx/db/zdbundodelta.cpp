#include "zrx/db/zdbundodelta.h"

#include <zstd.h>

#include <memory>

namespace zdbundo {

namespace {

// The fastest level: a pre-image differs from the next one mostly by what one
// command did, which the prefix matches find at any level.
constexpr int kLevel = 1;
// The window must reach back over the whole newer state. Beyond 1 GB the
// pair is kept whole: a decoder's window that large is refused by default and
// such a state is rare enough to keep as it is.
constexpr int kLargestWindowLog = 30;
// The smallest window the format has (1 KB).
constexpr int kLeastWindowLog = 10;

// One context of each kind a thread, kept with its tables for the next
// difference; its parameters are set again only when the window changes.
struct Contexts {
    std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> compress{ZSTD_createCCtx(),
                                                                  &ZSTD_freeCCtx};
    int compressWindowLog = 0;
    std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> decompress{ZSTD_createDCtx(),
                                                                    &ZSTD_freeDCtx};
    static Contexts& ofThread() {
        thread_local Contexts contexts;
        return contexts;
    }
};

int windowLogFor(std::size_t bytes) {
    int log = kLeastWindowLog;
    while (log < kLargestWindowLog + 1 && (std::size_t(1) << log) < bytes) ++log;
    return log;
}

}  // namespace

std::vector<std::uint8_t> difference(const std::uint8_t* older, std::size_t olderSize,
                                     const std::uint8_t* newer, std::size_t newerSize) {
    std::vector<std::uint8_t> delta;
    const int windowLog = windowLogFor(olderSize + newerSize);
    if (olderSize == 0 || windowLog > kLargestWindowLog) return delta;
    Contexts& contexts = Contexts::ofThread();
    ZSTD_CCtx* cctx = contexts.compress.get();
    if (!cctx) return delta;
    if (contexts.compressWindowLog != windowLog) {
        ZSTD_CCtx_reset(cctx, ZSTD_reset_session_and_parameters);
        ZSTD_CCtx_setParameter(cctx, ZSTD_c_compressionLevel, kLevel);
        ZSTD_CCtx_setParameter(cctx, ZSTD_c_windowLog, windowLog);
        ZSTD_CCtx_setParameter(cctx, ZSTD_c_checksumFlag, 1);
        contexts.compressWindowLog = windowLog;
    } else {
        ZSTD_CCtx_reset(cctx, ZSTD_reset_session_only);
    }
    ZSTD_CCtx_refPrefix(cctx, newer, newerSize);
    // A difference no smaller than the bytes is of no use: room for less.
    delta.resize(olderSize - 1);
    const std::size_t made = ZSTD_compress2(cctx, delta.data(), delta.size(), older, olderSize);
    if (ZSTD_isError(made)) return {};
    delta.resize(made);
    delta.shrink_to_fit();
    return delta;
}

bool restore(const std::uint8_t* difference, std::size_t differenceSize, const std::uint8_t* newer,
             std::size_t newerSize, std::size_t olderSize, std::vector<std::uint8_t>& older) {
    older.clear();
    // A damaged header may claim any size: it is believed only when it
    // claims the one the history kept.
    const unsigned long long size = ZSTD_getFrameContentSize(difference, differenceSize);
    if (size == ZSTD_CONTENTSIZE_UNKNOWN || size == ZSTD_CONTENTSIZE_ERROR || size != olderSize)
        return false;
    ZSTD_DCtx* dctx = Contexts::ofThread().decompress.get();
    if (!dctx) return false;
    ZSTD_DCtx_reset(dctx, ZSTD_reset_session_and_parameters);
    ZSTD_DCtx_setParameter(dctx, ZSTD_d_windowLogMax, kLargestWindowLog);
    ZSTD_DCtx_refPrefix(dctx, newer, newerSize);
    older.resize(static_cast<std::size_t>(size));
    ZSTD_inBuffer in{difference, differenceSize, 0};
    ZSTD_outBuffer out{older.data(), older.size(), 0};
    // One frame, its whole output in room: it ends in one call.
    const std::size_t left = ZSTD_decompressStream(dctx, &out, &in);
    if (ZSTD_isError(left) || left != 0 || out.pos != older.size() || in.pos != in.size) {
        older.clear();
        return false;
    }
    return true;
}

}  // namespace zdbundo
