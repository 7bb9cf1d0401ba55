#pragma once
// Colours by meaning, as the widget-free display models hand them out; the
// widgets and the chart renderer resolve them through the UI kit's colours
// (ui::resolveColor), so tests compare roles, not pixel values.
#include <cstdint>

namespace hlm::app::ui {

enum class ColorRole : std::uint8_t {
    Blue,       //!< suction, a computed value, a name
    Orange,     //!< discharge, a reference, marginal
    Teal,
    Purple,
    Pink,       //!< the crank-end discharge valve
    Green,      //!< good
    Yellow,     //!< caution
    Red,        //!< bad, a limit
    Primary,    //!< the text colour
    Secondary,  //!< quiet text and guides
    Cyan,       //!< the optimizer's suction end
    Indigo,     //!< the optimizer's discharge end, Pareto marks
    Mint,
    Accent,     //!< the selection colour
};

}  // namespace hlm::app::ui
