#pragma once
// The thin divider between columns and rows of the editors: a plain line in
// the palette's mid tone at half strength, quieter than a sunken frame.
#include <QFrame>

namespace hlm::app::ui {

//! A plain line of `shape` (QFrame::HLine or QFrame::VLine); its length is the caller's.
QFrame* faintLine(QFrame::Shape shape, QWidget* parent);

}  // namespace hlm::app::ui
