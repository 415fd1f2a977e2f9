# Runs EXE as user UID, which must have no entry in the user database, with HOME, XDG_DATA_HOME
# and TARNWELL_DATA_DIR unset, and fails unless it exits with 1 naming both ways to give the
# data folder. Prints "skipped:" when the test cannot arrange that (not root, or UID exists).
execute_process(COMMAND id -u OUTPUT_VARIABLE me OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT me STREQUAL "0")
  message("skipped: only root can run the player as a user without an entry")
  return()
endif()
execute_process(COMMAND getent passwd ${UID} RESULT_VARIABLE found OUTPUT_QUIET)
if(found EQUAL 0)
  message("skipped: user ${UID} has an entry in the user database")
  return()
endif()
execute_process(COMMAND setpriv --reuid=${UID} --regid=${UID} --clear-groups
                        env -u HOME -u XDG_DATA_HOME -u TARNWELL_DATA_DIR ${EXE} --frames 1
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 1)
  message(FATAL_ERROR "expected exit code 1, got ${code}\n${out}${err}")
endif()
foreach(text "HOME is unset or empty" "--data-dir" "TARNWELL_DATA_DIR")
  string(FIND "${err}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the message does not name '${text}':\n${out}${err}")
  endif()
endforeach()
