# Debian packages with CPack: `cpack -G DEB` in the build folder makes
#   libqiv<major>  the shared library libqiv.so.<major> and the loadable package
#   libqiv-dev     headers, the namelink, the archive, CMake package files, qiv.pc
#   qiv            the qiv tool with its man page and bash completion
# Dependencies on system libraries come from dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME qiv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "qiv developers")
set(CPACK_PACKAGE_CONTACT "qiv developers <qiv-dev@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "base library of a component suite for scientific desktop applications")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL lib dev)
if(QIV_BUILD_TOOLS)
  list(APPEND CPACK_COMPONENTS_ALL tool)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "")

set(CPACK_DEBIAN_LIB_PACKAGE_NAME libqiv${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_LIB_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LIB_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_COMPONENT_LIB_DESCRIPTION
    "qiv base library (shared library)\n The base library of a component suite for scientific and engineering\n desktop applications: number formatting, strings, streams, data\n structures, checksums, colors, chart overlays and drawing, file system.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libqiv-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEV_DEPENDS lib)
# The archive needs the system libraries' development files (qiv.pc names
# them in Requires.private, the CMake package finds them with pkg-config).
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
    "libfreetype-dev, libfontconfig-dev, libpng-dev, libcairo2-dev, pkg-config")
set(CPACK_COMPONENT_DEV_DESCRIPTION
    "qiv base library (development files)\n Headers, the static library, CMake package files and qiv.pc.")

set(CPACK_DEBIAN_TOOL_PACKAGE_NAME qiv)
set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION utils)
set(CPACK_COMPONENT_TOOL_DESCRIPTION
    "command-line tool of the qiv base library\n Number formatting, checksums, codecs, tables, labels, marks, palettes,\n file-system helpers and a tour of the library.")

include(CPack)
