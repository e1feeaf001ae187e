// The location tags that the window's guarded handlers put in their error reports.
#pragma once

namespace deckwright::location {

inline constexpr const char* kFormLoad = "Vellumsort2021/08/31.Form1.Form_Load";
inline constexpr const char* kAddFilesClick = "Vellumsort2021/08/31.Form1.PushButton1_Click";
inline constexpr const char* kStartRenamingClick = "Vellumsort2021/08/31.Form1.PushButton2_Click";
inline constexpr const char* kClearListClick = "Vellumsort2021/08/31.Form1.PushButton3_Click";
inline constexpr const char* kLoadSamplesClick = "Vellumsort2021/08/31.Form1.PushButton4_Click";
inline constexpr const char* kAddFolderClick = "Vellumsort2021/08/31.Form1.PushButton5_Click";
inline constexpr const char* kBrowseOutputClick = "Vellumsort2021/08/31.Form1.PushButton6_Click";

} // namespace deckwright::location
