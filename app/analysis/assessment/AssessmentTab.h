#pragma once
// The API 618 tab: twenty-one checklist rows with a mark, a label and a value, as
// assessmentRows() of AssessmentModel.h gives them.
#include <vector>

#include "app/analysis/assessment/AssessmentModel.h"
#include "app/analysis/frame/ResultTab.h"

class QVBoxLayout;

namespace hlm::app::results {

class AssessmentTab : public ResultTab {
    Q_OBJECT
public:
    explicit AssessmentTab(QWidget* parent = nullptr);

    void refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) override;
    const std::vector<AssessmentRow>& rows() const { return m_rows; }

private:
    std::vector<AssessmentRow> m_rows;
    QVBoxLayout* m_stack = nullptr;
    QWidget* m_content = nullptr;
};

//! "✓" pass, "✗" fail, "–" not assessed.
QString verdictMark(RowVerdict verdict);

}  // namespace hlm::app::results
