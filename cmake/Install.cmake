# `make install` and `make package`: the game, the local dev server, the resources, the menu
# entry and its icon, in the usual places under the prefix. The game finds its resources from
# its own executable (bin/../share/plateful/resources), so any prefix works.
install(TARGETS plateful RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The game talks to 127.0.0.1:8787 unless told otherwise: the dev server is what answers there.
if(TARGET plateful-devserver)
  install(TARGETS plateful-devserver RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${PLATEFUL_RESOURCES_DIR}/ DESTINATION ${PLATEFUL_INSTALL_RESOURCES})
install(FILES ${CMAKE_SOURCE_DIR}/dist/plateful.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
if(TARGET plateful_icons)
  install(DIRECTORY ${PLATEFUL_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/plateful)

# The .deb: installed under /usr, binaries stripped; the libraries it links are found by
# dpkg-shlibdeps, the fonts the art and labels are drawn with are named here (they are data,
# which no library scan finds).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plateful)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Plateful")
set(CPACK_PACKAGE_CONTACT "Plateful developers <plateful@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait idle merge game")
set(CPACK_PACKAGE_DESCRIPTION "Buy dishes, merge two of a kind into a better one and let the plates earn, even while the game is closed.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL and its companions are opened on first use, not linked, so shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0, libsdl2-ttf-2.0-0, libsdl2-image-2.0-0, libsdl2-mixer-2.0-0, fonts-noto-color-emoji, fonts-dejavu-core")
include(CPack)
