#include "app/store/ReportFileName.h"

#include "app/store/StageParams.h"

namespace hlm::app {

bool isMultiStageReport(const std::optional<analysis::MultiStageResult>& multiStageResult) {
    return multiStageResult && multiStageResult->stages.size() > 1;
}

QString fileNameSafe(QString text) {
    for (const QChar c : {u'/', u'\\', u':', u'*', u'?', u'"', u'<', u'>', u'|'}) text.replace(c, u'-');
    // Control characters (line feed, BEL, escape) and invisible format characters, the
    // bidirectional overrides among them, would show a name other than the one written.
    text.removeIf([](QChar c) {
        switch (c.category()) {
            case QChar::Other_Control:
            case QChar::Other_Format:
            case QChar::Separator_Line:
            case QChar::Separator_Paragraph: return true;
            default: return false;
        }
    });
    // A leading dot hides the file in the folder it is saved to.
    qsizetype dots = 0;
    while (dots < text.size() && text[dots] == u'.') ++dots;
    return text.mid(dots);
}

QString suggestedReportFileName(const model::HLMProject& project,
                                const std::optional<analysis::MultiStageResult>& multiStageResult,
                                int analysedStageIndex) {
    const QString id = fileNameSafe(QString::fromStdString(project.params.compressorID));
    const QString suffix = isMultiStageReport(multiStageResult)
                               ? QStringLiteral("_AllStages")
                               : QStringLiteral("_Stage") + QString::number(paramsForStage(project, analysedStageIndex).stage);
    return QStringLiteral("HMP_") + id + suffix + QStringLiteral(".pdf");
}

}  // namespace hlm::app
