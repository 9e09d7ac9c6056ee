# Shared build helpers.
#
# All libraries and programs land in one folder, ${SK_BIN_DIR}, so that a plug-in finds the libraries it
# loads by bare file name beside itself, and the host finds the plug-ins.

set(SK_BIN_DIR ${CMAKE_BINARY_DIR}/bin)

# sk_add_plugin(name SOURCES... ) -- a plug-in shared library "<name>.so" exporting only the Dll* entries.
function(sk_add_plugin name)
  add_library(${name} SHARED ${ARGN})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/plugin-exports.map)
  target_link_options(${name} PRIVATE
    -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/plugin-exports.map
    -Wl,--exclude-libs,ALL
    -Wl,--no-undefined)
endfunction()

# sk_add_runtime_library(name SOURCES...) -- a library loaded at run time by file name ("<name>.so").
function(sk_add_runtime_library name)
  add_library(${name} SHARED ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "")
endfunction()

# sk_add_test(name SOURCES... [LIBS libs...]) -- a GoogleTest program run by ctest.
function(sk_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "ASAN_OPTIONS=detect_odr_violation=0:abort_on_error=0:halt_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;SK_SOURCE_DIR=${PROJECT_SOURCE_DIR};SK_BIN_DIR=${SK_BIN_DIR}")
endfunction()

# sk_add_subdirectories() -- every immediate subfolder that has a CMakeLists.txt, in name order.
macro(sk_add_subdirectories)
  file(GLOB _sk_children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT _sk_children)
  foreach(_sk_child ${_sk_children})
    get_filename_component(_sk_dir ${_sk_child} DIRECTORY)
    add_subdirectory(${_sk_dir})
  endforeach()
endmacro()
