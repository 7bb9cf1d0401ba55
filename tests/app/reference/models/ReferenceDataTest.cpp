// The compiled reference tables against the reviewed data files: a data file
// edited without a rebuild, or a generator that mangles a text, fails here.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "app/reference/CapabilityTableModel.h"
#include "app/reference/FormulaReferenceModel.h"
#include "app/reference/ValveSketchModel.h"
#include "core/l10n/L10n.h"
#include "generated/app/reference/ReferenceDataFiles.h"

using namespace hlm::app::reference;
using hlm::model::ValveType;
using nlohmann::json;

namespace {

// A file that cannot be opened records a failure and gives an empty array, so the size checks in
// the callers end the test before any row is read. Malformed JSON still throws from the parser.
json readData(const char* name) {
    std::ifstream in(std::string(HLM_REFERENCE_DATA_DIR "/") + name);
    EXPECT_TRUE(in) << name;
    return in ? json::parse(in) : json::array();
}

// The data files hold longer texts as arrays of lines. They are joined with a line break between
// lines and none at the end, the form the compiled tables use.
QString joined(const json& lines) {
    QStringList parts;
    for (const auto& l : lines) parts << QString::fromStdString(l.get<std::string>());
    return parts.join(QLatin1Char('\n'));
}

// Finds a text by the name of its key, trying the keys one after another. An unknown name returns
// a message containing that name, so the failed comparison shows which key is missing.
std::string englishTextNamed(const std::string& name) {
    for (std::size_t i = 0; i < hlm::l10n::kL10nKeyCount; ++i) {
        const auto key = *hlm::l10n::keyFromNumber(i);
        if (hlm::l10n::keyName(key) == name) return std::string(hlm::l10n::englishText(key));
    }
    return "(no key " + name + ")";
}

}  // namespace

TEST(ReferenceData, CapabilityRowsEqualTheDataFile) {
    const json data = readData("capabilities.json");
    const std::vector<CapRow> rows = capabilityRows();  // English: the default language
    // Both lists are read with the same index below, so their sizes must match first. The fixed 49
    // also catches a row removed from the data file and the table together.
    ASSERT_EQ(rows.size(), data.size());
    ASSERT_EQ(rows.size(), 49u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json& d = data[i];
        SCOPED_TRACE(d.dump());
        EXPECT_EQ(rows[i].number, d.at("row").get<int>());
        // For capability and note the data file holds key names, not texts, so they go through the
        // English lookup. Category and mark are stored literally and compared directly.
        EXPECT_EQ(rows[i].capability.toStdString(), englishTextNamed(d.at("capability")));
        EXPECT_EQ(rows[i].note.toStdString(), englishTextNamed(d.at("note")));
        EXPECT_EQ(rows[i].category.toStdString(), d.at("category").get<std::string>());
        EXPECT_EQ(rows[i].hlmPro.toStdString(), d.at("mark").get<std::string>());
        EXPECT_EQ(rows[i].isNewV6, d.at("newInV6").get<bool>());
        EXPECT_EQ(rows[i].isUpgraded, d.at("upgraded").get<bool>());
    }
}

TEST(ReferenceData, ValveTypeStatementsEqualTheDataFile) {
    const json data = readData("valve_type_statements.json");
    // Entries carry no check of their type: they are matched to kAllValveTypes by position, so the
    // file must list the types in that same order.
    ASSERT_EQ(data.size(), hlm::model::kAllValveTypes.size());
    for (std::size_t t = 0; t < data.size(); ++t) {
        const auto statements = valveTypeStatements(hlm::model::kAllValveTypes[t]);
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(statements[k], data[t].at("statements")[k].get<std::string>()) << t << " " << k;
    }
}

