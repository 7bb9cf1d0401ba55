#pragma once
// The main window's title text: the product name, then the open project's
// first-stage manufacturer and model.
#include <QString>

#include "core/model/HLMProject.h"

namespace hlm::app::shell {

//! "Harlomet Pro — " + manufacturer + " " + model; empty fields leave the
//! blanks ("Harlomet Pro — " and one blank). Plain text: the caller escapes it
//! for QWidget::setWindowTitle.
QString mainWindowTitle(const model::HLMProject& project);

}  // namespace hlm::app::shell
