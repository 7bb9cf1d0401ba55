#pragma once
// Finding a model row by the start of its label, for tests that read one row
// of a screen's or a page's list.
#include <gtest/gtest.h>

#include <QString>

#include <vector>

namespace hlm::test {

//! The first row whose label starts with `start`; a failure (and the first row) when none does.
template <typename Row>
Row rowStarting(const std::vector<Row>& rows, const QString& start) {
    for (const Row& row : rows)
        if (row.label.startsWith(start)) return row;
    ADD_FAILURE() << "no row " << start.toStdString();
    return rows.front();
}

}  // namespace hlm::test
