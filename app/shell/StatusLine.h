#pragma once
// The sidebar's status line, composed at draw time from the store's feedback
// markers in the current interface language; only when no marker is set does
// it fall back to the store's own status text.
#include <QString>

#include <optional>

#include "app/store/ProjectStore.h"

namespace hlm::app::shell {

//! The first rule whose marker is set, in this order: restored file, stages
//! optimized, optimizer stage done, analysis done, candidate applied, apply
//! undone, multi-stage done; otherwise `statusMessage`. Stage numbers are shown
//! one-based; the line is cleaned as every user's text is (ui::visibleLines).
QString statusLine(const std::optional<QString>& restoredFileName, const FeedbackMarkers& markers,
                   const QString& statusMessage);

//! The same, read from the store.
QString statusLine(const ProjectStore& store);

}  // namespace hlm::app::shell
