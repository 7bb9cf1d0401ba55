/*
 * Joins a fixed prefix, the manufacturer, one blank and the model, decoding the stored strings as
 * UTF-8.
 */
#include "app/shell/WindowTitle.h"

namespace hlm::app::shell {

QString mainWindowTitle(const model::HLMProject& project) {
    return QStringLiteral("Harlomet Pro — ") + QString::fromStdString(project.params.manufacturer) +
           QLatin1Char(' ') + QString::fromStdString(project.params.model);
}

}  // namespace hlm::app::shell
