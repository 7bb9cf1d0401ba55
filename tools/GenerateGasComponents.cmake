# Turns the reviewed gas-component table (tab-separated, one header line) into
# C++ source. Run as: cmake -DINPUT=<tsv> -DOUTPUT=<cpp> -P GenerateGasComponents.cmake
# Numbers are copied as written so the compiled constants equal the table text.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED INPUT OR NOT DEFINED OUTPUT)
  message(FATAL_ERROR "GenerateGasComponents: INPUT and OUTPUT must be given")
endif()

file(STRINGS "${INPUT}" lines ENCODING UTF-8)
list(LENGTH lines lineCount)
if(lineCount LESS 2)
  message(FATAL_ERROR "GenerateGasComponents: ${INPUT} holds no rows")
endif()

list(GET lines 0 header)
set(expectedHeader "id\tname\tTc\tPc\tomega\tMW\tCp0")
if(NOT header STREQUAL expectedHeader)
  message(FATAL_ERROR "GenerateGasComponents: unexpected header '${header}'")
endif()
list(REMOVE_AT lines 0)

set(numberRegex "^-?[0-9]+(\\.[0-9]+)?$")
set(seenIds "")
set(body "")
set(rowNumber 0)
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  endif()
  math(EXPR rowNumber "${rowNumber} + 1")
  if(line MATCHES "[;\\\\\"]")
    message(FATAL_ERROR "GenerateGasComponents: row ${rowNumber} holds ';', '\\' or '\"': ${line}")
  endif()
  string(REPLACE "\t" ";" fields "${line}")
  list(LENGTH fields fieldCount)
  if(NOT fieldCount EQUAL 7)
    message(FATAL_ERROR "GenerateGasComponents: row ${rowNumber} has ${fieldCount} fields, 7 expected")
  endif()
  list(GET fields 0 id)
  list(GET fields 1 name)
  if(id STREQUAL "" OR name STREQUAL "")
    message(FATAL_ERROR "GenerateGasComponents: row ${rowNumber} has an empty id or name")
  endif()
  # Ids are compared case-sensitively; list(FIND) is exact.
  list(FIND seenIds "${id}" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "GenerateGasComponents: id '${id}' repeated in row ${rowNumber}")
  endif()
  list(APPEND seenIds "${id}")
  set(numbers "")
  foreach(k RANGE 2 6)
    list(GET fields ${k} value)
    if(NOT value MATCHES "${numberRegex}")
      message(FATAL_ERROR "GenerateGasComponents: row ${rowNumber} field ${k} '${value}' is not a number")
    endif()
    string(APPEND numbers ", ${value}")
  endforeach()
  string(APPEND body "    {\"${id}\", \"${name}\"${numbers}},\n")
endforeach()

set(content "// Generated from the gas-component table by GenerateGasComponents.cmake. Do not edit.
#include \"core/physics/GasComponentRows.h\"

namespace hlm::physics {

namespace {
// id, name, Tc [K], Pc [Pa], omega [-], MW [g/mol], Cp0 [J/(mol K)]
constexpr GasComponentRow kRows[] = {
${body}};
}  // namespace

std::span<const GasComponentRow> gasComponentRows() noexcept { return kRows; }

}  // namespace hlm::physics
")

file(WRITE "${OUTPUT}" "${content}")
