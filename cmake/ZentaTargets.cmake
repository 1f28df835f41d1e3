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

# zenta_tests(<name> LIBS <libs...> [DIRS <folders...>] [SOURCES <files...>] [LABEL <label>])
# One GoogleTest executable from the .cpp files of the folders and the extra
# sources; each of its tests is registered with CTest under the label (unit
# when none is given).
function(zenta_tests name)
  cmake_parse_arguments(T "" "LABEL" "LIBS;DIRS;SOURCES" ${ARGN})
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
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES LABELS ${T_LABEL}
    # Case names, not the bytes of the case records, name parameterised tests.
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60)
endfunction()
