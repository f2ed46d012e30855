# Every dependency is a Debian package; scripts/install-deps.sh installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(RapidJSON REQUIRED)
find_package(utf8cpp REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(SQLite3 REQUIRED)
# The server's HTTP front end: Boost.Beast over Boost.Asio, header-only.
find_package(Boost 1.74 REQUIRED CONFIG)
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_mixer REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

add_library(tavlo_rapidjson INTERFACE)
target_include_directories(tavlo_rapidjson SYSTEM INTERFACE ${RAPIDJSON_INCLUDE_DIRS})
# std::string members and move semantics in the DOM.
target_compile_definitions(tavlo_rapidjson INTERFACE RAPIDJSON_HAS_STDSTRING=1)
