# embed_text(<target> <data file> <symbol>)
# Compiles a UTF-8 text data file into <target> as `extern const std::string_view <symbol>`,
# so a rule sheet reads its fixed content without any file access at run time. Editing the
# data file re-runs the configuration and rebuilds the target.
function(embed_text target data symbol)
  file(READ ${data} content)
  if(content MATCHES "\\)ic_embed\"")
    message(FATAL_ERROR "${data} holds the embedding delimiter )ic_embed\"")
  endif()
  get_filename_component(name ${data} NAME_WE)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/embedded_${name}.cpp)
  set(text "// Generated from ${data}; edit the data file.\n#include <string_view>\n\n")
  string(APPEND text "extern const std::string_view ${symbol};\n")
  string(APPEND text "const std::string_view ${symbol} = R\"ic_embed(${content})ic_embed\";\n")
  file(WRITE ${generated}.tmp "${text}")
  file(COPY_FILE ${generated}.tmp ${generated} ONLY_IF_DIFFERENT)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${data})
  target_sources(${target} PRIVATE ${generated})
endfunction()
