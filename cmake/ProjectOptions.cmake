# Flags every target of the project shares.
add_library(project_options INTERFACE)
add_library(project_warnings INTERFACE)

# The server re-runs our battles: keep the written order of floating-point operations.
# No fused multiply-add contraction and never fast-math.
target_compile_options(project_options INTERFACE -ffp-contract=off -fno-fast-math)

target_compile_options(project_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wimplicit-fallthrough -Wnull-dereference -Werror)

if(IC_SANITIZE)
  target_compile_options(project_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
  target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()
