# Runs EXE with ARGS (a ;-list) and fails unless it exits with EXPECT.
execute_process(COMMAND ${EXE} ${ARGS} RESULT_VARIABLE code OUTPUT_QUIET ERROR_QUIET)
if(NOT code EQUAL EXPECT)
  message(FATAL_ERROR "${EXE} ${ARGS} exited with ${code}, expected ${EXPECT}")
endif()
