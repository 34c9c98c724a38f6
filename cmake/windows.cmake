# The Windows build's libraries, cross-compiled with cmake/mingw-w64.cmake. SDL2,
# SDL2_mixer, ENet, libsquish, GoogleTest and Google Benchmark come from the prefixes that
# tools/windows/libraries.sh builds from Debian's sources (CMAKE_PREFIX_PATH); zlib from
# Debian's mingw-w64 package; the header-only stb and xxHash from Debian's Linux packages,
# whose headers serve every system. The rest of the build names these libraries as it does
# on Linux.

# OpenGL's headers include the system's whole windows.h unless these two are defined; with
# them the game's files see OpenGL alone. They are defined exactly as the system's headers
# define them, which the platform's Windows files include.
add_compile_definitions(WINAPI=__stdcall CALLBACK=__stdcall APIENTRY=WINAPI WINGDIAPI=DECLSPEC_IMPORT
  "DECLSPEC_IMPORT=__declspec (dllimport)" _WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN NOMINMAX)

find_package(SDL2 CONFIG REQUIRED GLOBAL)
find_package(SDL2_mixer CONFIG REQUIRED GLOBAL)
add_library(PkgConfig::SDL2 ALIAS SDL2::SDL2)
# As on Linux, the mixer brings SDL2's headers with it.
add_library(corv_sdl2_mixer INTERFACE)
target_link_libraries(corv_sdl2_mixer INTERFACE SDL2_mixer::SDL2_mixer SDL2::SDL2)
add_library(PkgConfig::SDL2_MIXER ALIAS corv_sdl2_mixer)
# The DLLs lie beside the programs, which run from the build folder.
foreach(dll SDL2::SDL2 SDL2_mixer::SDL2_mixer)
  get_target_property(location ${dll} IMPORTED_LOCATION_RELEASE)
  file(COPY ${location} DESTINATION ${CMAKE_BINARY_DIR})
endforeach()

find_path(ENET_INCLUDE_DIR enet/enet.h REQUIRED)
find_library(ENET_LIBRARY NAMES libenet.a REQUIRED)
add_library(PkgConfig::ENET STATIC IMPORTED GLOBAL)
set_target_properties(PkgConfig::ENET PROPERTIES IMPORTED_LOCATION ${ENET_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${ENET_INCLUDE_DIR} INTERFACE_LINK_LIBRARIES "ws2_32;winmm")

find_path(SQUISH_INCLUDE_DIR squish.h REQUIRED)
find_library(SQUISH_LIBRARY NAMES libsquish.a REQUIRED)
add_library(squish STATIC IMPORTED GLOBAL)
set_target_properties(squish PROPERTIES IMPORTED_LOCATION ${SQUISH_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${SQUISH_INCLUDE_DIR})

set(ZLIB_USE_STATIC_LIBS ON)

# The header-only libraries, copied alone into the build so that none of the build
# machine's other headers is seen.
set(shared_headers ${CMAKE_BINARY_DIR}/shared-headers)
file(MAKE_DIRECTORY ${shared_headers}/stb)
configure_file(/usr/include/xxhash.h ${shared_headers}/xxhash.h COPYONLY)
foreach(header stb_image.h stb_vorbis.h stb_image_write.h)
  configure_file(/usr/include/stb/${header} ${shared_headers}/stb/${header} COPYONLY)
endforeach()

add_library(xxhash INTERFACE IMPORTED GLOBAL)
set_target_properties(xxhash PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${shared_headers}
  INTERFACE_COMPILE_DEFINITIONS XXH_INLINE_ALL)

# Debian's libstb holds the compiled stb libraries on Linux; here they are compiled from
# the same headers.
add_library(corv_stb STATIC ${CMAKE_SOURCE_DIR}/cmake/stb.c)
target_include_directories(corv_stb PUBLIC ${shared_headers} ${shared_headers}/stb)
target_compile_options(corv_stb PRIVATE -w)
set(STB_LIBRARY corv_stb CACHE STRING "The stb libraries" FORCE)
set(STB_INCLUDE_DIR ${shared_headers}/stb)
