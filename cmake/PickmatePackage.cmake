# "cpack -G DEB" in the build folder: a Debian package of what the install
# rules put in place, under /usr, so that a package manager can remove it.
# Its copyright file (machine-readable, packaging/copyright) and changelog
# (packaging/changelog) go to share/doc/pickmate, as Debian wants them;
# lintian reports no error and no warning on it (tests/pickmate).
set(pickmate_doc ${CMAKE_INSTALL_DATAROOTDIR}/doc/pickmate)
set(changelog ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
                   COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/packaging/changelog -DOUTPUT=${changelog}
                           -P ${PROJECT_SOURCE_DIR}/cmake/GzipFile.cmake
                   DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog ${PROJECT_SOURCE_DIR}/cmake/GzipFile.cmake)
add_custom_target(pickmate_changelog ALL DEPENDS ${changelog})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog} DESTINATION ${pickmate_doc})

set(CPACK_PACKAGE_NAME pickmate)
set(CPACK_PACKAGE_VENDOR "Pickmate")
set(CPACK_PACKAGE_CONTACT "Pickmate developers <pickmate@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "menu builder for MS-DOS PCs")
# The extended description, below the summary, in lines as the control file holds them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pickmate turns a plain text description of a menu into a ready-to-run DOS
menu program and a placeholder batch file for every choice. The pickmate
command lays out a menu directory, sets its options, builds its menu systems,
runs them in DOSBox, and shows them without DOSBox in an emulated PC, as a
picture or live in the terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION otherosfs)
# The libraries the programs link, as dpkg-shlibdeps finds them; and the two
# that pickmate opens only to make a picture, which it cannot see: the
# versions are those their symbols and shlibs files give for the functions used.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libfreetype6 (>= 2.2.1), libpng16-16 (>= 1.6.2-1)")
# "pickmate run" needs DOSBox, "pickmate shot -o FILE.png" the Terminus font,
# "pickmate pack -o FILE.img" mtools;
# everything else works without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "dosbox, ${PICKMATE_SCREEN_FONT_PACKAGE}, mtools")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion, man-db")
include(CPack)
