# cmake -DPROBE=<replay_probe> -DWORK=<folder> -P CheckReplay.cmake
# The replay driver saves the input that crashed, and only that one: an
# abort after the last input (a leak report at exit) leaves an earlier
# replay-crash.bin as it was.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/crashing ${WORK}/late)
file(WRITE ${WORK}/crashing/1 "harmless")
file(WRITE ${WORK}/crashing/2 "crash here")
file(WRITE ${WORK}/crashing/3 "never run")
execute_process(COMMAND ${PROBE} -runs=0 ${WORK}/crashing WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(rc EQUAL 0)
  message(FATAL_ERROR "a crashing input did not fail the run")
endif()
file(READ ${WORK}/replay-crash.bin saved)
if(NOT saved STREQUAL "crash here")
  message(FATAL_ERROR "replay-crash.bin holds '${saved}', not the crashing input")
endif()

file(WRITE ${WORK}/late/1 "late")
file(WRITE ${WORK}/late/2 "harmless too")
execute_process(COMMAND ${PROBE} -runs=20 ${WORK}/late WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(rc EQUAL 0)
  message(FATAL_ERROR "the abort at exit did not fail the run")
endif()
file(READ ${WORK}/replay-crash.bin saved)
if(NOT saved STREQUAL "crash here")
  message(FATAL_ERROR "an abort at exit replaced replay-crash.bin with '${saved}'")
endif()
file(REMOVE_RECURSE ${WORK})
