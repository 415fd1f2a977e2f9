# Runs EXE with ARGS (a ;-list) and fails unless it exits with EXPECT and, when EXPECT_OUTPUT
# is given, printed that text.
execute_process(COMMAND ${EXE} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL EXPECT)
  message(FATAL_ERROR "${EXE} ${ARGS} exited with ${code}, expected ${EXPECT}\n${out}${err}")
endif()
if(DEFINED EXPECT_OUTPUT)
  string(FIND "${out}${err}" "${EXPECT_OUTPUT}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${EXE} ${ARGS} did not print '${EXPECT_OUTPUT}':\n${out}${err}")
  endif()
endif()
