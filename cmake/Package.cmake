# Installs both programs (resources/ installs their files) and makes a
# Debian package of the installation: `cmake --build build --target package`
# writes build/brindlewick_<version>_<arch>.deb.
install(TARGETS brindlewick brindlewick-batch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brindlewick)
set(CPACK_PACKAGE_VENDOR Tarvenic)
set(CPACK_PACKAGE_CONTACT "Tarvenic <brindlewick@tarvenic.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "insert a text into every line of many text files")
# Lines as Debian shows them: at most 79 characters wide.
set(CPACK_PACKAGE_DESCRIPTION
    "Brindlewick puts a text at the end or the start of every line, after a given
number of characters, or after or before every occurrence of given characters,
in many text files at once, and writes each result into an output folder,
named after its source with the extension .txt. An output is written whole or
not at all, and files of any size are streamed.

The package holds the window brindlewick, with sample files to try it on, and
brindlewick-batch, which does the same job from the command line.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugins at run time, which dpkg-shlibdeps cannot
# see; without them the window cannot open.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)

# The package as a user gets it: its files and fields, and the unpacked
# programs find their files and run.
add_test(NAME package COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-package ${CMAKE_BINARY_DIR})
set_tests_properties(package PROPERTIES TIMEOUT 120)
