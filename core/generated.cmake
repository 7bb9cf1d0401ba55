# ---- Gas-component table ---------------------------------------------------
# The 40-row gas database lives in core/physics/data/gas_components.tsv; the
# build turns it into C++ so the table is never typed twice.
set(HLM_GAS_TABLE_INPUT ${CMAKE_CURRENT_SOURCE_DIR}/physics/data/gas_components.tsv)
set(HLM_GAS_TABLE_OUTPUT ${PROJECT_BINARY_DIR}/generated/core/physics/GasComponentRows.cpp)
set(HLM_GAS_TABLE_GENERATOR ${PROJECT_SOURCE_DIR}/tools/GenerateGasComponents.cmake)
add_custom_command(
  OUTPUT ${HLM_GAS_TABLE_OUTPUT}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${HLM_GAS_TABLE_INPUT} -DOUTPUT=${HLM_GAS_TABLE_OUTPUT}
          -P ${HLM_GAS_TABLE_GENERATOR}
  DEPENDS ${HLM_GAS_TABLE_INPUT} ${HLM_GAS_TABLE_GENERATOR}
  COMMENT "Generating gas-component table"
  VERBATIM)
list(APPEND HLM_CORE_GENERATED_SOURCES ${HLM_GAS_TABLE_OUTPUT})
# ---- end gas-component table -------------------------------------------------

# ---- String table ------------------------------------------------------------
# The 543 interface texts in English, German and Russian live in
# core/l10n/data/strings.json; the build turns them into the L10n enumeration
# and three constant tables, so no text is typed twice.
set(HLM_L10N_INPUT ${CMAKE_CURRENT_SOURCE_DIR}/l10n/data/strings.json)
set(HLM_L10N_OUTPUT_DIR ${PROJECT_BINARY_DIR}/generated/core/l10n)
set(HLM_L10N_OUTPUTS ${HLM_L10N_OUTPUT_DIR}/L10nKey.h ${HLM_L10N_OUTPUT_DIR}/StringTableData.inc)
set(HLM_L10N_GENERATOR ${PROJECT_SOURCE_DIR}/tools/GenerateStringTable.cmake)
add_custom_command(
  OUTPUT ${HLM_L10N_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${HLM_L10N_INPUT} -DOUTPUT_DIR=${HLM_L10N_OUTPUT_DIR}
          -P ${HLM_L10N_GENERATOR}
  DEPENDS ${HLM_L10N_INPUT} ${HLM_L10N_GENERATOR}
  COMMENT "Generating string table"
  VERBATIM)
list(APPEND HLM_CORE_GENERATED_SOURCES ${HLM_L10N_OUTPUTS})
# The string-table test compares the compiled tables with the data file, and
# the texts marked "given" with the reviewed list of texts that stand word for word.
set(HLM_L10N_GIVEN ${CMAKE_CURRENT_SOURCE_DIR}/l10n/data/given_texts.json)
file(CONFIGURE OUTPUT ${HLM_L10N_OUTPUT_DIR}/StringTableDataFile.h
  CONTENT "#pragma once\n// Generated at configure time; do not edit.\n// Paths of the string-table data file and of the list of given texts, for the tests.\n#define HLM_L10N_DATA_FILE \"@HLM_L10N_INPUT@\"\n#define HLM_L10N_GIVEN_FILE \"@HLM_L10N_GIVEN@\"\n"
  @ONLY)
# ---- end string table ----------------------------------------------------------
