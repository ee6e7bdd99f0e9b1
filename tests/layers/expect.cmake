# Run as a script: runs the layer check on FILE (a file of the small tree beside this
# script) and fails unless the check passes (EXPECT empty) or fails naming EXPECT.
execute_process(
  COMMAND "${CMAKE_COMMAND}" "-DFILES=${CMAKE_CURRENT_LIST_DIR}/src/${FILE}"
          "-DROOT=${CMAKE_CURRENT_LIST_DIR}/src" -P "${CHECK}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(EXPECT STREQUAL "")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the check rejected ${FILE}:\n${output}")
  endif()
else()
  if(result EQUAL 0)
    message(FATAL_ERROR "the check let ${FILE} through")
  endif()
  # CMake folds long messages over several lines.
  string(REGEX REPLACE "[ \t\r\n]+" " " flat "${output}")
  string(FIND "${flat}" "${EXPECT}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the check rejected ${FILE} without saying '${EXPECT}':\n${output}")
  endif()
endif()
