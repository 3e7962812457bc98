# add_client_module(<name> SOURCES <files...> [DEPS <targets...>])
# A static library of the client itself, linked into `client`. Mirrors add_platform_module.
function(add_client_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC project_options ${ARG_DEPS} PRIVATE project_warnings)
  target_link_libraries(client INTERFACE ${name})
endfunction()
