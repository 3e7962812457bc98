# Flags every target of the project shares.
add_library(project_options INTERFACE)
add_library(project_warnings INTERFACE)

# The server re-runs our battles: keep the written order of floating-point operations.
# No fused multiply-add contraction and never fast-math.
target_compile_options(project_options INTERFACE -ffp-contract=off -fno-fast-math)

target_compile_options(project_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wimplicit-fallthrough -Wnull-dereference -Werror)
# g++ 12 reports overlapping copies and out-of-bounds offsets inside std::string's own code
# wherever optimisation inlines it deeply (GCC bugs 105651 and 105329, mended in g++ 13), so
# both warnings are off for it alone; clang's warnings and the sanitizer build still guard
# bounds.
target_compile_options(project_warnings INTERFACE
  "$<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict;-Wno-array-bounds>")

# Every test program links the whole client with its debug info; compressed, the build tree
# is less than half the size.
target_link_options(project_options INTERFACE -Wl,--compress-debug-sections=zlib)

if(IC_SANITIZE)
  target_compile_options(project_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
  target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()

# add_shared_module(<name> SOURCES <files...> [DEPS <targets...>])
# A static library of the shared code, linked into `shared`. It sees its own headers and those
# of the modules in DEPS (ic_module_headers), nothing else.
function(add_shared_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  ic_module_headers(${name})
  target_link_libraries(${name} PUBLIC project_options ${ARG_DEPS} PRIVATE project_warnings)
  target_link_libraries(shared INTERFACE ${name})
endfunction()
