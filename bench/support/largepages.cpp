// Every benchmark runs on the heap the host program gives the modules, glibc's
// heap on 2 MB pages (host/largepages.h): at 10^4 items and more the faults of
// 4 KB pages, not the work measured, decided several figures on a virtual
// machine. The program starts itself once more before main.
// TQ_BENCH_SMALL_PAGES=1 keeps the ordinary pages.
#include "host/largepages.h"

namespace {

__attribute__((constructor)) void benchOnLargePages(int, char** argv, char**) {
    dozuv::restartOnLargePages(argv, "TQ_BENCH_SMALL_PAGES");
}

}  // namespace