TEST(ReferenceData, FormulaSectionsEqualTheDataFile) {
    const json data = readData("formula_sections.json");
    const auto sections = formulaSections();
    // An assertion, because the loop indexes both lists; the block counts are guarded in the same
    // way for each section.
    ASSERT_EQ(sections.size(), data.size());
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const json& d = data[s];
        const FormulaSection& section = sections[s];
        SCOPED_TRACE(d.at("id").get<std::string>());
        EXPECT_EQ(section.id.toStdString(), d.at("id").get<std::string>());
        EXPECT_EQ(section.title.toStdString(), d.at("title").get<std::string>());
        EXPECT_EQ(section.subtitle.toStdString(), d.at("subtitle").get<std::string>());
        EXPECT_EQ(section.icon.toStdString(), d.at("icon").get<std::string>());
        ASSERT_EQ(section.blocks.size(), d.at("blocks").size());
        for (std::size_t b = 0; b < section.blocks.size(); ++b) {
            const json& db = d.at("blocks")[b];
            const FormulaBlock& block = section.blocks[b];
            // Counts blocks from 1 in the failure message, below the id of the section.
            SCOPED_TRACE(b + 1);
            EXPECT_EQ(block.label.toStdString(), db.at("label").get<std::string>());
            EXPECT_EQ(block.formula, joined(db.at("formula")));
            // null in the data file stands for no note. Presence is compared first, and the text
            // only if both sides have one, so an empty optional is never dereferenced and a
            // mismatch still shows as a failure. The reference is handled likewise.
            EXPECT_EQ(block.note.has_value(), !db.at("note").is_null());
            if (block.note && !db.at("note").is_null()) {
                EXPECT_EQ(*block.note, joined(db.at("note")));
            }
            EXPECT_EQ(block.ref.has_value(), !db.at("ref").is_null());
            if (block.ref && !db.at("ref").is_null()) {
                EXPECT_EQ(block.ref->toStdString(), db.at("ref").get<std::string>());
            }
            EXPECT_EQ(block.isWarning, db.at("warning").get<bool>());
        }
    }
}

// The generator refuses a data file it cannot turn into a faithful table.
TEST(ReferenceData, GeneratorRefusesABrokenDataFile) {
    // Works on copies in the test output directory, which also receives the generated output, so
    // the reviewed data files stay untouched.
    const QString dir = QStringLiteral(HLM_TEST_OUTPUT_DIR "/broken-reference-data");
    ASSERT_TRUE(QDir().mkpath(dir));
    for (const char* name : {"capabilities.json", "valve_type_statements.json", "formula_sections.json"}) {
        // QFile::copy() does not overwrite, so a copy left by an earlier run has to be removed or
        // the next step fails.
        QFile::remove(dir + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(QFile::copy(QStringLiteral(HLM_REFERENCE_DATA_DIR "/") + QLatin1String(name),
                                dir + QLatin1Char('/') + QLatin1String(name)));
    }
    // Runs the generator as a CMake script and reports whether it ended normally with exit code 0.
    // The -D definitions must come before -P, or the script does not see them.
    const auto runGenerator = [&] {
        QProcess cmake;
        cmake.start(QStringLiteral(HLM_CMAKE_COMMAND),
                    {QStringLiteral("-DINPUT_DIR=") + dir, QStringLiteral("-DOUTPUT_DIR=") + dir,
                     QStringLiteral("-P"), QStringLiteral(HLM_SOURCE_DIR "/tools/GenerateReferenceData.cmake")});
        cmake.waitForFinished(60000);
        return cmake.exitStatus() == QProcess::NormalExit && cmake.exitCode() == 0;
    };
    // The unchanged copies must be accepted first; otherwise the refusal at the end would prove
    // nothing about the broken mark.
    ASSERT_TRUE(runGenerator());

    // A mark outside "Y", "~", "N", "D" in row 3.
    QFile caps(dir + QStringLiteral("/capabilities.json"));
    ASSERT_TRUE(caps.open(QIODevice::ReadOnly));
    json rows = json::parse(caps.readAll().toStdString());
    // The same QFile is opened again for writing below, which requires it to be closed first.
    caps.close();
    // Index 2 is the third row. The file remains valid JSON, so the refusal has to come from
    // checking the content and not from parsing.
    rows[2]["mark"] = "yes";
    ASSERT_TRUE(caps.open(QIODevice::WriteOnly | QIODevice::Truncate));
    caps.write(QByteArray::fromStdString(rows.dump()));
    // Closing writes out the buffered data; the generator is a separate process and must find the
    // complete file.
    caps.close();
    EXPECT_FALSE(runGenerator());
}
