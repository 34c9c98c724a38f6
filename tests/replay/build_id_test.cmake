# The build identifier hashes the simulation library's sources and nothing else. A copy of
# the project, configured afresh elsewhere, gives this build's identifier; another version
# of the project and a line added to the display (view/hud.cpp) leave it as it is; a line
# added to the tick changes it.
#   cmake -DSOURCE_DIR=... -DWORK=... -DEXPECTED=<this build's build_id.cpp> -P build_id_test.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/src")
# The project's own files: not its build folders, nor the repository's history.
file(GLOB entries RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(entry IN LISTS entries)
  if(NOT entry MATCHES "^(build|\\.git)")
    file(COPY "${SOURCE_DIR}/${entry}" DESTINATION "${WORK}/src")
  endif()
endforeach()

execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK}/src" -B "${WORK}/build" -DCORVELANE_TESTS=OFF
                        -DCORVELANE_BENCHMARKS=OFF -DCORVELANE_WERROR=OFF
                RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE errors)
if(failed)
  message(FATAL_ERROR "the copy does not configure: ${errors}")
endif()

# The identifier the copy's build writes now.
function(identifier out)
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK}/build" --target corv_build_id
                  RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE errors)
  if(failed)
    message(FATAL_ERROR "the copy's identifier cannot be made: ${errors}")
  endif()
  file(READ "${WORK}/build/replay/build_id.cpp" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(READ "${EXPECTED}" expected)
identifier(copy)
if(NOT copy STREQUAL expected)
  message(FATAL_ERROR "the same sources give another identifier elsewhere:\n${copy}\nnot\n${expected}")
endif()
file(READ "${WORK}/src/CMakeLists.txt" top)
string(REGEX REPLACE "project\\(Corvelane VERSION [0-9.]+" "project(Corvelane VERSION 98.7.6" changed "${top}")
if(changed STREQUAL top)
  message(FATAL_ERROR "the copy's version cannot be changed: no project(Corvelane VERSION ...) line")
endif()
file(WRITE "${WORK}/src/CMakeLists.txt" "${changed}")
identifier(version)
if(NOT version STREQUAL expected)
  message(FATAL_ERROR "another version of the project changed the identifier:\n${version}")
endif()
file(APPEND "${WORK}/src/view/hud.cpp" "// one line more of the display\n")
identifier(display)
if(NOT display STREQUAL expected)
  message(FATAL_ERROR "a change to view/hud.cpp changed the identifier:\n${display}")
endif()
file(APPEND "${WORK}/src/sim/game_tick.cpp" "// one line more of the tick\n")
identifier(tick)
if(tick STREQUAL expected)
  message(FATAL_ERROR "a change to sim/game_tick.cpp left the identifier as it was")
endif()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "the identifier follows the simulation's sources alone")
