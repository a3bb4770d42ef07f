# cmake -DROOT=<source folder> -DBINARY=<build folder> -P CheckSdkOperations.cmake
#
# The camera SDK is the maker's closed library: the programs may use only the
# operations it has. Fails when
# - a source file of the product (anything outside tests/, the simulated SDK
#   in platform/fenwarp/ aside: the other programs under platform/ ship beside
#   the programs and are checked like them) declares, calls or looks up at
#   run time (a string that is just such a name, as dlsym takes it) an SDK
#   operation that is not one of them;
# - a program calls the SDK anywhere but in the camera handle, which has one
#   method per operation (benchmarks, which set up their data with the SDK,
#   may call it directly);
# - the simulated SDK's header declares an operation the SDK does not have.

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

# Names of SDK operations declared, called or looked up in text: an
# identifier starting with "Zq" and a capital, followed by an opening
# parenthesis, or a string literal that is just such a name (what dlsym or
# QLibrary::resolve is handed).
function(sdk_calls text out)
  string(REGEX MATCHALL "(^|[^A-Za-z0-9_])Zq[A-Z][A-Za-z0-9_]*[ \t\r\n]*\\(" found "${text}")
  string(REGEX MATCHALL "\"Zq[A-Z][A-Za-z0-9_]*\"" looked_up "${text}")
  set(names "")
  foreach(match IN LISTS found looked_up)
    string(REGEX REPLACE "^.*(Zq[A-Z][A-Za-z0-9_]*).*$" "\\1" name "${match}")
    list(APPEND names ${name})
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# The scan itself must see a call, a declaration and a name looked up at run
# time, or it would pass on anything.
sdk_calls("int r = ZqMadeUp (id, &d);\nZQ_API int ZqOther(void);\nZqDescriptor* t; xZqNot(1);\ndlsym(lib, \"ZqLooked\"); \"ZqNot \";" probe)
if(NOT probe STREQUAL "ZqMadeUp;ZqOther;ZqLooked")
  message(FATAL_ERROR "the scan found '${probe}' in its own sample")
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
  sdk_calls("${text}" names)
  foreach(name IN LISTS names)
    if(NOT name IN_LIST sdk_operations)
      list(APPEND problems "${path}: ${name} is no operation of the camera SDK")
    elseif(path STREQUAL handle_file)
      list(APPEND handle_names ${name})
    elseif(NOT path MATCHES "^bench/")
      list(APPEND problems "${path}: ${name} called outside the camera handle")
    endif()
  endforeach()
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
message(STATUS "SDK operations: ${files} files, every call through the camera handle")
