# Precompiled headers: the standard library, GoogleTest and Qt headers that
# nearly every file of a target includes are parsed once for a group of targets
# built with the same flags, instead of once per file. Without a compiler cache
# (CI, scripts/run.sh, the sanitizer trees) that takes about a tenth off
# compiling the core and a fifth off the screens.
#
# ccache caches such compiles only with sloppiness=pch_defines,time_macros set,
# so a build that compiles through a launcher leaves them off unless asked for.
# A build without them also shows an include a file forgets, which the
# precompiled headers would supply.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(HLM_PCH_DEFAULT OFF)
else()
  set(HLM_PCH_DEFAULT ON)
endif()
option(HLM_PCH "Precompile the common library headers" ${HLM_PCH_DEFAULT})

set(HLM_PCH_STD
    <algorithm> <array> <cmath> <cstddef> <cstdint> <functional> <limits> <map> <memory>
    <numbers> <optional> <span> <string> <string_view> <tuple> <unordered_map> <utility>
    <variant> <vector>)
# Qt defines "emit" as a macro, and TBB names a function so: a file that includes
# TBB before Qt compiles, but the precompiled Qt headers come first. TBB's header
# that holds the name is precompiled before them.
set(HLM_PCH_STD_QT ${HLM_PCH_STD} <tbb/profiling.h>)

# The headers of each group of targets (the names hlm_precompile takes).
set(HLM_PCH_core ${HLM_PCH_STD} <fmt/format.h>)
set(HLM_PCH_state ${HLM_PCH_STD_QT} <QObject> <QString> <QStringList> <QByteArray>)
set(HLM_PCH_models ${HLM_PCH_STD_QT} <fmt/format.h> <QString> <QStringList> <QLocale> <QDate>)
set(HLM_PCH_widgets ${HLM_PCH_STD_QT} <QObject> <QString> <QStringList> <QWidget> <QColor> <QFont>
    <QPainter> <QLabel> <QVBoxLayout> <QHBoxLayout>)
set(HLM_PCH_store_tests ${HLM_PCH_STD_QT} <gtest/gtest.h> <QTest> <QSignalSpy> <QString> <QStringList>
    <QDir> <QFile> <QTemporaryDir> <QSettings> <QStandardPaths> <QDateTime> <QFileSystemWatcher>)
set(HLM_PCH_models_tests ${HLM_PCH_STD_QT} <gtest/gtest.h> <fmt/format.h> <QString> <QStringList> <QLocale>
    <QDate> <QCoreApplication> <QDir> <QTemporaryDir>)
set(HLM_PCH_widgets_tests ${HLM_PCH_STD_QT} <gtest/gtest.h> <QTest> <QApplication> <QWidget> <QString>
    <QStringList> <QDir> <QTemporaryDir> <QSignalSpy> <QImage> <QNetworkReply>)

# hlm_precompile(<target> <group>): the target precompiles its group's headers.
function(hlm_precompile target group)
  if(HLM_PCH)
    target_precompile_headers(${target} PRIVATE ${HLM_PCH_${group}})
  endif()
endfunction()

# hlm_precompile_shared(<target> <group>): the targets of a group share one
# precompiled header. It is made by an object library of its own, compiled
# like the first target of the group (same libraries, definitions and options),
# so that no target waits for another to be linked. GCC refuses a precompiled
# header made with other flags (-Winvalid-pch, an error under HLM_WERROR), so
# the targets of a group must be compiled alike.
function(hlm_precompile_shared target group)
  if(NOT HLM_PCH)
    return()
  endif()
  set(host hlm_pch_${group})
  if(NOT TARGET ${host})
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${host}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled headers of the ${group} group.\n")
    add_library(${host} OBJECT ${source})
    foreach(property LINK_LIBRARIES COMPILE_DEFINITIONS COMPILE_OPTIONS INCLUDE_DIRECTORIES)
      get_target_property(value ${target} ${property})
      if(value)
        set_property(TARGET ${host} PROPERTY ${property} ${value})
      endif()
    endforeach()
    hlm_precompile(${host} ${group})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()
