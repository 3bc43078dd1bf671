#pragma once
// How the settings dictionary keeps a pair in its key: the name group, then
// the value group, whose code tells the value's kind. Shared by the
// dictionary and the snapshot that reads a key in one pass.

namespace tqbase {

inline constexpr int kSettingsNameCode = 1;
inline constexpr int kSettingsIntegerCode = 90;
inline constexpr int kSettingsRealCode = 40;
inline constexpr int kSettingsTextCode = 1;
inline constexpr int kSettingsSoftPointerCode = 330;
inline constexpr int kSettingsHardPointerCode = 340;

}  // namespace tqbase
