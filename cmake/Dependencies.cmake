find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(GTest REQUIRED)

# utfcpp is header only; Debian ships a CMake config under its own name.
find_package(utf8cpp QUIET)
if(NOT TARGET utf8cpp)
  add_library(utf8cpp INTERFACE)
  target_include_directories(utf8cpp INTERFACE /usr/include/utf8cpp)
endif()

# Standalone Asio is header only.
add_library(asio::asio INTERFACE IMPORTED)
target_compile_definitions(asio::asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)

# cpp-httplib (stand-in servers and tests).
find_package(httplib QUIET)
if(NOT TARGET httplib::httplib)
  # Debian builds the library part of cpp-httplib as a shared object.
  pkg_check_modules(CPPHTTPLIB QUIET IMPORTED_TARGET cpp-httplib)
  add_library(httplib::httplib INTERFACE IMPORTED)
  if(CPPHTTPLIB_FOUND)
    target_link_libraries(httplib::httplib INTERFACE PkgConfig::CPPHTTPLIB)
  endif()
endif()

# libvorbis: voice recordings and the placeholder sounds are encoded with it; tests decode.
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisenc vorbisfile vorbis ogg)

# Cairo and Pango: the art generator draws and lays out text with them and
# writes its pictures as PNG files through zlib.
pkg_check_modules(CAIRO_PANGO REQUIRED IMPORTED_TARGET cairo pangocairo)
find_package(ZLIB REQUIRED)

if(CLIENT_BENCH)
  find_package(benchmark REQUIRED)
endif()

if(CLIENT_SDL)
  find_package(SDL2 REQUIRED)
  find_package(SDL2_ttf REQUIRED)
  find_package(SDL2_image REQUIRED)
  # libpng: the renderer decodes plain pictures into room it keeps.
  find_package(PNG REQUIRED)
  find_package(SDL2_mixer REQUIRED)
endif()
