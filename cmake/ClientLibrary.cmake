# One library per folder. Sources are picked up by glob, so adding a file never
# needs a CMake edit. Every library is linked whole into the client, the tests
# and the benchmarks (see client_link_all), because classes register themselves
# in factory registries from static initialisers.

set_property(GLOBAL PROPERTY CLIENT_LIBRARIES "")

#   FILES     further sources outside DIR (paths from the repository root)
#   SKIP      sources of DIR that belong to another target
#   INCLUDES  the include roots the library and its users get (default: the
#             repository root and src/, so "platform/...", "core/...",
#             "qvgame/...", "config/..." and "app/..." all resolve; a lower
#             layer passes the root client_layer_includes made for it)
function(client_library name)
  cmake_parse_arguments(ARG "RECURSE;WHOLE" "DIR" "DEPS;EXCLUDE;FILES;SKIP;INCLUDES" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/${ARG_DIR})
  if(ARG_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  endif()
  # An executable's own main() never lives in a library.
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  list(FILTER srcs EXCLUDE REGEX "_main\\.cpp$")
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${ex}/")
  endforeach()
  foreach(skip ${ARG_SKIP})
    list(REMOVE_ITEM srcs ${CMAKE_SOURCE_DIR}/${skip})
  endforeach()
  foreach(extra ${ARG_FILES})
    list(APPEND srcs ${CMAKE_SOURCE_DIR}/${extra})
  endforeach()
  set(includes ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src)
  if(ARG_INCLUDES)
    set(includes ${ARG_INCLUDES})
  endif()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${includes})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_compile_definitions(${name} PUBLIC CLIENT_RES_DIR="${CLIENT_RES_DIR}")
    set_property(GLOBAL APPEND PROPERTY CLIENT_LIBRARIES ${name})
    if(ARG_WHOLE)
      set_property(GLOBAL APPEND PROPERTY CLIENT_WHOLE_LIBRARIES ${name})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${includes})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    target_compile_definitions(${name} INTERFACE CLIENT_RES_DIR="${CLIENT_RES_DIR}")
  endif()
endfunction()

# An include root that holds only the given folders (paths from the repository
# root), each under its own last name: "src/core" is reached as "core/...".
# A layer built with it as its only root cannot name a layer above it; the
# root is made of links into the sources, so nothing is copied.
function(client_layer_includes var layer)
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${ARGN})
    get_filename_component(name ${folder} NAME)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${name} SYMBOLIC)
  endforeach()
  set(${var} ${root} PARENT_SCOPE)
endfunction()

# Every sub-folder of the game package that holds sources is one feature library.
function(client_features root)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  # CONFIGURE_DEPENDS: a new feature folder re-runs CMake on the next build.
  file(GLOB children CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/${root} ${CMAKE_SOURCE_DIR}/${root}/*)
  set(top_sources FALSE)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${root}/${child})
      string(REPLACE "/" "_" lib "game_${child}")
      client_library(${lib} DIR ${root}/${child} RECURSE WHOLE DEPS ${ARG_DEPS})
    endif()
  endforeach()
  client_library(game_package DIR ${root} WHOLE DEPS ${ARG_DEPS})
endfunction()

# Links every library of the project into `target`, those named after it
# whole: the linker keeps all of their objects, not only those the program
# reaches.
function(client_link_with_whole target)
  get_property(libs GLOBAL PROPERTY CLIENT_LIBRARIES)
  set(files "")
  foreach(lib ${ARGN})
    list(APPEND files "$<TARGET_FILE:${lib}>")
  endforeach()
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${files} -Wl,--no-whole-archive ${libs})
endfunction()

# Links every library of the project into an executable; the game-side ones
# whole, so that no self-registering class is dropped by the linker.
function(client_link_all target)
  get_property(whole GLOBAL PROPERTY CLIENT_WHOLE_LIBRARIES)
  client_link_with_whole(${target} ${whole})
endfunction()

# Links a program that registers no game class of its own: the tools and most
# fuzz targets. The kernel and the tables go in whole (their registries serve
# every program); of the game's libraries the linker takes only what the
# program reaches, which keeps each of these programs a small fraction of the
# client's size on disk (a sanitizer build of one was a gigabyte).
function(client_link_reached target)
  client_link_with_whole(${target} core config_tables)
endfunction()
