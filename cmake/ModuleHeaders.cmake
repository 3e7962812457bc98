# ic_module_headers(<target> [FLAT])
# Gives a module an include root of its own, <build>/include/<target>/, holding links to the
# headers of the module's folder and nothing else, under the path they are included by:
# src/common/base/Value.h as "common/base/Value.h", platform/engine/Node.h as
# "platform/engine/Node.h", tests/support/TempDir.h as "support/TempDir.h". The module exports
# only that root, so a target sees the headers of the modules it links and no others.
# FLAT exposes the headers by their bare names (a test bed its tests include as "World.h").
function(ic_module_headers target)
  cmake_parse_arguments(ARG "FLAT" "" "" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
  if(ARG_FLAT)
    set(prefix "")
  elseif(folder MATCHES "^(src|tests)/(.+)$")
    set(prefix ${CMAKE_MATCH_2})
  else()
    set(prefix ${folder})
  endif()

  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${prefix})
  file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${prefix}/${name} SYMBOLIC)
  endforeach()

  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
  # Read by the layering check (tools/moduleLayers.py) through the module manifest.
  set_target_properties(${target} PROPERTIES IC_HEADER_PREFIX "${prefix}" IC_HEADER_DIR "${folder}")
endfunction()
