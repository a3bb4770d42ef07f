# cmake -DPROBE=<replay_probe> [-DWORK=<folder>] -P CheckReplay.cmake
# WORK defaults to a new folder under TMPDIR; it is removed at the end.
# The replay driver saves the input that crashed, and only that one: an
# abort after the last input (a leak report at exit) leaves an earlier
# replay-crash.bin as it was.

# Replays folder with the probe: the run must fail (else "<what> did not fail
# the run") and replay-crash.bin must still hold the crashing input (else
# stop with <wrong>, in which ${saved} names what it holds).
function(replay_must_fail folder runs what wrong)
  execute_process(COMMAND ${PROBE} -runs=${runs} ${WORK}/${folder} WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${what} did not fail the run")
  endif()
  file(READ ${WORK}/replay-crash.bin saved)
  if(NOT saved STREQUAL "crash here")
    string(CONFIGURE "${wrong}" wrong)
    message(FATAL_ERROR "${wrong}")
  endif()
endfunction()

if(NOT WORK)
  set(tmp "$ENV{TMPDIR}")
  if(NOT tmp)
    set(tmp /tmp)
  endif()
  string(RANDOM LENGTH 12 suffix)
  set(WORK "${tmp}/kxv-replay-${suffix}")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/crashing ${WORK}/late)
file(WRITE ${WORK}/crashing/1 "harmless")
file(WRITE ${WORK}/crashing/2 "crash here")
file(WRITE ${WORK}/crashing/3 "never run")
replay_must_fail(crashing 0 "a crashing input"
                 "replay-crash.bin holds '\${saved}', not the crashing input")

file(WRITE ${WORK}/late/1 "late")
file(WRITE ${WORK}/late/2 "harmless too")
replay_must_fail(late 20 "the abort at exit"
                 "an abort at exit replaced replay-crash.bin with '\${saved}'")
file(REMOVE_RECURSE ${WORK})
