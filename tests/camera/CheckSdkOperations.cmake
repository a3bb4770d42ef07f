# cmake -DROOT=<source folder> -DBINARY=<build folder> -P CheckSdkOperations.cmake
# cmake -DFIXTURE=<file> -P CheckSdkOperations.cmake   (checks the checker)
#
# The camera SDK is the maker's closed library: the programs may use only the
# operations it has. Fails when
# - a source file of the product (anything outside tests/, the simulated SDK
#   in platform/fenwarp/ aside: the other programs under platform/ ship beside
#   the programs and are checked like them) declares, calls or looks up at
#   run time (a string that is just such a name, as dlsym takes it) an SDK
#   operation that is not one of them;
# - a program names an SDK operation anywhere but in the camera handle, which
#   has one method per operation: a call, but also its address (&ZqTrigger,
#   a function pointer set to it, QtConcurrent::run(ZqSaveImage, ...)) or a
#   name looked up at run time (benchmarks, which set up their data with the
#   SDK, may use it directly); comments do not count;
# - the simulated SDK's header declares an operation the SDK does not have.
#
# With FIXTURE the one file is read as if it were a program's source outside
# the handle; every line holding "// finds: <name>" must be reported for that
# name and nothing else may be, so the scan is shown to see each way of
# reaching an operation.

cmake_policy(VERSION 3.16)

# Every operation of the camera SDK.
set(sdk_operations
  ZqInit ZqDeinit ZqEnumerate ZqOpen ZqClose ZqGetInfo ZqSetInfo
  ZqReadSettings ZqWriteSettings ZqCommitSettings
  ZqGetParameterLimit ZqGetParameter ZqSetParameter ZqApplyParameter
  ZqGrabImage ZqGetLiveImage ZqSetAcquisition ZqGetTime
  ZqStartRecording ZqStopRecording ZqTrigger ZqGetStatus ZqGetTriggerPosition
  ZqGetBrocSections ZqReadImage ZqReadToVideo ZqPlayBack ZqSaveImage
  ZqRunJob ZqReset ZqAttach ZqEnableLog ZqSetOption ZqReadDataBlock
  ZqSetNotifyCallback ZqEraseMemory ZqEraseStorage ZqGetSegmentList
  ZqMemoryCommand ZqLoadFromStorage ZqSaveToStorage ZqStreamToDisk
  ZqLoadLut ZqWriteRegister ZqSetMonoOutput)

# The one file of the programs that calls the SDK.
set(handle_file camera/CamHandle.cpp)

# The text without its comments, string and character literals, so that what
# is left is code: "//" or "/*" inside a string starts no comment, and a name
# in a comment or a message text is no use.
function(code_only text out)
  # Literals first (one line at most, escapes kept inside).
  string(REGEX REPLACE "\"([^\"\\\n]|\\\\.)*\"" "\"\"" text "${text}")
  string(REGEX REPLACE "'([^'\\\n]|\\\\.)'" "' '" text "${text}")
  # Block comments, found by hand: the regex engine has no lazy repeat.
  set(rest "${text}")
  set(text "")
  while(TRUE)
    string(FIND "${rest}" "/*" open)
    if(open EQUAL -1)
      string(APPEND text "${rest}")
      break()
    endif()
    string(SUBSTRING "${rest}" 0 ${open} before)
    string(APPEND text "${before} ")
    math(EXPR after "${open} + 2")
    string(SUBSTRING "${rest}" ${after} -1 rest)
    string(FIND "${rest}" "*/" close)
    if(close EQUAL -1)
      break()
    endif()
    math(EXPR after "${close} + 2")
    string(SUBSTRING "${rest}" ${after} -1 rest)
  endwhile()
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Names of SDK operations in text:
# - calls: an identifier starting with "Zq" and a capital followed by an
#   opening parenthesis (declarations and calls), in code;
# - looked up: a string literal that is just such a name (what dlsym or
#   QLibrary::resolve is handed), anywhere;
# - used: every identifier of the code that is one of the operations, however
#   it is reached (called, its address taken, handed on).
function(sdk_names text calls_out looked_up_out used_out)
  string(REGEX MATCHALL "\"Zq[A-Z][A-Za-z0-9_]*\"" looked_up "${text}")
  code_only("${text}" code)
  string(REGEX MATCHALL "(^|[^A-Za-z0-9_])Zq[A-Z][A-Za-z0-9_]*[ \t\r\n]*\\(" called "${code}")
  string(REGEX MATCHALL "(^|[^A-Za-z0-9_])Zq[A-Z][A-Za-z0-9_]*" tokens "${code}")
  foreach(kind IN ITEMS called looked_up tokens)
    set(names_${kind} "")
    foreach(match IN LISTS ${kind})
      string(REGEX REPLACE "^.*(Zq[A-Z][A-Za-z0-9_]*).*$" "\\1" name "${match}")
      list(APPEND names_${kind} ${name})
    endforeach()
  endforeach()
  set(used "")
  foreach(name IN LISTS names_tokens names_looked_up)
    if(name IN_LIST sdk_operations)
      list(APPEND used ${name})
    endif()
  endforeach()
  set(${calls_out} ${names_called} PARENT_SCOPE)
  set(${looked_up_out} ${names_looked_up} PARENT_SCOPE)
  set(${used_out} ${used} PARENT_SCOPE)
