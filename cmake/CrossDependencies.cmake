# The libraries a cross-build takes from the build machine's Debian
# packages: GoogleTest compiled from its sources (googletest) by the
# cross-compiler, and CLI11 (header-only) from a folder holding its headers
# alone, since the cross-compiler must not see the rest of /usr/include.
set(INSTALL_GTEST OFF CACHE BOOL "GoogleTest is not installed with this project")
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(cli11_headers ${CMAKE_BINARY_DIR}/cli11-headers)
file(MAKE_DIRECTORY ${cli11_headers})
file(CREATE_LINK /usr/include/CLI ${cli11_headers}/CLI SYMBOLIC)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE ${cli11_headers})
