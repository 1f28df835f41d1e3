# Helpers shared by the library, test, fuzz and bench folders.

# zenta_glob_sources(<out-var> <folder>...) : every .cpp/.c below the folders
function(zenta_glob_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

set(zenta_suite_tests_script ${CMAKE_CURRENT_LIST_DIR}/ZentaSuiteTests.cmake)

# zenta_tests(<name> LIBS <libs...> [DIRS <folders...>] [SOURCES <files...>] [LABEL <label>]
#             [PER_TEST] [SPLIT <Suite=N>...])
# One GoogleTest executable from the .cpp files of the folders and the extra
# sources, registered with CTest under the label (unit when none is given)
# one test per suite: a process's start (the sanitizers' runtime, a display
# server, the toolkit) costs more than most tests, and a suite's cases share
# what their process holds as the program's own code does. A SPLIT suite
# runs in parts of at most N tests each. PER_TEST registers each test on its
# own instead, for programs whose every test is a long run of its own (the
# end-to-end tests start the program each).
function(zenta_tests name)
  cmake_parse_arguments(T "PER_TEST" "LABEL" "LIBS;DIRS;SOURCES;SPLIT" ${ARGN})
  zenta_glob_sources(srcs ${T_DIRS})
  list(APPEND srcs ${T_SOURCES})
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/Tests)
  # Test code needs file and line in a backtrace, not the program's
  # optimisation or a debugger's whole view: compiled lighter, the suites
  # build in less than half the time.
  target_compile_options(${name} PRIVATE -g1 $<$<NOT:$<CONFIG:Debug>>:-O1>)
  if(NOT T_PER_TEST)
    zenta_suite_tests(${name} ${T_LABEL} "${T_SPLIT}")
  else()
    gtest_discover_tests(${name}
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      PROPERTIES LABELS ${T_LABEL}
      # Case names, not the bytes of the case records, name parameterised tests.
      NO_PRETTY_VALUES
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# zenta_suite_tests(<target> <label> <split>) : as gtest_discover_tests, but
# one CTest test per suite (cmake/ZentaSuiteTests.cmake lists them after each
# build); until the program is built, a placeholder stands for its tests.
function(zenta_suite_tests target label split)
  set(tests_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS "${tests_file}"
    COMMAND "${CMAKE_COMMAND}"
            -D "TEST_EXECUTABLE=$<TARGET_FILE:${target}>"
            -D "TEST_WORKING_DIR=${CMAKE_BINARY_DIR}"
            -D "TEST_LABEL=${label}"
            -D "TEST_SPLIT=${split}"
            -D "CTEST_FILE=${tests_file}"
            -P "${zenta_suite_tests_script}"
    VERBATIM)
  # A change of the script lists the tests anew (it runs after a link).
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${zenta_suite_tests_script}")
  file(WRITE "${include_file}"
    "if(EXISTS \"${tests_file}\")\n"
    "  include(\"${tests_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
