# bash scripts/package.sh (cpack in the build folder): a Debian package of the
# install rules, installed under /usr. Its dependencies are found by
# dpkg-shlibdeps from the shared libraries the programs link; the Qt platform
# plugins come with libqt6gui6.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compare two text files side by side, and two folders")
# The summary is the first line of the description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quorvane shows two text files side by side and aligns them line against line:
filler rows keep equal runs of lines on the same rows, and every line that
differs is marked. The differences can be walked, copied from one side into
the other and saved. Two file panels list folders and mark the entries that
differ between two folders.
.
quorvane-compare runs the same comparison on the command line and writes
unified diffs.")
string(REGEX REPLACE "^mailto:" "" support_address "${QUORVANE_SUPPORT_URL}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quorvane developers <${support_address}>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUORVANE_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the design names stand in, and Qt's own dialog texts in the
# interface language; the program runs without either.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
