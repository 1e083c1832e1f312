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
