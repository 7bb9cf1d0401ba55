#pragma once
// The screens this program is built with, handed to the shell by main.cpp so
// that the shell never depends on the screens themselves.
#include "app/shell/ScreenRegistry.h"

namespace hlm::app {

//! A registry with every screen that exists; a sidebar entry without one shows
//! the placeholder saying the screen is not available yet.
shell::ScreenRegistry programScreens();

}  // namespace hlm::app
