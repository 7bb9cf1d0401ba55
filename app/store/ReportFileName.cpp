/*
 * Builds the suggested report name in two steps: the compressor ID is cleaned by fileNameSafe,
 * then boundedFileName joins it to the ending within the byte limit. The functions hold no state
 * and depend only on their arguments.
 */
#include "app/store/ReportFileName.h"

#include <utility>

#include "app/store/StageParams.h"
#include "app/ui/Text.h"

namespace hlm::app {

bool isMultiStageReport(const std::optional<analysis::MultiStageResult>& multiStageResult) {
    return multiStageResult && multiStageResult->stages.size() > 1;
}

QString fileNameSafe(QString text) {
    for (const QChar c : {u'/', u'\\', u':', u'*', u'?', u'"', u'<', u'>', u'|'}) text.replace(c, u'-');
    text = ui::visibleText(std::move(text));
    // A leading dot hides the file in the folder it is saved to.
    qsizetype dots = 0;
    while (dots < text.size() && text[dots] == u'.') ++dots;
    // Dots are stripped last because dropping an invisible character can expose one. "../x"
    // becomes "..-x" and then "-x"; a text of dots alone comes out empty.
    return text.mid(dots);
}

QString boundedFileName(const QString& stem, const QString& ending) {
    // The ending is paid for first and never cut. With ".pdf" 251 bytes remain, so a stem of
    // two-byte letters keeps 125 of them and leaves one byte unused.
    qsizetype room = kMaxFileNameBytes - ending.toUtf8().size();
    qsizetype kept = 0;
    while (kept < stem.size() && room > 0) {
        // A surrogate pair is measured and kept as one unit; cutting between its halves would
        // leave an invalid character.
        const bool pair = stem[kept].isHighSurrogate() && kept + 1 < stem.size();
        const qsizetype bytes = QStringView(stem).mid(kept, pair ? 2 : 1).toUtf8().size();
        if (bytes > room) break;
        room -= bytes;
        kept += pair ? 2 : 1;
    }
    return stem.left(kept) + ending;
}

QString suggestedReportFileName(const model::HLMProject& project,
                                const std::optional<analysis::MultiStageResult>& multiStageResult,
                                int analysedStageIndex) {
    const QString id = fileNameSafe(QString::fromStdString(project.params.compressorID));
    const QString suffix = isMultiStageReport(multiStageResult)
                               ? QStringLiteral("_AllStages")
                               : QStringLiteral("_Stage") + QString::number(paramsForStage(project, analysedStageIndex).stage);
    return boundedFileName(QStringLiteral("HMP_") + id, suffix + QStringLiteral(".pdf"));
}

}  // namespace hlm::app
