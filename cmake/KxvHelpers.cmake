# Shared CMake helpers.

set(KXV_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. CACHE INTERNAL "")

# kxv_glob_sources(<var> [EXCLUDE <file>...]): the .cpp and .h files of the
# current folder (not below it), so that adding a class needs no CMake edit.
function(kxv_glob_sources var)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB files CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM files ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()
  set(${var} ${files} PARENT_SCOPE)
endfunction()

# kxv_add_tests(LIBS <targets>... [GL <names>...] [SOURCES <extra>...]
#               [ENV <VAR=value>...] [TIMEOUT <s>])
# One test program per tst_<Name>.cpp in the current folder, registered with
# CTest as <folder>.<Name>. Each test gets its own empty HOME and config
# folder under TMPDIR (cmake/run-test.sh), so no test sees the user's or
# another test's settings and none is left behind. Tests named
# under GL need a real OpenGL context: they carry the label "gl" and run on
# the X server that scripts/test.sh provides; all others use the offscreen
# platform.
function(kxv_add_tests)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LIBS;GL;SOURCES;ENV" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(src IN LISTS tests)
    get_filename_component(exe ${src} NAME_WE)
    string(REGEX REPLACE "^tst_" "" name ${exe})
    add_executable(${exe} ${src} ${ARG_SOURCES})
    set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    target_link_libraries(${exe} PRIVATE Qt5::Test ${ARG_LIBS})
    target_compile_definitions(${exe} PRIVATE
      KXV_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
      KXV_BIN_DIR="${KXV_BIN_DIR}")
    # The wrapper gives the test a fresh, empty home folder on every run.
    add_test(NAME ${folder}.${name}
             COMMAND ${KXV_SOURCE_ROOT}/cmake/run-test.sh $<TARGET_FILE:${exe}>)
    set(env "TZ=UTC" "LANG=C.UTF-8" "LC_ALL=C.UTF-8" "FENWARP_SIM_CONFIG=" ${ARG_ENV})
    if(name IN_LIST ARG_GL)
      set_tests_properties(${folder}.${name} PROPERTIES LABELS gl)
    else()
      list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    set_tests_properties(${folder}.${name} PROPERTIES
      ENVIRONMENT "${env}" TIMEOUT ${ARG_TIMEOUT}
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  endforeach()
endfunction()

# kxv_add_benchmarks(LIBS <targets>...): one benchmark program per
# bench_<name>.cpp in the current folder. Benchmarks are built, not run by CTest.
function(kxv_add_benchmarks)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB benches CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench_*.cpp)
  foreach(src IN LISTS benches)
    get_filename_component(exe ${src} NAME_WE)
    add_executable(${exe} ${src})
    set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    target_link_libraries(${exe} PRIVATE benchmark::benchmark ${ARG_LIBS})
  endforeach()
endfunction()
