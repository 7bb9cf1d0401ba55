#pragma once
// How wide the assistant panel stands beside the screen.

namespace hlm::app::shell {

inline constexpr int kAssistantPanelWidth = 340;
inline constexpr int kNarrowAssistantPanelWidth = 260;
//! The width a screen keeps beside the panel before the panel gives up room.
inline constexpr int kScreenWidthBesideThePanel = 600;

//! The panel's width in a detail area `detailWidth` px wide: its full 340 px
//! while the screen beside it keeps 600 px, then narrower, never under 260 px
//! (a small laptop screen keeps its screens legible with the panel open).
int assistantPanelWidth(int detailWidth);

}  // namespace hlm::app::shell
