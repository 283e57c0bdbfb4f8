# "cpack -G DEB" in the build folder makes arvelle_<version>_<arch>.deb for the build machine's
# architecture; configure the folder with -DARVELLE_TESTS=OFF so that it builds only what it
# installs. The libraries it needs are found by dpkg-shlibdeps; the Qt plugins it loads at run
# time are named here, since no library names them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME arvelle)
set(CPACK_PACKAGE_VENDOR Zelvorn)
set(CPACK_PACKAGE_CONTACT "Zelvorn <arvelle@zelvorn.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for HTML client-side image maps")
# The long description as dpkg shows it: lines of at most 72 characters.
set(CPACK_PACKAGE_DESCRIPTION "Draw polygons, rectangles and circles over a GIF, JPEG, BMP, ICO, WMF or
EMF picture with the mouse, give each area a name, a URL and a target, and
save the areas as an area map file or as the img and map HTML that binds
the picture to its areas. The image map of an existing HTML page can be
imported and edited.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${ARVELLE_HOME_PAGE_URL}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-image-formats-plugins, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
