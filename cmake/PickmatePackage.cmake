# "cpack -G DEB" in the build folder: a Debian package of what the install
# rules put in place, under /usr, so that a package manager can remove it.
set(CPACK_PACKAGE_NAME pickmate)
set(CPACK_PACKAGE_VENDOR "Pickmate")
set(CPACK_PACKAGE_CONTACT "Pickmate developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "menu builder for MS-DOS PCs")
set(CPACK_PACKAGE_DESCRIPTION
    "Pickmate turns a plain text description of a menu into a ready-to-run DOS menu program and a placeholder batch file for every choice. The pickmate command lays out a menu directory, sets its options, builds it and runs it in DOSBox.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION otherosfs)
# The libraries the programs link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# "pickmate run" needs DOSBox, "pickmate shot -o FILE.png" the Terminus font;
# everything else works without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "dosbox, xfonts-terminus-dos")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion, man-db")
include(CPack)
