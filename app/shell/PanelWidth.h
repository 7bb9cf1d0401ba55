#pragma once
// How wide the assistant panel and the sidebar stand beside the screen.

namespace hlm::app::shell {

inline constexpr int kAssistantPanelWidth = 340;
inline constexpr int kNarrowAssistantPanelWidth = 200;
//! The width a screen keeps beside the panel before the panel gives up room.
inline constexpr int kScreenWidthBesideThePanel = 660;

//! The panel's width in a detail area `detailWidth` px wide: its full 340 px
//! while the screen beside it keeps 660 px, then narrower, never under 200 px
//! (a small laptop screen keeps its screens whole with the panel open).
int assistantPanelWidth(int detailWidth);

//! The panel's width where the screen beside it shows none of a table's figures below `screenNeed` px
//! (ui::WidthNeed, 0 for none): assistantPanelWidth while the screen keeps that need beside it, else 0,
//! the panel giving way (a small screen a few zoom steps up shows the figures, not an empty table).
int assistantPanelWidth(int detailWidth, int screenNeed);

//! The width a screen keeps beside the sidebar and the panel before the sidebar
//! gives up room [pt at scale 1]: every screen stands whole in it at 100 %.
inline constexpr double kScreenWidthBesideTheSidebarPt = 620.0;

//! The sidebar's width where it and the detail area share `sharedWidth` px: its
//! `idealWidth` while the screen keeps `screenWidth` px beside it and a panel
//! `panelWidth` px wide, then narrower, never under `minimumWidth` (a small
//! screen two zoom steps up keeps its screens whole beside the panel).
int sidebarWidth(int sharedWidth, int panelWidth, int screenWidth, int idealWidth, int minimumWidth);

}  // namespace hlm::app::shell
