# Installed layout: the program in bin/, its data in share/ragdrop (found from the program's
# own folder at run time), a desktop entry and the icon drawn at build time.
include(GNUInstallDirs)
# Installing needs only the program and the icon (./run package builds them), not the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
install(TARGETS ragdrop RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${RAGDROP_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ragdrop)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/ragdrop.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${RAGDROP_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ragdrop)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Portrait 3D ragdoll-fall game")
set(CPACK_PACKAGE_CONTACT "Ragdrop developers <ragdrop@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Library packages from what the program links (dpkg-shlibdeps); Mesa's drivers and FFmpeg's
# libraries (for clips) are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(RAGDROP_RUNTIME_PACKAGES "libgl1-mesa-dri, libegl-mesa0")
pkg_check_modules(RAGDROP_AV QUIET libavcodec libavformat libswscale libavutil)
foreach(lib avcodec avformat swscale avutil)
  string(REGEX MATCH "^[0-9]+" major "${RAGDROP_AV_lib${lib}_VERSION}")
  if(major)
    string(APPEND RAGDROP_RUNTIME_PACKAGES ", lib${lib}${major}")
  endif()
endforeach()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${RAGDROP_RUNTIME_PACKAGES}")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
