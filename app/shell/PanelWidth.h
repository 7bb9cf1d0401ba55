#pragma once
// How wide the assistant panel stands beside the screen.

namespace hlm::app::shell {

inline constexpr int kAssistantPanelWidth = 340;
inline constexpr int kNarrowAssistantPanelWidth = 200;
//! The width a screen keeps beside the panel before the panel gives up room.
inline constexpr int kScreenWidthBesideThePanel = 660;

//! The panel's width in a detail area `detailWidth` px wide: its full 340 px
//! while the screen beside it keeps 660 px, then narrower, never under 200 px
//! (a small laptop screen keeps its screens whole with the panel open).
int assistantPanelWidth(int detailWidth);

}  // namespace hlm::app::shell
