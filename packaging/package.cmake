# A Debian package of what `cmake --install` installs, under /usr and stripped: the program, its
# terminal module dialsum-terminal.so, its help topics, its manual page and the copyright file.
# Its dependencies come from dpkg-shlibdeps.
# cpack installs through the preinstall target, which would otherwise build every test first;
# `make package` builds what is installed before it.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dialsum)
set(CPACK_PACKAGE_VENDOR "Dialsum developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "phone-expense summary of the usage log of Terminate")
set(CPACK_PACKAGE_DESCRIPTION
    "Dialsum reads the usage log of the DOS communications program Terminate and sums up the
time and cost of its calls per category and per system or number, on a full-screen text
interface or in a batch run that writes the report file Dialsum.log.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Dialsum developers")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
