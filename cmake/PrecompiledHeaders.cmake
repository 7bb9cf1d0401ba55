# Precompiled headers for a build without a compiler cache (the CI's build from
# scratch): the standard-library, TBB, Qt and gtest headers nearly every file
# includes are parsed once per group of targets instead of once per file. Only
# headers from outside the project go in, so a file still includes what it uses
# of the project itself. Through a compiler cache nothing is precompiled: the
# cache already saves that work and could not keep the entries of files that
# read a precompiled header; such builds (every developer build) also show a
# file that leaves out an outside include. Nothing is precompiled in the
# sanitizer builds either: there the instrumented header is so large that
# loading it for every file cost more than parsing the headers saved (the store
# and its tests under ThreadSanitizer took a third more processor time with it).
if(CMAKE_CXX_COMPILER_LAUNCHER OR HLM_SANITIZE OR HLM_TSAN)
  set(HLM_PCH_DEFAULT OFF)
else()
  set(HLM_PCH_DEFAULT ON)
endif()
option(HLM_PCH "Precompile the common standard-library, TBB, Qt and gtest headers" ${HLM_PCH_DEFAULT})

set(HLM_PCH_STD
    <algorithm> <array> <cmath> <cstddef> <cstdint> <functional> <limits> <map> <memory> <optional> <set>
    <span> <string> <string_view> <utility> <variant> <vector>)
# Qt's "emit" macro clashes with a TBB function of that name, so wherever Qt is
# precompiled the TBB headers the project uses come first, already parsed when
# a file includes them after Qt.
set(HLM_PCH_TBB
    <tbb/collaborative_call_once.h> <tbb/global_control.h> <tbb/info.h> <tbb/parallel_for.h>
    <tbb/parallel_invoke.h> <tbb/task_arena.h> <tbb/task_group.h>)
set(HLM_PCH_QT_CORE <QByteArray> <QObject> <QString> <QStringList>)
set(HLM_PCH_QT_WIDGETS ${HLM_PCH_QT_CORE} <QFrame> <QHBoxLayout> <QLabel> <QPainter> <QPushButton> <QScrollArea>
    <QVBoxLayout> <QWidget>)
set(HLM_PCH_GTEST <gtest/gtest.h>)

# hlm_precompile_headers(<target> <header>...): the target precompiles the
# headers for its own files.
function(hlm_precompile_headers target)
  if(HLM_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# hlm_add_shared_headers(<group> LIBRARIES <lib>... DEFINITIONS <def>... HEADERS <header>...)
# precompiles the headers once for a group of programs compiled alike, in a
# one-file object library of their libraries and definitions (a program of the
# group would make the others wait until it is linked). Every program of the
# group must define the same definitions.
function(hlm_add_shared_headers group)
  if(NOT HLM_PCH)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBRARIES;DEFINITIONS;HEADERS")
  set(source ${CMAKE_CURRENT_BINARY_DIR}/hlm_pch_${group}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Compiled for its precompiled header only.\n")
  add_library(hlm_pch_${group} OBJECT ${source})
  target_link_libraries(hlm_pch_${group} PRIVATE ${arg_LIBRARIES})
  target_compile_definitions(hlm_pch_${group} PRIVATE ${arg_DEFINITIONS})
  target_precompile_headers(hlm_pch_${group} PRIVATE ${arg_HEADERS})
endfunction()

# hlm_use_shared_headers(<target> <group>)
function(hlm_use_shared_headers target group)
  if(HLM_PCH)
    target_precompile_headers(${target} REUSE_FROM hlm_pch_${group})
  endif()
endfunction()
