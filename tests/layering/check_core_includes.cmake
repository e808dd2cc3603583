# Fails when a file under src/core includes a Qt header or a gui/cli header;
# with -DALLOW_CLI=ON (the runner's own folder, src/cli) cli headers are its
# own and allowed.
# Run as: cmake -DSOURCE_ROOT=<src/core> [-DALLOW_CLI=ON] -P check_core_includes.cmake
if(NOT SOURCE_ROOT)
  message(FATAL_ERROR "SOURCE_ROOT not set")
endif()
file(GLOB_RECURSE files ${SOURCE_ROOT}/*.h ${SOURCE_ROOT}/*.hpp ${SOURCE_ROOT}/*.cpp)
set(offenders "")
foreach(f IN LISTS files)
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "[<\"](Q[A-Za-z0-9_]*|Qt[A-Za-z0-9_]*/[^>\"]*|q[a-z0-9_]*\\.h|gui/[^>\"]*)[>\"]"
       OR (NOT ALLOW_CLI AND line MATCHES "[<\"]cli/[^>\"]*[>\"]"))
      list(APPEND offenders "${f}: ${line}")
    endif()
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n" text)
  message(FATAL_ERROR "${SOURCE_ROOT} must not include Qt, gui or cli headers:\n${text}")
endif()
list(LENGTH files count)
message(STATUS "${count} files of ${SOURCE_ROOT} checked; no Qt, gui or cli includes")
