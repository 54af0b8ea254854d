# Runs a program and checks its exit code and what it printed (stdout and stderr together):
#   cmake -DEXIT_CODE=2 "-DOUTPUT=regex" -P RunProgram.cmake -- program args...
# An empty OUTPUT checks the exit code alone.
include(${CMAKE_CURRENT_LIST_DIR}/CommandAfterSeparator.cmake)
if(NOT command)
    message(FATAL_ERROR "RunProgram.cmake: no program given after --")
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT "${code}" STREQUAL "${EXIT_CODE}")
    message(FATAL_ERROR "exit code ${code}, expected ${EXIT_CODE}")
endif()
if(NOT "${OUTPUT}" STREQUAL "" AND NOT "${output}" MATCHES "${OUTPUT}")
    message(FATAL_ERROR "the output does not match '${OUTPUT}'")
endif()
