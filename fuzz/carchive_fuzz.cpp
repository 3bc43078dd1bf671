// Fuzzes CArchive's loading side: the first bytes choose a sequence of
// reads (values, counts, strings, classes, objects, collections), the rest
// is the archive. Every read either yields a value or throws the archive's
// exception; nothing reads out of range or allocates beyond the input.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "afx/afx.h"
#include "afx/cobarray.h"
#include "afx/cstringarray.h"
#include "fuzz_common.h"

namespace {

// Performs the single read that op selects modulo 12, so op 27 gives 27 % 12 = 3 and reads a
// count, while a remainder of 11 reaches the default and reads a long long. size is the number of
// archive bytes, used as the ceiling for string lengths and element counts.
void readOne(CArchive& ar, std::uint8_t op, std::size_t size) {
    switch (op % 12) {
        case 0: {
            int i = 0;
            ar >> i;
            break;
        }
        case 1: {
            double d = 0;
            ar >> d;
            break;
        }
        case 2: {
            CString s = ar.ReadCString();
            fuzz::require(std::size_t(s.GetLength()) <= size);
            break;
        }
        case 3: {
            DWORD_PTR n = ar.ReadCount();
            (void)n;
            break;
        }
        case 4: {
            CObject* o = ar.ReadObject(nullptr);
            delete o;
            break;
        }
        case 5: {
            CRuntimeClass* c = ar.ReadClass();
            (void)c;
            break;
        }
        case 6: {
            CStringArray a;
            a.Serialize(ar);
            fuzz::require(std::size_t(a.GetSize()) <= size);
            break;
        }
        case 7: {
            CObArray a;
            a.Serialize(ar);
            fuzz::require(std::size_t(a.GetSize()) <= size);
            for (INT_PTR i = 0; i < a.GetSize(); ++i) delete a[i];
            break;
        }
        case 8: {
            wchar_t ch = 0;
            ar >> ch;
            break;
        }
        case 9: {
            CString s;
            ar >> s;
            fuzz::require(std::size_t(s.GetLength()) <= size);
            break;
        }
        case 10: {
            BYTE buf[64];
            UINT n = ar.Read(buf, sizeof buf);
            // A short read is accepted; only a count above the 64 bytes of buf ends the run.
            fuzz::require(n <= sizeof buf);
            break;
        }
        default: {
            long long l = 0;
            ar >> l;
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in{data, size};
    // One to eight reads: a first byte of 10 gives 10 % 8 + 1 = 3. Empty input yields 0 from
    // byte(), so one read still runs, against an empty archive.
    const std::size_t ops = in.byte() % 8 + 1;
    std::vector<std::uint8_t> sequence;
    // Taking the op bytes first leaves in.data and in.size describing the archive bytes alone,
    // which the file and the size limit below rely on.
    for (std::size_t i = 0; i < ops; ++i) sequence.push_back(in.byte());
    CMemFile file(in.data, static_cast<UINT>(in.size));
    try {
        CArchive ar(&file, CArchive::load, 256);
        // The first read that throws skips the remaining ones and Close; ar is destroyed before
        // the handler runs.
        for (std::uint8_t op : sequence) readOne(ar, op, in.size);
        ar.Close();
    } catch (CException* e) {
        // MFC exceptions are caught by pointer and released through Delete. Any other exception
        // type escapes and ends the run.
        e->Delete();
    }
    return 0;
}
