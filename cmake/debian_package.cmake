# "cpack -G DEB" in the build folder makes arvelle_<version>_<arch>.deb; configure the folder
# with -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON so that it builds only what it installs, not the
# tests. The libraries it needs are found by dpkg-shlibdeps; the Qt plugins it loads at run
# time are named here, since no library names them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME arvelle)
set(CPACK_PACKAGE_VENDOR Zelvorn)
set(CPACK_PACKAGE_CONTACT "Zelvorn <arvelle@zelvorn.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for HTML client-side image maps")
set(CPACK_PACKAGE_DESCRIPTION "Draw polygons, rectangles and circles over a GIF or JPEG picture, give each area a URL and a target, and save the areas as a map file or as img and map HTML.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${ARVELLE_HOME_PAGE_URL}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
