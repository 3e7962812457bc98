# add_platform_module(<name> SOURCES <files...> [DEPS <targets...>])
# A static library of our own engine and host layer, linked into `platform`. Mirrors
# add_shared_module, but these libraries are the client's, not the server's.
function(add_platform_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  ic_module_headers(${name})
  target_link_libraries(${name} PUBLIC project_options ${ARG_DEPS} PRIVATE project_warnings)
  target_link_libraries(platform INTERFACE ${name})
endfunction()
