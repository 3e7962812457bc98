# add_client_module(<name> SOURCES <files...> [DEPS <targets...>])
# A static library of the client itself (src/client/...), linked into `client`. Mirrors
# add_platform_module: the client's folders sit on the shared code and the platform layer.
function(add_client_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  ic_module_headers(${name})
  target_link_libraries(${name} PUBLIC project_options ${ARG_DEPS} PRIVATE project_warnings)
  target_link_libraries(client INTERFACE ${name})
endfunction()
