# mensurix as a Debian package: `cpack -G DEB` in the native build makes
# mensurix_VERSION_ARCH.deb from the install rules (the program, its manual
# page and whatever else they install), with the files Debian's policy asks
# of every package: the copyright and a change log.
set(MX_PACKAGE_DOCS ${CMAKE_INSTALL_DATAROOTDIR}/doc/mensurix)
configure_file(cmake/debian-copyright.in copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${MX_PACKAGE_DOCS})

# The change log's one entry, dated by SOURCE_DATE_EPOCH when it is set (a
# release takes it from the commit), and compressed without a time stamp.
string(TIMESTAMP MX_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(MX_MAINTAINER "${MX_COMPANY} <mensurix@zorq.example>")
configure_file(cmake/debian-changelog.in changelog @ONLY)
add_custom_command(OUTPUT changelog.gz
    COMMAND gzip -9 -n -f -k changelog
    DEPENDS ${PROJECT_BINARY_DIR}/changelog)
add_custom_target(package_changelog ALL DEPENDS changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${MX_PACKAGE_DOCS})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mensurix)
set(CPACK_PACKAGE_VENDOR ${MX_COMPANY})
set(CPACK_PACKAGE_CONTACT ${MX_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "exact unit converter for the command line")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Mensurix converts a number of one unit into another by one of 690
conversions, named by its row, its label or a few words: lengths, areas,
volumes, masses, temperatures, pressures, speeds, powers and more. It reads
numbers and writes results exactly as the Mensurix window does, and
converts batches of requests from a file or standard input.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
