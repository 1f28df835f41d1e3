# Registers a GoogleTest program's tests with CTest one test per suite, run
# as `program --gtest_filter=Suite.*`, for programs whose every process pays
# a large start (a display server, the toolkit, the application library).
# Run after each build of the program (cmake -P), as gtest_discover_tests
# runs its own script: it lists the tests and writes the CTest file that the
# folder's include file reads.
#
#   -D TEST_EXECUTABLE=...   the test program
#   -D TEST_WORKING_DIR=...  where each test runs
#   -D TEST_LABEL=...        the CTest label of every test
#   -D TEST_SPLIT=...        "Suite=N;..." : a suite too long for one test
#                            timeout runs in parts of at most N tests, cut in
#                            the order the program lists them
#   -D CTEST_FILE=...        the file written

cmake_minimum_required(VERSION 3.16)

foreach(var TEST_EXECUTABLE TEST_WORKING_DIR TEST_LABEL CTEST_FILE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ZentaSuiteTests.cmake needs -D ${var}=...")
  endif()
endforeach()

execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${TEST_WORKING_DIR}"
  TIMEOUT 60
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${status}):\n${listing}${errors}")
endif()

# The list as lines: "Suite." then "  Test" for each of its tests; a
# parameterised or typed one adds "  # GetParam() = ..." or "  # TypeParam =
# ...". Those notes may hold any character, the names hold none that a CMake
# list treats specially; the notes go before the text becomes a list.
string(REGEX REPLACE "[ ]+#[^\n]*" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(suites)
set(count 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ].*)\\.$")
    math(EXPR count "${count} + 1")
    set(suite_${count} "${CMAKE_MATCH_1}")
    set(tests_${count})
    list(APPEND suites ${count})
  elseif(line MATCHES "^  (.+)$" AND count GREATER 0)
    # GoogleTest runs no test whose suite or own name begins with DISABLED_
    # (after a prefix's "/"), unless asked to.
    set(test "${CMAKE_MATCH_1}")
    if(NOT "${suite_${count}}" MATCHES "(^|/)DISABLED_" AND NOT test MATCHES "(^|/)DISABLED_")
      list(APPEND tests_${count} "${test}")
    endif()
  endif()
endforeach()

set(split_suites)
foreach(entry IN LISTS TEST_SPLIT)
  if(NOT entry MATCHES "^(.+)=([1-9][0-9]*)$")
    message(FATAL_ERROR "TEST_SPLIT entry \"${entry}\" is not Suite=N")
  endif()
  list(APPEND split_suites "${CMAKE_MATCH_1}")
  set(split_size_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()

set(content "# Written by ZentaSuiteTests.cmake from ${TEST_EXECUTABLE} --gtest_list_tests\n")
set(found_split)

# One CTest test running the GoogleTest filter.
macro(add_suite_test name filter enabled)
  string(APPEND content
    "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${TEST_LABEL}]==]"
    " WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==]")
  if(NOT ${enabled})
    string(APPEND content " DISABLED TRUE")
  endif()
  string(APPEND content ")\n")
endmacro()

foreach(i IN LISTS suites)
  set(suite "${suite_${i}}")
  list(LENGTH tests_${i} size)
  list(FIND split_suites "${suite}" split)
  if(size EQUAL 0)
    # Every test of the suite is disabled: listed as CTest's disabled test.
    add_suite_test("${suite}" "${suite}.*" FALSE)
  elseif(split EQUAL -1)
    add_suite_test("${suite}" "${suite}.*" TRUE)
  else()
    list(APPEND found_split "${suite}")
    set(most ${split_size_${suite}})
    math(EXPR parts "(${size} + ${most} - 1) / ${most}")
    foreach(part RANGE 1 ${parts})
      math(EXPR first "(${part} - 1) * ${size} / ${parts}")
      math(EXPR end "${part} * ${size} / ${parts} - 1")
      set(filter)
      foreach(t RANGE ${first} ${end})
        list(GET tests_${i} ${t} test)
        list(APPEND filter "${suite}.${test}")
      endforeach()
      string(REPLACE ";" ":" filter "${filter}")
      add_suite_test("${suite}:part${part}of${parts}" "${filter}" TRUE)
    endforeach()
  endif()
endforeach()

# A suite named for splitting that the program no longer has would leave its
# long run unsplit once it comes back under another name.
foreach(suite IN LISTS split_suites)
  if(NOT suite IN_LIST found_split)
    message(FATAL_ERROR "${TEST_EXECUTABLE} has no suite ${suite} to split")
  endif()
endforeach()

file(WRITE "${CTEST_FILE}" "${content}")
