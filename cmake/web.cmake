# The WebAssembly build (the "web" preset, made by scripts/web): the libraries come from the
# prefix scripts/web-deps built, the page from platform/web.

# The toolchain's libc++ 13 lacks <coroutine> and floating-point from_chars: our stand-ins
# come first on the include path, for every target, so the game's code stays as it is.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/platform/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The engine's helpers run on threads of their own (web workers over shared memory), so every
# object, the libraries' too, is built for them.
add_compile_options(-pthread)
add_link_options(-pthread)


# Static SDL libraries export only their "-static" targets; the game names the plain ones.
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
# SDL2_image reads PNG with its own stb_image, but its package file still asks for libpng.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
find_package(SDL2_image REQUIRED)
foreach(lib SDL2_ttf SDL2_image)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()

# The unit tests under node (the "web-tests" preset, run by scripts/test-web): GoogleTest from
# Debian's source package, built with the same toolchain; the test binaries read and write the
# machine's own files (NODERAWFS), and their main runs on a thread of its own, so the threads
# it starts and joins can start while it waits.
if(BUILD_TESTING)
  # The tests check what the code catches (a broken level file logged and skipped, a bad board
  # refused), and this toolchain ignores exceptions unless told; its WebAssembly exceptions do
  # not work with threads in this version, so they go through JavaScript. The page itself is
  # built without: with them it stops at start ("memory access out of bounds"), and the levels
  # it carries are checked when it is built.
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)  # names GTest::gtest
  add_link_options(-sNODERAWFS=1 -sEXIT_RUNTIME=1 -sPROXY_TO_PTHREAD=1 -sPTHREAD_POOL_SIZE=8
                   -sALLOW_MEMORY_GROWTH=1 -Wno-pthreads-mem-growth -sTOTAL_STACK=1048576)
endif()
