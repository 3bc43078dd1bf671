#pragma once
// Hatch pattern files as the hatch preview reads them, and the temporary
// pattern file it writes for the host: families rescaled so that the largest
// length is 1, in the plain number form the host reads.
#include <string>
#include <vector>

namespace tqbase::hatch {

// One family: angle, origin x and y, offset x and y, then dash lengths.
using Family = std::vector<double>;

// The statuses of reading a pattern.
inline constexpr int kOk = 0;
inline constexpr int kBadFamily = 3;
inline constexpr int kUnreadable = 72;
inline constexpr int kMissing = 76;

// Reads the families of pattern `name` (its header matched ignoring case)
// from a pattern file in code page 1251 (a byte-order mark wins). A family
// of fewer than five numbers fails the whole pattern (no families kept).
int readPattern(const std::wstring& file, const std::wstring& name, std::vector<Family>& families);
// Divides every number but the angles by the largest of them in absolute
// value (at least 1e-10).
void rescale(std::vector<Family>& families);
// One family in the written form: "45,0,0,0,.25,1,-0.5".
std::wstring formatFamily(const Family& family);
// The whole temporary file: "*temp<n>", each family on a line of its own,
// and a final line break (CR LF).
std::string temporaryText(unsigned counter, const std::vector<Family>& families);
// Creates "temp<n>.pat" in `folder` exclusively, never opening a file that is
// already there: while "temp<n>.pat" exists the counter moves on, so the
// header inside always matches the name. `counter` receives the number used
// and `path` the file; false when no file could be made.
bool writeTemporary(const std::wstring& folder, unsigned& counter,
                    const std::vector<Family>& families, std::wstring& path);

}  // namespace tqbase::hatch
