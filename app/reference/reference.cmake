# The reference screens' long static texts (capability rows, valve-type
# statements, formula sections) live in app/reference/data as reviewed JSON;
# the build turns them into constant tables, so no text is typed twice.
set(HLM_REFERENCE_DATA_DIR ${CMAKE_CURRENT_LIST_DIR}/data)
set(HLM_REFERENCE_INPUTS ${HLM_REFERENCE_DATA_DIR}/capabilities.json
    ${HLM_REFERENCE_DATA_DIR}/valve_type_statements.json ${HLM_REFERENCE_DATA_DIR}/formula_sections.json)
set(HLM_REFERENCE_OUTPUT_DIR ${PROJECT_BINARY_DIR}/generated/app/reference)
set(HLM_REFERENCE_OUTPUTS ${HLM_REFERENCE_OUTPUT_DIR}/CapabilityRowsData.inc
    ${HLM_REFERENCE_OUTPUT_DIR}/ValveTypeStatementsData.inc ${HLM_REFERENCE_OUTPUT_DIR}/FormulaSectionsData.inc)
set(HLM_REFERENCE_GENERATOR ${PROJECT_SOURCE_DIR}/tools/GenerateReferenceData.cmake)
file(MAKE_DIRECTORY ${HLM_REFERENCE_OUTPUT_DIR})
add_custom_command(
  OUTPUT ${HLM_REFERENCE_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -DINPUT_DIR=${HLM_REFERENCE_DATA_DIR} -DOUTPUT_DIR=${HLM_REFERENCE_OUTPUT_DIR}
          -P ${HLM_REFERENCE_GENERATOR}
  DEPENDS ${HLM_REFERENCE_INPUTS} ${HLM_REFERENCE_GENERATOR}
  COMMENT "Generating reference tables"
  VERBATIM)
# A target of their own: as a source of hlm_models the tables would wait for the
# layers below it to be built, and every file of the screens would wait for them.
add_custom_target(hlm_reference_tables DEPENDS ${HLM_REFERENCE_OUTPUTS})
add_dependencies(hlm_models hlm_reference_tables)
# The data tests compare the compiled tables with the data files.
file(CONFIGURE OUTPUT ${HLM_REFERENCE_OUTPUT_DIR}/ReferenceDataFiles.h
  CONTENT "#pragma once\n// Generated at configure time; do not edit.\n#define HLM_REFERENCE_DATA_DIR \"@HLM_REFERENCE_DATA_DIR@\"\n#define HLM_CMAKE_COMMAND \"@CMAKE_COMMAND@\"\n"
  @ONLY)
