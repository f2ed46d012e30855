include(${CMAKE_CURRENT_LIST_DIR}/SourceLists.cmake)

# A library made of every source file in the given folders (relative to src/), and of
# every source below the TREES folders (cmake/SourceLists.cmake).
function(tavlo_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;TREES;DEPS" ${ARGN})
  tavlo_game_sources(sources DIRS ${ARG_DIRS} TREES ${ARG_TREES})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE tavlo_warnings)
endfunction()

# One GoogleTest program per folder of tests/ (tests_<folder>, slashes as underscores),
# each test run by CTest on its own. RECURSE takes in the folders below as well.
function(tavlo_test_folder folder)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  endif()
  if(NOT sources)
    return()
  endif()
  set(name tests_${folder})
  string(REPLACE "/" "_" name ${name})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE tavlo_test_support ${ARG_DEPS} tavlo_warnings)
  # NO_PRETTY_VALUES: a parameter printed into the name would change it with every build.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 120)
endfunction()
