# How the test programs are built: for a fast build rather than a fast run.
# Their own code is compiled without optimisation and with line tables only,
# linked against the optimised libraries that do the work the tests check;
# _FORTIFY_SOURCE needs optimisation, so it stays with the libraries.
include_guard(GLOBAL)

# quandrel_test_options(target): every test program. A precompiled header
# serves only compilations with its own flags; -Winvalid-pch says when one is
# passed over (an error when warnings are errors).
function(quandrel_test_options target)
  target_compile_options(${target} PRIVATE -O0 $<$<NOT:$<CONFIG:Debug>>:-g1> -U_FORTIFY_SOURCE -Winvalid-pch)
  quandrel_warnings(${target})
endfunction()

# quandrel_gtest_options(target): a GoogleTest program of tests/, with the
# tree's test folder on the include path and where the shipped data is. All
# of them are compiled alike, so that they share one precompiled header.
function(quandrel_gtest_options target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE quandrel_core GTest::gtest GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    QUANDREL_SOURCE_DATA_DIR="${PROJECT_SOURCE_DIR}/data"
    QUANDREL_BUILD_DATA_DIR="${CMAKE_BINARY_DIR}/data"
    QUANDREL_SOURCE_TEST_DIR="${PROJECT_SOURCE_DIR}/tests")
  quandrel_test_options(${target})
endfunction()

# The precompiled header of the GoogleTest programs: GoogleTest, the standard
# library and the core's most included headers, compiled once by a target of
# its own.
function(quandrel_gtest_precompiled_header)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/gtest_pch.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Compiles the GoogleTest programs' precompiled header.\n")
  add_library(quandrel_gtest_pch OBJECT ${source})
  quandrel_gtest_options(quandrel_gtest_pch)
  target_precompile_headers(quandrel_gtest_pch PRIVATE
    <gtest/gtest.h>
    <algorithm> <array> <cmath> <cstdint> <filesystem> <fstream> <functional> <limits> <map> <memory>
    <optional> <random> <set> <sstream> <string> <string_view> <variant> <vector>
    [["core/calculator/calculator_model.h"]] [["core/foundation/memory_settings_backend.h"]]
    [["core/foundation/settings_store.h"]])
endfunction()

# quandrel_gtest_program(target source...): a GoogleTest program using that
# precompiled header.
function(quandrel_gtest_program target)
  add_executable(${target} ${ARGN})
  quandrel_gtest_options(${target})
  target_precompile_headers(${target} REUSE_FROM quandrel_gtest_pch)
endfunction()