endfunction()

# The problems of one file of the product at path (relative to the root).
function(file_problems path text handle_names_var problems_var)
  set(problems ${${problems_var}})
  set(handle_names ${${handle_names_var}})
  sdk_names("${text}" calls looked_up used)
  foreach(name IN LISTS calls looked_up)
    if(NOT name IN_LIST sdk_operations)
      list(APPEND problems "${path}: ${name} is no operation of the camera SDK")
    endif()
  endforeach()
  if(path STREQUAL handle_file)
    list(APPEND handle_names ${used})
  elseif(NOT path MATCHES "^bench/")
    list(REMOVE_DUPLICATES used)
    foreach(name IN LISTS used)
      list(APPEND problems "${path}: ${name} used outside the camera handle")
    endforeach()
  endif()
  set(${problems_var} ${problems} PARENT_SCOPE)
  set(${handle_names_var} ${handle_names} PARENT_SCOPE)
endfunction()

# The scan itself must see a call, a declaration, a name looked up at run
# time and an address taken, and nothing in comments or texts, or it would
# pass on anything.
sdk_names("int r = ZqMadeUp (id, &d);\nZQ_API int ZqOther(void);\nZqDescriptor* t; xZqNot(1);\ndlsym(lib, \"ZqLooked\"); \"ZqNot \";\nauto f = &ZqTrigger; // ZqReset(h)\n/* ZqClose(h) */ s = \"a // ZqOpen(\";"
          probe_calls probe_looked_up probe_used)
if(NOT "${probe_calls}|${probe_looked_up}|${probe_used}" STREQUAL "ZqMadeUp;ZqOther|ZqLooked|ZqTrigger")
  message(FATAL_ERROR "the scan found '${probe_calls}|${probe_looked_up}|${probe_used}' in its own sample")
endif()

if(FIXTURE)
  file(READ ${FIXTURE} text)
  set(expected "")
  string(REGEX MATCHALL "// finds: Zq[A-Za-z0-9_]+" marks "${text}")
  foreach(mark IN LISTS marks)
    string(REGEX REPLACE "^// finds: " "" name "${mark}")
    list(APPEND expected "trelvan/Planted.cpp: ${name} used outside the camera handle")
  endforeach()
  set(problems "")
  set(unused "")
  file_problems(trelvan/Planted.cpp "${text}" unused problems)
  list(SORT expected)
  list(SORT problems)
  if(NOT expected OR NOT problems STREQUAL expected)
    list(JOIN expected "\n  " want)
    list(JOIN problems "\n  " got)
    message(FATAL_ERROR "the scan of ${FIXTURE} reported\n  ${got}\nwhere it should report\n  ${want}")
  endif()
  list(LENGTH expected found)
  message(STATUS "SDK operations: the fixture's ${found} uses are all found")
  return()
endif()

file(GLOB_RECURSE sources RELATIVE ${ROOT}
     ${ROOT}/*.c ${ROOT}/*.cc ${ROOT}/*.cpp ${ROOT}/*.h ${ROOT}/*.hpp)
file(RELATIVE_PATH binary_relative ${ROOT} ${BINARY})
set(problems "")
set(files 0)
set(handle_names "")
foreach(path IN LISTS sources)
  if(path MATCHES "^(platform/fenwarp|tests|\\.git)/" OR
     (NOT binary_relative MATCHES "^\\.\\." AND path MATCHES "^${binary_relative}/"))
    continue()
  endif()
  math(EXPR files "${files} + 1")
  file(READ ${ROOT}/${path} text)
  file_problems(${path} "${text}" handle_names problems)
endforeach()

file(READ ${ROOT}/platform/fenwarp/FenwarpDrv.h header)
string(REGEX MATCHALL "ZQ_API[^;(]*[ *](Zq[A-Za-z0-9_]+)[ \t]*\\(" declared "${header}")
set(declared_count 0)
foreach(declaration IN LISTS declared)
  string(REGEX REPLACE "^.*[ *](Zq[A-Za-z0-9_]+)[ \t]*\\($" "\\1" name "${declaration}")
  math(EXPR declared_count "${declared_count} + 1")
  if(NOT name IN_LIST sdk_operations)
    list(APPEND problems "platform/fenwarp/FenwarpDrv.h: declares ${name}, which the SDK does not have")
  endif()
endforeach()

# The handle has a method for every operation, and the stand-in declares
# every one (a scan that read nothing would pass as well).
list(REMOVE_DUPLICATES handle_names)
list(LENGTH handle_names handle_count)
list(LENGTH sdk_operations operations)
if(files LESS 100 OR NOT handle_count EQUAL operations OR NOT declared_count EQUAL operations)
  list(APPEND problems "scanned ${files} files, ${handle_file} calls ${handle_count} and the SDK header declares ${declared_count} of the ${operations} operations")
endif()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "SDK operations:\n  ${text}")
endif()
message(STATUS "SDK operations: ${files} files, every use through the camera handle")
