# Which source files make each library: read by src/CMakeLists.txt, server/CMakeLists.txt
# and the fuzz build (fuzz/CMakeLists.txt), so a new folder is added in one place.
# Globbing keeps adding a file a one-file change.

# Folders relative to src/: every .cpp directly inside.
set(TAVLO_ENGINE_DIRS engine engine/layout)
set(TAVLO_CORE_DIRS ui/events match protocol protocol/responses economy text app sound)

# The .cpp files directly in each of DIRS and anywhere below each of TREES (relative to src/).
function(tavlo_game_sources out)
  cmake_parse_arguments(ARG "" "" "DIRS;TREES" ${ARGN})
  set(root ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../src)
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${root}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS ARG_TREES)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${root}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# The server's board maker (server/board) and the rest of the server but its programs.
function(tavlo_board_sources out)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../server/board/*.cpp)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
function(tavlo_server_sources out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../server/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/server/(board|tools)/|/server/main\\.cpp$")
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
