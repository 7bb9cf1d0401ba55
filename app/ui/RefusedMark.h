#pragma once
// The mark of a field whose input a run refused: a red frame and the reason as
// its tooltip, until the input is mended or a run is computed.
#include <QString>

class QWidget;

namespace hlm::app::ui {

//! Marks `field` with `reason`; an empty reason takes the mark away. A field whose
//! reason is unchanged is left alone.
void markRefusedInput(QWidget* field, const QString& reason);
//! The reason `field` is marked with; empty when it is not marked.
QString refusedInputReason(const QWidget* field);

}  // namespace hlm::app::ui
