# How the programs a player gets are linked: the same files are tested and
# shipped, built alike from any folder at any time.

option(KDX_STATIC "Link the Linux programs statically, as they ship" ON)

# No build folder or source folder goes into what is compiled.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
                      "-ffile-prefix-map=${PROJECT_BINARY_DIR}=build")
endif()

# `kdx_shipped_program(target)` readies a program that goes into a package:
# - on Linux, statically linked, so that it starts on any x86-64 Linux
#   whatever its C library, and the C++ runtime needs no loading either;
# - in a release, stripped, and without the code and data nothing uses;
# - on Windows, without the link time the linker would put in its header.
function(kdx_shipped_program target)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
  endif()
  target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
  target_link_options(${target} PRIVATE -Wl,--gc-sections $<$<CONFIG:Release>:-s>)
  if(WIN32)
    target_link_options(${target} PRIVATE -Wl,--no-insert-timestamp)
  elseif(KDX_STATIC)
    target_link_options(${target} PRIVATE -static)
  else()
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
